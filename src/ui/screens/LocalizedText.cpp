// SPDX-License-Identifier: MIT
#include "ui/screens/LocalizedText.h"

#include <algorithm>
#include <cmath>

#include "data/I18NManager.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace brimlow {

// Keeps an engine::Text showing the current language's text for a key. Awake finds the Text,
// remembers its starting font size and subscribes to language changes; from then on a language
// change, SetKey or a direct Apply call all lead to Apply, which rewrites the text and refits it.
// OnDestroy ends the subscription, whose callback captures this.
std::string LocalizedText::Localize(std::string_view key) {
    const I18NManager* i18n = I18NManager::Instance();
    return i18n != nullptr ? i18n->Localize(key) : std::string(key);
}

std::string LocalizedText::LanguageCode() {
    const I18NManager* i18n = I18NManager::Instance();
    return i18n != nullptr ? std::string(i18n->GetLanguageCode()) : std::string();
}

void LocalizedText::FitFont(engine::Text& label, float width, float baseSize, float minSize) {
    // Starts again from baseSize on each call, so a shorter text regains the size that a longer
    // one lost.
    label.fontSize = baseSize;
    if (width <= 0) return;
    // Text widths grow about linearly with the size; a second look corrects the rounding.
    for (int tries = 0; tries < 3; ++tries) {
        const float shown = label.PreferredSize().x;
        if (shown <= width || label.fontSize <= minSize) return;
        // For example, 600 wide at size 40 with width 540 gives floor(40 * 540 / 600) = 36, unless
        // minSize is larger.
        label.fontSize = std::max(minSize, std::floor(label.fontSize * width / shown));
    }
}

void LocalizedText::Awake() {
    text = GetObject().GetComponent<engine::Text>();
    if (text != nullptr) baseFontSize = text->fontSize;
    if (I18NManager* i18n = I18NManager::Instance())
        listener = i18n->HandleLocalizationChanged([this] { Apply(); });
    Apply();
}

void LocalizedText::OnDestroy() {
    // A listener of 0 means that Awake made no subscription or that it has already been removed.
    if (listener == 0) return;
    if (I18NManager* i18n = I18NManager::Instance()) i18n->RemoveLocalizationChanged(listener);
    listener = 0;
}

void LocalizedText::SetKey(std::string value) {
    key = std::move(value);
    Apply();
}

void LocalizedText::Apply() {
    if (text == nullptr || key.empty()) return;
    text->text = Localize(key);
    text->language = LanguageCode();
    if (fitWidth > 0) FitFont(*text, fitWidth, baseFontSize, minFontSize);
}

}  // namespace brimlow
