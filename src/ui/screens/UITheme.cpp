// SPDX-License-Identifier: MIT
#include "ui/screens/UITheme.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "data/ThemeManager.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/EventManager.h"
#include "game/MsgType.h"
#include "sdk/core/QXPrefs.h"
#include "ui/framework/Containers.h"
#include "ui/screens/LocalizedText.h"
#include "ui/screens/ScreenBuild.h"
#include "ui/screens/UICardbackItem.h"
#include "ui/screens/UICardfrontItem.h"
#include "ui/screens/UIController.h"
#include "ui/screens/UIThemeAdapter.h"
#include "ui/screens/UIThemeItem.h"
#include "view/TableBackground.h"

namespace brimlow {

namespace {

// Runs the theme screen around three chosen ids, one a page. They are read from the theme manager
// at the start and before each showing, and AfterClose compares them with the manager's own to
// apply and save what differs. One loader a page makes an item each frame and keeps its place in
// `loaded`, so loading can stop and resume. New items compare their id with the chosen one to show
// themselves selected.
const std::vector<ThemeData>& Empty() {
    static const std::vector<ThemeData> none;
    return none;
}

}  // namespace

// --- first showing and the loaders ---

void UITheme::Start() {
    if (closeBtn != nullptr) closeBtn->AddListener([this] { OnCloseClick(); });
    if (okBtn != nullptr) okBtn->AddListener([this] { OnOkClick(); });
    const std::pair<engine::Toggle*, int> toggles[] = {{bgBtn, BACKGROUNDS}, {cardfrontBtn, CARD_FRONTS},
                                                       {cardbackBtn, CARD_BACKS}};
    for (const auto& [toggle, page] : toggles) {
        if (toggle == nullptr) continue;
        // The toggle and page are captured by value because the array they come from is gone when
        // Start returns.
        toggle->AddListener([this, toggle = toggle, page = page](bool on) {
            if (on)
                SetTab(page);
            else if (tabIndex == page)
                toggle->SetIsOn(true, false);  // a tab stays on until another is chosen
        });
    }
    // The id is kept so that OnDestroy can remove the listener, which captures this and must not
    // outlive the screen.
    starListener = EventManager::AddListener(MsgType::UI_PlayerStarChanged, [this](const engine::Message&) { SetStar(); });
    // Read before the loaders start, since MakeItem marks an item as selected by comparing its id
    // with these.
    TakeCurrentChoice();
    StartLoaders();
    SetTab(BACKGROUNDS);
}

void UITheme::OnEnable() {
    // Before Start has run there is no current choice to mark items with, and Start launches the
    // loaders itself.
    if (IsStarted()) StartLoaders();
}

void UITheme::OnDestroy() {
    if (starListener != 0) EventManager::RemoveListener(MsgType::UI_PlayerStarChanged, starListener);
    starListener = 0;
}

// Returns a reference in every case. With no theme manager or an unknown page it is a static empty
// list, so loops over it do nothing and the page counts as loaded.
const std::vector<ThemeData>& UITheme::Catalogue(int page) {
    const ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr) return Empty();
    switch (page) {
        case BACKGROUNDS:
            return themes->GetThemeDatas();
        case CARD_FRONTS:
            return themes->GetCardfronts();
        case CARD_BACKS:
            return themes->GetCardbacks();
        default:
            return Empty();
    }
}

engine::Object* UITheme::GridOf(int page) const {
    switch (page) {
        case BACKGROUNDS:
            return itemParent;
        case CARD_FRONTS:
            return itemCardfrontParent;
        case CARD_BACKS:
            return itemCardbackParent;
        default:
            return nullptr;
    }
}

