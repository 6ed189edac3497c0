// SPDX-License-Identifier: MIT
#include "data/SettingManager.h"

#include "sdk/core/QXPrefs.h"
#include "data/PrefsKey.h"
#include "data/SolitaireAnalytics.h"
#include "game/EventManager.h"
#include "game/MsgType.h"

namespace brimlow {

using QX::QXPrefs;

// Holds the settings in memory, so the getters never touch the preferences. Init fills every
// member from the store, replacing what was there; after that each setter updates the member,
// writes the key and, for some settings, posts a message. The message comes last in each setter,
// so a listener that reads the setting back gets the new value. The three look setters also call
// the analytics singleton when there is one.
void SettingManager::Init() {
    hint = QXPrefs::GetBool(PrefsKey::Setting_Hint, true);
    sound = QXPrefs::GetBool(PrefsKey::Setting_Sound, true);
    draw3 = QXPrefs::GetBool(PrefsKey::Setting_Draw3, false);
    leftHand = QXPrefs::GetBool(PrefsKey::Setting_LeftHand, false);
    language.reset();
    // The key is tested first because a default value could not tell "never chosen" from a stored
    // text; without the key the member stays empty.
    if (QXPrefs::HasKey(PrefsKey::Setting_Language))
        language = QXPrefs::GetString(PrefsKey::Setting_Language, "");
    theme = QXPrefs::GetString(PrefsKey::Setting_Theme, DEFAULT_THEME);
    cardback = QXPrefs::GetString(PrefsKey::Setting_Cardback, DEFAULT_CARDBACK);
    cardfront = QXPrefs::GetString(PrefsKey::Setting_Cardfront, DEFAULT_CARDFRONT);
    notification = QXPrefs::GetBool(PrefsKey::Setting_Ntf, true);
    magicWand = QXPrefs::GetBool(PrefsKey::Setting_MagicWand, false);
    winnable = QXPrefs::GetBool(PrefsKey::Setting_Winnable, true);
    window.reset();
    // Absent sizes read as 0, so a store without a window fails the size test below and leaves the
    // member empty. A stored 800 by 0 is dropped as well, while x = -1200 with a valid size is
    // kept.
    const engine::WindowPlacement stored{
        QXPrefs::GetInt(PrefsKey::Setting_WindowX, 0), QXPrefs::GetInt(PrefsKey::Setting_WindowY, 0),
        QXPrefs::GetInt(PrefsKey::Setting_WindowWidth, 0), QXPrefs::GetInt(PrefsKey::Setting_WindowHeight, 0),
        QXPrefs::GetBool(PrefsKey::Setting_WindowMaximized, false)};
    // Any position may be right (displays left of or above the primary one); the displays of
    // the next start decide where it really goes.
    if (stored.width > 0 && stored.height > 0) window = stored;
}

void SettingManager::SetHint(bool value) {
    hint = value;
    QXPrefs::SetBool(PrefsKey::Setting_Hint, value);
    EventManager::PostMessage(MsgType::UI_SettingHint);
}

// No message goes out here: SoundManager asks for Sound() each time it plays, so a change takes
// effect with the next sound.
void SettingManager::SetSound(bool value) {
    sound = value;
    QXPrefs::SetBool(PrefsKey::Setting_Sound, value);
}

// Posts nothing, so code that needs the new draw mode has to read Draw3() itself.
void SettingManager::SetDraw3(bool value) {
    draw3 = value;
    QXPrefs::SetBool(PrefsKey::Setting_Draw3, value);
}

void SettingManager::SetLeftHand(bool value) {
    leftHand = value;
    QXPrefs::SetBool(PrefsKey::Setting_LeftHand, value);
    EventManager::PostMessage(MsgType::Game_LeftHandLayout);
}

// After this call Language() holds a value, whatever the text, and the written key makes the next
// Init find it too.
void SettingManager::SetLanguage(const std::string& value) {
    language = value;
    QXPrefs::SetString(PrefsKey::Setting_Language, value);
    EventManager::PostMessage(MsgType::UI_SettingLanguage);
}

void SettingManager::SetTheme(const std::string& id) {
    theme = id;
    // The instance may be null, in which case the use goes unreported but the theme is still
    // stored and announced.
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->ThemeUse(id);
    QXPrefs::SetString(PrefsKey::Setting_Theme, id);
    EventManager::PostMessage(MsgType::UI_SettingTheme);
}

void SettingManager::SetCardback(const std::string& id) {
    cardback = id;
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->CardbackUse(id);
    QXPrefs::SetString(PrefsKey::Setting_Cardback, id);
    EventManager::PostMessage(MsgType::UI_SettingCardback);
}

void SettingManager::SetCardfront(const std::string& id) {
    cardfront = id;
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->CardfrontUse(id);
    QXPrefs::SetString(PrefsKey::Setting_Cardfront, id);
    EventManager::PostMessage(MsgType::UI_SettingCardfront);
}

void SettingManager::SetNotification(bool value) {
    notification = value;
    QXPrefs::SetBool(PrefsKey::Setting_Ntf, value);
}

void SettingManager::SetWindow(const engine::WindowPlacement& placement) {
    // An unchanged placement costs no writes. An empty member never equals a placement, so the
    // first one is always stored.
    if (window == placement) return;
    window = placement;
    QXPrefs::SetInt(PrefsKey::Setting_WindowX, placement.x);
    QXPrefs::SetInt(PrefsKey::Setting_WindowY, placement.y);
    QXPrefs::SetInt(PrefsKey::Setting_WindowWidth, placement.width);
    QXPrefs::SetInt(PrefsKey::Setting_WindowHeight, placement.height);
    QXPrefs::SetBool(PrefsKey::Setting_WindowMaximized, placement.maximized);
}

void SettingManager::SetMagicWand(bool value) {
    magicWand = value;
    QXPrefs::SetBool(PrefsKey::Setting_MagicWand, value);
    EventManager::PostMessage(MsgType::UI_MagicSettingChanged);
}

void SettingManager::SetWinnable(bool value) {
    winnable = value;
    QXPrefs::SetBool(PrefsKey::Setting_Winnable, value);
    EventManager::PostMessage(MsgType::UI_WinnableSettingChanged);
}

}  // namespace brimlow
