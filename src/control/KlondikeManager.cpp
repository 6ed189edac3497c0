// SPDX-License-Identifier: MIT
// KlondikeManager: creation and scene start, the set-up task, subscriptions, the game's
// callbacks, Load / Save, pause, the per-frame clock and the back key.
#include "control/KlondikeManager.h"

#include <any>
#include <string>

#include "sdk/core/AdConfig.h"
#include "sdk/core/Messenger.h"
#include "control/AdsFacade.h"
#include "control/ControlTools.h"
#include "control/DealSource.h"
#include "control/HintCards.h"
#include "control/ScreenControl.h"
#include "data/DataGameOpts.h"
#include "data/FreeGiftManager.h"
#include "data/GameSaveHelper.h"
#include "data/I18NManager.h"
#include "data/PlayerManager.h"
#include "data/SettingManager.h"
#include "data/SolitaireAnalytics.h"
#include "data/SoundManager.h"
#include "data/ThemeManager.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/SoundRes.h"
#include "view/CardItem.h"
#include "view/ShareData.h"

namespace brimlow {

namespace {

AdsFacade& NoAds() {
    static AdsFacade none;
    return none;
}

ScreenControl& NoScreens() {
    static ScreenControl none;
    return none;
}

}  // namespace

// What the game tells the controller, and asks of the settings and the sounds.
class KlondikeManager::TableEvents : public GameEvents {
public:
    explicit TableEvents(KlondikeManager& manager) : manager(manager) {}

