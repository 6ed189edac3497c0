// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace brimlow {

// Keeps the text on its object in the current language: the localised text of `key`, drawn in
// that language's fonts, again after every change of language. With fitWidth set, a one-line
// text shrinks its font (down to minFontSize) until it is no wider than that.
class LocalizedText : public engine::Component {
public:
    std::string key;
    float fitWidth = 0;
    float minFontSize = 16;

    // Add it after the object's Text; it shows its key's text at once.
    void Awake() override;
    void OnDestroy() override;

    void SetKey(std::string value);
    // Shows the key's text again (the language or the key changed).
    void Apply();

    // The current language's text of a key (the key itself without localisation).
    static std::string Localize(std::string_view key);
    // The current language's code, which picks the fonts of a text ("" before one is set).
    static std::string LanguageCode();
    // Shrinks a one-line text's font until it is no wider than width, from baseSize.
    static void FitFont(engine::Text& text, float width, float baseSize, float minSize);

private:
    engine::Text* text = nullptr;
    float baseFontSize = 0;
    int listener = 0;
};

}  // namespace brimlow
