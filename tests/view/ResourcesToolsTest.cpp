// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "view/ResourcesTools.h"

namespace brimlow {
namespace {

// An engine on the build's baked resources with its warnings collected.
struct Baked {
    // Declared before the engine so that it outlives it: the log sink appends here for as long as
    // it is installed.
    std::vector<std::string> warnings;
    std::unique_ptr<engine::Engine> engine;

    Baked() {
        engine::Log::SetEnabled(true);
        // Installed before the engine is created, so warnings from its start-up are collected too.
        // Lines of other levels, errors included, are dropped.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(72, 128));
    }
    ~Baked() {
        // The engine goes first, while the sink can still take its last lines. The sink is then
        // removed before the warnings it writes to are destroyed.
        engine.reset();
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(false);
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences: a warning that holds the text twice adds 1.
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }
};

TEST(ResourcesToolsTest, CardFrontsComeFromTheAtlasOfTheirStyle) {
    Baked b;
    EXPECT_EQ(ResourcesTools::CardFrontStyleAtlas(3), "Textures/Card_s03");
    auto queen = ResourcesTools::LoadCardFrontStyle(3, "poker_s03_heart_12");
    ASSERT_TRUE(queen) << "the baked atlas Textures/Card_s03 is missing";
    const engine::SpriteAtlas* atlas = b.engine->GetResources().LoadAtlas("Textures/Card_s03");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(*queen, *atlas->Find("poker_s03_heart_12"));
    // The neighbouring card must differ, otherwise the equality above would also pass if sprites
    // compared equal regardless of name.
    EXPECT_NE(*queen, *atlas->Find("poker_s03_heart_11"));
    EXPECT_TRUE(ResourcesTools::IsAtlasCached("Textures/Card_s03"));
    // A second lookup is served by the cache: same picture, no new atlas.
    std::size_t cached = ResourcesTools::CachedAtlasCount();
    EXPECT_EQ(ResourcesTools::LoadCardFrontStyle(3, "poker_s03_heart_12"), queen);
    EXPECT_EQ(ResourcesTools::CachedAtlasCount(), cached);
    EXPECT_TRUE(ResourcesTools::LoadCardBackStyle("cardback_08"));
    EXPECT_TRUE(b.warnings.empty());
}

TEST(ResourcesToolsTest, MissingNamesAndAtlasesAnswerNone) {
    Baked b;
    std::size_t before = ResourcesTools::CachedAtlasCount();
    EXPECT_FALSE(ResourcesTools::LoadCardBackStyle(""));
    EXPECT_FALSE(ResourcesTools::LoadCardFrontStyle(1, ""));
    EXPECT_EQ(ResourcesTools::CachedAtlasCount(), before) << "an empty name loads nothing";

    // A name missing from a cached atlas is searched in the cache and again after a reload.
    ASSERT_TRUE(ResourcesTools::LoadCardBackStyle("cardback_01"));
    EXPECT_FALSE(ResourcesTools::LoadCardBackStyle("cardback_99"));
    // One call logs two lines, one for the search in the cache and one for the search after the
    // reload.
    EXPECT_EQ(b.Count("cardback_99 not found !"), 2);

    // An atlas that does not exist is remembered as empty.
    EXPECT_FALSE(ResourcesTools::LoadCardFrontStyle(7, "poker_s07_club_1"));
    // Being cached therefore does not mean that an atlas has pictures: this one is absent and
    // still has its entry.
    EXPECT_TRUE(ResourcesTools::IsAtlasCached("Textures/Card_s07"));
    EXPECT_FALSE(ResourcesTools::LoadCardFrontStyle(7, "poker_s07_club_1"));

    EXPECT_FALSE(ResourcesTools::ReadTextFile("Text/nothing_here"));
    EXPECT_EQ(b.Count("ReadTextFile not find Text/nothing_here"), 1);
    auto themes = ResourcesTools::ReadTextFile("Text/theme");
    ASSERT_TRUE(themes);
    EXPECT_NE(themes->find("bg_felt_green"), std::string::npos);
    EXPECT_TRUE(ResourcesTools::LoadBackground("bg_felt_green"));
    // A name that climbs out of the resource folder gives no picture.
    EXPECT_FALSE(ResourcesTools::LoadBackground("../../etc/passwd"));
    EXPECT_EQ(ResourcesTools::LoadTemplate("Prefabs/Nothing"), nullptr);
}

TEST(ResourcesToolsTest, TheCacheEndsWithItsEngine) {
    {
        Baked b;
        ASSERT_TRUE(ResourcesTools::LoadCardBackStyle("cardback_02"));
        EXPECT_GT(ResourcesTools::CachedAtlasCount(), 0u);
    }
    // The cache is reached through static functions and could outlast the scope above, so it has
    // to be emptied when that engine ends.
    EXPECT_EQ(ResourcesTools::CachedAtlasCount(), 0u);
    Baked again;
    // Pictures of the new engine's atlas, never the freed one's (ASan would object).
    auto back = ResourcesTools::LoadCardBackStyle("cardback_02");
    ASSERT_TRUE(back);
    // Reading the width goes through the sprite's texture, so a sprite left over from the first
    // engine would touch freed memory here.
    EXPECT_EQ(
        back->texture->Width(),
        again.engine->GetResources().LoadAtlas("Textures/CardBack")->Find("cardback_02")->texture->Width());
}

}  // namespace
}  // namespace brimlow
