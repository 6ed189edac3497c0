// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Singleton.h"
#include "data/ThemeData.h"

namespace brimlow {

// The catalogues of themes, card backs and card fronts ("Text/theme", "Text/cardback",
// "Text/cardfront") and the current choice, which it passes on to the settings.
class ThemeManager : public QX::Singleton<ThemeManager> {
public:
    static constexpr const char* THEME_CATALOGUE = "Text/theme";
    static constexpr const char* CARDBACK_CATALOGUE = "Text/cardback";
    static constexpr const char* CARDFRONT_CATALOGUE = "Text/cardfront";

    // Once per run: loads the catalogues from the engine's resources, then takes the current ids from
    // the settings. Must run before PlayerManager::Init, whose first start seeds from the catalogues.
    void Init();
    // The same with catalogue texts given directly (none = missing resource).
    void Init(std::optional<std::string> themeText, std::optional<std::string> cardbackText,
              std::optional<std::string> cardfrontText);
    bool IsInit() const { return init; }
    // Takes the current ids from the settings again (after the settings were reloaded).
    void LoadChoice();

    // Ignored when unchanged or not in the catalogue; choosing a theme clears its new mark.
    void SetTheme(const std::string& id);
    void SetCardback(const std::string& id);
    void SetCardfront(const std::string& id);

    std::string GetTheme();
    std::string GetCardback();
    std::string GetCardfront();
    std::optional<std::string> GetCardbackImage(std::string_view id) const;
    std::optional<std::string> GetSettingCardbackImage() const { return GetCardbackImage(cardback); }
    // The card front id as a style number; 1 when it is not a number.
    int GetSettingCardfrontStyle();

    // The current theme, else the first of the catalogue, else none.
    std::optional<ThemeData> GetThemeData() const;
    std::optional<ThemeData> GetThemeData(std::string_view id) const;
    std::optional<ThemeData> GetCardbackData(std::string_view id) const;
    std::optional<ThemeData> GetCardfrontData(std::string_view id) const;
    const std::vector<ThemeData>& GetThemeDatas() const { return themes; }
    const std::vector<ThemeData>& GetCardbacks() const { return cardbacks; }
    const std::vector<ThemeData>& GetCardfronts() const { return cardfronts; }

    // Themes won by winning games that the player does not own yet, in catalogue order.
    std::vector<std::string> GetDealUnlockThemeIds() const;
    std::optional<std::string> GetNextDealUnlockThemeId() const;

    // The reward of a completed cycle of wins: the next win-unlocked theme, owned, marked new and
    // stored, unless none is left or one was already won today (then none: the caller gives stars).
    std::optional<std::string> TryWinTheme();
    // Purchases on the theme screen: false when the entry is unknown, owned, not sold for that
    // currency, or the balance is short. On success the price is taken and the record stored.
    bool BuyTheme(const std::string& id, bool notify);
    bool BuyCardback(const std::string& id, bool notify);
    bool BuyCardfront(const std::string& id, bool notify);

private:
    std::string theme;
    std::string cardback;
    std::string cardfront;
    std::vector<ThemeData> themes;
    std::vector<ThemeData> cardbacks;
    std::vector<ThemeData> cardfronts;
    bool init = false;
};

}  // namespace brimlow
