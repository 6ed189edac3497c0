// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/core/Callback.h"

using QX::Callback;

// Checks how a Callback treats its list of handlers: they run in the order they were added, an
// empty one does nothing, and a handler that throws ends the call. A handler added during a call
// waits for the next one. The handlers write into locals captured by reference, so each test reads
// their effect once the call has returned.
TEST(Callback, CallsHandlersInTheOrderTheyWereCombined) {
    std::vector<std::string> calls;
    Callback<int, std::string> callback = [&](int n, std::string s) {
        calls.push_back("a" + std::to_string(n) + s);
    };
    callback.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    Callback<int, std::string> other = [&](int, std::string) { calls.push_back("c"); };
    callback += other;
    callback += other;  // combined twice, runs twice

    callback(7, "x");

    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c", "c"}));
    EXPECT_EQ(callback.Count(), 4u);
}

TEST(Callback, EmptyDelegateIsFalseAndInvokesNothing) {
    Callback<> none;
    EXPECT_FALSE(none);
    none.Invoke();
    none.Add(std::function<void()>{});  // an empty function is not a handler
    EXPECT_TRUE(none.Empty());
}

TEST(Callback, HandlerAddedWhileInvokingWaitsForTheNextCall) {
    int late = 0;
    Callback<> callback;
    // The outer handler adds a further inner one on each call. After two calls two inner handlers
    // are registered, but just the first has run, so late is 1.
    callback.Add([&] { callback.Add([&] { ++late; }); });
    callback();
    EXPECT_EQ(late, 0);
    callback();
    EXPECT_EQ(late, 1);
}

TEST(Callback, ExceptionStopsTheRemainingHandlers) {
    bool second = false;
    Callback<int> callback = [](int) { throw std::runtime_error("boom"); };
    callback.Add([&](int) { second = true; });
    EXPECT_THROW(callback(1), std::runtime_error);
    EXPECT_FALSE(second);
}
