// SPDX-License-Identifier: MIT
#pragma once

// The keys the game stores in the preference store. Each key's text equals its field name except
// Player_WinProgress. Some texts carry historic spellings ("Player_Daily_TotoalCrown"); they are the
// stored form and must never be corrected, or existing players lose their values.
//
// Write kinds: GameSave_State and every Player_* key are flushed at once; the other GameSave_* keys are
// flushed once at the end of a full save; GameSave_Records, Player_TodayScore and the Setting_* keys are
// written without a flush.
//
// Other keys of the game, kept by their owners: the free gift's "Prefs_FreeGift_Show",
// "Prefs_FreeGfit_Priority", "Prefs_FreeGift_ShowTime", "Prefs_FreeGift_ShowInRound",
// "Prefs_FreeGift_MaxReceive"; one daily month record per "{year}_{month}" (DailyData); the analytics
// flags "First_Game_Start" and "First_Game_Complete" (AnalyticsKey); "ShowDailyGuide" (daily screen).

namespace brimlow {

struct PrefsKey {
    static constexpr const char* GameSave_State = "GameSave_State";
    static constexpr const char* GameSave_Stacks = "GameSave_Stacks";
    static constexpr const char* GameSave_CardState = "GameSave_CardState";
    static constexpr const char* GameSave_Win = "GameSave_Win";
    static constexpr const char* GameSave_Score = "GameSave_Score";
    static constexpr const char* GameSave_Step = "GameSave_Step";
    static constexpr const char* GameSave_Time = "GameSave_Time";
    static constexpr const char* GameSave_Date = "GameSave_Date";
    static constexpr const char* GameSave_Mode = "GameSave_Mode";
    static constexpr const char* GameSave_LevelCode = "GameSave_LevelCode";
    static constexpr const char* GameSave_RandomCards = "GameSave_RandomCards";
    static constexpr const char* GameSave_Records = "GameSave_Records";
    static constexpr const char* GameSave_Difficult = "GameSave_Difficult";
    // The game in progress was taken back to a winnable position at least once (flushed at once).
    static constexpr const char* GameSave_Rewound = "GameSave_Rewound";

    static constexpr const char* Setting_Hint = "Setting_Hint";
    static constexpr const char* Setting_Sound = "Setting_Sound";
    static constexpr const char* Setting_Draw3 = "Setting_Draw3";
    static constexpr const char* Setting_LeftHand = "Setting_LeftHand";
    static constexpr const char* Setting_Language = "Setting_Language";
    static constexpr const char* Setting_Theme = "Setting_Theme";
    static constexpr const char* Setting_Ntf = "Setting_Ntf";
    static constexpr const char* Setting_MagicWand = "Setting_MagicWand";
    static constexpr const char* Setting_Winnable = "Setting_Winnable";
    static constexpr const char* Setting_Cardback = "Setting_Cardback";
    static constexpr const char* Setting_Cardfront = "Setting_Cardfront";
    // The desktop window's normal place (desktop points) and whether it was maximised. They belong
    // to the machine, not the player: a progress file leaves them out.
    static constexpr const char* Setting_WindowX = "Setting_WindowX";
    static constexpr const char* Setting_WindowY = "Setting_WindowY";
    static constexpr const char* Setting_WindowWidth = "Setting_WindowWidth";
    static constexpr const char* Setting_WindowHeight = "Setting_WindowHeight";
    static constexpr const char* Setting_WindowMaximized = "Setting_WindowMaximized";

    static constexpr const char* Player_TodayScore = "Player_TodayScore";
    static constexpr const char* Player_Statistics = "Player_Statistics";
    static constexpr const char* Player_PlayTime = "Player_PlayTime";
    static constexpr const char* Player_FirstWin = "Player_FirstWin";
    static constexpr const char* Player_FirstStart = "Player_FirstStart";
    static constexpr const char* Player_Daily_TotoalCrown = "Player_Daily_TotoalCrown";
    static constexpr const char* Player_Magic_Count = "Player_Magic_Count";
    static constexpr const char* Player_WinProgress = "Player_WinProgress2";
    static constexpr const char* Player_Star = "Player_Star";
    static constexpr const char* Player_Theme = "Player_Theme";
    static constexpr const char* Player_LoginTime = "Player_LoginTime";
    static constexpr const char* Player_PlayRound = "Player_PlayRound";
    static constexpr const char* Player_ShowAd = "Player_ShowAd";
    static constexpr const char* Player_Coin = "Player_Coin";
};

}  // namespace brimlow
