// SPDX-License-Identifier: MIT
#pragma once

namespace brimlow {

// Names of the game's analytics events.
struct AnalyticsKey {
    // Gathers the analytics event names as compile-time strings, so that callers name a constant
    // instead of retyping the text. Apart from the one template with a placeholder, each text
    // equals its constant's name. The text is what goes out as the event's name, so changing it
    // makes a different event, while renaming a constant alone does not.
    static constexpr const char* First_Game_Start = "First_Game_Start";
    static constexpr const char* First_Game_Complete = "First_Game_Complete";
    static constexpr const char* Level_Start = "Level_Start";
    static constexpr const char* Level_Complete = "Level_Complete";
    static constexpr const char* Level_Replay = "Level_Replay";
    static constexpr const char* Daily_Ntf = "Daily_Ntf";  // declared for the notification reports; not sent
    static constexpr const char* UseMagicWand = "UseMagicWand";
    static constexpr const char* ThemeStarUnlock = "ThemeStarUnlock";
    static constexpr const char* ThemeGameUnlock = "ThemeGameUnlock";
    static constexpr const char* CardbackUnlock = "CardbackUnlock";
    static constexpr const char* CardfrontUnlock = "CardfrontUnlock";
    static constexpr const char* ThemeUse = "ThemeUse";
    static constexpr const char* CardBackUse = "CardBackUse";
    static constexpr const char* CardfrontUse = "CardfrontUse";
    // The placeholder has to be filled before use: 10 wins give Game_Complete_10, which is a
    // different name from Game_Complete_10_Each.
    static constexpr const char* Game_Complete_Fromat = "Game_Complete_{0}";  // {0}: total wins
    static constexpr const char* Game_Complete_10_Each = "Game_Complete_10_Each";
    static constexpr const char* Duration_5m = "Duration_5m";
    static constexpr const char* Duration_10m = "Duration_10m";
    static constexpr const char* Duration_20m = "Duration_20m";
    static constexpr const char* Duration_30m = "Duration_30m";
    static constexpr const char* ShowAd_20_Each = "ShowAd_20_Each";
};

}  // namespace brimlow
