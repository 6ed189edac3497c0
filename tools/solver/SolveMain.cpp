// SPDX-License-Identifier: MIT
// klondike-solve: proves deals in the deal-order form, one per input line, in parallel.
//
// Sections: input; one line's answer; progress bar; main.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

using namespace brimlow::solver;

// The number is the 1-based position in the input with blank lines counted, so an error message
// points at the line an editor would show.
struct Line {
    int number = 0;
    std::string text;
};

struct Options {
    int draw = 1;
    double timeout = 10.0;
    // The shift by 20 turns the default budget from bytes into whole megabytes; Answer shifts it
    // back for the solver.
    std::size_t memoryMb = Budget{}.memoryBytes >> 20;
    bool moves = false;
    bool json = false;
};

// Workers call this at the same time without holding the mutex, so it touches only its arguments
// and locals. It sets bad to true on failure but never clears it, so the caller must pass it in as
// false.
std::string Answer(const Line& line, const Options& options, bool& bad) {
    std::string error;
    const auto order = ParseDeal(line.text, &error);
    std::optional<Position> start;
    if (order) start = Position::FromDeal(*order, options.draw == 3 ? DrawMode::Three : DrawMode::One);
    if (!start) {
        bad = true;
        if (options.json) {
            return nlohmann::json{{"line", line.number}, {"error", error}}.dump();
        }
        return fmt::format("error line {}: {}", line.number, error);
    }
    Budget budget;
    // The cast drops fractions of a millisecond: 0.25 seconds becomes 250, and 0.0015 becomes 1.
    budget.time = std::chrono::milliseconds(static_cast<long long>(options.timeout * 1000.0));
    budget.memoryBytes = options.memoryMb << 20;
    const Result r = Solve(*start, budget);
    const double ms = static_cast<double>(r.elapsed.count()) / 1000.0;
    if (options.json) {
        nlohmann::json j{{"line", line.number},     {"status", StatusName(r.status)},
                         {"reason", ReasonName(r.reason)}, {"moves", r.steps.size()},
                         {"ms", std::round(ms * 1000.0) / 1000.0}, {"states", r.states}};
        if (options.moves) {
            auto steps = nlohmann::json::array();
            for (const Step& s : r.steps) steps.push_back(StepText(s));
            j["steps"] = std::move(steps);
        }
        return j.dump();
    }
    // The text form gives a reason only for an Unknown status, while the JSON form above carries
    // one for every solved line.
    std::string out = fmt::format("{} {} {:.3f}", StatusName(r.status), r.steps.size(), ms);
    if (r.status == Status::Unknown) out += fmt::format(" ({})", ReasonName(r.reason));
    if (options.moves) {
        for (const Step& s : r.steps) out += " " + StepText(s);
    }
    return out;
}

// Redraws in place: the leading carriage return and the missing newline let the next call
// overwrite this bar. With 3 of 12 done after 6 seconds, 7 of the 30 cells are filled, the rate is
// 0.5/s and the time left is 0:18. As the counts are unsigned, done must not exceed total.
void DrawProgress(std::size_t done, std::size_t total, double seconds) {
    constexpr int WIDTH = 30;
    const double share = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const int filled = static_cast<int>(share * WIDTH);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0.0;
    std::cerr << fmt::format("\r[{}{}] {}/{} {:.1f}/s, {}:{:02} left ", std::string(filled, '#'),
                             std::string(WIDTH - filled, '-'), done, total, rate, static_cast<int>(left) / 60,
                             static_cast<int>(left) % 60)
              << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Proves Klondike deals winnable or lost. Each input line is a deal: 52 comma-separated card ids."};
    Options options;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string input = "-";
    app.add_option("--draw", options.draw, "Cards per stock touch")->check(CLI::IsMember({1, 3}));
    app.add_option("--timeout", options.timeout, "Seconds per deal")->check(CLI::PositiveNumber);
    app.add_option("--memory", options.memoryMb, "Megabytes per deal")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 20));
    app.add_flag("--moves", options.moves, "Print the winning moves");
    app.add_option("--jobs", jobs, "Deals solved at once")->check(CLI::Range(1u, 1024u));
    app.add_flag("--json", options.json, "One JSON object per line");
    app.add_option("file", input, "Input file, or - for standard input");
    CLI11_PARSE(app, argc, argv);

    std::ifstream file;
    std::istream* in = &std::cin;
    if (input != "-") {
        file.open(input);
        if (!file) {
            std::cerr << "klondike-solve: cannot open " << input << "\n";
            return 2;
        }
        in = &file;
    }
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(*in, text); ++number) {
        // The carriage return is in the set so that an empty line with a Windows ending also
        // counts as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        lines.push_back({number, text});
    }

    // Slots follow input order, and an empty one means the deal is still being solved. The vector
    // gets its full size before the threads start and is not resized afterwards.
    std::vector<std::optional<std::string>> answers(lines.size());
    std::vector<char> badLines(lines.size(), 0);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<std::size_t> nextLine{0};
    // Guarded by the mutex, like answers and badLines.
    std::size_t finished = 0;
    auto work = [&]() {
        // fetch_add gives each index to exactly one worker; a worker stops when the index it draws
        // is past the end.
        for (std::size_t i; (i = nextLine.fetch_add(1)) < lines.size();) {
            bool bad = false;
            // Solving happens before the lock is taken; inside it, deals would run one at a time.
            std::string a = Answer(lines[i], options, bad);
            std::lock_guard lock(mutex);
            answers[i] = std::move(a);
            badLines[i] = bad;
            ++finished;
            ready.notify_one();
        }
    };
    // A jthread joins when destroyed. Declared after the data the workers use, this vector is
    // destroyed first, so no worker outlives that data.
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < std::min<std::size_t>(jobs, std::max<std::size_t>(lines.size(), 1)); ++t) workers.emplace_back(work);

    const bool progress = lines.size() > 1 && isatty(STDERR_FILENO);
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    std::size_t printed = 0;
    std::unique_lock lock(mutex);
    while (printed < lines.size()) {
        // The wait releases the mutex so workers can store answers. A notification sent while this
        // thread is not waiting is lost, so the timeout bounds the delay and also keeps the
        // progress bar moving.
        ready.wait_for(lock, std::chrono::milliseconds(250));
        // Prints only the unbroken run of finished answers, keeping input order: if the first and
        // third are ready, the third waits for the second.
        for (; printed < lines.size() && answers[printed]; ++printed) {
            if (badLines[printed]) {
                // A bad line makes the exit status 1 but does not stop the rest.
                status = 1;
                std::cerr << (progress ? "\r" : "") << "klondike-solve: " << *answers[printed] << "\n";
                // In JSON mode the error also goes to standard output, so that stream still has
                // one object per non-blank line.
                if (options.json) std::cout << *answers[printed] << "\n";
            } else {
                std::cout << *answers[printed] << "\n";
            }
        }
        std::cout.flush();
        if (progress) {
            // Counts solved deals, not printed ones, so the bar can run ahead of the output.
            DrawProgress(finished, lines.size(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        }
    }
    lock.unlock();
    if (progress) std::cerr << "\n";
    return status;
}
