// SPDX-License-Identifier: MIT
#pragma once

// KlondikeManager: the controller of the table scene. It wires the game to the player data, the
// screens and the ad facade, and hands each concern to a plain class it owns:
//   DealChooser     which deal a new game gets (prepared, daily, shuffled) and its level code
//   WinRewards      what a won game earns and stores
//   AutoHintTimer   the game clock's beat and the automatic hint's countdown
//   AutoPlayRunner  the auto-complete and the magic wand
// Its own files:
//   KlondikeManager.cpp         creation and scene start, set-up task, subscriptions, game
//                               callbacks, Load / Save, pause, the per-frame clock and back key
//   KlondikeManagerNewGame.cpp  new game, replay, statistics of a game given up
//   KlondikeManagerHint.cpp     hints and the no-more-moves check
//   KlondikeManagerWin.cpp      the win and the magic wand's charge
//   KlondikeManagerRewind.cpp   whether the table can still be won, and the rewind

#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/AutoHintTimer.h"
#include "control/AutoPlayRunner.h"
#include "control/DealChooser.h"
#include "control/GameStart.h"
#include "control/WinnableWatch.h"
#include "data/GameState.h"
#include "engine/Component.h"
#include "engine/MessageDispatcher.h"
#include "engine/Task.h"
#include "game/CardAndStack.h"

namespace engine {
class Canvas;
class Object;
}  // namespace engine

namespace brimlow {

class AdsFacade;
class Card;
class CardView;
class DealSource;
class GameScore;
class HintCards;
class Klondike;
class RandomSource;
class ScreenControl;
class StackView;
class TableViews;

class KlondikeManager : public engine::Component {
public:
    static constexpr int RANDOM_LEVEL_CODE = DealChooser::RANDOM_LEVEL_CODE;
    static constexpr const char* ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";

    // The controller of the current scene; null when there is none.
    static KlondikeManager* Instance() { return instance; }

    KlondikeManager();
    ~KlondikeManager() override;

    // --- scene wiring (before the scene starts) ---
    // The table's game, its views (may be null) and the table's root object, under which hints
    // and the wand effect go (null: the controller's own object). All borrowed: the game must
    // outlive the scene, whose card views hold its cards.
    void SetGame(Klondike* game, TableViews* views, engine::Object* tableRoot);
    // Borrowed services; null restores the do-nothing defaults. The facade must outlive the
    // engine: the free gift, which lives as long as the engine, asks it whether a video is ready.
    void SetAds(AdsFacade* facade);
    // The ad facade in use (the do-nothing base when none was set); the screens offer videos through it.
    AdsFacade& Ads() const { return *ads; }
    void SetScreens(ScreenControl* screens);
    void SetDeals(DealSource* source);
    void SetCanvasList(std::vector<engine::Canvas*> canvases) { canvasList = std::move(canvases); }
    void SetAdCanvas(engine::Object* container) { adCanvas = container; }
    // Shuffles draw from this source instead of a clock-seeded generator (borrowed; null undoes).
    void SetShuffleRandom(RandomSource* random) { dealChooser.SetShuffleRandom(random); }

    // --- lifecycle ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- state ---
    bool IsAutoPlay() const;
    bool IsSetUpDone() const { return setUpDone; }
    Klondike* GetGame() const { return currentGame; }
    GameScore* GetGameScore() const;
    GameState GetGameState() const { return gameState; }
    void SetGameState(GameState state);
    const GameStart& GetGameStart() const { return gameStart; }
    int LevelCode() const { return levelCode; }
    DrawMode GetDrawMode() const { return gameStart.Draw(); }
    bool CanAutoComplete() const { return autoComplete; }
    bool IsHint() const { return isHint; }
    HintCards* CurrentHint() const { return currentHint; }
    const AutoHintTimer& HintTimer() const { return hintTimer; }
    void ResetAutoHintTimer();
    void PlayCardCollect(int stackId);
    void Save();
    // The table in play changed by a move, an undo or a rewind: it is written once its cards have
    // landed, so that a game killed before it pauses comes back to it (without waiting for the
    // disk: Save, at every pause, does).
    void KeepTable() { tableToKeep = true; }
    bool IsTableToKeep() const { return tableToKeep; }
    void Load();
    void CheckShowDailyTip();

    // --- new game and replay ---
    // False (nothing changes) while the game plays by itself, and for a daily game of a date
    // that cannot be played today (see DailyCalendar).
    bool NewGame(const GameStart& start);
    // The same path with the deal order given (card ids) instead of chosen: a Random game with
    // the level code 99999. False (nothing changes) when the order is not a permutation of the
    // deck or the game plays by itself.
    bool NewGameWithOrder(const GameStart& start, std::span<const int> order);
    void ReplayGame();
    bool CanReplaceGame() const;
    bool ShouldRandomLevelCardIds();
    void UpdateStatistics();

