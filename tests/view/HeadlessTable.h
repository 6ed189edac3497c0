// SPDX-License-Identifier: MIT
#pragma once

// A Klondike table with its views on the headless engine: virtual time, injected pointer.

#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "support/GameHooks.h"
#include "game/MsgType.h"
#include "game/TableFixture.h"
#include "view/PointerScript.h"
#include "view/CardItem.h"
#include "view/ShareData.h"
#include "view/StackItem.h"
#include "view/TableView.h"

namespace brimlow::test {

// Joins a Klondike game, its TableView and a headless engine into one fixture whose time moves
// only when frames are stepped. The constructor wires the hooks and the deal listener before
// game.Init(), so sounds and messages collect what the game reports from then on. Tests then
// either deal a seeded game or arrange piles by hand, and act through the pointer helpers, which
// step the engine themselves.
struct HeadlessTable {
    // Declared first so they go last: the engine's tweens and tasks hold on to the game.
    testsupport::GameHooks hooks;
    Klondike game;
    std::unique_ptr<engine::Engine> engine;
    TableView* views = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> messages;

    explicit HeadlessTable(int width = 720, int height = 1280) {
        engine::Log::SetEnabled(false);
        // The reference is shared static state, so it is reset before the canvas is built;
        // otherwise a test on another screen size could affect this one.
        ShareData::ResetReference();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(width, height));
        engine::Scene& scene = engine->GetScene();
        engine::Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        views = &TableView::Create(canvas, game);
        hooks.playSound = [this](std::string_view s) { sounds.emplace_back(s); };
        // The game is handed the address of hooks, which therefore has to outlive it.
        game.SetEvents(&hooks);
        EventManager::AddListener(MsgType::Game_DealComplete,
                                  [this](const engine::Message& m) { messages.push_back(m.name); });
        game.Init();
        game.SetBorderOffset({0, 0, 10, 0});
        game.LayoutStacks(false);
        engine->StepFrames(1);
    }

    void Deal(unsigned seed, bool draw3 = false) {
        game.SetDrawMode(DrawModeOf(draw3));
        game.NewGame(ShuffledOrder(seed));
        // Two virtual seconds let the deal play out before the test goes on.
        engine->RunFor(2.0);
    }

    // Lays out a made-up table and shows it at once.
    void Arrange(const std::map<int, std::string>& piles) {
        SetTable(game, piles);
        // SetTable fills the game, so the views are matched to it here. A card that piles leaves
        // out has no stack and is hidden.
        for (int id = 0; id < 52; ++id) {
            CardItem& item = Item(id);
            item.SetIsUp(game.GetCard(id)->IsUp);
            item.SetVisible(game.GetCard(id)->GetStack() != nullptr);
        }
        for (int id = 0; id < 15; ++id) {
            Pile(id).LayoutCards();
            Pile(id).SetCardItemsToLast();
        }
        engine->StepFrames(1);
    }

    // The cast is unchecked and relies on TableView having made its card views as CardItem.
    CardItem& Item(int cardId) { return *static_cast<CardItem*>(views->GetCardView(cardId)); }
    CardItem& Item(const std::string& literal) { return Item(CardId(literal)); }
    StackItem& Pile(int id) { return *static_cast<StackItem*>(views->GetStackView(id)); }
    Card& C(const std::string& literal) { return *game.GetCard(CardId(literal)); }

    static engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // A screen point on the visible strip of a card (its top edge area, which fanning leaves uncovered).
    static engine::Vec2 Grip(const engine::Rect& r) { return {r.x + r.w / 2, r.y + 8}; }

    // Steps a frame after the event, so in Tap the press and the release fall in different frames.
    void Press(engine::Vec2 p) {
        engine->GetInput().InjectPointerDown(p);
        engine->StepFrames(1);
    }
    void Release(engine::Vec2 p) {
        engine->GetInput().InjectPointerUp(p);
        engine->StepFrames(1);
    }
    // Ten frames in all: one for the press, eight for the moves, one for the release. A drag of 80
    // pixels moves 10 per frame.
    void Drag(engine::Vec2 from, engine::Vec2 to) { test::DragPointer(*engine, from, to, 8); }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
};

}  // namespace brimlow::test
