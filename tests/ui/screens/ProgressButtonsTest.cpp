// SPDX-License-Identifier: MIT
// The options' Export and Import: the dated file in the data folder, the question that shows both
// sides, what Yes and No do, and the toasts of a refused or missing file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ScreensFixture.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/ProgressImage.h"
#include "data/SettingManager.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "ui/screens/UIBottom.h"
#include "ui/screens/UIFloatTip.h"
#include "ui/screens/UIImportProgress.h"

namespace screenstest {
namespace {

namespace fs = std::filesystem;
using brimlow::PlayerManager;
using brimlow::ProgressImage;
using brimlow::SettingManager;

// Drives Export and Import by tapping canvas paths and reads the result from the toast, the list
// of open screens and snapshots of the stored progress. SetUp opens the options first, since the
// buttons lie on that screen. One test exports, changes the live state, then imports twice without
// consent and once with it; the other offers no file and then unusable ones. Both work in the
// exports folder under the fixture's folder, where the buttons write and look.
const std::string PROGRESS = "Canvas/UIOption/Center/Panel/Column/Content/Progress/";
const std::string QUESTION = "Canvas/UIImportProgress/Center/Panel/Column/Content/";

class ProgressButtonsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Toasts are compared with English literals below; a failed switch is fatal here, so the
        // test body does not run.
        ASSERT_TRUE(brimlow::I18NManager::Instance()->SetLanguage("English"));
        brimlow::EventManager::PostMessage(brimlow::MsgType::UI_ShowOption);
        Settle();
    }

    fs::path Exports() const { return folder / "exports"; }

    // The error_code overload turns a folder that does not exist into an empty list instead of an
    // exception. Directory order is unspecified, so index the result only once its size is known
    // to be 1.
    std::vector<fs::path> ExportFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Exports(), ec)) files.push_back(entry.path());
        return files;
    }

    // Gives an empty string while there is no float tip, so a toast that never came fails a
    // comparison instead of dereferencing null.
    std::string Toast() const {
        return screens->uiFloatTip != nullptr ? screens->uiFloatTip->text->text : "";
    }

    // The question's figures of one column, top to bottom.
    std::vector<std::string> Column(const std::string& column) const {
        // The row order fixes the indexes used by the tests: 0 stars, 1 coins, 2 won, 3 themes.
        // Column("File")[1] thus reads Rows/coins/Line/File.
        std::vector<std::string> figures;
        for (const char* row : {"stars", "coins", "won", "themes"})
            figures.push_back(Find(QUESTION + "Table/Rows/" + row + "/Line/" + column)->GetComponent<engine::Text>()->text);
        return figures;
    }

    PlayerManager& Player() { return *PlayerManager::Instance(); }
};

TEST_F(ProgressButtonsTest, ExportWritesADatedFileAndImportReplacesOnlyAfterYes) {
    // The first argument is a change, not a total: starting from 15 stars it is 25, which makes 40
    // whatever the store held before.
    Player().SetStar(40 - Player().Star(), false);
    Player().SetCoin(120 - Player().Coin(), false);
    SettingManager::Instance()->SetLeftHand(true);
    Tap(PROGRESS + "Export");
    const std::vector<fs::path> files = ExportFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("progress-")) << files[0];
    EXPECT_EQ(Toast(), "Progress saved to " + files[0].string());
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});

    // The player moves on; the file still holds the exported progress.
    Player().SetStar(3 - Player().Star(), true);
    // The opposite of the exported value, so that only a real import can turn it back on.
    SettingManager::Instance()->SetLeftHand(false);
    // Taken after the changes, as the state that both ways of declining must leave intact. The
    // piles are kept apart to show that an accepted import does not touch the deal.
    const ProgressImage moved = ProgressImage::FromStore();
    const auto piles = game->GetAllStackCardIds();

    Tap(PROGRESS + "Import");
    ASSERT_EQ(Open(), (std::vector<std::string>{"UIOption", "UIImportProgress"}));
    EXPECT_EQ(Column("Now")[0], "3");
    EXPECT_EQ(Column("File")[0], "40");
    EXPECT_EQ(Column("File")[1], "120");
    // No theme was gained or lost since the export, so both sides must agree here, unlike the
    // stars with 3 against 40.
    EXPECT_EQ(Column("Now")[3], Column("File")[3]) << "themes owned";
    EXPECT_EQ(Find(QUESTION + "FileName/Text")->GetComponent<engine::Text>()->text,
              files[0].filename().string());
    // No, and the back key, change nothing.
    Tap(QUESTION + "Buttons/Cancel");
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});
    Tap(PROGRESS + "Import");
    Back();
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});
    EXPECT_EQ(ProgressImage::FromStore(), moved);

    Tap(PROGRESS + "Import");
    Tap(QUESTION + "Buttons/Ok");
    EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"});
    EXPECT_EQ(Toast(), "Progress imported");
    EXPECT_EQ(Player().Star(), 40);
    EXPECT_EQ(Player().Coin(), 120);
    EXPECT_TRUE(SettingManager::Instance()->LeftHand());
    // What is on screen follows: the open options' switch, the bar's counters; the deal stays.
    EXPECT_TRUE(Find("Canvas/UIOption/Center/Panel/Column/Content/LeftHand")->GetComponent<engine::Toggle>()->isOn);
    EXPECT_EQ(screens->uiBottom->starText->text, "40");
    EXPECT_EQ(game->GetAllStackCardIds(), piles);
}

TEST_F(ProgressButtonsTest, ImportWithoutAUsableFileSaysWhyAndChangesNothing) {
    // Nothing has been exported in this test, so the first tap on Import finds no file at all.
    const ProgressImage before = ProgressImage::FromStore();
    Tap(PROGRESS + "Import");
    EXPECT_EQ(Toast(), "No progress file in " + Exports().string());

    // In turn: JSON cut off in the middle, the right format with version 9, and a foreign format
    // name. The reason is only a fragment, searched for within the toast.
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {{R"({"format":"org.brimlow.solitaire.progress","version":1,"progress":{)", "not valid JSON"},
                   {R"({"format":"org.brimlow.solitaire.progress","version":9})", "newer version"},
                   {R"({"format":"someone.else","version":1})", "not a progress file of this game"}};
    fs::create_directories(Exports());
    // Gives names ending in 0010, 0011 and 0012; starting from 10 keeps two digits, so they sort
    // in the order written.
    int minute = 0;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // A later name each time: the newest file is the one taken.
        const std::string name = "progress-2030-01-01-00" + std::to_string(10 + minute++) + ".json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the tap reads it.
        std::ofstream(Exports() / name) << c.text;
        Tap(PROGRESS + "Import");
        EXPECT_EQ(Open(), std::vector<std::string>{"UIOption"}) << "no question";
        EXPECT_TRUE(Toast().starts_with(name + " cannot be imported: ")) << Toast();
        EXPECT_NE(Toast().find(c.reason), std::string::npos) << Toast();
    }
    EXPECT_EQ(ProgressImage::FromStore(), before);
}

}  // namespace
}  // namespace screenstest
