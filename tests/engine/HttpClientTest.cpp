// SPDX-License-Identifier: MIT
// A local server on 127.0.0.1 answers a handful of requests; every wait is bounded.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "support/TempDir.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace {

using engine::HttpClient;
using engine::HttpOptions;
using engine::HttpResponse;
using engine::MainThreadQueue;
namespace fs = std::filesystem;

// Checks the HTTP client against a small in-process server, with the test thread standing in for
// the frame loop. The server runs on its own thread, while completions wait in a MainThreadQueue
// until the test thread drains it. Callbacks therefore run on the same thread as the assertions
// and can fill plain locals without locks. Tests that need an answer from the server pump the
// queue until a local is filled, and give up once this limit has passed, so a lost completion
// fails the test instead of hanging it.
constexpr auto WAIT_LIMIT = std::chrono::seconds(10);

// The routes are registered before the listening thread starts, and their handlers read members of
// this object from server threads. The object must therefore outlive that thread, which the
// destructor ensures by joining it.
class LocalServer {
public:
    LocalServer() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/header", [](const httplib::Request& req, httplib::Response& res) {
            // A header that did not arrive reads as an empty string, so a request with only
            // "X-Test: abc" is answered with "abc|".
            res.set_content(req.get_header_value("X-Test") + "|" + req.get_header_value("X-Evil"),
                            "text/plain");
        });
        // Needs no lock although it runs on a server thread: fileBody is const and is filled
        // before the constructor body registers this route.
        server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(fileBody, "application/octet-stream");
        });
        server.Get("/redirect-to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/file"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Outlasts the client's timeout, but ends early when the test is over.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!closing && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("too late", "text/plain");
        });
        // Binding happens before the thread starts, so the port picked by the system is already
        // known when a test calls Url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it (bounded).
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Must come before the join: a /slow handler still looping sees the flag within about 10
        // ms, where it could otherwise hold up the end of the test for up to 3 seconds.
        closing = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // 204800 bytes in which byte i is i * 7 % 251: 0, 7, 14 and so on, with i = 36 giving 252 %
    // 251 = 1. The pattern repeats every 251 bytes, which does not line up with power-of-two
    // buffers, so a lost or repeated block changes the content. It also contains zero bytes, which
    // would expose text handling.
    const std::string fileBody = [] {
        std::string body(200 * 1024, '\0');
        for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 % 251);
        return body;
    }();
    int port = 0;

private:
    httplib::Server server;
    std::atomic<bool> closing{false};
    std::thread thread;
};

// A port on 127.0.0.1 that nobody listens on.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the zero initialisation, which asks the system for a free one.
    // getsockname then tells which it was, and closing the socket leaves that port without a
    // listener.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Drains the queue like the frame loop until `done` holds or the wait limit passes.
template <class Pred>
bool PumpUntil(MainThreadQueue& queue, Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + WAIT_LIMIT;
    // The condition is tested before the deadline and before draining, so one that already holds
    // returns true without running any queued work.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string,
// which differs from the served body and so fails the comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // Clients are locals of the test bodies, so they are destroyed before the queue and the server
    // they use.
    LocalServer server;
    MainThreadQueue queue;
};

TEST_F(HttpClientTest, GetReportsStatusBodyAndErrorsOnTheMainThread) {
    struct Case {
        std::string url;
        double timeout;
        long status;
        std::string body;
        std::string errorPart;  // empty: no error
    };
    // One row for each kind of outcome. A 404 is still an answer, with its body and no error,
    // while a timeout or a refused connection has status 0 and an error text. The /slow row gives
    // up after 0.3 s, well before its handler's 3 s are over.
    const Case cases[] = {
        {server.Url("/hello"), 5, 200, "hello body", ""},
        {server.Url("/missing"), 5, 404, "not here", ""},
        {server.Url("/slow"), 0.3, 0, "", "timed out"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5, 0, "", "connect"},
    };
    HttpClient client(queue);
    // Sized up front so that each callback fills its own slot, in whatever order the requests
    // finish.
    std::vector<std::optional<HttpResponse>> results(std::size(cases));
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    for (size_t i = 0; i < std::size(cases); ++i) {
        HttpOptions options;
        options.timeoutSeconds = cases[i].timeout;
        // The index is captured by value because the callback runs after the loop has moved on.
        client.Get(cases[i].url, options, [&, i](HttpResponse response) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            results[i] = std::move(response);
        });
    }
    // Nothing has been drained yet, so all four requests must still count, even if the server has
    // already answered some.
    EXPECT_EQ(client.InFlight(), std::size(cases));
    ASSERT_TRUE(PumpUntil(queue, [&] {
        return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.has_value(); });
    }));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(client.InFlight(), 0u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].url);
        const HttpResponse& r = *results[i];
        EXPECT_EQ(r.status, cases[i].status);
        EXPECT_EQ(r.body, cases[i].body);
        if (cases[i].errorPart.empty()) {
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_NE(r.error.find(cases[i].errorPart), std::string::npos) << r.error;
        }
        // Only the 200 row is ok(): the 404 row has an empty error and still is not.
        EXPECT_EQ(r.ok(), cases[i].status == 200);
    }
}

