// SPDX-License-Identifier: MIT
// PlaySession: parsing and checking of the operations, each operation, the scene's lifetime and
// the settling between operations.
#include "app/cli/PlaySession.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "app/cli/BackKeyRecorder.h"
#include "app/scene/TableGame.h"
#include "app/scene/TablePresentation.h"
#include "control/GameStart.h"
#include "control/KlondikeManager.h"
#include "control/TableSettle.h"
#include "data/Calendar.h"
#include "data/DailyCalendar.h"
#include "data/DataClock.h"
#include "data/DataFolderWarning.h"
#include "data/ProgressExport.h"
#include "data/ProgressImport.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/EventManager.h"
#include "game/Klondike.h"
#include "game/MsgType.h"
#include "game/TableViews.h"
#include "ui/screens/UIController.h"
#include "sdk/adapters/AdsManager.h"
#include "view/KeyboardCursor.h"
#include "view/TableView.h"

namespace brimlow {

namespace {

using Json = nlohmann::ordered_json;

// Reads the fields of one request. The first problem is kept and every later read answers a
// default, so an operation reads its fields, then refuses as a whole when Error() is set.
class Fields {
public:
    // Keeps a reference, so the request must outlive this object; each operation builds it on the
    // stack around its own argument.
    explicit Fields(const Json& request) : request(request) {}

    const std::string& Error() const { return error; }
    bool Bad() const { return !error.empty(); }
    void Fail(std::string message) {
        if (error.empty()) error = std::move(message);
    }

    // A missing field is an error here, unlike in Bool. The value is compared as long long before
    // it is narrowed, so a large number is refused and not cut down to a valid one. Card 52 with
    // the range 0..51 records the out-of-range message and answers 0, which the caller must not
    // use once Bad() is set.
    int Int(const char* name, int low, int high) {
        const auto it = request.find(name);
        if (it == request.end()) return Fail(std::string("missing \"") + name + "\""), low;
        if (!it->is_number_integer()) return Fail(std::string("\"") + name + "\" must be an integer"), low;
        const auto value = it->get<long long>();
        if (value < low || value > high) {
            Fail(std::string("\"") + name + "\" " + std::to_string(value) + " is out of range " +
                 std::to_string(low) + ".." + std::to_string(high));
            return low;
        }
        return static_cast<int>(value);
    }

    bool Bool(const char* name, bool fallback) {
        const auto it = request.find(name);
        if (it == request.end()) return fallback;
        if (!it->is_boolean()) return Fail(std::string("\"") + name + "\" must be true or false"), fallback;
        return it->get<bool>();
    }

    double Number(const char* name, double low, double high) {
        const auto it = request.find(name);
        if (it == request.end() || !it->is_number())
            return Fail(std::string("\"") + name + "\" must be a number"), low;
        const double value = it->get<double>();
        // Written as a negated test so that a NaN, for which both comparisons are false, would be
        // refused too.
        if (!(value >= low && value <= high)) {
            Fail(std::string("\"") + name + "\" must lie in " + std::to_string(static_cast<long long>(low)) +
                 ".." + std::to_string(static_cast<long long>(high)));
            return low;
        }
        return value;
    }

    std::vector<int> Order() {
        const auto it = request.find("order");
        if (it == request.end() || !it->is_array())
            return Fail("\"order\" must be an array of 52 card ids"), std::vector<int>{};
        // With exactly 52 entries, all within 0..51 and none repeated, the list must be a
        // permutation of the deck. The loop below therefore needs no separate search for missing
        // cards.
        if (it->size() != 52)
            return Fail("\"order\" must list 52 card ids, not " + std::to_string(it->size())),
                   std::vector<int>{};
        std::vector<int> ids;
        std::array<bool, 52> seen{};
        for (const Json& entry : *it) {
            if (!entry.is_number_integer()) return Fail("\"order\" must hold integers"), std::vector<int>{};
            const auto id = entry.get<long long>();
            if (id < 0 || id > 51)
                return Fail("card id " + std::to_string(id) + " is out of range 0..51"), std::vector<int>{};
            if (seen[static_cast<size_t>(id)])
                return Fail("card id " + std::to_string(id) + " appears twice"), std::vector<int>{};
            seen[static_cast<size_t>(id)] = true;
            ids.push_back(static_cast<int>(id));
        }
        return ids;
    }

