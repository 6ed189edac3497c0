// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace {

using namespace engine;

// Checks how coroutine tasks run inside the engine's frame loop: when each kind of wait resumes,
// how child tasks hand control back to their parent, and how tasks end by finishing, being
// stopped, losing their owner or throwing. Tasks are started on a component, and the tests then
// step the engine by hand, so time is virtual and results are exact to the frame. Task bodies and
// the component's own update hooks can write to one shared log, which shows their order within a
// frame. A small flag object placed in a coroutine shows when its frame is released.
class Host : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void Note(const std::string& s) {
        if (log) log->push_back(s);
    }
};

// Sets a flag when destroyed, to prove a coroutine frame was released.
struct Alive {
    // The destructor writes through this pointer, so the flag must outlive the coroutine frame
    // that holds the object.
    bool* flag;
    explicit Alive(bool* f) : flag(f) { *flag = true; }
    ~Alive() { *flag = false; }
};

// Member order matters: the log comes before the engine and so outlives it, while the object and
// the host are created from the engine and must follow it.
class TaskTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Engine engine;
    Object& object = engine.GetScene().CreateObject("host");
    Host& host = [this]() -> Host& {
        Host& h = object.AddComponent<Host>();
        h.log = &log;
        return h;
    }();
};

TEST_F(TaskTest, AFifteenSecondCountdownRunsOnVirtualTime) {
    int ticks = 0;
    bool done = false;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // closure object, which must therefore live as long as the task runs. The same holds for the
    // other task lambdas here.
    auto countdown = [&]() -> Task {
        for (int i = 0; i < 15; ++i) {
            co_await Seconds(1);
            ++ticks;
        }
        done = true;
    };
    host.StartTask(countdown());
    engine.RunFor(14.5);
    // The waits end at 1, 2, ... 14 seconds, and the fifteenth is only half over.
    EXPECT_EQ(ticks, 14);
    EXPECT_FALSE(done);
    engine.RunFor(0.5);
    EXPECT_TRUE(done);
    EXPECT_NEAR(engine.GetClock().Time(), 15.0, 1e-9);
    // 15 seconds at 60 frames a second.
    EXPECT_EQ(engine.GetClock().FrameCount(), 900u);
}

TEST_F(TaskTest, WaitsResumeAtTheirPlaceInTheFrame) {
    auto task = [&]() -> Task {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("next frame");
        co_await EndOfFrame();
        log.push_back("end of frame");
        co_await Seconds(0);
        log.push_back("zero seconds");
    };
    host.StartTask(task());
    EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    engine.StepFrames(2);
    // The first frame gives Update to "end of frame", the second the rest. A next-frame wait
    // resumes between Update and LateUpdate, and a wait of zero seconds still gives up the current
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "Update", "next frame", "LateUpdate", "end of frame",
                                             "Update", "zero seconds", "LateUpdate"}));
}

TEST_F(TaskTest, WaitUntilAndChildTasks) {
    bool ready = false;
    std::vector<int> order;
    auto child = [&](int id) -> Task {
        order.push_back(id);
        co_await NextFrame();
        order.push_back(id * 10);
    };
    auto parent = [&]() -> Task {
        co_await WaitUntil([&] { return ready; });
        co_await child(1);
        co_await child(2);
        order.push_back(99);
    };
    TaskHandle handle = host.StartTask(parent());
    engine.StepFrames(3);
    EXPECT_TRUE(order.empty());
    ready = true;
    engine.StepFrames(1);
    // The condition is seen as true in this frame, and the first child runs at once up to its own
    // wait.
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.StepFrames(1);
    // When the first child ends, the parent goes on in the same frame and starts the second, so 10
    // and 2 arrive together.
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2}));
    EXPECT_TRUE(host.IsTaskRunning(handle));
    engine.StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2, 20, 99}));
    EXPECT_FALSE(host.IsTaskRunning(handle));
}

TEST_F(TaskTest, ChildrenThatEndAtOnceDoNotGrowTheStack) {
    int count = 0;
    auto immediate = [](int& n) -> Task {
        ++n;
        co_return;
    };
    auto loop = [&]() -> Task {
        // Far more than a stack holds if every child left a frame on it.
        for (int i = 0; i < 100000; ++i) co_await immediate(count);
        co_await NextFrame();
        co_await immediate(count);
    };
    TaskHandle handle = host.StartTask(loop());
    // No child waits, so the whole loop runs inside StartTask, before any frame is stepped.
    EXPECT_EQ(count, 100000);
    engine.StepFrames(1);
    EXPECT_EQ(count, 100001);
    EXPECT_FALSE(host.IsTaskRunning(handle));
}

