// SPDX-License-Identifier: MIT
// PlaySession: the operations on the screens: what is open and can be pressed, pressing a
// button, the back key, the settings, and a picture of the frame.
#include <string>
#include <vector>

#include "app/cli/BackKeyRecorder.h"
#include "app/cli/PlaySession.h"
#include "control/KlondikeManager.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "game/Klondike.h"
#include "ui/framework/UIActionManager.h"
#include "ui/framework/UIDialog.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UITop.h"

namespace brimlow {

namespace {

using Json = nlohmann::ordered_json;

// Lets a script see and work the screens as a player would. Queries report what shows now: open
// dialogs, button paths, label texts, settings or a picture. Actions are injected as input, given
// frames to take effect, and followed by settling until tweens, cards and dialogs rest, so the
// next request meets a still scene. The path built by PathOf links the two halves: Ui hands it
// out, and Press takes it back and checks it against the same list of pressable buttons.
engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// What a press on `target` reaches: the nearest object, the target or above it, with an active
// component that takes the pointer (the engine's own rule).
const engine::Object* Receiver(const engine::Object* target) {
    // The walk starts at the target itself, so an icon without a handler on a button leads to the
    // button. A null target skips the loop and gives null.
    for (const engine::Object* o = target; o != nullptr; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && c->HandlesPointer()) return o;
    return nullptr;
}

bool Clickable(const engine::Object& o) {
    // An active Button decides alone, even when an active Toggle sits on the same object. A
    // disabled Button is passed over and the Toggle is asked.
    if (const auto* button = o.GetComponent<engine::Button>();
        button != nullptr && button->IsActiveAndEnabled())
        return button->interactable;
    if (const auto* toggle = o.GetComponent<engine::Toggle>();
        toggle != nullptr && toggle->IsActiveAndEnabled())
        return toggle->interactable;
    return false;
}

std::string Text(const engine::Text* label) {
    return label != nullptr ? label->text : std::string();
}

}  // namespace

std::string PlaySession::PathOf(const engine::Object& object) {
    std::string path = object.name;
    // Each parent's name goes in front: Ok under Panel under Canvas gives "Canvas/Panel/Ok". A
    // root gives just its own name.
    for (const engine::Object* o = object.Parent(); o != nullptr; o = o->Parent())
        path = o->name + "/" + path;
    return path;
}

std::vector<engine::Object*> PlaySession::PressableButtons() const {
    std::vector<engine::Object*> found;
    const engine::Vec2 screen = engine->ScreenSize();
    const engine::Input& input = engine->GetInput();
    auto walk = [&](auto& self, engine::Object& o) -> void {
        // An inactive object ends the walk here, so its children are left out whatever their own
        // flag says.
        if (!o.IsActiveSelf()) return;
        if (Clickable(o)) {
            const engine::Vec2 p = Centre(engine::Canvas::ScreenRect(o));
            // The right and bottom edges are outside: on a screen 720 wide, x = 719.5 passes and
            // 720 does not. The raycast must then lead back to this very object, which drops a
            // button covered at its centre by a dialog or another control.
            if (p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y && Receiver(input.Raycast(p)) == &o)
                found.push_back(&o);
        }
        // Children are visited even when this object cannot be pressed, since their own centres
        // may still be reachable.
        for (engine::Object* child : o.Children()) self(self, *child);
    };
    for (engine::Object* root : engine->GetScene().Roots())
        if (root->GetComponent<engine::Canvas>() != nullptr) walk(walk, *root);
    return found;
}

void PlaySession::SettleScreens() {
    Settle();
    const double frame = engine->Config().frameDelta;
    // Counts virtual seconds: with a frameDelta of 0.02 the limit of 120 allows about 6000 frames.
    // The checks come before the step, so a scene already at rest returns without another frame.
    for (double t = 0; t < SETTLE_LIMIT; t += frame) {
        bool moving =
            engine->GetTweens().Count() > 0 || Manager().IsPlayingByItself() || Game().IsCardMoving();
        if (const Velquor::UIActionManager* queue = Velquor::UIActionManager::Existing())
            moving = moving || queue->IsQueueRunning();
        // Dialogs are looked up afresh on each pass, so one created by an earlier step is waited
        // for too.
        for (const auto* dialog : engine->GetScene().FindObjectsOfType<Velquor::UIDialog>())
            moving = moving || dialog->GetState() != Velquor::UIDialog::ReadyState::IDLE;
        if (!moving) return;
        engine->StepFrames(1);
    }
    // Running out of time is logged and not thrown, so the operation still answers, though the
    // scene may be in motion.
    engine::Log::Warning("solitaire-cli: the screens were still moving after the settling limit");
}

PlaySession::Json PlaySession::Ui(const Json&) {
    Json dialogs = Json::array();
    for (const Velquor::UIDialog* dialog : screens->OpenDialogs())
        dialogs.push_back(dialog->GetObject().name);
    Json buttons = Json::array();
    for (const engine::Object* button : PressableButtons()) buttons.push_back(PathOf(*button));
    const std::vector<UITop*> tops = engine->GetScene().FindObjectsOfType<UITop>();
    // Without a UITop the three texts are empty strings, so the answer keeps the same fields.
    const UITop* top = tops.empty() ? nullptr : tops.front();
    Json texts = {{"score", Text(top != nullptr ? top->scoreText : nullptr)},
                  {"time", Text(top != nullptr ? top->timeText : nullptr)},
                  {"moves", Text(top != nullptr ? top->stepText : nullptr)}};
    return {{"ok", true},
            {"dialogs", dialogs},
            {"buttons", buttons},
            {"texts", texts},
            {"cursor", Cursor(Json::object())["cursor"]}};
}

PlaySession::Json PlaySession::Press(const Json& request) {
    const auto it = request.find("button");
    if (it == request.end() || !it->is_string())
        return {{"ok", false}, {"error", "\"button\" must be the path of a button"}};
    const std::string path = it->get<std::string>();
    const std::vector<engine::Object*> pressable = PressableButtons();
    engine::Object* button = engine->GetScene().Find(path);
    // Compared by object, so a path that exists but is hidden, covered or not interactable is
    // refused. The error repeats at most 200 characters of the path.
    if (button == nullptr || std::find(pressable.begin(), pressable.end(), button) == pressable.end())
        return {{"ok", false}, {"error", "no button \"" + path.substr(0, 200) + "\" can be pressed now"}};
    // The same point PressableButtons tested, so the press goes where its raycast reached this
    // button.
    const engine::Vec2 point = Centre(engine::Canvas::ScreenRect(*button));
    engine::Input& input = engine->GetInput();
    input.InjectPointerDown(point);
    // Down and up get a frame each, so the scene sees the press before the release.
    engine->StepFrames(1);
    input.InjectPointerUp(point);
    engine->StepFrames(1);
    SettleScreens();
    return {{"ok", true}};
}

PlaySession::Json PlaySession::Back(const Json&) {
    const int before = backKeys->asked;
    engine->GetInput().InjectBack();
    engine->StepFrames(1);
    // `handled` may still hold the result of an earlier back key, so it counts only if `asked`
    // rose during this frame. It is read before settling steps more frames.
    const bool handled = backKeys->asked > before && backKeys->handled;
    SettleScreens();
    return {{"ok", true}, {"handled", handled}};
}

PlaySession::Json PlaySession::Settings(const Json&) {
    const SettingManager* s = SettingManager::Instance();
    const PlayerManager* player = PlayerManager::Instance();
    const I18NManager* i18n = I18NManager::Instance();
    if (s == nullptr || player == nullptr) return {{"ok", false}, {"error", "the settings are not loaded"}};
    // The stored choice wins, then the language I18NManager reports, then an empty string. That is
    // why a missing I18NManager is no error above, unlike the other two.
    const std::string language = s->Language().value_or(i18n != nullptr ? i18n->GetLanguage() : "");
    return {{"ok", true},
            {"draw3", s->Draw3()},
            {"sound", s->Sound()},
            {"hint", s->Hint()},
            {"leftHand", s->LeftHand()},
            {"magic", s->MagicWand()},
            {"language", language},
            {"theme", s->Theme()},
            {"cardBack", s->Cardback()},
            {"cardFront", s->Cardfront()},
            {"stars", player->Star()},
            {"coins", player->Coin()},
            {"winProgress", player->WinProgress()}};
}

PlaySession::Json PlaySession::Screenshot(const Json& request) {
    const auto it = request.find("file");
    // The order of the tests matters: get<std::string> throws on a value that is not a string, so
    // the type is checked before the emptiness.
    if (it == request.end() || !it->is_string() || it->get<std::string>().empty())
        return {{"ok", false}, {"error", "\"file\" must be the path of a PNG file to write"}};
    if (!engine->Screenshot(it->get<std::string>()))
        return {{"ok", false},
                {"error", "the picture cannot be written to " + it->get<std::string>().substr(0, 200)}};
    return {{"ok", true}};
}

}  // namespace brimlow
