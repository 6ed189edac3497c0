// SPDX-License-Identifier: MIT
#include "sdk/adapters/DesktopNotificationService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace QX {

namespace {

using Json = nlohmann::ordered_json;

// Limits for a file that may have been edited by hand.
constexpr std::size_t MAX_ENTRIES = 256;
// 256 * 1024 = 262144 bytes. Load checks the size before reading, so a larger file is never pulled
// into memory; one of exactly 262144 is still read.
constexpr std::uintmax_t MAX_FILE_BYTES = 256 * 1024;

// FromJson must accept what this writes: a key renamed here alone would make stored entries fail
// its shape check at the next start.
Json ToJson(const DesktopNotificationService::Entry& entry) {
    const LocalNotification& n = entry.notification;
    Json json{{"id", n.id},       {"title", n.title},          {"text", n.text}, {"badge", n.badgeNumber},
              {"due", entry.due}, {"interval", entry.interval}};
    // Absent user data is stored as null, which FromJson reads back as absent, while an empty map
    // stays an empty object.
    json["userData"] = n.userData ? Json(*n.userData) : Json(nullptr);
    return json;
}

// An entry of another shape is skipped; the rest of the file still counts.
std::optional<DesktopNotificationService::Entry> FromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    // The key is looked up first because operator[] on a const JSON object must not be used with a
    // missing key.
    const auto integer = [&json](const char* key) {
        return json.contains(key) && json[key].is_number_integer();
    };
    const auto text = [&json](const char* key) { return json.contains(key) && json[key].is_string(); };
    if (!integer("id") || !integer("due") || !integer("interval") || !text("title") || !text("text"))
        return std::nullopt;
    DesktopNotificationService::Entry entry;
    entry.notification.id = json["id"].get<int>();
    entry.notification.title = json["title"].get<std::string>();
    entry.notification.text = json["text"].get<std::string>();
    // The badge is optional: missing or not an integer, it becomes 1, the default of
    // LocalNotification.
    entry.notification.badgeNumber = integer("badge") ? json["badge"].get<int>() : 1;
    entry.due = json["due"].get<std::time_t>();
    entry.interval = json["interval"].get<std::int64_t>();
    // ShowDue moves on entries with an interval above 0 and erases those with 0; a negative one
    // would get neither and be shown again at every poll.
    if (entry.interval < 0) return std::nullopt;
    if (json.contains("userData") && json["userData"].is_object()) {
        std::map<std::string, std::string> data;
        for (const auto& [key, value] : json["userData"].items())
            if (value.is_string()) data[key] = value.get<std::string>();
        entry.notification.userData = std::move(data);
    }
    return entry;
}

}  // namespace

// An empty clock is replaced by the system time, so ForEngine can pass nullptr; a test can pass
// its own. An empty display is kept, and ShowDue then logs a warning for each notification it
// would have shown.
DesktopNotificationService::DesktopNotificationService(std::filesystem::path path, Clock now, Display show)
    : file(std::move(path)), clock(std::move(now)), display(std::move(show)) {
    if (!clock) clock = [] { return std::time(nullptr); };
}

// The desktop display holds a reference to the engine's platform, so the engine must outlive the
// service.
std::unique_ptr<DesktopNotificationService> DesktopNotificationService::ForEngine(engine::Engine& engine,
                                                                                  bool showOnDesktop) {
    engine::Platform& platform = engine.GetPlatform();
    Display display;
    if (showOnDesktop)
        display = [&platform](const std::string& title, const std::string& text) {
            return platform.ShowNotification(title, text);
        };
    else
        display = [](const std::string& title, const std::string& text) {
            engine::Log::Info("notification (not shown on the desktop): " + title + ": " + text);
            return true;
        };
    return std::make_unique<DesktopNotificationService>(platform.DataDir() / FILE_NAME, nullptr,
                                                        std::move(display));
}

// Loading comes before the first ShowDue, which works on the loaded list. A received handler has
// to be set before this call to hear of what fell due while the game was closed; set later, it
// misses them.
bool DesktopNotificationService::Initialize(bool handle, int /*firstId*/, bool /*incrementalIds*/) {
    handleReceived = handle;
    Load();
    initialized = true;
    // What fell due while the game was closed.
    ShowDue(clock());
    return true;
}