TEST_F(TaskTest, TasksStopWithTheirOwner) {
    using Stop = void (*)(Engine&, Object&, Host&, TaskHandle);
    struct Case {
        const char* name;
        Stop stop;
        int stepsAfter;  // a destroyed object lives to the end of its frame
    } cases[] = {
        {"StopTask", [](Engine&, Object&, Host& h, TaskHandle t) { h.StopTask(t); }, 0},
        {"StopAllTasks", [](Engine&, Object&, Host& h, TaskHandle) { h.StopAllTasks(); }, 0},
        {"deactivate", [](Engine&, Object& o, Host&, TaskHandle) { o.SetActive(false); }, 0},
        {"destroy", [](Engine& e, Object& o, Host&, TaskHandle) { e.GetScene().Destroy(o); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh object, since some of the stops leave it inactive or destroyed.
        Object& o = engine.GetScene().CreateObject("h");
        Host& h = o.AddComponent<Host>();
        bool aliveParent = false, aliveChild = false;
        int steps = 0;
        auto child = [&]() -> Task {
            Alive a(&aliveChild);
            for (;;) {
                co_await NextFrame();
                ++steps;
            }
        };
        auto parent = [&]() -> Task {
            Alive a(&aliveParent);
            // The parent is suspended here while the child loops without end, so a stop has to
            // release both frames, not just the one that is waiting.
            co_await child();
        };
        TaskHandle handle = h.StartTask(parent());
        engine.StepFrames(2);
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(aliveParent && aliveChild);
        c.stop(engine, o, h, handle);
        engine.StepFrames(2);
        EXPECT_FALSE(aliveParent || aliveChild) << "frames released";
        // Destroying takes effect at the end of the next frame, so the child resumes once more and
        // steps reaches 3; the other stops leave it at 2.
        EXPECT_EQ(steps, 2 + c.stepsAfter);
        EXPECT_FALSE(engine.GetTasks().IsRunning(handle));
    }
}

TEST_F(TaskTest, ATaskMayStopItselfOrItsOwner) {
    bool alive = false;
    int after = 0;
    auto selfStop = [&]() -> Task {
        Alive a(&alive);
        co_await NextFrame();
        host.StopAllTasks();  // its own task among them: finished at the next wait
        co_await NextFrame();
        ++after;
    };
    host.StartTask(selfStop());
    engine.StepFrames(3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(after, 0);

    auto destroyOwner = [&]() -> Task {
        Alive a(&alive);
        // This runs inside StartTask, up to the ten-second wait. One frame then removes the object
        // and the task with it, long before the wait is over; from there on, object and host must
        // not be used.
        engine.GetScene().Destroy(object);
        co_await Seconds(10);
        ++after;
    };
    host.StartTask(destroyOwner());
    engine.StepFrames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    object.SetActive(false);
    bool ran = false;
    auto task = [&]() -> Task {
        ran = true;
        co_return;
    };
    Log::SetEnabled(false);
    TaskHandle h = host.StartTask(task());
    Log::SetEnabled(true);
    EXPECT_FALSE(h);
    // Calling the lambda only creates the task; its body would first run in StartTask, which
    // refused it.
    EXPECT_FALSE(ran);
}

TEST_F(TaskTest, AnExceptionEndsOnlyItsTaskAndIsLogged) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view s) { lines.emplace_back(s); });
    auto failing = [&]() -> Task {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto parent = [&]() -> Task {
        // The child's exception passes through this wait and ends the parent too, yet it is logged
        // once: two lines in all, one for each failing task.
        co_await failing();
        log.push_back("not reached");
    };
    int other = 0;
    auto counter = [&]() -> Task {
        for (;;) {
            co_await NextFrame();
            ++other;
        }
    };
    // A wait condition that throws ends its task the same way.
    int checks = 0;
    auto badCondition = [&]() -> Task {
        // The first check returns false so that the task really waits; the second throws. The
        // count stays at 2 over three frames because the ended task is not polled again.
        co_await WaitUntil([&checks]() -> bool {
            if (++checks > 1) throw std::runtime_error("bad condition");
            return false;
        });
        log.push_back("not reached");
    };
    host.StartTask(parent());
    host.StartTask(badCondition());
    host.StartTask(counter());
    log.clear();
    host.log = nullptr;
    engine.StepFrames(3);
    // The sink refers to a local vector, so it is removed before the assertion below can leave the
    // test early.
    Log::SetSink(nullptr);
    EXPECT_TRUE(log.empty());
    // One step for each frame: the two failures did not disturb the task running beside them.
    EXPECT_EQ(other, 3);
    EXPECT_EQ(checks, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    EXPECT_NE(lines[1].find("bad condition"), std::string::npos);
}

TEST_F(TaskTest, AWaitConditionMayStopItsOwnTask) {
    bool alive = false;
    bool ready = false;
    int checks = 0;
    auto waiting = [&]() -> Task {
        Alive a(&alive);
        // Three captures: too big to be stored inside the std::function, so a freed
        // condition shows under ASan.
        co_await WaitUntil([this, &ready, &checks] {
            // The second check stops the task while its own condition is still executing, so the
            // condition must stay alive until it returns. No third check follows.
            if (++checks == 2) object.SetActive(false);
            return ready;
        });
        log.push_back("not reached");
    };
    host.log = nullptr;
    host.StartTask(waiting());
    engine.StepFrames(3);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log.empty());
}

}  // namespace
