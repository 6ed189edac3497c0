// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace brimlow {

// The view templates of the table and their pictures:
//   "Prefabs/CardItem"    card: shadow, "Pivot/Front" and "Pivot/Back" pictures, the three card clips
//   "Prefabs/StackItem"   pile: the outlines "mainStyle", "foudationStyle", "tableau" and "bg"
//   "Prefabs/CardCollect" foundation burst: one effect per suit, each with its "ParticleBorder"
//   "Prefabs/CardHint"    hint: "cards" (copies of the hinted cards) and the pulsing frame "hint"
//   "Prefabs/UIMagicWand" wand: "Wand" picture and "Sparkles", played by its "Open" clip
// Register them before the table's views are made.
void RegisterViewTemplates(engine::Engine& engine);

// Picture sizes in table units: the card art keeps its own proportions (192 x 268 pixels at
// twice the design size) and sits at the top of the 96 x 144 card rectangle.
inline constexpr float CARD_ART_WIDTH = 96;
inline constexpr float CARD_ART_HEIGHT = 134;
inline constexpr std::string_view TABLE_ATLAS = "Textures/Table";
inline constexpr std::string_view DEFAULT_CARDBACK = "cardback_01";

// A child of parent covering the card art area (top of the card rectangle).
engine::Object& MakeCardArtArea(engine::Object& parent, std::string_view name);

}  // namespace brimlow
