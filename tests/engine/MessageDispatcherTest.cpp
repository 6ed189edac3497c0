// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/MessageDispatcher.h"

namespace {

using engine::Message;
using engine::MessageDispatcher;

// Exercises delivery of named messages to the listeners registered under that name. Post without a
// delay calls them in order before it returns, whereas a delayed post is kept until an Update
// reaches its due time. Update is given the current time and not a step, and that time is also the
// base for later delays unless a time source is set. Handlers may add, remove, post or clear while
// a delivery is running, so several tests check what such changes do to the call in progress.
TEST(MessageDispatcher, ImmediatePostReachesEveryHandlerOfThatNameBeforeReturning) {
    MessageDispatcher dispatcher;
    std::vector<std::string> calls;
    dispatcher.AddListener(
        "A", [&](const Message& m) { calls.push_back("1:" + std::any_cast<std::string>(m.data)); });
    dispatcher.AddListener("A", [&](const Message& m) { calls.push_back("2:" + m.name); });
    dispatcher.AddListener("B", [&](const Message&) { calls.push_back("B"); });

    dispatcher.Post("A", std::string("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"1:x", "2:A"}));

    dispatcher.Post("nobody");  // dropped quietly
    EXPECT_EQ(calls.size(), 2u);
}

TEST(MessageDispatcher, RemovedAndClearedListenersAreNotCalled) {
    MessageDispatcher dispatcher;
    int a = 0, b = 0;
    const auto idA = dispatcher.AddListener("M", [&](const Message&) { ++a; });
    dispatcher.AddListener("M", [&](const Message&) { ++b; });
    // An empty handler is not registered, and 0 is the id that says so.
    EXPECT_EQ(dispatcher.AddListener("M", nullptr), 0u);

    EXPECT_TRUE(dispatcher.RemoveListener("M", idA));
    EXPECT_FALSE(dispatcher.RemoveListener("M", idA));
    // An id is looked up under its message name, so the right id with another name removes
    // nothing.
    EXPECT_FALSE(dispatcher.RemoveListener("other", idA));
    dispatcher.Post("M");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // Leaves a delayed message waiting, so that Clear has to drop both the listeners and the
    // pending post.
    dispatcher.Post("M", {}, 1.0f);
    dispatcher.Clear();
    dispatcher.Post("M");
    dispatcher.Update(10);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(dispatcher.ListenerCount("M"), 0u);
    EXPECT_EQ(dispatcher.DelayedCount(), 0u);
}

TEST(MessageDispatcher, DelayedPostsArriveAtTheirDueTimeInOrder) {
    MessageDispatcher dispatcher;
    std::vector<int> got;
    dispatcher.AddListener("M", [&](const Message& m) { got.push_back(std::any_cast<int>(m.data)); });

    // Sets the base time to 5.0, which makes the posts below due at 5.5, 5.2 and 5.2.
    dispatcher.Update(5.0);
    dispatcher.Post("M", 3, 0.5f);
    dispatcher.Post("M", 1, 0.2f);
    dispatcher.Post("M", 2, 0.2f);  // same due time as 1: posting order
    dispatcher.Update(5.1);
    EXPECT_TRUE(got.empty());
    dispatcher.Update(5.3);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    dispatcher.Update(6.0);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(dispatcher.DelayedCount(), 0u);
}

TEST(MessageDispatcher, ATimeSourceSetsTheBaseOfDelays) {
    MessageDispatcher dispatcher;
    double clock = 1.0;  // this frame's time, ahead of the last Update (0)
    dispatcher.SetTimeSource([&] { return clock; });
    int calls = 0;
    dispatcher.AddListener("M", [&](const Message&) { ++calls; });
    // Due at 1.0 + 0.5 = 1.5. Counted from the last Update, it would be due at 0.5 and arrive too
    // early, at 1.4.
    dispatcher.Post("M", {}, 0.5f);
    dispatcher.Update(1.4);
    EXPECT_EQ(calls, 0);
    dispatcher.Update(1.5);
    EXPECT_EQ(calls, 1);
}

TEST(MessageDispatcher, ADelayedPostFromADelayedHandlerWaitsForTheNextUpdate) {
    // A delay too small to move the due time past `now` must still wait, or a handler that
    // posts itself again would keep one Update busy for ever.
    for (float delay : {1e-30f, 1e-3f}) {
        MessageDispatcher dispatcher;
        int calls = 0;
        dispatcher.AddListener("M", [&](const Message&) {
            // The cap ends the chain of posts, so if the rule is broken the test fails instead of
            // hanging.
            if (++calls < 100) dispatcher.Post("M", {}, delay);
        });
        dispatcher.Update(100.0);
        dispatcher.Post("M", {}, delay);
        // Adding 1e-30 to a time near 100 changes nothing in a double, so the handler's new post
        // is due at exactly the current time. It still has to wait for the next Update.
        dispatcher.Update(101.0);
        EXPECT_EQ(calls, 1) << delay;
        dispatcher.Update(102.0);
        EXPECT_EQ(calls, 2) << delay;
    }
}

TEST(MessageDispatcher, NonPositiveOrNonFiniteDelaysDeliverAtOnce) {
    for (float delay :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        MessageDispatcher dispatcher;
        int calls = 0;
        dispatcher.AddListener("M", [&](const Message&) { ++calls; });
        dispatcher.Post("M", {}, delay);
        EXPECT_EQ(calls, 1) << delay;
    }
}

TEST(MessageDispatcher, HandlersMayChangeTheDispatcherWhileBeingCalled) {
    MessageDispatcher dispatcher;
    std::vector<std::string> calls;
    engine::ListenerId selfId = 0;
    // The handler reads selfId through a reference, so it sees the real id, assigned before the
    // first Post.
    selfId = dispatcher.AddListener("M", [&](const Message&) {
        calls.push_back("self-removing");
        dispatcher.RemoveListener("M", selfId);
        // Many additions force the list to grow while this handler runs.
        for (int i = 0; i < 50; ++i)
            dispatcher.AddListener("M", [&](const Message&) { calls.push_back("late"); });
        dispatcher.AddListener("N", [&](const Message&) { calls.push_back("N"); });
        dispatcher.Post("N");  // nested immediate post
        // Due at 1.0, so the Update further down delivers it to the listeners that exist by then.
        dispatcher.Post("M", {}, 1.0f);
    });
    dispatcher.AddListener("M", [&](const Message&) { calls.push_back("second"); });

    dispatcher.Post("M");
    // Listeners added during a post are called from the next post on.
    EXPECT_EQ(calls, (std::vector<std::string>{"self-removing", "N", "second"}));
    // The first listener is gone, which leaves "second" and the 50 added ones.
    EXPECT_EQ(dispatcher.ListenerCount("M"), 51u);

    calls.clear();
    dispatcher.Update(1.0);
    EXPECT_EQ(calls.size(), 51u);
    EXPECT_EQ(calls.front(), "second");
}

TEST(MessageDispatcher, AHandlerThatThrowsLeavesTheDispatcherWhole) {
    MessageDispatcher dispatcher;
    dispatcher.AddListener("Throws", [](const Message&) { throw std::runtime_error("handler"); });
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    // The handler now holds the only reference to the token, so watch expires exactly when the
    // handler is destroyed.
    const auto id = dispatcher.AddListener("M", [held = std::move(token)](const Message&) {});
    EXPECT_THROW(dispatcher.Post("Throws"), std::runtime_error);

    // A removed handler is released at once, not kept as if a delivery were still running.
    EXPECT_TRUE(dispatcher.RemoveListener("M", id));
    EXPECT_TRUE(watch.expired());
    dispatcher.Clear();
    int calls = 0;
    dispatcher.AddListener("M", [&](const Message&) { ++calls; });
    dispatcher.Post("M");
    EXPECT_EQ(calls, 1);
}

TEST(MessageDispatcher, ClearInsideAHandlerStopsTheRestOfThatPost) {
    MessageDispatcher dispatcher;
    int later = 0;
    // Clears the list while it is being walked. The second listener must be skipped in this very
    // post, and the post after it finds no one to call.
    dispatcher.AddListener("M", [&](const Message&) { dispatcher.Clear(); });
    dispatcher.AddListener("M", [&](const Message&) { ++later; });
    dispatcher.Post("M");
    dispatcher.Post("M");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(dispatcher.ListenerCount("M"), 0u);
}

}  // namespace
