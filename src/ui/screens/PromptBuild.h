// SPDX-License-Identifier: MIT
#pragma once
// Builders shared by the templates of the result screen, the reward dialogs and the prompts:
// the animator clips of their parts, pictures of the UI atlas and of the card art, and the
// small pieces several of them show (a counter chip, a picture with a number).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Object;
class Scene;
class Templates;
class Text;
}  // namespace engine

namespace Velquor {
struct DialogFrame;
class UIDialog;
}  // namespace Velquor

namespace brimlow {

struct PromptBuild {
    // The screens' standard frame, its title kept on one line: a long title (a question in
    // Japanese, say) shrinks its font instead of leaving a word alone on a second line.
    static Velquor::DialogFrame Frame(Velquor::UIDialog& dialog, std::string titleKey, bool withClose);
    // A dialog's root object, stretched over its parent.
    static engine::Object& Root(engine::Scene& scene, engine::Object* parent, std::string_view name);

    // A clip of tracks on the animator's own object (scale both ways counts as one).
    struct Key {
        float time;
        float alpha;
        float scale;
        float rotation = 0;
    };
    // Alpha, scale and rotation over the keys; the clip's length is the last key's time.
    static engine::AnimationClip Pose(std::string name, const std::vector<Key>& keys, std::string path = "");
    // An animator on the object with the given clips, disabled until a clip is played.
    static engine::Animator& Animate(engine::Object& object, std::vector<engine::AnimationClip> clips);

    // A coloured picture of the UI atlas ("star", "coin", "crown", "magic_wand", "gift"), square.
    static engine::Object& Picture(engine::Object& parent, std::string name, std::string_view sprite,
                                   float size);
    // A card face of the first card art style, id as the game counts cards (0..51), or its back.
    static engine::Object& Card(engine::Object& parent, std::string name, int cardId, engine::Vec2 size,
                                bool faceUp = true);
    // A localised text that wraps at the width its column gets, in a row of its own: a column
    // would offer it the whole screen and let a long text widen the dialog.
    static engine::Text& Paragraph(engine::Object& parent, std::string name, std::string key,
                                   std::string_view style);
    // A label that is not localised (numbers, counts) in a theme style.
    static engine::Text& Value(engine::Object& parent, std::string name, std::string text,
                               std::string_view style);
    // The button's label stays on one line (the button grows with it): a wrapping label in a row
    // of buttons is measured narrow and tall before the row shares out its width.
    static engine::Button& OneLine(engine::Button& button);
    // The dialogs' grey look of a button that cannot be pressed: a veil over its face.
    static engine::Object& DisabledVeil(engine::Button& button);
};

}  // namespace brimlow
