// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the operating system. Main thread only.
class Platform {
public:
    static constexpr std::string_view APP_ID = "org.brimlow.solitaire";
    // The name the player sees: window title, notification title.
    static constexpr std::string_view PRODUCT_NAME = "Solitaire";
    // Folder name below the user's data home.
    static constexpr std::string_view DATA_FOLDER = "brimlow-solitaire";
    static constexpr float DEFAULT_DPI = 160.0f;

    // Reads an environment variable; nullptr when unset. Lets tests avoid the real one.
    using Environment = std::function<const char*(const char* name)>;
    // Starts a program from an argv (argv[0] looked up in PATH) without waiting for it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Platform();
    explicit Platform(Environment environment);

    std::string_view AppId() const { return APP_ID; }
    std::string_view Version() const;

    // The folder given by --data-dir; wins over the environment. Empty clears it.
    void SetDataDir(const std::filesystem::path& dir);
    // The persistent data folder, created on first use: --data-dir, else $SOLITAIRE_DATA_DIR,
    // else $XDG_DATA_HOME/brimlow-solitaire, else ~/.local/share/brimlow-solitaire.
    const std::filesystem::path& DataDir();
    // The same choice without touching the disk.
    static std::filesystem::path ResolveDataDir(const std::filesystem::path& explicitDir,
                                                const Environment& environment);

    // The user's language from LC_ALL, LC_MESSAGES or LANG (first one set): "en", "pt",
    // "zh-Hans", "zh-Hant" ... ; "en" when nothing usable is set.
    std::string SystemLanguage() const;
    static std::string LanguageFromLocale(std::string_view locale);

    // Opens an http or https URL with xdg-open (no shell). Refused and logged otherwise.
    bool OpenUrl(std::string_view url);
    void SetLauncher(Launcher launcher);

    // Puts a notification on the desktop with `notify-send` (no shell); false, without fuss, when
    // the command is missing (told once) or cannot start. A desktop without a notification
    // daemon only makes the command fail on its own.
    bool ShowNotification(std::string_view title, std::string_view text);
    // Whether an executable of that name is on $PATH.
    bool HasProgram(std::string_view name) const;
    // The default launcher: posix_spawnp with stdin from /dev/null; children are reaped on
    // later calls.
    static bool Spawn(const std::vector<std::string>& argv);

    // The window backend installs the minimise call; without one this does nothing.
    void SetSendToBackgroundHook(std::function<void()> hook) { sendToBackground = std::move(hook); }
    void SendToBackground();

    // On the desktop only the game itself is installed.
    bool IsPackageInstalled(std::string_view id) const { return id == APP_ID; }

    float Dpi() const { return dpi; }
    // Set by the window backend; a non-positive or non-finite value is ignored.
    void SetDpi(float value);

private:
    Environment environment;
    Launcher launcher;
    bool customLauncher = false;
    bool notifierMissingTold = false;
    std::function<void()> sendToBackground;
    std::filesystem::path explicitDataDir;
    std::optional<std::filesystem::path> dataDir;
    float dpi = DEFAULT_DPI;
};

}  // namespace engine
