// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/Calendar.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class Button;
class Object;
class Text;
}  // namespace engine

namespace brimlow {

// One day of the daily calendar (template "Prefabs/UIDailyDateItem"): a day that can be
// played, a future day, a crowned day, and the selection frame, each with the day's number.
class UIDailyDateItem : public engine::Component {
public:
    static constexpr std::string_view TEMPLATE = "Prefabs/UIDailyDateItem";
    // The animator state played as the cell becomes selected.
    static constexpr std::string_view ANIM_SELECTED = "Selected";

    engine::Object* uiDoneGo = nullptr;      // the crown
    engine::Object* uiPastGo = nullptr;      // a day that can be played
    engine::Object* uiFutureGo = nullptr;    // a day still to come
    engine::Object* uiSelectedGo = nullptr;  // the selection frame
    engine::Button* uiButton = nullptr;
    engine::Text* uiPastText = nullptr;
    engine::Text* uiFutureText = nullptr;
    engine::Text* uiSelectedText = nullptr;
    engine::Animator* selectedAnim = nullptr;
    LocalDate dateTime;
    std::function<void(UIDailyDateItem&)> tapCallback;

    // A cell made from the template under parent, filling it; null without the template.
    static UIDailyDateItem* Create(engine::Object& parent);

    void Start() override { Bind(); }
    // Binds the button to OnItemClick (once).
    void Bind();
    // Shows or hides the cell; the button takes the opposite of `active` until SetDate.
    void Show(bool active);
    void SetDate(const LocalDate& date, bool done, bool isFuture);
    void SetSelectd(bool selected);
    void SetDone(bool done);
    void SetDailyText(const std::string& text);
    bool IsClickAble() const;
    bool IsSelected() const;
    bool IsDone() const;
    void OnItemClick();

private:
    bool bound = false;
};

}  // namespace brimlow
