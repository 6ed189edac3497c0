// SPDX-License-Identifier: MIT
// Sections: values and types · set versus save · bad files · durability under SIGKILL
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using testsupport::TempDir;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::string logged;
    TempDir dir;
};

// ---- values and types ----

using PrefStoreValues = QuietLog;

TEST_F(PrefStoreValues, TypesDoNotMixAndOddTextSurvivesARoundTrip) {
    const std::string awkwardKey = "'); DROP TABLE prefs; --";
    const std::string awkwardText = std::string("nul\0inside", 10) + " \xE2\x9C\x93 \"quoted\"";
    {
        auto store = PrefStore::Open(dir / "prefs.db");
        store->SetInt("number", -42);
        store->SetString("text", "hello");
        store->SetString(awkwardKey, awkwardText);
        store->SetInt("extreme", INT32_MIN);
        store->SetString("empty", "");
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store->IsPersistent());
    struct Case {
        const char* key;
        int asInt;
        std::string asString;
    };
    const Case cases[] = {
        {"number", -42, "default"},  // an int read as string answers the default
        {"text", 7, "hello"},        // and the reverse
        {"extreme", INT32_MIN, "default"},
        {"empty", 7, ""},
        {"absent", 7, "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->GetInt(c.key, 7), c.asInt) << c.key;
        EXPECT_EQ(store->GetString(c.key, "default"), c.asString) << c.key;
    }
    EXPECT_EQ(store->GetString(awkwardKey), awkwardText);
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("absent"));

    // Changing a key's type replaces the value.
    store->SetString("number", "now text");
    EXPECT_EQ(store->GetInt("number", 1), 1);
    EXPECT_EQ(store->GetString("number"), "now text");
}

// ---- set versus save ----

using PrefStoreSave = QuietLog;

TEST_F(PrefStoreSave, OnlySavedChangesReachTheFile) {
    const fs::path file = dir / "nested" / "folder" / "prefs.db";  // parent folders are created
    {
        auto store = PrefStore::Open(file);
        store->SetInt("saved", 1);
        store->SetInt("doomed", 2);
        store->SetString("kept", "k");
        ASSERT_TRUE(store->Save());
        store->SetInt("unsaved", 3);
        store->DeleteKey("doomed");
        EXPECT_FALSE(store->HasKey("doomed"));
        EXPECT_TRUE(store->HasUnsavedChanges());
    }
    {
        auto store = PrefStore::Open(file);
        EXPECT_EQ(store->GetInt("saved"), 1);
        EXPECT_EQ(store->GetInt("doomed"), 2);  // the delete was never saved
        EXPECT_FALSE(store->HasKey("unsaved"));
        EXPECT_FALSE(store->HasUnsavedChanges());

        store->DeleteKey("doomed");
        store->SetInt("saved", 10);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = PrefStore::Open(file);
        EXPECT_FALSE(store->HasKey("doomed"));
        EXPECT_EQ(store->GetInt("saved"), 10);
        EXPECT_EQ(store->GetString("kept"), "k");

        store->DeleteAll();
        store->SetInt("after-clear", 5);  // a set after DeleteAll belongs to the same save
        EXPECT_EQ(store->Size(), 1u);
        ASSERT_TRUE(store->Save());
    }
    auto store = PrefStore::Open(file);
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("after-clear"), 5);
}