TEST_F(HttpClientTest, RefusedUrlsNeverReachTheNetworkAndStillCompleteLater) {
    HttpClient client(queue);
    int completed = 0;
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/", "not a url", "http://user@127.0.0.1/"}) {
        client.Get(url, [&, url](HttpResponse r) {
            ++completed;
            EXPECT_EQ(r.status, 0) << url;
            EXPECT_NE(r.error.find("refused"), std::string::npos) << url;
        });
    }
    EXPECT_EQ(completed, 0);  // never inside Get
    // A single drain with no waiting is enough, because a refused URL has its completion queued by
    // the time Get returns.
    queue.Drain();
    EXPECT_EQ(completed, 4);
}

TEST_F(HttpClientTest, HeadersAreSentAndOnesWithLineBreaksDropped) {
    HttpClient client(queue);
    std::optional<HttpResponse> result;
    HttpOptions options;
    // Only the first entry is fit to send. The second would smuggle in a further header line
    // through its line break, and the third has no name to split off.
    options.headers = {"X-Test: abc", "X-Evil: 1\r\nX-Injected: yes", "no colon"};
    client.Get(server.Url("/header"), options, [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return result.has_value(); }));
    // Nothing after the bar means the whole X-Evil entry was dropped. Cutting it at the line break
    // would have given "abc|1".
    EXPECT_EQ(result->body, "abc|");
}

TEST_F(HttpClientTest, ABodyOverTheLimitIsAnError) {
    HttpClient client(queue);
    std::optional<HttpResponse> result;
    HttpOptions options;
    // The served file has 204800 bytes, far over this limit.
    options.maxBodyBytes = 1000;
    client.Get(server.Url("/file"), options, [&](HttpResponse r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok());
    EXPECT_NE(result->error.find("larger"), std::string::npos) << result->error;
}

TEST_F(HttpClientTest, DownloadReplacesTheFileOnlyAfterACompleteResponse) {
    testsupport::TempDir dir;
    const fs::path target = dir / "cache" / "sub" / "asset.bin";  // folders are created
    HttpClient client(queue);

    std::optional<HttpResponse> first;
    client.Download(server.Url("/redirect-to-file"), target, [&](HttpResponse r) { first = std::move(r); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return first.has_value(); }));
    EXPECT_TRUE(first->ok()) << first->error;
    // The content goes to the target file, so the response body stays empty even on success.
    EXPECT_TRUE(first->body.empty());
    EXPECT_TRUE(ReadFile(target) == server.fileBody);

    // A failed download (404, timeout) leaves the earlier file as it was.
    for (const auto& [path, timeout] : {std::pair{"/missing", 5.0}, std::pair{"/slow", 0.3}}) {
        std::optional<HttpResponse> failed;
        HttpOptions options;
        options.timeoutSeconds = timeout;
        // The target already holds the good file here, so writing the 404 text "not here" straight
        // into it would show up in the comparison below.
        client.Download(
            server.Url(path), target, [&](HttpResponse r) { failed = std::move(r); }, options);
        ASSERT_TRUE(PumpUntil(queue, [&] { return failed.has_value(); }));
        EXPECT_FALSE(failed->ok()) << path;
        EXPECT_TRUE(ReadFile(target) == server.fileBody) << path;
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(target.parent_path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsRequestsAndDropsTheirCallbacks) {
    testsupport::TempDir dir;
    int called = 0;
    {
        // The inner scope ends the client while the queue, the counter and the folder live on, so
        // a callback that slipped through would still be counted.
        HttpClient client(queue);
        client.Get(server.Url("/slow"), [&](HttpResponse) { ++called; });
        client.Download(server.Url("/slow"), dir / "never.bin", [&](HttpResponse) { ++called; });
        client.Get("file:///x", [&](HttpResponse) { ++called; });  // completion already queued
        // Gives the two slow requests time to get under way, so that the destructor has running
        // work to abort.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }  // must return without waiting for the slow handler
    queue.Drain();
    EXPECT_EQ(called, 0);
    // Neither never.bin nor a partial download may remain.
    EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
