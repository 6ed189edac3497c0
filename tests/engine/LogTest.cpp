// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Captures lines for one test and restores the default log afterwards.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The text arrives as a view, so it is copied into a string that outlives the call.
        Log::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    }
    void TearDown() override {
        // The installed sink refers to this fixture, so it has to be taken out before the fixture
        // is destroyed. The switch and the minimum level are shared by the whole process and would
        // otherwise leak into later tests.
        Log::SetSink(nullptr);
        Log::SetEnabled(true);
        Log::SetMinLevel(LogLevel::Debug);
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(LogCapture, EachLevelReachesTheSinkWithItsText) {
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Debug, "d"}, {LogLevel::Info, "i"}, {LogLevel::Warning, "w"}, {LogLevel::Error, "e"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(LogCapture, DisabledAndBelowMinimumLinesAreDropped) {
    Log::SetEnabled(false);
    Log::Error("silenced");
    EXPECT_TRUE(lines.empty());

    Log::SetEnabled(true);
    // Info lies below Warning and is dropped, while the minimum level itself still passes.
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "kept");
}

TEST_F(LogCapture, ASinkThatLogsDoesNotDeadlock) {
    Log::SetSink([this](LogLevel level, std::string_view text) {
        lines.emplace_back(level, text);
        Log::Info("from inside the sink");  // goes to stderr, not back into the sink
    });
    Log::Info("outer");
    // A nested line fed back into the sink would add a second entry here, or recurse without end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "outer");
}

TEST_F(LogCapture, ASinkThatThrowsCanStillBeReplaced) {
    Log::SetSink([](LogLevel, std::string_view) { throw std::runtime_error("sink"); });
    // The exception passes through Log::Info to the caller and is not swallowed.
    EXPECT_THROW(Log::Info("boom"), std::runtime_error);
    // The thread is no longer inside the sink: a new one takes over and hears the next line.
    Log::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    Log::Info("after");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second, "after");
}

TEST_F(LogCapture, LinesFromManyThreadsAllArriveWhole) {
    constexpr int THREADS = 4;
    constexpr int LINES = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            // The sink appends to a plain vector without a lock of its own, so this relies on Log
            // calling it for one line at a time.
            for (int i = 0; i < LINES; ++i) Log::Info("thread " + std::to_string(t));
        });
    }
    for (auto& thread : threads) thread.join();
    // All 4 * 200 = 800 lines must be there, and each must start with the expected prefix.
    ASSERT_EQ(lines.size(), static_cast<size_t>(THREADS * LINES));
    for (const auto& [level, text] : lines) EXPECT_EQ(text.rfind("thread ", 0), 0u) << text;
}

}  // namespace