void UITheme::StartLoaders() {
    // In the catalogues' order: themes, card backs, card fronts.
    for (int page : {BACKGROUNDS, CARD_BACKS, CARD_FRONTS}) {
        // The Tab value doubles as the index into loaded and loaders, so the enum must stay within
        // 0 to 2.
        const auto i = static_cast<std::size_t>(page);
        // A page whose loader still runs is left alone; a second one would share its counter and
        // make two items a frame.
        if (loaded[i] < Catalogue(page).size() && !IsTaskRunning(loaders[i])) loaders[i] = StartTask(LoadItems(page));
    }
}

bool UITheme::IsLoaded() const {
    for (int page : {BACKGROUNDS, CARD_FRONTS, CARD_BACKS})
        if (loaded[static_cast<std::size_t>(page)] < Catalogue(page).size()) return false;
    return true;
}

engine::Task UITheme::LoadItems(int page) {
    const auto i = static_cast<std::size_t>(page);
    // The counter is a member and the catalogue is asked for again each round, so a new task goes
    // on where the last stopped: after 5 of 12 items it begins with index 5.
    while (loaded[i] < Catalogue(page).size()) {
        const ThemeData data = Catalogue(page)[loaded[i]];
        MakeItem(page, data);
        // Counted before the wait, so a task stopped there does not leave its last item to be made
        // twice. It also counts when MakeItem made nothing, which keeps the loop from hanging on
        // one entry.
        ++loaded[i];
        co_await engine::NextFrame();
    }
}

void UITheme::MakeItem(int page, const ThemeData& data) {
    engine::Object* grid = GridOf(page);
    if (grid == nullptr) return;
    if (page == BACKGROUNDS) {
        if (UIThemeItem* item = UIThemeItem::Create(data, *grid)) {
            item->selectedCallback = [this](const std::string& s) { OnSelectedBgCallback(s); };
            // The dictionary is how AfterShow finds an item by its id later; a repeated id would
            // replace the earlier entry.
            itemDict[data.id] = item;
            item->SetSelected(data.id == currentTheme);
        }
    } else if (page == CARD_BACKS) {
        if (UICardbackItem* item = UICardbackItem::Create(data, *grid)) {
            item->selectedCallback = [this](const std::string& s) { OnSelectedCardbackCallback(s); };
            itemCardbackDict[data.id] = item;
            item->SetSelected(data.id == currentCardback);
        }
    } else if (UICardfrontItem* item = UICardfrontItem::Create(data, *grid)) {
        item->selectedCallback = [this](const std::string& s) { OnSelectedCardfrontCallback(s); };
        itemCardfrontDict[data.id] = item;
        item->SetSelected(data.id == currentCardfront);
    }
    // Done after each item, as the grid may have gained a row. The grid's parent is the content
    // that scrolls.
    if (grid->Parent() != nullptr) FitContent(*grid->Parent());
}

void UITheme::FitContent(engine::Object& content) {
    auto* container = content.GetComponent<Velquor::Container>();
    if (container == nullptr) return;
    engine::RectTransform& t = content.Transform();
    // The minimum height is asked for at the content's present width; only the height is changed.
    t.sizeDelta.y = container->MinimumSize(t.Size().x).y;
}

// --- showing and closing ---

void UITheme::TakeCurrentChoice() {
    ThemeManager* themes = ThemeManager::Instance();
    if (themes == nullptr) return;
    currentTheme = themes->GetTheme();
    currentCardback = themes->GetCardback();
    currentCardfront = themes->GetCardfront();
}

void UITheme::BeforeShow() {
    UIMyDialog::BeforeShow();
    // Hides the game while the screen is open; AfterClose brings it back.
    if (UIController* screens = UIController::Instance()) screens->ShowGame(false, false);
    // What is on the table now, even when it was chosen elsewhere since the last visit.
    TakeCurrentChoice();
    // Items made in an earlier showing still carry the old marks, so all three pages are marked
    // anew from the ids just read.
    SetBgSelected(currentTheme);
    SetCardbackSelected(currentCardback);
    SetCardfrontSelected(currentCardfront);
    if (adapter != nullptr) adapter->SetBgAdpter();
    SetStar();
}

