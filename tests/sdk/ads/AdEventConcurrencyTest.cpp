// SPDX-License-Identifier: MIT
// Several network threads raise adapter events at once while frames run: every event must
// reach FireEvent on the main thread exactly once, in the order its thread raised it. Run
// under ThreadSanitizer by `make tsan`.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "sdk/core/QXLog.h"

using AdsTest::World;
using QX::AdEvent;

namespace {

// Events FireEvent only passes on, so the scheduler's state does not change under the test.
constexpr std::array<AdEvent, 7> NEUTRAL = {
    AdEvent::banner_request,         AdEvent::banner_click,        AdEvent::interstitial_request,
    AdEvent::interstitial_click,     AdEvent::rewardvideo_request, AdEvent::rewardvideo_click,
    AdEvent::rvinterstitial_request,
};

// A random sequence, so that any two events swapped, lost or doubled show.
std::vector<AdEvent> Sequence(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<AdEvent> events;
    for (int i = 0; i < count; ++i) events.push_back(NEUTRAL[random() % NEUTRAL.size()]);
    return events;
}

// Debug lines of tens of thousands of events only slow the run down.
struct QuietLog {
    QuietLog() { QX::QXLog::SetLogType(QX::QXLog::Enable_Warning | QX::QXLog::Enable_Error); }
    ~QuietLog() { QX::QXLog::SetLogType(QX::QXLog::Enable_All); }
};

}  // namespace

TEST(AdEventConcurrency, EveryEventReachesFireEventOnTheMainThreadOnceAndInOrderPerThread) {
    constexpr int THREADS = 6;
    constexpr int EVENTS = 2000;
    constexpr int BURST = 100;
    constexpr int MAX_FRAMES = 200000;

    World world;
    AdsTest::Options options = AdsTest::BaseOptions();
    std::string providers;
    for (int t = 0; t < THREADS; ++t) providers += "net" + std::to_string(t) + "=1;";
    options["ad_provider"] = providers;
    QX::AdSdk& sdk = world.Start(options);
    ASSERT_EQ(sdk.AdList().size(), static_cast<std::size_t>(THREADS));
    QuietLog quiet;

    const auto mainId = std::this_thread::get_id();
    std::map<std::string, std::vector<AdEvent>> received;
    int offMain = 0;
    QX::Messenger::AddListener<QX::AdBase&, AdEvent>(QX::AdSdk::MESSAGE_ADSDK_EVENT,
                                                     [&](QX::AdBase& ad, AdEvent e) {
                                                         if (std::this_thread::get_id() != mainId) ++offMain;
                                                         received[ad.ToString()].push_back(e);
                                                     });
    int delayedRan = 0;

    std::vector<std::vector<AdEvent>> sent;
    for (int t = 0; t < THREADS; ++t) sent.push_back(Sequence(static_cast<unsigned>(t + 1), EVENTS));
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    std::atomic<int> frameCount{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        AdsTest::FakeAdapter& ad = world.Ad("net" + std::to_string(t));
        threads.emplace_back([&, t, adapter = &ad] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < EVENTS; ++i) {
                adapter->Raise(sent[t][i]);
                if (i % 500 == 0) sdk.DelayCallback(0, [&delayedRan] { ++delayedRan; });
                // Bursts spread over frames, so events keep arriving while frames drain the queue.
                if (i % BURST == BURST - 1) {
                    const int seen = frameCount.load();
                    while (frameCount.load() == seen) std::this_thread::yield();
                }
            }
            ++finished;
        });
    }

    go = true;
    int frames = 0;
    while (finished.load() < THREADS && frames < MAX_FRAMES) {
        world.Frames(1);
        ++frames;
        ++frameCount;
    }
    for (std::thread& thread : threads) thread.join();
    world.Frames(3);  // what the last frames did not take yet

    ASSERT_LT(frames, MAX_FRAMES);
    EXPECT_GE(frames, EVENTS / BURST) << "the frames ran while the threads raised events";
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < THREADS; ++t) {
        const std::string name = "net" + std::to_string(t);
        ASSERT_EQ(received[name].size(), sent[t].size()) << name;
        EXPECT_TRUE(received[name] == sent[t]) << name << ": events out of order";
    }
    EXPECT_EQ(delayedRan, THREADS * (EVENTS / 500));
}
