// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "engine/WindowPlacement.h"
#include "sdk/core/Singleton.h"

namespace brimlow {

// The player's settings. Writes are not flushed: they become durable with the next flush by any
// writer (the saved game flushes on every state change) or when the store is closed.
class SettingManager : public QX::Singleton<SettingManager> {
public:
    static constexpr const char* DEFAULT_THEME = "Theme01";
    static constexpr const char* DEFAULT_CARDBACK = "1";
    static constexpr const char* DEFAULT_CARDFRONT = "1";

    // Loads all the settings, with their defaults for absent keys.
    void Init();

    bool Hint() const { return hint; }
    bool Sound() const { return sound; }
    bool Draw3() const { return draw3; }
    bool LeftHand() const { return leftHand; }
    // None until a language was chosen.
    const std::optional<std::string>& Language() const { return language; }
    const std::string& Theme() const { return theme; }
    const std::string& Cardback() const { return cardback; }
    const std::string& Cardfront() const { return cardfront; }
    bool Notification() const { return notification; }
    bool MagicWand() const { return magicWand; }
    // The top bar tells whether the table can still be won.
    bool Winnable() const { return winnable; }
    // Where the desktop window was left; none until one was kept, or when what is stored
    // cannot be a window (a size below one point).
    const std::optional<engine::WindowPlacement>& Window() const { return window; }

    // Each setter stores its key and then announces the change where one is listened to.
    void SetHint(bool value);
    void SetSound(bool value);
    void SetDraw3(bool value);
    void SetLeftHand(bool value);
    void SetLanguage(const std::string& value);
    // The three look setters also report the use to analytics, even for the current value.
    void SetTheme(const std::string& id);
    void SetCardback(const std::string& id);
    void SetCardfront(const std::string& id);
    void SetNotification(bool value);
    void SetMagicWand(bool value);
    void SetWinnable(bool value);
    // Nothing listens: the window is placed once, at start.
    void SetWindow(const engine::WindowPlacement& placement);

private:
    bool hint = true;
    bool sound = true;
    bool draw3 = false;
    bool leftHand = false;
    std::optional<std::string> language;
    std::string theme = DEFAULT_THEME;
    std::string cardback = DEFAULT_CARDBACK;
    std::string cardfront = DEFAULT_CARDFRONT;
    bool notification = true;
    bool magicWand = false;
    bool winnable = true;
    std::optional<engine::WindowPlacement> window;
};

}  // namespace brimlow
