// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/TableGame.h"
#include "control/AdsFacade.h"
#include "control/KlondikeManager.h"
#include "data/DataGameOpts.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/Klondike.h"
#include "sdk/core/AdConfig.h"
#include "sdk/core/RemoteConfigProvider.h"

namespace {

// Stands for the advertising layer's facade: keeps the container it was given.
class RecordingAds : public brimlow::AdsFacade {
public:
    // Counts the calls and keeps the pointer without owning it, so the test can tell one call from
    // several.
    void Init(engine::Object* given) override {
        ++inits;
        container = given;
    }
    int inits = 0;
    engine::Object* container = nullptr;
};

// A remote provider of the configured mode, ready at once.
class ReadyRemote : public QX::RemoteConfigProvider {
public:
    bool Ready() override { return true; }
    // Answers a single key; the 41 must turn up as winningDealRate once the configuration has
    // taken this provider.
    std::string GetValue(std::string_view key) override {
        return key == "game_opts" ? "winning_deal=41" : "";
    }
    // Follows the configured mode instead of naming one, so the provider fits whichever mode is
    // set.
    QX::RemoteMode GetMode() const override { return QX::AdConfig::remoteConfigMode; }
};

class TableGameTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override {
        engine.reset();
        table.reset();
        // Logging returns only after the engine and the table are gone, which keeps their teardown
        // quiet.
        engine::Log::SetEnabled(true);
    }

    // `ads` may be null, which stands for a game without an advertising layer. The frames run
    // until the table is set up, 600 at most, so a table that never gets ready fails the test
    // instead of hanging it.
    void Build(brimlow::AdsFacade* ads) {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(720, 1280));
        canvas = &engine->GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        brimlow::TableGame::Options options;
        options.ads = ads;
        table = std::make_unique<brimlow::TableGame>(*engine, *canvas, options);
        for (int frame = 0; frame < 600 && !table->Manager().IsSetUpDone(); ++frame) engine->StepFrames(1);
        ASSERT_TRUE(table->Manager().IsSetUpDone());
    }

    // An object that is not a root gives the number of roots, so the caller also checks that the
    // container has no parent.
    static int RootIndex(const engine::Scene& scene, const engine::Object& object) {
        const auto& roots = scene.Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
    }

    // The table outlives the engine: the card views hold its cards.
    std::unique_ptr<brimlow::TableGame> table;
    // Declared after the table and so destroyed before it, the same order as in TearDown.
    std::unique_ptr<engine::Engine> engine;
    // Belongs to the engine's scene and must not be used once the engine is reset.
    engine::Object* canvas = nullptr;
};

TEST_F(TableGameTest, TheTableTakesOneFingerOnly) {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(720, 1280));
    // Switched on before the table is made, so that finding it off afterwards shows the table's
    // constructor did it. Build makes its own engine and leaves no room for this step.
    engine->GetInput().multiTouchEnabled = true;
    canvas = &engine->GetScene().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    table = std::make_unique<brimlow::TableGame>(*engine, *canvas, brimlow::TableGame::Options{});
    EXPECT_FALSE(engine->GetInput().multiTouchEnabled);
}

TEST_F(TableGameTest, TheAdFacadeGetsACanvasAboveTheTableAndTheStartUpChoosesTheProviders) {
    RecordingAds ads;
    Build(&ads);
    ASSERT_EQ(ads.inits, 1);
    ASSERT_NE(ads.container, nullptr);
    EXPECT_EQ(ads.container, &table->AdCanvas());
    // A root canvas of its own, drawn after the table's.
    EXPECT_EQ(ads.container->Parent(), nullptr);
    EXPECT_NE(ads.container->GetComponent<engine::Canvas>(), nullptr);
    // A later root is drawn above an earlier one, so the greater index puts the advertising canvas
    // over the table.
    EXPECT_GT(RootIndex(engine->GetScene(), *ads.container), RootIndex(engine->GetScene(), *canvas));

    // The scene left the configuration alone: the layer's start-up still gives it its providers.
    QX::AdConfig& config = *QX::AdConfig::Instance();
    EXPECT_FALSE(config.isInit);
    std::vector<std::unique_ptr<QX::RemoteConfigProvider>> remotes;
    remotes.push_back(std::make_unique<ReadyRemote>());
    // The address is taken before the list is moved away; moving a unique_ptr leaves the object
    // where it is, so the comparison below still holds.
    QX::RemoteConfigProvider* remote = remotes.back().get();
    config.Init(std::move(remotes));
    engine->StepFrames(2);
    EXPECT_EQ(config.RemoteConfig(), remote);
    EXPECT_TRUE(config.ready);
    EXPECT_EQ(brimlow::DataGameOpts::Instance()->winningDealRate, 41);
}

TEST_F(TableGameTest, WithoutAnAdvertisingLayerTheDefaultTextServesTheConfiguration) {
    Build(nullptr);
    const QX::AdConfig& config = *QX::AdConfig::Instance();
    // Nothing here calls Init on the configuration: with a null facade, building the table has to
    // make it ready by itself.
    EXPECT_TRUE(config.ready);
    ASSERT_NE(config.RemoteConfig(), nullptr);
    EXPECT_EQ(config.RemoteConfig()->GetMode(), QX::RemoteMode::Local);
    EXPECT_TRUE(brimlow::DataGameOpts::Instance()->ready);
}

TEST_F(TableGameTest, EscapePutsBackHeldCardsBeforeItIsTheBackKey) {
    Build(nullptr);
    int minimised = 0;
    engine->GetPlatform().SetSendToBackgroundHook([&minimised] { ++minimised; });
    brimlow::Klondike& game = table->Game();
    // Waits, 600 frames at most, until the game no longer plays by itself, so that the keys meet a
    // table at rest.
    for (int frame = 0; frame < 600 && game.IsAutoPlay(); ++frame) engine->StepFrames(1);
    // One frame for each key, so that every press is handled before the next is injected.
    auto press = [this](engine::Key key) {
        engine->GetInput().InjectKey(key);
        engine->StepFrames(1);
    };
    press(engine::Key::Right);  // shows the cursor on the stock
    press(engine::Key::Right);  // the first tableau pile
    press(engine::Key::Space);
    // Without a lifted card the first Escape would already be the back key, and the rest would
    // test nothing.
    ASSERT_TRUE(game.IsLifted());
    press(engine::Key::Escape);
    EXPECT_FALSE(game.IsLifted());
    EXPECT_EQ(minimised, 0) << "the back key went to the held cards";
    // The same key again, now with empty hands: the count goes from 0 to 1.
    press(engine::Key::Escape);
    EXPECT_EQ(minimised, 1) << "with nothing held Escape is the back key";
}

}  // namespace