// Starts from an empty, enabled schedule, so a missing, oversized or malformed file leaves just
// that. Nothing here throws on bad JSON.
void DesktopNotificationService::Load() {
    entries.clear();
    enabled = true;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_FILE_BYTES) {
        engine::Log::Warning("notifications: " + file.string() +
                             " is unreadable or too large; the schedule starts empty");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, text that does not parse comes back as a discarded value, tested next.
    const Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("entries") ||
        !json["entries"].is_array()) {
        engine::Log::Warning("notifications: " + file.string() + " is not a schedule; it starts empty");
        return;
    }
    if (json.contains("enabled") && json["enabled"].is_boolean()) enabled = json["enabled"].get<bool>();
    for (const Json& item : json["entries"]) {
        // Only accepted entries count towards the limit; whatever follows the 256th is ignored.
        if (entries.size() == MAX_ENTRIES) break;
        if (auto entry = FromJson(item))
            entries.push_back(std::move(*entry));
        else
            engine::Log::Warning("notifications: a scheduled entry of another shape was dropped");
    }
}

// Writes the whole schedule and the enabled flag each time. A failure is only logged: the list in
// memory stays valid and the next Save tries again. Text that is not valid UTF-8 gets replacement
// characters, where dump would otherwise throw.
void DesktopNotificationService::Save() const {
    Json list = Json::array();
    for (const Entry& entry : entries) list.push_back(ToJson(entry));
    const std::string text =
        Json{{"enabled", enabled}, {"entries", list}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Written aside and renamed, so a kill never leaves half a schedule.
    std::filesystem::path temporary = file;
    // The temporary file sits in the same folder, so the rename stays within one file system.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows up in the check below, before the old
        // schedule is replaced.
        out.close();
        if (!out) {
            engine::Log::Warning("notifications: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) engine::Log::Warning("notifications: cannot replace " + file.string() + ": " + ec.message());
}

// Removing the same id first means a replacement never pushes out another entry. With 256 kept, a
// new id drops the front one, the longest since it was scheduled, whatever its due time; a known
// id leaves 255 and drops none. Initialize must come first, since Save writes only what is in
// memory.
void DesktopNotificationService::Keep(Entry entry) {
    std::erase_if(entries, [&entry](const Entry& e) { return e.notification.id == entry.notification.id; });
    if (entries.size() >= MAX_ENTRIES) entries.erase(entries.begin());
    entries.push_back(std::move(entry));
    Save();
}

// A negative delay counts as 0, so the notification is due at once and appears at the next Poll.
// Interval 0 marks it as shown once.
void DesktopNotificationService::ScheduleAfter(const LocalNotification& notification, std::int64_t seconds) {
    Keep({notification, clock() + static_cast<std::time_t>(std::max<std::int64_t>(seconds, 0)), 0});
}

// The interval is at least 1 second, because 0 would turn the entry into a one-time one. A first
// time already past is shown at the next Poll.
void DesktopNotificationService::ScheduleRepeating(const LocalNotification& notification, std::time_t firstAt,
                                                   std::int64_t intervalSeconds) {
    Keep({notification, firstAt, std::max<std::int64_t>(intervalSeconds, 1)});
}

void DesktopNotificationService::CancelAll() {
    entries.clear();
    Save();
}

// Setting the value it already has neither writes the file nor calls the handler. The schedule is
// kept while switched off, and the handler runs after the new state is saved.
void DesktopNotificationService::SetNotificationsEnabled(bool value) {
    if (value == enabled) return;
    enabled = value;
    Save();
    if (stateChanged) stateChanged();
}

void DesktopNotificationService::Poll() {
    if (initialized) ShowDue(clock());
}

// Repeating entries move to the first step after `now`: due 100, interval 60, now 250 gives (150 /
// 60 + 1) * 60 = 180, so the next is 280. Due exactly now still moves one full interval. The
// display runs inside the loop over the entries, so it must not schedule or cancel.
void DesktopNotificationService::ShowDue(std::time_t now) {
    // Poll comes here once a frame; without this exit the file would be rewritten each time.
    if (std::none_of(entries.begin(), entries.end(), [now](const Entry& e) { return e.due <= now; })) return;
    std::vector<LocalNotification> shown;
    for (Entry& entry : entries) {
        if (entry.due > now) continue;
        // Switched off, a notification that falls due is dropped, as the phone drops it.
        if (enabled) {
            if (!display || !display(entry.notification.title, entry.notification.text))
                engine::Log::Warning("notifications: could not show \"" + entry.notification.text + "\"");
            // Reported to the received handler even when the display failed.
            shown.push_back(entry.notification);
        }
        // A repeating one shows once however many times it fell due, then waits for its next time.
        if (entry.interval > 0) entry.due += ((now - entry.due) / entry.interval + 1) * entry.interval;
    }
    // Repeating entries are already past `now`, so only one-time ones go, shown or dropped.
    std::erase_if(entries, [now](const Entry& e) { return e.interval == 0 && e.due <= now; });
    Save();
    // Called last, after the loop and the save, so a handler may schedule or cancel without
    // disturbing the iteration.
    if (handleReceived && received && !shown.empty()) received(shown);
}

}  // namespace QX
