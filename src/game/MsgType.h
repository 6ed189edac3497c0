// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace brimlow {

// Names of the game's messages on the engine's dispatcher (see EventManager). Each value is
// its field's name, except UI_ForceStopHint, which is "UI_StopHint". Data each one carries:
// Game_NewGame GameStart; Game_CanAutoComplete, Game_MagicUse, UI_ShowBottomState,
// UI_ShowOpenGiftButton bool; UI_Winnable the Winnability of the table (WinnableWatch);
// Game_NoMoreMove the no-more-moves style; UI_ShowDaily UDDaily or none; UI_ShowGameComplete
// UDGameScore; UI_ReceiveReward RewardData; UI_ShowToast string.
class MsgType {
public:
    // Being static constexpr members, these are implicitly inline, so the header can be included
    // in many sources without a separate definition. Use the constant and not its text: a
    // misspelled constant fails to compile, a misspelled string does not.
    static constexpr std::string_view Game_Hint = "Game_Hint";
    static constexpr std::string_view Game_Undo = "Game_Undo";
    static constexpr std::string_view Game_NewGame = "Game_NewGame";
    static constexpr std::string_view Game_CanAutoComplete = "Game_CanAutoComplete";
    static constexpr std::string_view Game_StartComplete = "Game_StartComplete";
    static constexpr std::string_view Game_LeftHandLayout = "Game_LeftHandLayout";
    static constexpr std::string_view Game_ReplaceGame = "Game_ReplaceGame";
    static constexpr std::string_view Game_MagicUse = "Game_MagicUse";
    static constexpr std::string_view Game_NoMoreMove = "Game_NoMoreMove";
    static constexpr std::string_view Game_DealComplete = "Game_DealComplete";
    static constexpr std::string_view Game_Rewind = "Game_Rewind";
    // This text is also the beginning of "UI_WinnableSettingChanged", so names must be compared
    // whole; a prefix test would mix up the two messages.
    static constexpr std::string_view UI_Winnable = "UI_Winnable";
    static constexpr std::string_view UI_WinnableSettingChanged = "UI_WinnableSettingChanged";
    // Also a prefix of the next name, "UI_ShowBottomState", which is a separate message with a
    // bool attached.
    static constexpr std::string_view UI_ShowBottom = "UI_ShowBottom";
    static constexpr std::string_view UI_ShowBottomState = "UI_ShowBottomState";
    static constexpr std::string_view UI_ShowMenu = "UI_ShowMenu";
    static constexpr std::string_view UI_ShowOption = "UI_ShowOption";
    static constexpr std::string_view UI_ShowTheme = "UI_ShowTheme";
    static constexpr std::string_view UI_ShowStatistics = "UI_ShowStatistics";
    // The data may be absent, so a receiver has to handle the empty case before reading a UDDaily.
    // The text is a prefix of "UI_ShowDailyGuide" too.
    static constexpr std::string_view UI_ShowDaily = "UI_ShowDaily";
    static constexpr std::string_view UI_ShowGameComplete = "UI_ShowGameComplete";
    static constexpr std::string_view UI_ShowLanguage = "UI_ShowLanguage";
    static constexpr std::string_view UI_SettingLanguage = "UI_SettingLanguage";
    static constexpr std::string_view UI_SettingTheme = "UI_SettingTheme";
    static constexpr std::string_view UI_SettingCardback = "UI_SettingCardback";
    static constexpr std::string_view UI_SettingCardfront = "UI_SettingCardfront";
    static constexpr std::string_view UI_SettingHint = "UI_SettingHint";
    // Searching for the field name will not find places that use the text "UI_StopHint", and the
    // reverse; look for both before changing either. Making the value match the field would cut
    // off anything that still uses the old text.
    static constexpr std::string_view UI_ForceStopHint = "UI_StopHint";
    static constexpr std::string_view UI_MagicRefresh = "UI_MagicRefresh";
    static constexpr std::string_view UI_MagicClick = "UI_MagicClick";
    static constexpr std::string_view UI_ShowMagicGet = "UI_ShowMagicGet";
    static constexpr std::string_view UI_ReceiveReward = "UI_ReceiveReward";
    // Differs from the next message in its last word only, and the two are not interchangeable:
    // the bool belongs to the Button one.
    static constexpr std::string_view UI_ShowOpenGiftGet = "UI_ShowOpenGiftGet";
    static constexpr std::string_view UI_ShowOpenGiftButton = "UI_ShowOpenGiftButton";
    static constexpr std::string_view UI_MagicSettingChanged = "UI_MagicSettingChanged";
    static constexpr std::string_view UI_ShowGuide = "UI_ShowGuide";
    static constexpr std::string_view UI_ShowDailyGuide = "UI_ShowDailyGuide";
    static constexpr std::string_view UI_ShowToast = "UI_ShowToast";
    static constexpr std::string_view UI_PlayerStarChanged = "UI_PlayerStarChanged";
    static constexpr std::string_view UI_NewThemeChanged = "UI_NewThemeChanged";
    static constexpr std::string_view UI_ExportProgress = "UI_ExportProgress";
    static constexpr std::string_view UI_ImportProgress = "UI_ImportProgress";
};

}  // namespace brimlow
