// SPDX-License-Identifier: MIT
#include "data/ThemeManager.h"

#include <algorithm>
#include <charconv>

#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace brimlow {

namespace {

// Holds the three catalogues and the chosen id for each, and carries out the unlocking and buying
// of entries. Init fills the catalogues once and then copies the choice from the settings; the
// setters check an id against its catalogue before storing it in both places. Ownership and
// balances live in PlayerManager, so winning or buying checks there first, changes the owned lists
// and saves. Settings, player and analytics are each tested for null before use, so the manager
// also works without them.
std::optional<std::string> LoadResource(const char* path) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return std::nullopt;
    return engine->GetResources().LoadText(path);
}

// A missing and an empty text are treated alike: a warning and an empty list, after which lookups
// in that catalogue find nothing.
std::vector<ThemeData> Catalogue(const std::optional<std::string>& text, const char* path) {
    if (!text || text->empty()) {
        engine::Log::Warning(std::string("catalogue missing: ") + path);
        return {};
    }
    return ThemeData::LoadCatalogue(*text);
}

// Returns a copy, so the result stays valid whatever happens to the list. With duplicate ids the
// first one in sort order wins.
std::optional<ThemeData> Find(const std::vector<ThemeData>& list, std::string_view id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const ThemeData& d) { return d.id == id; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

SettingManager* Settings() {
    return SettingManager::Instance();
}

// Card backs and card fronts are sold alike; the member pointers pick the owned list and the report.
bool BuyWithCoins(const std::vector<ThemeData>& catalogue, const std::string& id, bool notify,
                  bool (UserTheme::*owns)(std::string_view) const, void (UserTheme::*add)(const std::string&),
                  void (SolitaireAnalytics::*report)(const std::string&)) {
    PlayerManager* player = PlayerManager::Instance();
    auto data = Find(catalogue, id);
    // The order matters: player and data are tested before the later operands dereference them.
    if (player == nullptr || !data || data->isLock != ThemeData::Coin || (player->GetUserTheme().*owns)(id) ||
        player->Coin() < data->star)
        return false;
    (player->GetUserTheme().*add)(id);
    // The price goes in negated, as a change to the balance and not as a new total.
    player->SetCoin(-data->star, notify);
    player->SaveUserTheme();
    if (auto* analytics = SolitaireAnalytics::Instance()) (analytics->*report)(id);
    return true;
}

}  // namespace

void ThemeManager::Init() {
    // The overload makes the same test, but its arguments would already have been read from the
    // resources by then.
    if (init) return;
    Init(LoadResource(THEME_CATALOGUE), LoadResource(CARDBACK_CATALOGUE), LoadResource(CARDFRONT_CATALOGUE));
}

void ThemeManager::Init(std::optional<std::string> themeText, std::optional<std::string> cardbackText,
                        std::optional<std::string> cardfrontText) {
    if (init) return;
    // Set before loading, so a missing catalogue is not tried again by a later Init.
    init = true;
    themes = Catalogue(themeText, THEME_CATALOGUE);
    cardbacks = Catalogue(cardbackText, CARDBACK_CATALOGUE);
    cardfronts = Catalogue(cardfrontText, CARDFRONT_CATALOGUE);
    LoadChoice();
}

// The ids are taken as stored, without a look in the catalogues. GetThemeData copes with an
// unknown theme by falling back to the first entry. Without settings the current ids stay as they
// are.
void ThemeManager::LoadChoice() {
    if (SettingManager* settings = Settings()) {
        theme = settings->Theme();
        cardback = settings->Cardback();
        cardfront = settings->Cardfront();
    }
}

void ThemeManager::SetTheme(const std::string& id) {
    if (id == theme) return;
    if (PlayerManager* player = PlayerManager::Instance()) {
        // Runs ahead of the catalogue check, so an id that is not in the catalogue loses its mark
        // too. The record is saved only when there was a mark to remove.
        if (player->GetUserTheme().RemoveNewTheme(id)) player->SaveUserTheme();
    }
    if (!Find(themes, id)) return;
    theme = id;
    if (SettingManager* settings = Settings()) settings->SetTheme(id);
}

void ThemeManager::SetCardback(const std::string& id) {
    if (id == cardback || !Find(cardbacks, id)) return;
    cardback = id;
    if (SettingManager* settings = Settings()) settings->SetCardback(id);
}

void ThemeManager::SetCardfront(const std::string& id) {
    if (id == cardfront || !Find(cardfronts, id)) return;
    cardfront = id;
    if (SettingManager* settings = Settings()) settings->SetCardfront(id);
}