void UITheme::AfterShow() {
    UIMyDialog::AfterShow();
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    // A theme won since the items were made is shown unlocked, and new.
    for (const ThemeData& theme : Catalogue(BACKGROUNDS)) {
        // An item the loader has not reached yet is not in the dictionary and is skipped. One
        // already unlocked is skipped too.
        const auto it = itemDict.find(theme.id);
        if (it != itemDict.end() && it->second->IsLock() && player->GetUserTheme().ContainTheme(theme.id))
            it->second->UnLock();
    }
}

void UITheme::OnCloseClick() {
    UIController::CloseDialog(this, true);
}

void UITheme::OnOkClick() {
    UIController::CloseDialog(this, true);
}

void UITheme::AfterClose() {
    ThemeManager* themes = ThemeManager::Instance();
    bool applied = false;
    if (themes != nullptr) {
        // Each id is compared with the one in use, so only pages that changed are written.
        // Changing just the card back gives one SetCardback and one Save; closing without a change
        // saves nothing.
        if (currentTheme != themes->GetTheme()) {
            // Its new mark goes with the choice, written here so that one flush stores it all.
            if (PlayerManager* player = PlayerManager::Instance(); player != nullptr &&
                                                                   player->GetUserTheme().RemoveNewTheme(currentTheme))
                player->SetUserTheme();
            themes->SetTheme(currentTheme);
            applied = true;
        }
        if (currentCardback != themes->GetCardback()) {
            themes->SetCardback(currentCardback);
            applied = true;
        }
        if (currentCardfront != themes->GetCardfront()) {
            themes->SetCardfront(currentCardfront);
            applied = true;
        }
    }
    if (applied) QX::QXPrefs::Save();
    // Outside the check for the theme manager, so that the game is shown again even when there was
    // nothing to apply to.
    if (UIController* screens = UIController::Instance()) screens->ShowGame(true, false);
}

// --- tabs, counters, background ---

void UITheme::SetTab(int index) {
    // tabIndex starts at -1, which lets the first call for page 0 through. An index beyond `tabs`
    // changes nothing: with three tabs, 0 to 2 are accepted.
    if (index == tabIndex || index < 0 || index >= static_cast<int>(tabs.size())) return;
    // Set before the toggles change: the listener of the page being left switches its toggle back
    // on only while tabIndex still equals that page.
    tabIndex = index;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] != nullptr) tabs[i]->SetActive(static_cast<int>(i) == index);
    const std::pair<engine::Toggle*, int> toggles[] = {{bgBtn, BACKGROUNDS}, {cardfrontBtn, CARD_FRONTS},
                                                       {cardbackBtn, CARD_BACKS}};
    const Velquor::UITheme& look = ScreenBuild::Theme();
    for (const auto& [toggle, page] : toggles) {
        if (toggle == nullptr) continue;
        toggle->SetIsOn(page == index, false);
        if (engine::Object* label = toggle->GetObject().Find("Label"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->color = look.GetColor(page == index ? "text_on_accent" : "text");
    }
}

void UITheme::SetStar() {
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player both counters show 0.
    if (starText != nullptr) starText->text = std::to_string(player != nullptr ? player->Star() : 0);
    if (coinText != nullptr) coinText->text = std::to_string(player != nullptr ? player->Coin() : 0);
}

void UITheme::ShowPreview(const std::string& themeId) {
    const ThemeManager* themes = ThemeManager::Instance();
    if (preview == nullptr || themes == nullptr) return;
    // An unknown id leaves the background as it is, and one that already shows is not set again.
    if (const auto data = themes->GetThemeData(themeId); data && data->res != preview->GetBackground())
        preview->SetBackground(data->res);
}

void UITheme::ShowToast(const std::string& key) {
    if (UIController* screens = UIController::Instance()) screens->ShowFloatTip(LocalizedText::Localize(key));
}

}  // namespace brimlow
