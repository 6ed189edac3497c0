// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/RemoteConfigProvider.h"
#include "data/DataGameOpts.h"
#include "data/FreeGiftManager.h"

namespace {

using brimlow::DataGameOpts;

// A provider that is ready at once with one game_opts text.
class FixedProvider : public QX::RemoteConfigProvider {
public:
    explicit FixedProvider(std::string opts) : gameOpts(std::move(opts)) {}
    bool Ready() override { return true; }
    // Any other key gets an empty text.
    std::string GetValue(std::string_view key) override { return key == "game_opts" ? gameOpts : ""; }
    // Repeats AdConfig's own mode instead of naming one, so the two agree whatever it is set to.
    QX::RemoteMode GetMode() const override { return QX::AdConfig::remoteConfigMode; }

private:
    std::string gameOpts;
};

// A game within the first few wins whatever is drawn: play time 4 passes even with rate 0 and draw
// 99. After that the deal stays winning when the draw is at most the rate, so with rate 80 a draw
// of 80 wins and 81 does not. Even rate 0 keeps the deal on a draw of 0.
TEST(DataGameOptsRule, FirstGamesAreAlwaysWinnableThenTheRateDecides) {
    struct Case {
        int playTime;
        int rate;
        int draw;
        bool winning;
    } cases[] = {
        {1, 0, 99, true},  {4, 0, 99, true},   {5, 0, 0, true},    {5, 0, 1, false},
        {9, 80, 80, true}, {9, 80, 81, false}, {9, 100, 99, true}, {0, 80, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playTime << " " << c.rate << " " << c.draw);
        EXPECT_EQ(
            DataGameOpts::IsWinningDeal(c.playTime, DataGameOpts::DefaultRandomAfterPlay, c.rate, c.draw),
            c.winning);
    }
}

class DataGameOptsTest : public datatest::DataTest {};

TEST_F(DataGameOptsTest, OptionsComeFromTheConfigurationOnceItIsReady) {
    DataGameOpts& opts = *DataGameOpts::Instance();
    // Called before the configuration has arrived, this leaves the defaults and keeps ready false,
    // so a later call can still read the options.
    opts.InitGame();
    EXPECT_FALSE(opts.ready);
    EXPECT_EQ(opts.winningDealRate, 80);

    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> remotes;
    // The last piece has no equals sign and must not disturb the others; options that are not
    // named keep their defaults.
    remotes.push_back(
        std::make_unique<FixedProvider>("winning_deal=40;random_after_play=2;gift_get_max=7;junk"));
    QX::AdConfig::Instance()->Init(std::move(remotes));
    // Gives AdConfig frames to run in, since the next InitGame needs it to be ready.
    engine->StepFrames(2);
    ASSERT_TRUE(QX::AdConfig::Instance()->ready);

    opts.InitGame();
    EXPECT_TRUE(opts.ready);
    EXPECT_EQ(opts.winningDealRate, 40);
    EXPECT_EQ(opts.randomAfterPlay, 2);
    EXPECT_EQ(opts.giftMaxReceiveDay, 7);
    EXPECT_EQ(opts.rewardVideoMaxDay, DataGameOpts::DefaultRewardVideoMaxDay);
    EXPECT_EQ(opts.giftMagicWandCount, DataGameOpts::DefaultGiftMagicWandCount);
    EXPECT_EQ(brimlow::FreeGiftManager::Instance()->GetGiftReceiveDayMax(), 7);

    // Read once: a later call keeps what was taken.
    opts.winningDealRate = 12;
    // The configuration still says 40, so a second read would overwrite the 12.
    opts.InitGame();
    EXPECT_EQ(opts.winningDealRate, 12);
}

TEST_F(DataGameOptsTest, WithTheDefaultRateAboutFourFifthsOfLaterGamesKeepTheirDeal) {
    DataGameOpts& opts = *DataGameOpts::Instance();
    // A fixed seed repeats the same draws on every run, so the result cannot vary by chance.
    opts.Seed(7);
    // Zero ends the run of sure wins at the start, leaving the rate to decide.
    opts.randomAfterPlay = 0;
    int kept = 0;
    for (int i = 0; i < 2000; ++i) kept += opts.IsWinningDeal() ? 1 : 0;
    // 81 in 100 draws of 0..99 are at most 80.
    EXPECT_NEAR(kept / 2000.0, 0.81, 0.04);
}

}  // namespace
