// SPDX-License-Identifier: MIT
#pragma once
// Builders shared by the screens' templates: the screens' theme (the standard one with the
// table bars' looks added), localised labels, buttons with icons, switch rows and badges.

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "ui/framework/UIBuild.h"
#include "ui/framework/UITheme.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace Velquor {
class UIDialog;
}

namespace brimlow {

class LocalizedText;

struct ScreenBuild {
    // The standard theme plus the looks of the bars, the switches and the dialogs' rows.
    static const Velquor::UITheme& Theme();

    // A label showing the localised text of key (kept in the current language).
    static engine::Text& Label(engine::Object& parent, std::string name, std::string key,
                               std::string_view style, bool wrap = true);
    // The label's LocalizedText.
    static LocalizedText& Localized(engine::Text& text);

    // A wide button: an icon, then its localised label (which wraps when long).
    static engine::Button& RowButton(engine::Object& parent, std::string name, std::string_view icon,
                                     std::string key, std::string_view style);
    // A square-ish button: the icon above a one-line label that shrinks to fit.
    static engine::Button& TileButton(engine::Object& parent, std::string name, std::string_view icon,
                                      std::string key, std::string_view style);
    // A button with only a localised label.
    static engine::Button& TextButton(engine::Object& parent, std::string name, std::string key,
                                      std::string_view style);
    // A row of the options: an icon, the label, and a switch at its end; the whole row toggles.
    static engine::Toggle& SwitchRow(engine::Object& parent, std::string name, std::string_view icon,
                                     std::string key);
    // The standard dialog frame with the "Open" and "Close" clips: a title banner showing the
    // localised titleKey (none when empty; the title is then set by the screen), or with
    // banner false a plain panel without one.
    static Velquor::DialogFrame Frame(Velquor::UIDialog& dialog, std::string titleKey, bool withClose,
                                      bool banner = true);
    // A row of a table of figures (striped ones read across more easily); add its cells to the
    // line it answers.
    static engine::Object& TableRow(engine::Object& table, std::string name, bool striped);
    // A one-line cell of a table row, at least `width` wide.
    static engine::Text& TableCell(engine::Object& line, std::string name, std::string_view style, float width);
    // A small red dot at the top right corner of target (inactive until shown).
    static engine::Object& Badge(engine::Object& target, float size = 22);
    // An object covering its parent less `inset` on every side.
    static engine::Object& Layer(engine::Object& parent, const char* name, float inset);
    // A one-colour picture of the UI atlas.
    static engine::Object& Icon(engine::Object& parent, std::string name, std::string_view sprite, float size,
                                std::string_view colour);
};

}  // namespace brimlow