TEST_F(PrefStoreSave, InMemoryStoreSavesWithoutAFile) {
    auto store = PrefStore::InMemory();
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(PrefStoreSave, AnUnopenablePathFallsBackToMemoryAndSaveSaysSo) {
    const fs::path folder = dir / "a-folder";
    fs::create_directory(folder);
    auto store = PrefStore::Open(folder);  // a folder is not a file we can open
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(fs::is_directory(folder));  // not moved aside: it is not a broken store
    EXPECT_TRUE(CorruptCopies(dir.path).empty());
    EXPECT_NE(logged.find("memory only"), std::string::npos);
}

// A full disk, as a file size limit in a child process: the failed save is told once however
// often it fails again, the values wait for the next try, and once a save succeeds the next
// failure is told again.
TEST_F(PrefStoreSave, AFailedSaveIsToldOnceAndItsValuesWaitForTheNextTry) {
    const fs::path file = dir / "prefs.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetEnabled(false);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t roomy = limit.rlim_cur;
        auto fill = [&](bool full) {
            limit.rlim_cur = full ? 64 * 1024 : roomy;
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        };
        auto store = PrefStore::Open(file);
        int told = 0;
        store->OnSaveFailure([&](const std::string& reason) { told += reason.empty() ? 100 : 1; });
        store->SetInt("small", 1);
        if (!store->Save() || !fill(true)) _exit(10);
        store->SetString("large", std::string(200 * 1024, 'x'));
        for (const auto lasting : {PrefStore::Lasting::ThroughPowerLoss, PrefStore::Lasting::ThroughKill}) {
            if (store->Save(lasting)) _exit(11);
        }
        if (told != 1 || !store->HasUnsavedChanges()) _exit(12);
        if (!fill(false) || !store->Save() || told != 1) _exit(13);
        store->SetString("large", std::string(300 * 1024, 'y'));
        if (!fill(true) || store->Save() || told != 2) _exit(14);
        if (!fill(false) || !store->Save()) _exit(15);
        store.reset();
        auto reopened = PrefStore::Open(file);
        _exit(reopened->GetString("large").size() == 300 * 1024 && reopened->GetInt("small") == 1 ? 0 : 16);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: setup, 11: a save past the limit succeeded, 12: not told once, "
                                         "13: no recovery, 14: not told again, 15/16: values lost";
}

// ---- bad files ----

using PrefStoreBadFile = QuietLog;

std::string GoodStoreBytes(const fs::path& scratch) {
    {
        auto store = PrefStore::Open(scratch);
        // Enough rows for several pages, so a cut lands inside the tree.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'x'));
        EXPECT_TRUE(store->Save());
    }
    return ReadFile(scratch);
}

std::string ForeignDatabaseBytes(const fs::path& scratch, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, ("CREATE TABLE " + table + "(something_else INTEGER)").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    return ReadFile(scratch);
}

TEST_F(PrefStoreBadFile, IsMovedAsideKeptAndReplacedByAFreshStore) {
    const std::string good = GoodStoreBytes(dir / "good.db");
    ASSERT_GT(good.size(), 8192u);
    std::mt19937 random(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    std::string badHeader = good.substr(0, 4096);
    badHeader.replace(16, 8, "\xff\xff\xff\xff\xff\xff\xff\xff");  // page size and format bytes

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", garbage},
        {"text file", "this is not a database\n"},
        {"truncated database", good.substr(0, good.size() / 2)},
        {"damaged header", badHeader},
        {"a table of the same name in another shape", ForeignDatabaseBytes(dir / "foreign.db", "prefs")},
        {"another program's tables", ForeignDatabaseBytes(dir / "other.db", "scores")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir / "prefs.db";
        WriteFile(file, c.bytes);

        auto store = PrefStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Size(), 0u);

        const auto copies = CorruptCopies(caseDir.path);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadFile(copies[0]) == c.bytes);  // kept byte for byte
        EXPECT_EQ(copies[0].filename().string().rfind("prefs.db.corrupt-", 0), 0u);
        EXPECT_NE(logged.find("moved to"), std::string::npos);

        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(PrefStore::Open(file)->GetInt("fresh"), 1);
        EXPECT_EQ(CorruptCopies(caseDir.path).size(), 1u);
    }
}

TEST_F(PrefStoreBadFile, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    WriteFile(dir / "prefs.db", "");
    auto store = PrefStore::Open(dir / "prefs.db");
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(CorruptCopies(dir.path).empty());
}

// ---- durability under SIGKILL ----

// The child saves counter = i together with two companion keys in each Save, and reports i
// through the pipe only after Save returned. When it is killed after reporting L, the
// reopened store must be intact and hold L (the last save known to have returned) or L + 1
// (a save that committed before the kill but was not reported yet); the companions must
// agree with the counter, proving the save was applied whole.
[[noreturn]] void SaveForever(const fs::path& file, int reportFd) {
    engine::Log::SetEnabled(false);
    auto store = PrefStore::Open(file);
    for (int i = 1;; ++i) {
        store->SetInt("counter", i);
        store->SetString("echo", "v" + std::to_string(i));
        store->SetInt("slot" + std::to_string(i % 16), i);
        // Saves that wait for the disk and saves that do not, mixed: both outlast a kill.
        if (!store->Save(i % 3 == 0 ? PrefStore::Lasting::ThroughPowerLoss : PrefStore::Lasting::ThroughKill)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST_F(PrefStoreSave, ASaveThatReturnedSurvivesSigkillAtAnyMoment) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    // Reports to wait for before the kill; 0 kills during the open or the first save.
    for (int reportsBeforeKill : {0, 1, 5, 30, 120}) {
        SCOPED_TRACE("reports before kill " + std::to_string(reportsBeforeKill));
        TempDir runDir;
        const fs::path file = runDir / "prefs.db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        close(fds[1]);

        std::string received;
        auto readSome = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) return false;
            received.append(buffer, static_cast<size_t>(n));
            return true;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (received.size() / sizeof(int) < static_cast<size_t>(reportsBeforeKill) &&
               std::chrono::steady_clock::now() < deadline) {
            if (!readSome(1000)) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (readSome(0)) {
        }
        close(fds[0]);
        ASSERT_GE(received.size() / sizeof(int), static_cast<size_t>(reportsBeforeKill));

        int lastReturned = 0;
        if (received.size() >= sizeof(int)) {
            std::memcpy(&lastReturned, received.data() + (received.size() / sizeof(int) - 1) * sizeof(int),
                        sizeof(int));
        }

        auto store = PrefStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(CorruptCopies(runDir.path).empty()) << logged;
        const int counter = store->GetInt("counter", 0);
        EXPECT_TRUE(counter == lastReturned || counter == lastReturned + 1)
            << "counter " << counter << ", last save that returned " << lastReturned;
        if (counter > 0) {
            EXPECT_EQ(store->GetString("echo"), "v" + std::to_string(counter));
            EXPECT_EQ(store->GetInt("slot" + std::to_string(counter % 16)), counter);
        } else {
            EXPECT_EQ(store->Size(), 0u);
        }
    }
}

}  // namespace
