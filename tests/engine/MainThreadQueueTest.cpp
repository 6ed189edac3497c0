// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace {

using engine::MainThreadQueue;

// Exercises a queue that carries work from any thread to the one that calls Drain. Post only
// stores a job, and Drain runs the stored ones in posting order and returns how many it ran. Jobs
// posted during a drain, or left over when one throws, stay queued for the next call. Since jobs
// run on the draining thread, the tests let them change plain locals.
TEST(MainThreadQueue, DrainRunsPostedWorkInOrderOnTheCallingThread) {
    MainThreadQueue queue;
    std::vector<int> order;
    const auto mainId = std::this_thread::get_id();
    bool sameThread = true;
    for (int i = 0; i < 3; ++i) {
        queue.Post([&, i] {
            order.push_back(i);
            sameThread = sameThread && std::this_thread::get_id() == mainId;
        });
    }
    EXPECT_TRUE(order.empty());  // nothing runs before the drain
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // Posts itself again on every run, so a drain that also took newly posted work would never
    // return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(runs, 1);
}

TEST(MainThreadQueue, WorkAfterAThrowingJobIsKeptForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] { order.push_back(0); });
    queue.Post([] { throw std::runtime_error("job"); });
    queue.Post([&] { order.push_back(2); });
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<int>{0}));
    queue.Post([&] { order.push_back(3); });  // posted later, runs later
    // The throwing job is used up. What remains is the job after it, followed by the one just
    // posted.
    EXPECT_EQ(queue.Pending(), 2u);
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3}));
}

TEST(MainThreadQueue, PostsFromManyThreadsAreAllRun) {
    MainThreadQueue queue;
    constexpr int THREADS = 4;
    constexpr int POSTS = 500;
    // A plain int is enough: the posting threads only queue the increments, and this thread runs
    // them while draining.
    int total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < POSTS; ++i) queue.Post([&total] { ++total; });
        });
    }
    // Drain concurrently with the posters, then once more after they finish.
    while (total < THREADS * POSTS / 2) queue.Drain();
    for (auto& thread : threads) thread.join();
    queue.Drain();
    EXPECT_EQ(total, THREADS * POSTS);
}

}  // namespace