    bool IsLeftHand() const override {
        const bool left = SettingManager::Instance() != nullptr && SettingManager::Instance()->LeftHand();
        engine::Log::Debug(std::string("SettingManager.Instance.LeftHand : ") + (left ? "True" : "False"));
        return left;
    }
    // Runs before the game handles the press: a touch takes the shown hint away and starts the
    // automatic hint's countdown afresh.
    void BeforePointerDown(const engine::PointerEvent&) override {
        manager.StopHint();
        manager.ResetAutoHintTimer();
    }
    void AfterCardMove(bool win) override { manager.OnCardMove(win); }
    // Keeps the answer for CanAutoComplete() and passes it on as a message, so that the flag and
    // its listeners change together.
    void CanAutoComplete(bool can) override {
        manager.autoComplete = can;
        EventManager::PostMessageData(MsgType::Game_CanAutoComplete, can);
    }
    void PlaySound(std::string_view sound) override {
        if (auto* sounds = SoundManager::Instance()) sounds->PlaySound(sound);
    }
    void PostMessage(std::string_view message) override { EventManager::PostMessage(message); }

private:
    KlondikeManager& manager;
};

KlondikeManager::KlondikeManager() : ads(&NoAds()), screens(&NoScreens()) {}

KlondikeManager::~KlondikeManager() {
    // The game outlives its controller: it must not tell a gone one of its moves.
    if (currentGame != nullptr && tableEvents != nullptr) currentGame->SetEvents(nullptr);
    // Cleared only when it still points here, because the controller of a newer scene may have
    // taken the place in its Awake.
    if (instance == this) instance = nullptr;
}

void KlondikeManager::SetGame(Klondike* game, TableViews* tableViews, engine::Object* root) {
    currentGame = game;
    views = tableViews;
    tableRoot = root;
    if (currentGame != nullptr) currentGame->SetViews(views);
    // The runner is tied to this game and root, so each call builds a new one. It comes after the
    // assignments because it takes the pointers just stored.
    autoPlay = std::make_unique<AutoPlayRunner>(*this, currentGame, tableRoot != nullptr ? *tableRoot : Obj());
}

void KlondikeManager::SetAds(AdsFacade* facade) {
    ads = facade != nullptr ? facade : &NoAds();
}
void KlondikeManager::SetScreens(ScreenControl* s) {
    screens = s != nullptr ? s : &NoScreens();
}
void KlondikeManager::SetDeals(DealSource* source) {
    dealChooser.SetSource(source);
}

// --- lifecycle ---

void KlondikeManager::Awake() {
    instance = this;
    // Settings are initialised first, since the language handed to I18NManager below is read from
    // them.
    if (auto* settings = SettingManager::Instance()) settings->Init();
    if (auto* themes = ThemeManager::Instance()) themes->Init();
    if (auto* sounds = SoundManager::Instance()) sounds->Init();
    if (auto* player = PlayerManager::Instance()) player->Init();
    if (auto* i18n = I18NManager::Instance()) {
        const SettingManager* settings = SettingManager::Instance();
        const std::string language = settings != nullptr && settings->Language() ? *settings->Language() : "";
        // Whatever language I18NManager reports back is written to the settings, looked up again
        // at that moment instead of being captured.
        i18n->Init(language, [](const std::string& chosen) {
            if (auto* s = SettingManager::Instance()) s->SetLanguage(chosen);
        });
    }
    ControlTools::SetDragThresholdAndFrameRate(GetEngine(), 60);
    if (auto* analytics = SolitaireAnalytics::Instance()) analytics->Init();
}

void KlondikeManager::Start() {
    screens->InitLoading();
    // Binds the source before the set-up task can reach Load, which may already deal a new game.
    dealChooser.Source().Init();
    if (auto* gift = FreeGiftManager::Instance()) {
        // An offer of a gift stands only while a video to open it with is ready.
        gift->isVideoReadyCallback = [facade = ads] { return facade->IsVideoReady(); };
        gift->Init();
    }
    // The task begins with a half-second wait, so the listeners registered below are in place
    // before it touches the table.
    StartTask(SetUpTask());

    Listen(MsgType::UI_SettingCardfront, [this](const engine::Message&) {
        if (views == nullptr || currentGame == nullptr) return;
        const int style =
            ThemeManager::Instance() != nullptr ? ThemeManager::Instance()->GetSettingCardfrontStyle() : 1;
        // Views that are missing or are not CardItem fail the cast and are skipped.
        for (int id = 0; id < currentGame->GetNumberOfCards(); ++id)
            if (auto* item = dynamic_cast<CardItem*>(views->GetCardView(id))) item->SetStyle(style);
    });
    Listen(MsgType::UI_SettingCardback, [this](const engine::Message&) {
        if (views == nullptr || currentGame == nullptr || ThemeManager::Instance() == nullptr) return;
        const auto image = ThemeManager::Instance()->GetSettingCardbackImage();
        // With no image chosen the cards keep the back they have.
        if (!image) return;
        for (int id = 0; id < currentGame->GetNumberOfCards(); ++id)
            if (auto* item = dynamic_cast<CardItem*>(views->GetCardView(id))) item->SetCardback(*image);
    });
    Listen(MsgType::Game_DealComplete,
           [](const engine::Message&) { EventManager::PostMessageData(MsgType::UI_ShowBottomState, true); });

    // Registered with the Messenger and not through Listen, so OnDestroy does not touch it. The
    // callback captures nothing and looks up the options itself, so it does not depend on this
    // controller.
    QX::Messenger::AddListener(ADCONFIG_READY, QX::Callback<>([] {
                                   if (auto* opts = DataGameOpts::Instance()) opts->InitGame();
                               }));
    // The configuration may have been ready before this scene listened.
    if (auto* opts = DataGameOpts::Instance()) opts->InitGame();
    ads->Init(adCanvas);
}

void KlondikeManager::OnDestroy() {
    // The handlers capture this controller, so they must be gone from the dispatcher before it is.
    for (const auto& [name, id] : listeners) GetEngine().GetMessages().RemoveListener(name, id);
    listeners.clear();
    if (instance == this) instance = nullptr;
}

void KlondikeManager::Listen(std::string_view name, engine::MessageDispatcher::Handler handler) {
    // The returned id is stored with a copy of the name, as RemoveListener needs both. A handler
    // that uses the controller must be added through here to be removed in OnDestroy.
    listeners.emplace_back(std::string(name), EventManager::AddListener(name, std::move(handler)));
}

// Brings the table up in a fixed order: canvas resolution, game and callbacks, stack layout,
// message handlers, then the saved or first game. The waits in between let a frame finish before
// the next step builds on it.
engine::Task KlondikeManager::SetUpTask() {
    co_await engine::Seconds(0.5f);

    const int w = ShareData::GetRefWidth();
    const int h = ShareData::GetRefHeight();
    engine::Log::Debug("UpdateCanvasResolution w = " + std::to_string(w) + " h = " + std::to_string(h));
    for (engine::Canvas* canvas : canvasList)
        if (canvas != nullptr) canvas->referenceResolution = {static_cast<float>(w), static_cast<float>(h)};
    co_await engine::EndOfFrame();

    // Sets only the member. SetGameState would also overwrite the stored state, which Load reads
    // below to decide whether there is a game to restore.
    gameState = GameState::UnStarted;
    if (currentGame == nullptr) {
        engine::Log::Error("KlondikeManager: no game was set on the table");
        co_return;
    }
    if (ThemeManager* themes = ThemeManager::Instance(); themes != nullptr && views != nullptr)
        views->SetCardStyle(themes->GetSettingCardfrontStyle(), themes->GetSettingCardbackImage().value_or(""));
    currentGame->Init();
    currentGame->SetBorderOffset({0, 0, 10, 0});
    BindGameCallbacks();
    currentGame->LayoutStacks(ShareData::testLandscape);
    co_await engine::EndOfFrame();

    // Comes before Load, so that messages posted while a game is dealt or restored already find
    // their handlers, and after the null check on the game.
    SubscribeGameMessages();
    Load();
    screens->HideLoading();
    co_await engine::Seconds(0.1f);

    // Has to follow Load: the tip depends on whether a game was restored or dealt.
    CheckShowDailyTip();
    // Stays false when no game was set, since the task returns early in that case.
    setUpDone = true;
}

void KlondikeManager::BindGameCallbacks() {
    // Made once and reused. The destructor takes it off the game, which lives longer than the
    // controller.
    if (!tableEvents) tableEvents = std::make_unique<TableEvents>(*this);
    currentGame->SetEvents(tableEvents.get());
}

void KlondikeManager::SubscribeGameMessages() {
    Listen(MsgType::Game_Undo, [this](const engine::Message&) {
        ResetAutoHintTimer();
        StopHint();
        const bool ok = UndoOnce(true, Game::UNDO_MOVE_TIME);
        engine::Log::Debug(std::string("undo : ") + (ok ? "True" : "False"));
        // A refused undo left the table as it was, so there is nothing new to ask the solver or to
        // store.
        if (!ok) return;
        FollowTable();
        KeepTable();
    });
    Listen(MsgType::Game_Rewind, [this](const engine::Message&) { Rewind(); });
    Listen(MsgType::Game_Hint, [this](const engine::Message&) {
        ResetAutoHintTimer();
        Hint();
    });
    Listen(MsgType::Game_NewGame, [this](const engine::Message& message) {
        EventManager::PostMessageData(MsgType::Game_CanAutoComplete, false);
        // The pointer form of any_cast gives null for a message without a GameStart, which is then
        // ignored instead of throwing.
        if (const auto* start = std::any_cast<GameStart>(&message.data)) NewGame(*start);
    });
    Listen(MsgType::Game_StartComplete, [this](const engine::Message&) { AutoComplete(); });
    Listen(MsgType::Game_LeftHandLayout, [this](const engine::Message&) {
        if (currentGame == nullptr) return;
        // A deal, auto-complete or wand already under way keeps its gate afterwards.
        const bool wasAutoPlay = currentGame->IsAutoPlay();
        currentGame->SetAutoPlay(true);
        currentGame->LayoutStacks(ShareData::testLandscape);
        // Only the stacks from FOUNDATION_FIRST upwards have their cards laid out again here;
        // those with lower ids are left to LayoutStacks.
        for (int id = Klondike::FOUNDATION_FIRST; id < currentGame->GetNumberOfStacks(); ++id)
            if (StackView* view = currentGame->GetStackItem(id)) view->LayoutCards();
        currentGame->SetAutoPlay(wasAutoPlay);
    });
    Listen(MsgType::Game_ReplaceGame, [this](const engine::Message&) { ReplayGame(); });
    Listen(MsgType::UI_SettingHint, [this](const engine::Message&) {
        if (SettingManager::Instance() != nullptr && !SettingManager::Instance()->Hint())
            ResetAutoHintTimer();
    });
    Listen(MsgType::UI_ForceStopHint, [this](const engine::Message&) {
        ResetAutoHintTimer();
        if (currentHint != nullptr) {
            // A card hint only hides its parts here and destroys itself later, on time. The
            // pointer is dropped now so that nothing reaches for it after that.
            currentHint->Hide();
            currentHint = nullptr;
        }
        isHint = false;
    });
    Listen(MsgType::Game_MagicUse, [this](const engine::Message& message) { HandleMagicUse(message); });
}

// Runs after each finished card move. A win drops what is known of the table and goes to GameWin;
// any other move has the new table searched, marked for storing and checked for remaining moves.
void KlondikeManager::OnCardMove(bool win) {
    SetGameState(GameState::Playing);
    // The winning move stops the timer, and with it the seconds that Update adds to the score; any
    // other move sets it running.
    hintTimer.SetRunning(!win);
    engine::Log::Debug(std::string("OnCardMoveCallback : ") + (win ? "True" : "False"));
    isHint = false;
    if (win) {
        ForgetTable();
        GameWin();
    } else {
        // Must come before CheckNoMoreMove, which can depend on the solver: the search has to be
        // about the new table, not the one before the move.
        FollowTable();
        KeepTable();
        CheckNoMoreMove();
    }
}

// --- state ---

bool KlondikeManager::IsAutoPlay() const {
    return currentGame != nullptr && currentGame->IsAutoPlay();
}

GameScore* KlondikeManager::GetGameScore() const {
    return currentGame != nullptr ? &currentGame->GetGameScore() : nullptr;
}

// Changes the member and the stored state together. SetUpTask and Load assign the member alone,
// where the stored value must stay or is already the same.
void KlondikeManager::SetGameState(GameState state) {
    gameState = state;
    GameSaveHelper::SetGameState(state);
}

void KlondikeManager::ResetAutoHintTimer() {
    hintTimer.ResetHint();
}

void KlondikeManager::Toast(std::string_view key) {
    const I18NManager* i18n = I18NManager::Instance();
    // Without a localisation manager the key itself is shown.
    EventManager::PostMessageData(MsgType::UI_ShowToast, i18n != nullptr ? i18n->Localize(key) : std::string(key));
}

void KlondikeManager::PlayCardCollect(int stackId) {
    if (currentGame != nullptr) currentGame->ShowCollectParticle(stackId);
}

// --- restore and save ---

void KlondikeManager::DealFirstGame(bool draw3) {
    // Builds a Winnable start dated now. From there it takes the same path as any other new game.
    GameStart first;
    first.isDraw3 = draw3;
    first.dateTime = ControlTools::UnixTimestamp();
    first.mode = GameMode::Winnable;
    // The deal stores itself, over whatever record was there.
    NewGame(first);
}

void KlondikeManager::Load() {
    const int state = GameSaveHelper::GetGameState();
    // Any state but Started or Playing means there is no game in progress to restore.
    if (state != static_cast<int>(GameState::Started) && state != static_cast<int>(GameState::Playing)) {
        const PlayerManager* player = PlayerManager::Instance();
        // A player with play time behind them gets no deal here: the state stays UnStarted, which
        // lets CheckShowDailyTip show its tip. Only a play time of zero, or no player manager,
        // leads to a first deal.
        if (player != nullptr && player->PlayTime() != 0) return;
        DealFirstGame(false);
        return;
    }
    // A damaged record would leave an empty felt with nothing to press: deal instead, in the
    // draw mode of the lost game when that much can still be read.
    const bool storedDraw3 = GameSaveHelper::StoredDrawMode() == DrawMode::Three;
    const std::optional<GameSaveData> data = GameSaveHelper::Load();
    if (!data) {
        engine::Log::Warning("KlondikeManager: the saved game could not be read; dealing a new game");
        DealFirstGame(storedDraw3);
        return;
    }
    levelCode = data->levelCode;
    // Starts from a fresh record, so notShowInti is false for a restored game, whatever the last
    // start had.
    gameStart = GameStart{};
    gameStart.dateTime = data->date;
    gameStart.mode = data->gameMode;
    gameStart.isDraw3 = DrawModeFromCount(data->difficult) == DrawMode::Three;
    // Set before the table is loaded, so that the game already has its draw mode when the cards
    // come in.
    currentGame->SetDrawMode(gameStart.Draw());
    if (!currentGame->Load(data->ToLoadData())) {
        engine::Log::Warning("KlondikeManager: the saved table is damaged; dealing a new game");
        DealFirstGame(storedDraw3);
        return;
    }
    // The cast holds because the check at the top let only Started and Playing through. The value
    // came from storage, so it is not written back.
    gameState = static_cast<GameState>(state);
    // The solver knows nothing of a restored table until it is asked.
    FollowTable();
}

void KlondikeManager::Save() {
    // A full save covers whatever KeepTable had asked for, so the pending request is dropped.
    tableToKeep = false;
    // With no game under way nothing is written, which leaves the stored record alone; the gift is
    // not saved either.
    if (gameState == GameState::UnStarted || currentGame == nullptr) return;
    GameSaveHelper::Save(*currentGame, gameStart.mode, gameStart.dateTime, levelCode, gameStart.Draw());
    if (auto* gift = FreeGiftManager::Instance()) gift->Save();
}

void KlondikeManager::KeepTableAtRest() {
    // While cards are still moving the request stays set and the next frame tries again, so
    // several quick moves end in a single write of the table at rest.
    if (!tableToKeep || currentGame == nullptr || currentGame->IsCardAnimating()) return;
    tableToKeep = false;
    if (gameState == GameState::UnStarted) return;
    GameSaveHelper::Keep(*currentGame, gameStart.mode, gameStart.dateTime, levelCode, gameStart.Draw());
}

void KlondikeManager::OnApplicationPause(bool paused) {
    engine::Log::Debug(std::string("pauseStatus : ") + (paused ? "True" : "False"));
    // The gift hears of the pause first, so that what it changes is included in the Save below.
    // Coming back from a pause saves nothing.
    if (auto* gift = FreeGiftManager::Instance()) gift->OnPause(paused);
    if (paused) Save();
}

void KlondikeManager::CheckShowDailyTip() {
    PlayerManager* player = PlayerManager::Instance();
    // UnStarted here means that Load neither restored nor dealt a game. Over a running game the
    // tip is not shown and the login time is not touched.
    if (player == nullptr || !player->CheckShowDailyTip() || gameState != GameState::UnStarted) return;
    player->SetLastLoginTime();
    screens->ShowDailyTip();
}

// --- every frame ---

void KlondikeManager::Update() {
    if (currentGame != nullptr) {
        // One call drives both clocks: a second beat adds one second to the score, at most one per
        // frame, and a hint beat shows the automatic hint.
        const AutoHintTimer::Beat beat = hintTimer.Advance(GetEngine().GetClock().DeltaTime());
        if (beat.second) currentGame->GetGameScore().AddTime(1);
        if (beat.hint) Hint();
        PollWinnable();
        // Comes after the hint and the solver's answers, so a change they flag in this frame can
        // be written at once if no card is moving.
        KeepTableAtRest();
    }
    // Stands outside the game check, so the back key works on a scene without a game too.
    OnBackKey();
}

void KlondikeManager::OnBackKey() {
    // The key is ignored while the game plays by itself. Otherwise the screens get it first, and
    // only when they do not use it does the app go to the background.
    if (!GetEngine().GetInput().BackPressed() || IsAutoPlay()) return;
    if (screens->OnBackKeyDown()) return;
    GetEngine().GetPlatform().SendToBackground();
}

}  // namespace brimlow