    // --- hints ---
    void Hint();
    void StopHint();
    HintCards& CreateHint();
    void HintCardMove(const std::vector<CardView*>& views, StackView& destination);
    void HintMainStack(StackView& stock);
    void CheckNoMoreMove();
    // The hint's move: while the solver knows a winning line from the table, that line's next
    // step (the rules' hint when it is that step, else hintAction SOLVER_HINT); otherwise the
    // rules' hint. None when neither knows one.
    std::optional<CardAndStack> HintMove();
    static constexpr int SOLVER_HINT = 9;

    // --- win, auto-complete, magic wand ---
    void GameWin();
    void AutoComplete();
    // From the start of the auto-complete until the move that ends it has finished.
    bool IsAutoCompleting() const { return autoPlay != nullptr && autoPlay->IsAutoCompleting(); }
    // The game plays or animates by itself, or the auto-complete has not handed back yet.
    bool IsPlayingByItself() const { return IsAutoPlay() || IsAutoCompleting(); }
    void HandleMagicUse(const engine::Message& message);
    void HandleMagicUse(bool free);
    std::optional<CardAndStack> FindMagicMove() const;

    // --- can the table still be won ---
    Winnability GetWinnability() const { return winnable.Verdict(); }
    // The deal's first position, once searched: a shuffle may be lost from the start.
    Winnability StartWinnability() const { return winnable.StartVerdict(); }
    // Waits up to `timeout` for the verdict on the table and takes it in as a frame would (for
    // the driver; the window never waits).
    Winnability AwaitWinnability(std::chrono::milliseconds timeout);
    // Waits up to `timeout` for a rewind's search, and takes its answer in (for the driver).
    void AwaitRewind(std::chrono::milliseconds timeout);
    // Looks back for the latest position from which the deal can still be won and undoes, one
    // recorded action at a time, back to it; a toast says why when there is none.
    void Rewind();
    // From the press until the last card has slid back (or the search found nothing).
    bool IsRewinding() const { return rewindPhase != RewindPhase::Idle; }

private:
    engine::Task SetUpTask();
    void BindGameCallbacks();
    void SubscribeGameMessages();
    void Listen(std::string_view name, engine::MessageDispatcher::Handler handler);
    void OnCardMove(bool win);
    void OnBackKey();
    // Steps 1-9 of a new game, shared by the chosen and the given deal.
    bool BeginNewGame(const GameStart& start);
    void DealNewGame(std::vector<Card*> order);
    // Stores the state Started with the table just dealt or replayed.
    void SaveDealt();
    // The first launch's deal, for a saved game that cannot be restored.
    void DealFirstGame(bool draw3);

    // The table changed: the solver is asked about it (the indicator shows nothing meanwhile).
    void FollowTable();
    // A new deal or a replay: nothing is known of the table yet.
    void ForgetTable();
    // Called once a frame: a verdict or a rewind answer may have come in.
    void PollWinnable();
    void ShowWinnability();
    void OnRewindAnswer(const WinnableWatch::Rewind& answer);
    engine::Task DoRewind(int actions);
    // One undo as the undo button does it; false when the game refused it.
    // `slide`: how long its cards take to slide back.
    bool UndoOnce(bool sound, float slide);
    // Called once a frame: writes the table KeepTable asked for once nothing moves.
    void KeepTableAtRest();
    // No move the rules' hint knows and an empty stock: the automatic hint when the solver knows
    // a winning line, a wait while it is still deciding, else the no-more-moves prompt.
    void DecideNoMoreMove();
    void ArmAutoHint();
    // The toast with the localised text of `key`.
    static void Toast(std::string_view key);

    class TableEvents;
    enum class RewindPhase { Idle, Searching, Undoing };

    static inline KlondikeManager* instance = nullptr;

    Klondike* currentGame = nullptr;
    TableViews* views = nullptr;
    engine::Object* tableRoot = nullptr;
    AdsFacade* ads;
    ScreenControl* screens;
    std::vector<engine::Canvas*> canvasList;
    engine::Object* adCanvas = nullptr;
    DealChooser dealChooser;
    AutoHintTimer hintTimer;
    std::unique_ptr<AutoPlayRunner> autoPlay;
    std::unique_ptr<TableEvents> tableEvents;

    GameState gameState = GameState::UnStarted;
    bool isHint = false;
    HintCards* currentHint = nullptr;
    int levelCode = 0;
    bool autoComplete = false;
    GameStart gameStart;
    bool setUpDone = false;

    WinnableWatch winnable;
    Winnability shownWinnability = Winnability::Unknown;
    RewindPhase rewindPhase = RewindPhase::Idle;
    // The table has no move the hint knows and the solver is still deciding whether it is lost.
    bool noMoreMoveWaiting = false;
    bool tableToKeep = false;

    std::vector<std::pair<std::string, engine::ListenerId>> listeners;
};

}  // namespace brimlow
