// SPDX-License-Identifier: MIT
// The progress export and import of the game's command line, of the driver and of the options
// screen's buttons (pressed through the driver), as separate processes on real data folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "control/ShuffledIds.h"
#include "data/FreeGiftManager.h"
#include "data/PlayerManager.h"
#include "data/ProgressExport.h"
#include "data/ProgressImage.h"
#include "data/ProgressImport.h"
#include "data/SettingManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using brimlow::PlayerManager;
using brimlow::ProgressImage;
using brimlow::SettingManager;

// The tests run the game or its driver as a child process on the folders "a" and "b" under one
// temporary root, then open the same folders in this process and compare what is stored there.
// RunGame serves the commands that run to their end, while CliProcess, used directly or through
// OptionsProgress, holds a dialogue of one JSON request and one JSON answer at a time. MakePlayerA
// fills folder A and answers the image that a successful import into folder B has to reproduce. A
// child works on its own memory, so progress passes between the processes only through the folders
// and the exported files.
struct GameRun {
    // Stays -1 when no pipe could be made; on Linux WIFEXITED is false for that value, so
    // Succeeded answers false.
    int status = -1;
    std::string output;  // standard output and error
};

// Runs the game to its end with standard output and error on one pipe, killed after the timeout.
GameRun RunGame(const std::vector<std::string>& args, int timeoutMs = 60000) {
    GameRun run;
    int out[2];
    if (::pipe(out) != 0) return run;
    const pid_t pid = ::fork();
    // The child puts both streams on the write end, so messages arrive in one string in the order
    // written. If execv returns, the program could not be started, and _exit leaves with 127
    // without running the exit handlers copied from the test process.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        std::vector<std::string> all{SOLITAIRE_APP};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers lead into the strings of `all`, which must neither grow nor change before
        // execv; the list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its own write end by now. Otherwise read would never report the end of
    // the output, as one writer would still be open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // A silent child is looked at again every 100 ms, so the deadline holds even when nothing
        // is written: with the default 60000 ms that is about 600 empty waits.
        if (::poll(&p, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        // Zero means that the last copy of the write end is closed, which normally happens when
        // the game exits.
        if (n <= 0) break;
        run.output.append(chunk, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // The kill has to come before waitpid, which would otherwise block on a game that hangs. A
    // killed game has not exited normally, so Succeeded is false for it.
    if (std::chrono::steady_clock::now() >= deadline) ::kill(pid, SIGKILL);
    ::waitpid(pid, &run.status, 0);
    return run;
}

// The exit code has a meaning only after a normal exit, so WIFEXITED is asked first.
bool Succeeded(const GameRun& run) {
    return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file of the folder with its bytes.
std::string FolderBytes(const fs::path& dir) {
    std::string all;
    for (const auto& entry : fs::directory_iterator(dir))
        all += entry.path().filename().string() + "\n" + ReadAll(entry.path()) + "\n";
    return all;
}

// Each test has a fixture object of its own and with it a fresh root, so no test sees another's
// folders. The path helpers only join names and create nothing.
class ProgressCliTest : public ::testing::Test {
protected:
    fs::path A() const { return root.path / "a"; }
    fs::path B() const { return root.path / "b"; }
    fs::path File(const std::string& name) const { return root.path / name; }

    // Opens a data folder in this process as the game does; `work` runs with its store.
    template <class Work>
    static void InFolder(const fs::path& dir, Work work) {
        engine::EngineConfig config;
        config.backend = engine::BackendType::Headless;
        config.dataDir = dir.string();
        // The engine lives exactly as long as `work` runs and is gone on return, before the test's
        // next statement looks at the folder or starts a child on it.
        engine::Engine engine(config);
        work();
    }

    // Called inside InFolder, with the engine alive, and before the first use of a manager in that
    // scope.
    static void StartManagers() {
        SettingManager::Instance()->Init();
        brimlow::ThemeManager::Instance()->Init();
        PlayerManager::Instance()->Init();
        brimlow::FreeGiftManager::Instance()->Init();
    }

    // A player in folder A; answers the stored progress.
    ProgressImage MakePlayerA() {
        ProgressImage image;
        InFolder(A(), [&image] {
            StartManagers();
            // Both settings are switched on so that they can be recognised in folder B after the
            // import.
            SettingManager::Instance()->SetDraw3(true);
            SettingManager::Instance()->SetLeftHand(true);
            PlayerManager& player = *PlayerManager::Instance();
            player.SetStar(40, false);
            player.SetCoin(120, false);
            player.AddWinProgress();
            player.AddWinProgress();
            // The two draw modes get different scores: finding 1900 again under Three, not 2500,
            // shows that the modes were not mixed up.
            player.GetStatisticsData().Set(brimlow::DrawMode::One, true, 100, 2500, 200);
            player.GetStatisticsData().Set(brimlow::DrawMode::Three, true, 130, 1900, 260);
            player.GetDaily().RecordWin(std::time(nullptr), 1700);
            brimlow::FreeGiftManager::Instance()->Save();
            // Taken last, so that the image holds everything written above it.
            image = ProgressImage::FromStore();
        });
        return image;
    }

    // Reads through a new engine, so the answer is what reached the folder, not what a driver
    // process still holds in memory.
    static ProgressImage StoredIn(const fs::path& dir) {
        ProgressImage image;
        InFolder(dir, [&image] { image = ProgressImage::FromStore(); });
        return image;
    }

    testsupport::TempDir root{"progress-cli-test"};
};

TEST_F(ProgressCliTest, TheGameExportsAndImportsTheDataFolderWithoutAWindow) {
    const ProgressImage player = MakePlayerA();
    // Two empty images would be equal, so the comparisons below would prove nothing without this.
    ASSERT_FALSE(player.Get().empty());

    const GameRun exported =
        RunGame({"--export", File("progress.json").string(), "--data-dir", A().string()});
    EXPECT_TRUE(Succeeded(exported)) << exported.output;
    // The whole output is compared, standard error included, so a single stray log line fails the
    // test.
    EXPECT_EQ(exported.output,
              "exported the progress in " + A().string() + " to " + File("progress.json").string() + "\n");

    // Folder B has a player of its own, replaced whole.
    InFolder(B(), [] {
        StartManagers();
        PlayerManager::Instance()->SetStar(3, false);
    });
    const GameRun imported =
        RunGame({"--import", File("progress.json").string(), "--data-dir", B().string()});
    EXPECT_TRUE(Succeeded(imported)) << imported.output;
    // The summary comes from MakePlayerA's numbers: 40 stars, 120 coins, and 2 games won from the
    // two calls of AddWinProgress. The 3 stars folder B had before are gone.
    EXPECT_NE(imported.output.find("40 stars, 120 coins, 2 games won, 2 themes owned\n"), std::string::npos)
        << imported.output;
    EXPECT_EQ(StoredIn(B()), player);
    // Equal images show equal stores; this also shows that the managers read the imported values
    // back.
    InFolder(B(), [] {
        StartManagers();
        EXPECT_TRUE(SettingManager::Instance()->Draw3());
        EXPECT_TRUE(SettingManager::Instance()->LeftHand());
        EXPECT_EQ(PlayerManager::Instance()->Star(), 40);
        EXPECT_EQ(PlayerManager::Instance()->WinProgress(), 2);
        EXPECT_EQ(PlayerManager::Instance()->GetStatisticsData().Get(brimlow::DrawMode::Three).bestScore, 1900);
    });

    // Refused files leave every byte of the folder as it was.
    const std::string valid = ReadAll(File("progress.json"));
    std::ofstream(File("future.json")) << R"({"format":"org.brimlow.solitaire.progress","version":9})";
    // Without its last 40 bytes the text lacks its closing brackets.
    std::ofstream(File("cut.json")) << valid.substr(0, valid.size() - 40);
    // The brackets are balanced, 50000 each way, so only the depth is left as a reason to refuse.
    std::ofstream(File("deep.json")) << std::string(50000, '[') + std::string(50000, ']');
    // Line breaks after a JSON value are harmless, so the content stays valid and only the size,
    // the valid text plus the full limit, is too much.
    std::ofstream(File("huge.json")) << valid << std::string(brimlow::ProgressImport::MAX_FILE_BYTES, '\n');
    // Each file goes with words its refusal must contain. "missing.json" is never written, and "b"
    // is data folder B itself, a directory.
    const struct {
        const char* file;
        const char* reason;
    } refused[] = {{"future.json", "newer version"}, {"cut.json", "not valid JSON"},
                   {"deep.json", "nested deeper"},   {"huge.json", "larger than 4 MiB"},
                   {"missing.json", "no such file"}, {"b", "not a plain file"}};
    const std::string before = FolderBytes(B());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        const GameRun run = RunGame({"--import", File(c.file).string(), "--data-dir", B().string()});
        // Exactly 1 is asked for, which tells an orderly refusal from a crash or from the 127 of a
        // program that did not start.
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.output;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the output.
        EXPECT_EQ(run.output.rfind("solitaire: cannot import " + File(c.file).string() + ": ", 0), 0u)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
    EXPECT_EQ(FolderBytes(B()), before);

    // The two options exclude each other, so the command must fail although the folder is usable.
    const GameRun both = RunGame({"--import", "x", "--export", "y", "--data-dir", B().string()});
    EXPECT_FALSE(Succeeded(both));
    // The parent folders of the target do not exist, so the file cannot be created there.
    const GameRun unwritable =
        RunGame({"--export", (root.path / "no" / "such" / "x.json").string(), "--data-dir", A().string()});
    EXPECT_TRUE(WIFEXITED(unwritable.status) && WEXITSTATUS(unwritable.status) == 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("cannot export"), std::string::npos) << unwritable.output;
}

TEST_F(ProgressCliTest, TheDriverImportsAtOnceAndKeepsTheGameInProgress) {
    const ProgressImage player = MakePlayerA();
    std::string why;
    // The export reads the open store, so it has to run while folder A's engine is alive.
    InFolder(A(), [&] { ASSERT_TRUE(brimlow::ProgressExport::Write(File("progress.json"), why)) << why; });
    // Version 2 is already enough to be refused as newer.
    std::ofstream(File("future.json")) << R"({"format":"org.brimlow.solitaire.progress","version":2})";

    {
        // The block ends the driver before folder B is opened in this process.
        apptest::CliProcess cli({"play", "--data-dir", B().string(), "--seed", "4"});
        ASSERT_TRUE(cli.Started());
        const auto ask = [&cli](const Json& request) {
            // Parsing without exceptions marks bad text as discarded instead of throwing. No
            // answer gives null, whose "ok" equals neither true nor false, so both kinds of check
            // fail on it.
            const auto answer = cli.Ask(request.dump());
            return answer ? Json::parse(*answer, nullptr, false) : Json();
        };
        ASSERT_EQ(ask({{"op", "deal"}, {"order", controltest::ShuffledIds(11)}})["ok"], true);
        // A move after the deal makes the state differ from a fresh deal, so an import that dealt
        // the same cards again would be noticed.
        ASSERT_EQ(ask({{"op", "stock"}})["ok"], true);
        Json before = ask({{"op", "state"}});

        EXPECT_EQ(ask({{"op", "import"}, {"file", File("progress.json").string()}}), Json({{"ok", true}}));
        Json after = ask({{"op", "state"}});
        // The clock may run on between the two requests, so the time is taken out of both states.
        before.erase("time");
        after.erase("time");
        EXPECT_EQ(after, before);

        const Json future = ask({{"op", "import"}, {"file", File("future.json").string()}});
        EXPECT_EQ(future["ok"], false);
        EXPECT_NE(future["error"].get<std::string>().find("newer version"), std::string::npos) << future;
        // A number in place of a path is answered as a failure, and the driver goes on to serve
        // the requests after it.
        EXPECT_EQ(ask({{"op", "import"}, {"file", 5}})["ok"], false);
        EXPECT_EQ(ask({{"op", "export"}, {"file", File("again.json").string()}}), Json({{"ok", true}}));
        EXPECT_EQ(ask({{"op", "export"}, {"file", (root.path / "no" / "x.json").string()}})["ok"], false);
        EXPECT_EQ(ask({{"op", "pause"}}), Json({{"ok", true}}));
    }
    EXPECT_EQ(StoredIn(B()), player);
    // The progress has gone from folder A to a file, into B and out to a second file; an equal
    // image shows that nothing was lost, and that the refused import in between left no trace.
    const auto again = brimlow::ProgressImport::Read(File("again.json"), why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(again->Image(), player);
}

// The options screen's buttons, pressed as a player would, through the driver.
class OptionsProgress {
public:
    // The log path lets the tests read afterwards what the screen's buttons reported.
    explicit OptionsProgress(const fs::path& dataDir, const fs::path& log)
        : cli({"play", "--data-dir", dataDir.string(), "--seed", "4", "--log"}, log.string()) {}

    Json Ask(const Json& request) {
        const auto answer = cli.Ask(request.dump());
        return answer ? Json::parse(*answer, nullptr, false) : Json();
    }
    Json Press(const std::string& button) { return Ask({{"op", "press"}, {"button", button}}); }
    // The order counts in comparisons: a dialog opened on top of another comes after it.
    Json Dialogs() { return Ask({{"op", "ui"}})["dialogs"]; }
    // True only if the full path is among the buttons the driver lists now; an empty list gives
    // false.
    bool CanPress(const std::string& button) {
        const Json buttons = Ask({{"op", "ui"}})["buttons"];
        return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
    }
    // The options screen, opened from the bar's menu.
    void OpenOptions() {
        // A failed ASSERT returns from this method, which therefore has to be void. The last one
        // also checks that the menu has closed and only the options are open.
        ASSERT_EQ(Press("Canvas/UIBottom/Pannel/Buttons/Menu")["ok"], true);
        ASSERT_EQ(Press("Canvas/UIMenu/Center/Panel/Column/Content/More/Options")["ok"], true);
        ASSERT_EQ(Dialogs(), Json::array({"UIOption"}));
    }

    // Paths of object names from the canvas down; renaming or moving an object on these screens
    // breaks them.
    static constexpr const char* EXPORT = "Canvas/UIOption/Center/Panel/Column/Content/Progress/Export";
    static constexpr const char* IMPORT = "Canvas/UIOption/Center/Panel/Column/Content/Progress/Import";
    static constexpr const char* YES = "Canvas/UIImportProgress/Center/Panel/Column/Content/Buttons/Ok";
    static constexpr const char* NO = "Canvas/UIImportProgress/Center/Panel/Column/Content/Buttons/Cancel";

    apptest::CliProcess cli;
};

// With the error code a missing folder gives an empty list instead of an exception, so the test
// fails on the count.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) files.push_back(entry.path());
    return files;
}

TEST_F(ProgressCliTest, TheOptionsButtonsMoveTheProgressToAFreshFolderAfterTheQuestion) {
    MakePlayerA();
    Json settingsA;
    {
        OptionsProgress a(A(), File("a.log"));
        ASSERT_EQ(a.Ask({{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
        a.OpenOptions();
        ASSERT_TRUE(a.CanPress(OptionsProgress::EXPORT));
        ASSERT_EQ(a.Press(OptionsProgress::EXPORT)["ok"], true);
        settingsA = a.Ask({{"op", "settings"}});
        EXPECT_EQ(a.Ask({{"op", "pause"}}), Json({{"ok", true}}));
    }
    const std::vector<fs::path> exported = FilesIn(A() / "exports");
    // One press must leave one file; the steps below rely on it by using exported[0].
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_NE(ReadAll(File("a.log")).find("progress exported to " + exported[0].string()), std::string::npos);
    std::string why;
    const auto file = brimlow::ProgressImport::Read(exported[0], why);
    ASSERT_TRUE(file) << why;

    // The Import button is given no path, so the file has to lie in the data folder's exports
    // before it is pressed.
    fs::create_directories(B() / "exports");
    fs::copy_file(exported[0], B() / "exports" / exported[0].filename());
    {
        OptionsProgress b(B(), File("b.log"));
        ASSERT_EQ(b.Ask({{"op", "deal"}, {"order", controltest::ShuffledIds(11)}})["ok"], true);
        Json state = b.Ask({{"op", "state"}});
        const Json fresh = b.Ask({{"op", "settings"}});
        // If both folders had the same settings from the start, the comparison after Yes would
        // pass without any import.
        ASSERT_NE(fresh, settingsA);
        b.OpenOptions();
        // No changes nothing; Yes replaces, the game on the table stays.
        ASSERT_EQ(b.Press(OptionsProgress::IMPORT)["ok"], true);
        ASSERT_EQ(b.Dialogs(), Json::array({"UIOption", "UIImportProgress"}));
        ASSERT_TRUE(b.CanPress(OptionsProgress::NO));
        ASSERT_EQ(b.Press(OptionsProgress::NO)["ok"], true);
        // Compared with the settings before the question, so that an import made before the answer
        // would show.
        EXPECT_EQ(b.Ask({{"op", "settings"}}), fresh);
        ASSERT_EQ(b.Press(OptionsProgress::IMPORT)["ok"], true);
        ASSERT_EQ(b.Press(OptionsProgress::YES)["ok"], true);
        EXPECT_EQ(b.Dialogs(), Json::array({"UIOption"}));
        EXPECT_EQ(b.Ask({{"op", "settings"}}), settingsA);
        Json after = b.Ask({{"op", "state"}});
        state.erase("time");
        after.erase("time");
        EXPECT_EQ(after, state);
        EXPECT_EQ(b.Ask({{"op", "pause"}}), Json({{"ok", true}}));
    }
    // Compared with the exported file, not with MakePlayerA's image, because a new game was
    // started in folder A before the export.
    EXPECT_EQ(StoredIn(B()), file->Image()) << "the statistics and the rest of the progress came along";
    InFolder(B(), [] {
        StartManagers();
        EXPECT_EQ(PlayerManager::Instance()->GetStatisticsData().Get(brimlow::DrawMode::Three).bestScore, 1900);
    });
}

TEST_F(ProgressCliTest, TheImportButtonRefusesADamagedFileAndSaysWhy) {
    MakePlayerA();
    std::string why;
    InFolder(A(), [&] { ASSERT_TRUE(brimlow::ProgressExport::Write(File("progress.json"), why)) << why; });
    const std::string valid = ReadAll(File("progress.json"));
    fs::create_directories(B() / "exports");
    // Half of a valid export is cut off in the middle of its JSON, while its name and place are
    // those of a file the button looks for.
    std::ofstream(B() / "exports" / "progress-2030-01-01-0000.json") << valid.substr(0, valid.size() / 2);

    OptionsProgress b(B(), File("b.log"));
    ASSERT_EQ(b.Ask({{"op", "new"}, {"mode", "Winnable"}})["ok"], true);
    const Json before = b.Ask({{"op", "settings"}});
    // Taken before the button is pressed, to be compared with the store after the refusal.
    const ProgressImage stored = StoredIn(B());
    b.OpenOptions();
    ASSERT_EQ(b.Press(OptionsProgress::IMPORT)["ok"], true);
    // The file is read before the question is asked, so a damaged one never brings up
    // UIImportProgress.
    EXPECT_EQ(b.Dialogs(), Json::array({"UIOption"})) << "no question for a file that cannot be taken";
    EXPECT_EQ(b.Ask({{"op", "settings"}}), before);
    EXPECT_EQ(StoredIn(B()), stored);
    // Read while the driver is still running, so the refusal must have reached the file by the
    // time the press is answered.
    const std::string log = ReadAll(File("b.log"));
    EXPECT_NE(log.find("progress import refused: " + (B() / "exports" / "progress-2030-01-01-0000.json").string() +
                       ": "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("not valid JSON"), std::string::npos) << log;
}

}  // namespace
