// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Integer and string values by key. Set/Delete change memory only; Save() writes every
// change in one SQLite transaction (synchronous=FULL), so the file always holds the state
// of the last Save() that returned true, or of the one in flight when the process died.
// Main thread only.
class PrefStore {
public:
    // Opens or creates the store at `path` (parent folders are created). A file that is not
    // a valid store is renamed to "<path>.corrupt-<unix time>" and a fresh store is started.
    // Never null: when the file cannot be used at all the store lives in memory only and
    // Save() answers false.
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& path);
    // A store that never touches the disk (tests, tools).
    static std::unique_ptr<PrefStore> InMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key holding the other type answers the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // How much a save outlasts: the machine losing power (it waits for the disk), or only the
    // process being killed (the system writes the file out later, so it costs no disk wait; the
    // next save that waits for the disk makes it lasting too).
    enum class Lasting { ThroughPowerLoss, ThroughKill };
    // Writes all changes since the last successful Save atomically, lasting as asked.
    // False (logged) when the write failed; the changes stay pending for the next try.
    bool Save(Lasting lasting = Lasting::ThroughPowerLoss);

    // Told why, when a save to the file fails after the last one succeeded (a full disk, say):
    // once for a run of failed saves, and again after one succeeds and another fails.
    using FailureListener = std::function<void(const std::string& reason)>;
    void OnSaveFailure(FailureListener listener) { onFailure = std::move(listener); }

    bool IsPersistent() const { return db != nullptr; }
    // Why the file given to Open could not be used (values then live in memory only); empty
    // when it is in use or the store never had a file.
    const std::string& UnusableReason() const { return unusableReason; }
    bool HasUnsavedChanges() const { return clearAll || !dirty.empty(); }
    std::size_t Size() const { return values.size(); }
    const std::filesystem::path& Path() const { return path; }

private:
    using Value = std::variant<int, std::string>;

    PrefStore() = default;
    void MarkDirty(std::string_view key);
    bool WriteChanges();
    bool Sync(bool full);

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // Opening the file failed: Save() cannot keep its promise and says so.
    bool unusable = false;
    std::string unusableReason;
    std::map<std::string, Value, std::less<>> values;
    // Keys changed or deleted since the last Save; a deleted key is absent from `values`.
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
    FailureListener onFailure;
    bool failing = false;  // the last save to the file failed
};

}  // namespace engine
