// SPDX-License-Identifier: MIT
#pragma once

// solitaire-cli (or another of the game's programs) as a child process with its standard input
// and output on pipes: one request line out, one answer line back, each read bounded by a
// timeout. Standard error goes to the given file, else to the test's own.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

class CliProcess {
public:
    explicit CliProcess(const std::vector<std::string>& args, const std::string& stderrFile = {},
                        const std::string& program = SOLITAIRE_CLI) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            if (!stderrFile.empty()) {
                const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (err < 0) ::_exit(126);
                ::dup2(err, 2);
            }
            std::vector<char*> argv;
            std::vector<std::string> all{program};
            all.insert(all.end(), args.begin(), args.end());
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toChild = in[1];
        fromChild = out[0];
    }

    ~CliProcess() {
        CloseInput();
        if (pid > 0) Wait();
        if (fromChild >= 0) ::close(fromChild);
    }

    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool Started() const { return pid > 0; }

    // Sends one line and returns the answer line, none on timeout or end of output.
    std::optional<std::string> Ask(const std::string& line, int timeoutMs = 60000) {
        const std::string data = line + "\n";
        if (::write(toChild, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
            return std::nullopt;
        return ReadLine(timeoutMs);
    }

    std::optional<std::string> ReadLine(int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            const auto newline = buffer.find('\n');
            if (newline != std::string::npos) {
                std::string answer = buffer.substr(0, newline);
                buffer.erase(0, newline + 1);
                return answer;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{fromChild, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(fromChild, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    void CloseInput() {
        if (toChild >= 0) ::close(toChild);
        toChild = -1;
    }

    void Kill() {
        if (pid > 0) ::kill(pid, SIGKILL);
    }

    // The exit status as waitpid gives it. A child still running after the timeout is killed,
    // so a hung driver fails its test instead of holding it forever.
    int Wait(int timeoutMs = 30000) {
        int status = 0;
        if (pid <= 0) return status;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            ::usleep(10000);
        }
        pid = -1;
        return status;
    }

private:
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
};

}  // namespace apptest