std::string ThemeManager::GetTheme() {
    // An empty id means nothing has been chosen or loaded yet, so the settings are asked again.
    // This helps when they became available only after Init. Once an id is held, the settings are
    // no longer read here.
    if (theme.empty() && Settings()) theme = Settings()->Theme();
    return theme;
}

std::string ThemeManager::GetCardback() {
    if (cardback.empty() && Settings()) cardback = Settings()->Cardback();
    return cardback;
}

std::string ThemeManager::GetCardfront() {
    if (cardfront.empty() && Settings()) cardfront = Settings()->Cardfront();
    return cardfront;
}

std::optional<std::string> ThemeManager::GetCardbackImage(std::string_view id) const {
    auto data = Find(cardbacks, id);
    if (!data) return std::nullopt;
    return data->res;
}

int ThemeManager::GetSettingCardfrontStyle() {
    const std::string id = GetCardfront();
    int style = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), style);
    // The whole id has to be a number: "2" gives 2, while "2b" gives 1 although from_chars reads
    // its first digit. A number too large for int gives 1 as well.
    if (error != std::errc() || end != id.data() + id.size()) return 1;
    return style;
}

std::optional<ThemeData> ThemeManager::GetThemeData() const {
    if (auto current = Find(themes, theme)) return current;
    if (themes.empty()) return std::nullopt;
    // The list is sorted, so this is the entry with the lowest sort value.
    return themes.front();
}

std::optional<ThemeData> ThemeManager::GetThemeData(std::string_view id) const {
    return Find(themes, id);
}
std::optional<ThemeData> ThemeManager::GetCardbackData(std::string_view id) const {
    return Find(cardbacks, id);
}
std::optional<ThemeData> ThemeManager::GetCardfrontData(std::string_view id) const {
    return Find(cardfronts, id);
}

std::vector<std::string> ThemeManager::GetDealUnlockThemeIds() const {
    const PlayerManager* player = PlayerManager::Instance();
    std::vector<std::string> ids;
    for (const ThemeData& data : themes) {
        if (data.isLock != ThemeData::GameWin) continue;
        // Without a player nothing counts as owned, and the list holds every theme unlocked by
        // wins.
        if (player != nullptr && player->GetUserTheme().ContainTheme(data.id)) continue;
        ids.push_back(data.id);
    }
    return ids;
}

std::optional<std::string> ThemeManager::GetNextDealUnlockThemeId() const {
    auto ids = GetDealUnlockThemeIds();
    if (ids.empty()) return std::nullopt;
    return ids.front();
}

std::optional<std::string> ThemeManager::TryWinTheme() {
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return std::nullopt;
    auto id = GetNextDealUnlockThemeId();
    // Both refusals come before any change, so a call that returns none leaves the record
    // untouched.
    if (!id || !player->GetUserTheme().CanGetTheme()) return std::nullopt;
    player->GetUserTheme().AddTheme(*id, true);
    // Stamps the win so that CanGetTheme refuses another for the rest of the day. The save has to
    // follow both changes, or a restart could lose the theme or the stamp.
    player->GetUserTheme().UpdateGetThemeDate();
    player->SaveUserTheme();
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->ThemeGameUnLock(*id);
    return id;
}

bool ThemeManager::BuyTheme(const std::string& id, bool notify) {
    PlayerManager* player = PlayerManager::Instance();
    auto data = Find(themes, id);
    // A theme is sold for stars only. An entry unlocked by wins or coins is refused here even if
    // the balance would cover it.
    if (player == nullptr || !data || data->isLock != ThemeData::Star ||
        player->GetUserTheme().ContainTheme(id) || player->Star() < data->star)
        return false;
    player->GetUserTheme().AddTheme(id, true);
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->ThemeStarUnLock(id);
    player->SetStar(-data->star, notify);
    player->SaveUserTheme();
    return true;
}

bool ThemeManager::BuyCardback(const std::string& id, bool notify) {
    // The list and the two UserTheme methods must belong to the same kind, since BuyWithCoins
    // cannot tell card backs from card fronts.
    return BuyWithCoins(cardbacks, id, notify, &UserTheme::ContainCardback, &UserTheme::AddCardback,
                        &SolitaireAnalytics::CardbackUnlock);
}

bool ThemeManager::BuyCardfront(const std::string& id, bool notify) {
    return BuyWithCoins(cardfronts, id, notify, &UserTheme::ContainCardfront, &UserTheme::AddCardfront,
                        &SolitaireAnalytics::CardfrontUnlock);
}

}  // namespace brimlow
