// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleBurst.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "view/CardAnimEvent.h"
#include "view/CardClips.h"
#include "view/CardCollectParticle.h"

namespace brimlow {
namespace {

// A card-shaped tree with the halves the clips drive, its animator and event relay.
struct ClipRig {
    // Owns the scene, so the raw pointers below are valid only as long as this engine lives.
    std::unique_ptr<engine::Engine> engine;
    engine::Object* card = nullptr;
    engine::Animator* animator = nullptr;
    CardAnimEvent* relay = nullptr;
    std::vector<std::string> events;

    ClipRig() {
        // Switched off before the engine is built, so that its start is quiet as well.
        engine::Log::SetEnabled(false);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig::Headless(72, 128));
        engine::Scene& scene = engine->GetScene();
        card = &scene.CreateObject("Card");
        engine::Object& pivot = scene.CreateObject("Pivot", card);
        // The rig starts face down; tests that need the other face set both halves themselves.
        scene.CreateObject("Front", &pivot).SetActive(false);
        scene.CreateObject("Back", &pivot);
        scene.CreateObject("hint", card);
        animator = &card->AddComponent<engine::Animator>();
        for (auto clip : {CardClips::Shake(), CardClips::FlipUp(), CardClips::FlipDown(), CardClips::Hint()})
            animator->AddClip(std::move(clip));
        relay = &card->AddComponent<CardAnimEvent>();
        // Connects the animator's events to the relay, which passes each known event name on to
        // one of the four callbacks set below.
        relay->Bind(*animator);
        // The callbacks capture this, so a rig must stay where it was built and not be moved.
        relay->shake = [this] { events.push_back("shake"); };
        relay->flipUp = [this] { events.push_back("flipUp"); };
        relay->flipDown = [this] { events.push_back("flipDown"); };
        relay->hint = [this] { events.push_back("hint"); };
    }
    bool Shows(const char* half) const { return card->Find(std::string("Pivot/") + half)->IsActiveSelf(); }
    engine::RectTransform& Pivot() const { return card->Find("Pivot")->Transform(); }
};

TEST(CardClipsTest, FlipsShowTheNewFaceInTheirSecondHalfAndEndWithTheirEvent) {
    struct Case {
        const char* clip;
        bool startsFront;
        const char* event;
    };
    for (const Case& c :
         {Case{"UIPoker_flopopen", false, "flipUp"}, Case{"UIPoker_flopclose", true, "flipDown"}}) {
        // A new rig for each clip keeps the first flip's event and final pose out of the second
        // case.
        ClipRig rig;
        // The old face is set by hand, because the clip is expected to start from it and swap the
        // halves midway.
        rig.card->Find("Pivot/Front")->SetActive(c.startsFront);
        rig.card->Find("Pivot/Back")->SetActive(!c.startsFront);
        ASSERT_TRUE(rig.animator->Play(c.clip));
        rig.engine->RunFor(0.1);
        EXPECT_EQ(rig.Shows("Front"), c.startsFront) << c.clip << ": old face in the first half";
        EXPECT_LT(rig.Pivot().localScale.x, 1) << c.clip << " narrows";
        // Now 0.2 s into the clip. The swap has to fall between 0.1 s and 0.2 s, and the end
        // between 0.2 s and 0.4 s.
        rig.engine->RunFor(0.1);
        EXPECT_EQ(rig.Shows("Front"), !c.startsFront) << c.clip << ": new face in the second half";
        EXPECT_NE(rig.Shows("Back"), rig.Shows("Front")) << "exactly one half";
        EXPECT_TRUE(rig.events.empty()) << "the event comes at the end";
        rig.engine->RunFor(0.2);
        EXPECT_EQ(rig.events, std::vector<std::string>{c.event});
        EXPECT_FLOAT_EQ(rig.Pivot().localScale.x, 1);
        EXPECT_FLOAT_EQ(rig.Pivot().localScale.y, 1);
        // A further second shows that the clip neither loops nor sends its event again.
        rig.engine->RunFor(1.0);
        EXPECT_EQ(rig.events.size(), 1u) << "once";
    }
}

TEST(CardClipsTest, ShakeAndHintComeBackToRestAndReportTheirEnd) {
    ClipRig rig;
    ASSERT_TRUE(rig.animator->Play("UIPoker_shake"));
    rig.engine->RunFor(0.07);
    EXPECT_NE(rig.Pivot().anchoredPosition.x, 0) << "the card moves sideways";
    // A whole clip length on top of the 0.07 s already run passes the end, whatever the length is.
    rig.engine->RunFor(CardClips::SHAKE_LENGTH);
    EXPECT_EQ(rig.Pivot().anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rig.Pivot().localRotation, 0);
    ASSERT_TRUE(rig.animator->Play("UICard_Hints"));
    rig.engine->RunFor(0.2);
    EXPECT_GT(rig.card->Find("hint")->alpha, 0.5f) << "the frame lights up";
    rig.engine->RunFor(CardClips::HINT_LENGTH);
    EXPECT_FLOAT_EQ(rig.card->Find("hint")->alpha, 0) << "and fades away";
    // Both clips ran on one animator, so the list also proves that each reported once and in the
    // order played.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"shake", "hint"}));
    // A name the relay does not know is answered with false.
    EXPECT_FALSE(rig.relay->Dispatch("OnSomethingElse"));
}

TEST(CardClipsTest, TheWandSwingsToRestAndLightsItsSparkles) {
    ClipRig rig;
    engine::Object& wand = rig.engine->GetScene().CreateObject("UIMagicWand");
    rig.engine->GetScene().CreateObject("Wand", &wand);
    rig.engine->GetScene().CreateObject("Sparkles", &wand);
    auto& animator = wand.AddComponent<engine::Animator>();
    animator.AddClip(CardClips::WandOpen());
    std::vector<std::string> events;
    // Listens to the wand's own animator directly; the rig's relay is bound only to the card's.
    animator.onEvent = [&](std::string_view e) { events.emplace_back(e); };
    ASSERT_TRUE(animator.Play("Open"));
    rig.engine->RunFor(0.2);
    EXPECT_FALSE(wand.Find("Sparkles")->IsActiveSelf());
    // The sparkles are dark at 0.2 s and lit at 0.6 s, so they come on during the swing, not at
    // its start.
    rig.engine->RunFor(0.4);
    EXPECT_TRUE(wand.Find("Sparkles")->IsActiveSelf());
    rig.engine->RunFor(CardClips::WAND_LENGTH);
    EXPECT_FLOAT_EQ(wand.Find("Wand")->Transform().localRotation, CardClips::WAND_REST_ROTATION);
    EXPECT_EQ(events, std::vector<std::string>{"OnOpenEnd"});
    // At least 1 after the end means the finished clip holds its last pose and is not wound back.
    EXPECT_GE(animator.NormalizedTime(), 1.0f);
}

TEST(CardCollectParticleTest, ShowsTheBurstOfTheSuitOnly) {
    ClipRig rig;
    engine::Scene& scene = rig.engine->GetScene();
    // The effect is built from a registered template, so Create answers null until the
    // registration below.
    EXPECT_EQ(CardCollectParticle::Create(*rig.card), nullptr) << "no template yet";
    rig.engine->GetTemplates().Register(
        "Prefabs/CardCollect", [](engine::Scene& s, engine::Object* parent) -> engine::Object& {
            engine::Object& root = s.CreateObject("CardCollect", parent);
            auto& effect = root.AddComponent<CardCollectParticle>();
            // The suits are added in the order 1 to 4, matching the numbers that Show and the
            // getters take.
            for (int suit = 1; suit <= 4; ++suit) {
                engine::Object& o = s.CreateObject("Suit" + std::to_string(suit), &root);
                o.AddComponent<engine::ParticleBurst>();
                s.CreateObject("ParticleBorder", &o).AddComponent<engine::ParticleBurst>();
                effect.suits.push_back(&o);
            }
            return root;
        });
    engine::Object& foundation = scene.CreateObject("Foundation", rig.card);
    // Away from zero, so the position check below cannot pass on an untouched default.
    foundation.Transform().anchoredPosition = {30, -40};
    CardCollectParticle* effect = CardCollectParticle::Create(foundation);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Obj().Parent(), &foundation);
    EXPECT_EQ(effect->Obj().Transform().LocalPosition(), foundation.Transform().LocalPosition());

    // Counts both bursts of each suit, the suit's own and its border, so the result runs from 0 to
    // 8.
    auto playing = [&] {
        int n = 0;
        for (int suit = 1; suit <= 4; ++suit)
            n += effect->GetSuitParticle(suit)->IsPlaying() + effect->GetBorderParticle(suit)->IsPlaying();
        return n;
    };
    // Numbers just outside 1 to 4 and a negative one start nothing and have no suit object.
    for (int outside : {0, 5, -1}) {
        effect->Show(outside);
        EXPECT_EQ(effect->GetSuit(outside), nullptr);
    }
    EXPECT_EQ(playing(), 0);
    effect->Show(2);
    EXPECT_TRUE(effect->GetSuitParticle(2)->IsPlaying());
    EXPECT_TRUE(effect->GetBorderParticle(2)->IsPlaying());
    // Two in all: suit 2 and its border play, and the other six bursts stay still.
    EXPECT_EQ(playing(), 2);
    effect->Hide();
    EXPECT_EQ(playing(), 0);
}

}  // namespace
}  // namespace brimlow
