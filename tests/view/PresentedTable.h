// SPDX-License-Identifier: MIT
#pragma once

// A Klondike table on the headless engine with the real view templates, the background and the
// foundation bursts: what the player sees, drawn by the software renderer.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/Klondike.h"
#include "support/GameHooks.h"
#include "game/TableFixture.h"
#include "view/PointerScript.h"
#include "view/ArtPicture.h"
#include "view/CardItem.h"
#include "view/CollectEffects.h"
#include "view/ShareData.h"
#include "view/StackItem.h"
#include "view/TableBackground.h"
#include "view/TableView.h"
#include "view/ViewTemplates.h"

namespace brimlow::test {

// The pixels of a screenshot, RGBA.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            // RGBA32 fixes the layout to four bytes per pixel in the order red, green, blue,
            // alpha, whatever format the file decoded to, and At() relies on that. The conversion
            // makes a new surface, so the loaded one is freed here. If the load fails, surface
            // stays null.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    // The destructor frees surface, so a copy sharing the pointer would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Check this first: the size, At() and the two measuring methods dereference surface without
    // testing it.
    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    SDL_Color At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than four times the width. With a pitch of
        // 2880, pixel (10, 2) starts at byte 2 * 2880 + 10 * 4 = 5800. There is no range check, so
        // the caller keeps x and y inside the picture.
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Mean brightness (0..255) of a screen rectangle.
    float Brightness(float x, float y, float w, float h) const {
        double sum = 0;
        int n = 0;
        // Both bounds are cut to whole pixels and the end is exclusive: x = 12.5 with w = 10
        // samples columns 12 to 21. Pixels off the screen are left out of n as well as the sum, so
        // they do not darken the mean. A rectangle wholly outside gives 0, the same as black.
        for (int yy = static_cast<int>(y); yy < static_cast<int>(y + h); ++yy)
            for (int xx = static_cast<int>(x); xx < static_cast<int>(x + w); ++xx) {
                if (xx < 0 || yy < 0 || xx >= Width() || yy >= Height()) continue;
                SDL_Color c = At(xx, yy);
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        return n > 0 ? static_cast<float>(sum / n) : 0;
    }

    // Share (0..1) of near-white pixels in a screen rectangle.
    float WhiteShare(float x, float y, float w, float h) const {
        int white = 0, n = 0;
        for (int yy = static_cast<int>(y); yy < static_cast<int>(y + h); ++yy)
            for (int xx = static_cast<int>(x); xx < static_cast<int>(x + w); ++xx) {
                if (xx < 0 || yy < 0 || xx >= Width() || yy >= Height()) continue;
                SDL_Color c = At(xx, yy);
                // The comparison adds 1 only when each of the three channels is above 215, so a
                // bright tint such as (255, 255, 200) does not count as white.
                white += c.r > 215 && c.g > 215 && c.b > 215;
                ++n;
            }
        return n > 0 ? static_cast<float>(white) / static_cast<float>(n) : 0;
    }

private:
    SDL_Surface* surface = nullptr;
};

struct PresentedTable {
    // Members are destroyed in reverse order, so the engine with its scene goes before the game
    // and the hooks that were handed to it by address.
    testsupport::GameHooks hooks;
    Klondike game;
    std::unique_ptr<engine::Engine> engine;
    // These three point into components owned by the engine's scene and are valid only while the
    // engine lives.
    TableView* views = nullptr;
    TableBackground* background = nullptr;
    CollectEffects* effects = nullptr;
    bool leftHand = false;

    explicit PresentedTable(bool leftHanded = false, int width = 720, int height = 1280)
        : leftHand(leftHanded) {
        engine::Log::SetEnabled(false);
        // Comes before the canvas is set up, because the canvas takes its reference resolution
        // from ShareData.
        ShareData::ResetReference();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(width, height));
        RegisterViewTemplates(*engine);
        engine::Scene& scene = engine->GetScene();
        engine::Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().referenceResolution = {
            static_cast<float>(ShareData::GetRefWidth()), static_cast<float>(ShareData::GetRefHeight())};
        background = &scene.CreateObject("Background", &canvas).AddComponent<TableBackground>();
        background->currentRes = [] { return std::optional<std::string>("bg_felt_green"); };
        views = &TableView::Create(canvas, game);
        engine::Object& root = views->Obj();
        // The hook reads the member at each call, so a test can change leftHand later. It captures
        // this, so the table must stay at the address where it was built.
        hooks.leftHand = [this] { return leftHand; };
        game.SetEvents(&hooks);
        game.Init();
        game.SetBorderOffset({0, 0, 10, 0});
        game.LayoutStacks(false);
        effects = &root.AddComponent<CollectEffects>();
        effects->Attach(*views);
        // Long enough for the pictures to settle at the laid-out card size.
        engine->StepFrames(ArtPicture::STABLE_FRAMES + 1);
    }

    void Deal(unsigned seed) {
        // Three seconds of virtual time let the deal animation run out and input be handed over
        // before the test goes on.
        game.NewGame(ShuffledOrder(seed));
        engine->RunFor(3.0);
    }

    // Lays out a made-up table (card literals as in TableFixture) and shows it at once.
    void Arrange(const std::map<int, std::string>& piles) {
        // SetTable changes the model; the loops below then bring the views into line without a
        // deal or a move. Cards that lie in no pile are hidden, so an arrangement need not name
        // all 52.
        SetTable(game, piles);
        for (int id = 0; id < 52; ++id) {
            Item(id).SetIsUp(game.GetCard(id)->IsUp);
            Item(id).SetVisible(game.GetCard(id)->GetStack() != nullptr);
        }
        for (int id = 0; id < 15; ++id) {
            Pile(id).LayoutCards();
            Pile(id).SetCardItemsToLast();
        }
        engine->StepFrames(ArtPicture::STABLE_FRAMES + 1);
    }

    void Drag(engine::Vec2 from, engine::Vec2 to) { test::DragPointer(*engine, from, to, 10); }

    std::string Shot(const std::string& name) {
        // The process id keeps test runs of several build folders at once from reading each other's shots.
        auto path = std::filesystem::temp_directory_path() /
                    ("presented_" + name + "-" + std::to_string(::getpid()) + ".png");
        return engine->Screenshot(path.string()) ? path.string() : std::string();
    }

    // The casts are unchecked: the id must belong to an existing view, 0 to 51 for cards and 0 to
    // 14 for piles.
    CardItem& Item(int cardId) { return *static_cast<CardItem*>(views->GetCardView(cardId)); }
    CardItem& Item(const std::string& literal) { return Item(CardId(literal)); }
    StackItem& Pile(int id) { return *static_cast<StackItem*>(views->GetStackView(id)); }
    Card& C(const std::string& literal) { return *game.GetCard(CardId(literal)); }
};

}  // namespace brimlow::test