    // An absent mode means Random. A given one must match GameModeName exactly, capitals included;
    // an unknown name and a value that is not a string both end at the same refusal.
    GameMode Mode() {
        const auto it = request.find("mode");
        if (it == request.end()) return GameMode::Random;
        if (it->is_string()) {
            const std::string mode = it->get<std::string>();
            for (GameMode m : {GameMode::Random, GameMode::Winnable, GameMode::Daily})
                if (mode == GameModeName(m)) return m;
        }
        Fail("\"mode\" must be \"Random\", \"Winnable\" or \"Daily\"");
        return GameMode::Random;
    }

    // "YYYY-MM-DD" as local noon of that day (away from midnight and summer-time shifts); now when absent.
    std::time_t Date() {
        const auto it = request.find("date");
        if (it == request.end()) return DataClock::Now();
        const std::string text = it->is_string() ? it->get<std::string>() : "";
        LocalDate date;
        bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
        // The length test comes first and the && stops at the first failure, so no character is
        // read from a text of another length.
        for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) shaped = shaped && text[i] >= '0' && text[i] <= '9';
        // std::stoi throws on text without digits, so the parts are converted only once the shape
        // is known. 2023-02-30 has the right shape and gets this far, then is left to the calendar
        // check below.
        if (shaped) {
            date.year = std::stoi(text.substr(0, 4));
            date.month = std::stoi(text.substr(5, 2));
            date.day = std::stoi(text.substr(8, 2));
        }
        if (!shaped || !Calendar::IsValid(date))
            return Fail("\"date\" must be a real date as YYYY-MM-DD"), DataClock::Now();
        return DailyCalendar::Noon(date);
    }

private:
    const Json& request;
    std::string error;
};

// The answer to a request that cannot be carried out: it has an "error" text, which Ok(false)
// lacks.
Json Refuse(const std::string& message) {
    return Json{{"ok", false}, {"error", message}};
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::UnStarted:
            return "UnStarted";
        case GameState::Started:
            return "Started";
        case GameState::Playing:
            return "Playing";
        case GameState::GameComplete:
            return "GameComplete";
    }
    return "UnStarted";
}

// False without an error text means that the request was understood but had no effect, such as a
// tap that moved no card.
Json Ok(bool ok) {
    return Json{{"ok", ok}};
}

Json CannotPickUp(int card) {
    return Refuse("card " + std::to_string(card) + " cannot be picked up here");
}

engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// Launch must come first, because the warning below reads the preferences of the engine it
// creates.
PlaySession::PlaySession(PlayOptions playOptions) : options(std::move(playOptions)) {
    Launch();
    // Once per run, not per restart, and whether or not the log is on.
    if (const auto warning = DataFolderWarning(engine->GetPrefs()))
        std::fprintf(stderr, "solitaire-cli: warning: %s\n", warning->c_str());
}

PlaySession::~PlaySession() {
    Teardown();
}

// Builds everything a run needs, in order of dependence: the engine and its canvas, the adverts if
// asked for, the table that borrows them, then the screens and the recorder around them. The
// constructor and Restart both come through here, so what must happen at every start belongs here.
// It ends settled, so the first operation meets a table that has finished its opening.
void PlaySession::Launch() {
    engine::EngineConfig config = engine::EngineConfig::Headless(720, 1280);
    config.dataDir = options.dataDir;
    engine = std::make_unique<engine::Engine>(config);
    engine::Object& canvas = engine->GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    TableGame::Options tableOptions;
    tableOptions.shuffleSeed = options.shuffleSeed;
    if (options.ads) {
        // Created before the table, which gets a bare pointer to it; this session keeps the
        // ownership.
        ads = std::make_unique<QX::AdsManager>(QX::AdsManager::Options{.desktopNotifications = false});
        tableOptions.ads = ads.get();
    }
    table = std::make_unique<TableGame>(*engine, canvas, tableOptions);
    // Dressed as the window's table (card art, screens), so presses meet what a player meets
    // and a screenshot shows what a player sees.
    screens = &PresentTable(*engine, canvas, *table);
    WarnWhenSavesFail(*engine, "solitaire-cli");
    backKeys = std::make_unique<BackKeyRecorder>(*screens);
    // Done after PresentTable, so that the manager ends up with the recorder and its back keys are
    // counted on their way to the real screens.
    Manager().SetScreens(backKeys.get());
    Settle();
}

// Takes down what Launch built. The engine goes first, while the table, the recorder and the
// adverts still exist, and the adverts go last because the table was given a pointer to them. The
// screens are only borrowed, so their pointer is just cleared. Afterwards Game() and Manager() may
// not be called until Launch has run again.
void PlaySession::Teardown() {
    engine.reset();
    table.reset();
    backKeys.reset();
    screens = nullptr;
    ads.reset();
}

Klondike& PlaySession::Game() const {
    return table->Game();
}
KlondikeManager& PlaySession::Manager() const {
    return table->Manager();
}

bool PlaySession::Won() const {
    return Manager().GetGameState() == GameState::GameComplete;
}

// Runs the table until it is at rest or SETTLE_LIMIT is reached. Reaching the limit only logs a
// warning: the operation still answers, with the table as it stands by then. Operations compare
// the table before and after this call, so it must come between the action and the reading of its
// result.
void PlaySession::Settle() {
    if (!SettleTable(*engine, Manager(), SETTLE_LIMIT))
        engine::Log::Warning("solitaire-cli: the table was still busy after the settling limit");
}

// One request line in, one answer line out. Parsing runs with exceptions off, so bad JSON comes
// back as a discarded value and is answered like other refusals. The test for "op" must precede
// its reading, since indexing a constant object by an absent key is undefined.
std::string PlaySession::Handle(std::string_view line) {
    Json answer;
    const Json request = Json::parse(line, nullptr, false);
    if (request.is_discarded())
        answer = Refuse("the line is not valid JSON");
    else if (!request.is_object() || !request.contains("op") || !request["op"].is_string())
        answer = Refuse("expected an object with a string \"op\"");
    else
        answer = Run(request);
    // The indent of -1 keeps the answer on a single line. The replace handler puts a substitute
    // character for invalid UTF-8, where the default one would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The table that Run looks operations up in, built on the first call and kept. A new operation
// needs an entry here and a member function of the same signature; the string_view keys are fine
// because they refer to literals.
const std::map<std::string_view, PlaySession::Operation>& PlaySession::Operations() {
    static const std::map<std::string_view, Operation> operations{
        {"deal", &PlaySession::Deal},
        {"new", &PlaySession::New},
        {"stock", &PlaySession::Stock},
        {"tap", &PlaySession::Tap},
        {"drag", &PlaySession::Drag},
        {"undo", &PlaySession::Undo},
        {"hint", &PlaySession::Hint},
        {"winnable", &PlaySession::WinnableNow},
        {"rewind", &PlaySession::Rewind},
        {"autocomplete", &PlaySession::AutoComplete},
        {"magic", &PlaySession::Magic},
        {"state", &PlaySession::State},
        {"wait", &PlaySession::Wait},
        {"pause", &PlaySession::Pause},
        {"resume", &PlaySession::Resume},
        {"restart", &PlaySession::Restart},
        {"export", &PlaySession::ExportProgress},
        {"import", &PlaySession::ImportProgress},
        {"ui", &PlaySession::Ui},
        {"press", &PlaySession::Press},
        {"back", &PlaySession::Back},
        {"settings", &PlaySession::Settings},
        {"screenshot", &PlaySession::Screenshot},
        {"ads", &PlaySession::Ads},
        {"adclose", &PlaySession::AdClose},
        {"daily", &PlaySession::DailyView},
        {"key", &PlaySession::Key},
        {"cursor", &PlaySession::Cursor},
    };
    return operations;
}

PlaySession::Json PlaySession::Run(const Json& request) {
    const std::string op = request["op"].get<std::string>();
    const auto it = Operations().find(op);
    if (it == Operations().end()) return Refuse("unknown operation \"" + op + "\"");
    return (this->*(it->second))(request);
}

// Works through the game's own undo message and then judges by the outcome: either a shorter
// record list or changed piles counts as an undo. With nothing to undo neither differs and the
// answer is ok false.
PlaySession::Json PlaySession::Undo(const Json&) {
    if (Won()) return Refuse("the game is won: nothing can be undone until the next deal or replay");
    const int records = Game().GetRecordList().Count();
    const auto piles = Game().GetAllStackCardIds();
    EventManager::PostMessage(MsgType::Game_Undo);
    Settle();
    return Ok(Game().GetRecordList().Count() < records || Game().GetAllStackCardIds() != piles);
}

PlaySession::Json PlaySession::Hint(const Json&) {
    // As a player who waits a moment before asking: the solver has had its say on the table.
    Manager().AwaitWinnability(std::chrono::milliseconds(static_cast<long long>(HINT_WAIT * 1000)));
    const std::optional<CardAndStack> hint = Manager().HintMove();
    // The hint is an array of card, pile and action, or null when there is none. This answer has
    // no "ok" field.
    return {{"hint", hint ? Json::array({hint->cardId, hint->stackId, hint->hintAction}) : Json(nullptr)}};
}

PlaySession::Json PlaySession::WinnableNow(const Json& request) {
    Fields fields(request);
    // Number treats an absent field as an error, so the default of 10 seconds has to be chosen
    // before calling it.
    const double seconds = request.contains("seconds") ? fields.Number("seconds", 0, WINNABLE_LIMIT) : 10;
    if (fields.Bad()) return Refuse(fields.Error());
    const auto start = std::chrono::steady_clock::now();
    // The search runs on the solver's own thread in real time, whatever the table's clock says.
    const Winnability verdict =
        Manager().AwaitWinnability(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // A no-more-moves check that waited for the verdict may have opened its dialog.
    Settle();
    // Indexed by the numeric value of Winnability, so the order must follow that enumeration: a
    // value of 2 reads as "no".
    const char* names[] = {"unknown", "yes", "no"};
    return {{"ok", true}, {"winnable", names[static_cast<int>(verdict)]}, {"ms", ms.count()}};
}

PlaySession::Json PlaySession::Rewind(const Json&) {
    if (Won()) return Refuse("the game is won: nothing can be rewound until the next deal or replay");
    const int records = Game().GetRecordList().Count();
    Manager().Rewind();
    // The search for the position to go back to runs in real time; the undos then play out in
    // the table's time.
    Manager().AwaitRewind(std::chrono::milliseconds(static_cast<long long>(REWIND_LIMIT * 1000)));
    Settle();
    // Counted from the record list: 40 records before and 33 after give 7 undone. No change gives
    // 0 and ok false.
    const int undone = records - Game().GetRecordList().Count();
    return {{"ok", undone > 0}, {"undone", undone}};
}

PlaySession::Json PlaySession::AutoComplete(const Json&) {
    // Read before the message is posted, since playing the cards out changes both conditions. The
    // message is sent either way; the answer tells whether completion was on offer, not whether
    // the game was won.
    const bool offered = Manager().CanAutoComplete() && !Manager().IsPlayingByItself();
    EventManager::PostMessage(MsgType::Game_StartComplete);
    Settle();
    return Ok(offered);
}

PlaySession::Json PlaySession::Magic(const Json& request) {
    Fields fields(request);
    const bool free = fields.Bool("free", false);
    if (fields.Bad()) return Refuse(fields.Error());
    const auto piles = Game().GetAllStackCardIds();
    EventManager::PostMessageData(MsgType::Game_MagicUse, free);
    Settle();
    // The whole piles are compared, so ok is true only if some card has changed its pile or its
    // place.
    return Ok(Game().GetAllStackCardIds() != piles);
}

PlaySession::Json PlaySession::Wait(const Json& request) {
    Fields fields(request);
    const double seconds = fields.Number("seconds", 0, WAIT_LIMIT);
    if (fields.Bad()) return Refuse(fields.Error());
    // The settling comes on top of the time asked for, so the table's clock can advance by more
    // than "seconds".
    engine->RunFor(seconds);
    Settle();
    return Ok(true);
}

// Only sets the engine's pause; unlike most operations it neither steps a frame nor settles.
PlaySession::Json PlaySession::Pause(const Json&) {
    engine->Pause(true);
    return Ok(true);
}

PlaySession::Json PlaySession::Resume(const Json&) {
    engine->Pause(false);
    return Ok(true);
}

// Ends the run and starts another with the same options, so the new engine opens the same data
// folder and the table gets the same shuffle seed. Pointers and references into the old scene are
// invalid afterwards.
PlaySession::Json PlaySession::Restart(const Json&) {
    Teardown();
    Launch();
    return Ok(true);
}

PlaySession::Json PlaySession::Deal(const Json& request) {
    Fields fields(request);
    const std::vector<int> order = fields.Order();
    GameStart start;
    start.isDraw3 = fields.Bool("draw3", false);
    // Checked once both fields have been read and before the manager is called, so the empty list
    // that a bad order yields is not dealt.
    if (fields.Bad()) return Refuse(fields.Error());
    start.dateTime = DataClock::Now();
    start.mode = GameMode::Random;
    const bool dealt = Manager().NewGameWithOrder(start, order);
    Settle();
    return Ok(dealt);
}

PlaySession::Json PlaySession::New(const Json& request) {
    Fields fields(request);
    GameStart start;
    // The three fields are read in this order and the first problem is the one reported: a bad
    // mode hides a bad date. The date is checked for every mode, so a malformed one refuses a
    // Random game too.
    start.mode = fields.Mode();
    start.isDraw3 = fields.Bool("draw3", false);
    start.dateTime = fields.Date();
    if (fields.Bad()) return Refuse(fields.Error());
    // The controller refuses it too, but silently: the driver says why.
    if (start.mode == GameMode::Daily)
        if (const auto refusal = DailyCalendar::Refusal(Calendar::DateOf(start.dateTime),
                                                        Calendar::DateOf(DataClock::Now())))
            return Refuse(*refusal);
    EventManager::PostMessageData(MsgType::Game_NewGame, start);
    Settle();
    // The level code is read after settling, when the message has been acted on and the code is
    // that of the new game.
    return {{"ok", true}, {"levelCode", Manager().LevelCode()}};
}

PlaySession::Json PlaySession::Stock(const Json&) {
    if (Won()) return Ok(false);
    StackView* stock = Game().GetStackItem(Klondike::STOCK);
    if (stock == nullptr) return Refuse("the table has no stock");
    const int before = Game().GetStack(Klondike::STOCK)->Count();
    const engine::Vec2 point = Centre(stock->ScreenRect());
    engine::Input& input = engine->GetInput();
    // Press and release get a frame each, so the engine sees them one after the other as it would
    // from a real pointer. The point was taken beforehand, while the table was at rest.
    input.InjectPointerDown(point);
    engine->StepFrames(1);
    input.InjectPointerUp(point);
    engine->StepFrames(1);
    Settle();
    const int after = Game().GetStack(Klondike::STOCK)->Count();
    // 1 when the stock shrank, 2 when it grew, 0 when it stayed the same. Going from 24 cards to
    // 23, or to 21 when three are drawn, gives 1; going from an empty stock back to 24 gives 2.
    return {{"ok", true}, {"result", after < before ? 1 : after > before ? 2 : 0}};
}

PlaySession::Json PlaySession::Tap(const Json& request) {
    Fields fields(request);
    const int card = fields.Int("card", 0, 51);
    if (fields.Bad()) return Refuse(fields.Error());
    if (Won()) return Ok(false);
    const std::optional<engine::Vec2> point = PressPoint(card);
    // No point means that the card cannot be pressed, which is refused with an error. A press that
    // is made but moves nothing answers ok false.
    if (!point) return CannotPickUp(card);
    const auto piles = Game().GetAllStackCardIds();
    engine::Input& input = engine->GetInput();
    input.InjectPointerDown(*point);
    engine->StepFrames(1);
    input.InjectPointerUp(*point);
    engine->StepFrames(1);
    Settle();
    return Ok(Game().GetAllStackCardIds() != piles);
}

PlaySession::Json PlaySession::Drag(const Json& request) {
    Fields fields(request);
    const int card = fields.Int("card", 0, 51);
    const int pile = fields.Int("to", 0, 14);
    if (fields.Bad()) return Refuse(fields.Error());
    if (Won()) return Ok(false);
    const std::optional<engine::Vec2> from = PressPoint(card);
    if (!from) return CannotPickUp(card);
    const Stack& target = *Game().GetStack(pile);
    // An occupied pile is aimed at through its top card, which may lie away from the pile's own
    // rectangle; an empty one has only that rectangle.
    CardView* targetTop = target.IsEmpty() ? nullptr : Game().GetCardItem(target.GetTopCard()->Id);
    StackView* targetPile = Game().GetStackItem(pile);
    if (targetPile == nullptr) return Refuse("pile " + std::to_string(pile) + " has no view");
    const engine::Rect goal = targetTop != nullptr ? targetTop->ScreenRect() : targetPile->ScreenRect();
    // Moves the pointer by the distance between the two centres, so the card's centre reaches the
    // goal wherever the card was gripped. Gripped at (90, 380) with its centre at (100, 400) and
    // the goal's at (300, 600), the pointer ends at (290, 580).
    const engine::Vec2 to = *from + (Centre(goal) - Centre(Game().GetCardItem(card)->ScreenRect()));

    const auto piles = Game().GetAllStackCardIds();
    engine::Input& input = engine->GetInput();
    input.InjectPointerDown(*from);
    engine->StepFrames(1);
    // The first step alone passes the drag threshold: however short the way (even none, onto the
    // card's own pile) this stays a drag, not a tap, and no movement is lost below the threshold.
    const engine::Vec2 start = *from + engine::Vec2{0, input.dragThreshold + 1};
    input.InjectPointerMove(start);
    engine->StepFrames(1);
    constexpr int STEPS = 8;
    // Eight equal steps with a frame after each, the last landing exactly on the target. A way of
    // 200 pixels across goes in steps of 25, so the table sees the card pass over what lies
    // between.
    for (int i = 1; i <= STEPS; ++i) {
        input.InjectPointerMove(start + (to - start) * (static_cast<float>(i) / STEPS));
        engine->StepFrames(1);
    }
    input.InjectPointerUp(to);
    engine->StepFrames(1);
    Settle();
    return Ok(Game().GetAllStackCardIds() != piles);
}

namespace {

// The "file" of a progress operation, none when it is not a non-empty string.
std::optional<std::string> ProgressFile(const Json& request) {
    const auto it = request.find("file");
    if (it == request.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// {"op":"export","file":PATH}: the player's progress now, written to PATH.
PlaySession::Json PlaySession::ExportProgress(const Json& request) {
    const auto file = ProgressFile(request);
    if (!file) return Refuse("\"file\" must be a path");
    std::string why;
    // A failed write leaves its reason in why, which becomes the refusal.
    if (!ProgressExport::Write(*file, why)) return Refuse(why);
    return Ok(true);
}

// {"op":"import","file":PATH}: the file is checked whole, then replaces the progress at once, without
// the confirmation the options screen asks for; the game in progress stays.
PlaySession::Json PlaySession::ImportProgress(const Json& request) {
    const auto file = ProgressFile(request);
    if (!file) return Refuse("\"file\" must be a path");
    std::string why;
    const auto progress = ProgressImport::Read(*file, why);
    // Apply runs only when Read has returned a whole progress, so a file that cannot be read
    // changes nothing. Both put their reason in the same text.
    if (!progress || !progress->Apply(why)) return Refuse(why);
    Settle();
    return Ok(true);
}

namespace {

// The keys a player of the window may press, by their SDL names.
std::optional<engine::Key> KeyNamed(const std::string& name) {
    // Names match exactly, capitals included. The refusal in PlaySession::Key lists the same
    // names, so a key added here has to be added there.
    static const std::map<std::string, engine::Key, std::less<>> keys{
        {"Left", engine::Key::Left},     {"Right", engine::Key::Right}, {"Up", engine::Key::Up},
        {"Down", engine::Key::Down},     {"Space", engine::Key::Space}, {"Return", engine::Key::Enter},
        {"Escape", engine::Key::Escape}, {"Tab", engine::Key::Tab},     {"Period", engine::Key::Period},
        {"F11", engine::Key::F11},
    };
    const auto it = keys.find(name);
    return it == keys.end() ? std::nullopt : std::optional<engine::Key>(it->second);
}

}  // namespace

// {"op":"key","key":NAME}: one press of the key, as the window would get it, then the table settles.
PlaySession::Json PlaySession::Key(const Json& request) {
    const auto it = request.find("key");
    // A missing key and one that is not a string both become a name outside the table, so the one
    // refusal below covers them.
    const std::string name = it != request.end() && it->is_string() ? it->get<std::string>() : "";
    const std::optional<engine::Key> key = KeyNamed(name);
    if (!key)
        return Refuse(
            "\"key\" must be one of Left, Right, Up, Down, Space, Return, Escape, Tab, Period, F11");
    engine->GetInput().InjectKey(*key);
    engine->StepFrames(1);
    Settle();
    return Ok(true);
}

// {"op":"cursor"}: where the keyboard's cursor is, null while it is hidden.
PlaySession::Json PlaySession::Cursor(const Json&) {
    const auto place = table->Cursor().Current();
    Json cursor = nullptr;
    // The inner null stands for a cursor on a pile without a card, the outer one for a hidden
    // cursor.
    if (place) cursor = {{"pile", place->pile}, {"card", place->card ? Json(*place->card) : Json(nullptr)}};
    return {{"ok", true}, {"cursor", cursor}};
}

// Finds a screen point where a press would reach this very card, or none when it is hidden, off
// the screen or covered. Tap and Drag both start from it, so they cannot act on a card that a
// player could not touch.
std::optional<engine::Vec2> PlaySession::PressPoint(int cardId) const {
    const TableView& views = table->Views();
    Klondike& game = Game();
    CardView* view = views.GetCardView(cardId);
    auto* item = dynamic_cast<engine::Component*>(view);
    // The view is cast across to Component to reach its object; a null view casts to null, so both
    // tests are made before the object is used.
    if (view == nullptr || item == nullptr || !item->GetObject().IsActiveInHierarchy()) return std::nullopt;
    // A press on a face-down card picks up its pile's lowest face-up card: that would act on
    // another card. With no face-up card above it the press is made, and the rules refuse it.
    if (CardView* picked = game.GetTapCardOnStack(*view); picked != nullptr && picked != view)
        return std::nullopt;
    const engine::Rect rect = view->ScreenRect();
    const engine::Vec2 screen = engine->ScreenSize();
    const engine::Input& input = engine->GetInput();
    constexpr int COLUMNS = 5;
    constexpr int ROWS = 12;
    // Tries the centres of a 5 by 12 grid, 60 points, from the top row down and from left to
    // right. On a card 100 wide and 180 high the first point lies 10 right and 7.5 below its
    // corner, and rows are 15 apart, so a narrow strip left open by the card above it can still be
    // found.
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            const engine::Vec2 p{rect.x + rect.w * (static_cast<float>(column) + 0.5f) / COLUMNS,
                                 rect.y + rect.h * (static_cast<float>(row) + 0.5f) / ROWS};
            if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y) continue;
            // There a press is a touch of the stock, whatever card lies on it.
            if (game.TestIfMainStackTouched(p)) continue;
            // The hit test the press itself goes through: whatever is drawn over the card there wins.
            if (views.FindCardView(input.Raycast(p)) == view) return p;
        }
    return std::nullopt;
}

// {"op":"ads"}: what the advertising layer has ready and shows; all off without --ads.
PlaySession::Json PlaySession::Ads(const Json&) {
    // Without the advertising layer a default Status is reported, so the answer has the same
    // fields either way.
    const QX::AdsManager::Status s = ads ? ads->GetStatus() : QX::AdsManager::Status{};
    using Showing = QX::AdSdk::ShowingAd;
    // Anything other than Interstitial and None is reported as rewarded, so a new kind of advert
    // would need its own case here.
    const Json showing = s.showing == Showing::Interstitial ? Json("interstitial")
                         : s.showing == Showing::None       ? Json(nullptr)
                                                            : Json("rewarded");
    return {
        {"ok", true},
        {"ready",
         {{"interstitial", s.interstitialReady}, {"rewarded", s.rewardedReady}, {"banner", s.bannerReady}}},
        {"banner", s.bannerShown ? "shown" : "hidden"},
        {"shown", {{"interstitial", s.shownInterstitials}, {"rewarded", s.shownRewardedVideos}}},
        {"showing", showing}};
}

// {"op":"adclose"}: the close button of the test advert on screen, pressed.
PlaySession::Json PlaySession::AdClose(const Json&) {
    // This text serves when the layer is off. Otherwise CloseTestAdvert is called and has the same
    // string to give its own reason in.
    std::string why = "the advertising layer is off (start with --ads)";
    if (!ads || !ads->CloseTestAdvert(why)) return Refuse(why);
    Settle();
    return Ok(true);
}

// Reads the table as it stands, without stepping a frame or settling, so asking twice in a row
// changes nothing. The answer has no "ok" field. "piles" uses the same card ids that deal, tap and
// drag take.
PlaySession::Json PlaySession::State(const Json&) {
    const Klondike& game = Game();
    const GameScore& score = game.GetGameScore();
    return {{"piles", game.GetAllStackCardIds()},
            {"up", game.GetCardsState()},
            {"score", score.Score()},
            {"steps", score.Step()},
            {"time", score.Time()},
            {"win", score.IsWin()},
            {"state", StateName(Manager().GetGameState())},
            {"canAutoComplete", Manager().CanAutoComplete()},
            {"records", game.GetRecordList().Count()},
            {"levelCode", Manager().LevelCode()},
            {"draw3", game.IsDraw3()}};
}

}  // namespace brimlow
