// SPDX-License-Identifier: MIT
// Sections: opening and checking the file · moving a bad file aside · values · saving
#include "engine/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// Keeps preferences in a map in memory, backed by one SQLite table. Open checks the file and loads
// every usable row; a file found corrupt or foreign is renamed and a fresh one started, while any
// other failure leaves a store that works in memory only. Getters read just the map. Setters
// change the map and note the key as dirty, and nothing reaches the disk until Save writes the
// dirty keys in one transaction. The dirty set and clearAll are dropped only after that succeeds,
// so a failed save can be tried again.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Corrupt lets Open move the file aside and start again. Unusable, for example a locked file or
// one without permission, leaves it where it is.
enum class OpenResult { Ok, Corrupt, Unusable };

struct Opened {
    OpenResult result = OpenResult::Unusable;
    std::string reason;
};

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsCorruptionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Must run before the database is closed, since the message is read from the connection. When open
// could not even allocate a handle, db is null and the text comes from the code alone.
Opened Fail(sqlite3* db, int rc, std::string_view what) {
    Opened out;
    out.result = IsCorruptionCode(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
    out.reason = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return out;
}

// ---- opening and checking the file ----

// Opens the database, checks it end to end and loads every value. On failure `db` is
// closed and set to null.
Opened OpenAndLoad(const std::filesystem::path& path, sqlite3*& db,
                   std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
    values.clear();
    // NOMUTEX leaves out SQLite's own locking on the connection, so two threads must not use it at
    // the same time.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    // Statements must be finalized before this runs, or sqlite3_close refuses with SQLITE_BUSY.
    auto close = [&] {
        sqlite3_close(db);
        db = nullptr;
    };
    if (rc != SQLITE_OK) {
        Opened out = Fail(db, rc, "open");
        close();
        return out;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);

    // Read-only checks first, so a file that turns out not to be ours is kept unchanged.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // SQLite reads the file lazily, so one that is no database at all often passes the open and is
    // first noticed here, as SQLITE_NOTADB.
    if (rc != SQLITE_ROW) {
        Opened out = Fail(db, rc, "integrity check");
        sqlite3_finalize(check);
        close();
        return out;
    }
    // The text belongs to the statement and is gone after the finalize, so it is copied first.
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    std::string verdictText = verdict ? verdict : "";
    sqlite3_finalize(check);
    // A sound database yields the single row "ok"; otherwise the first row already describes a
    // problem.
    if (verdictText != "ok") {
        close();
        return {OpenResult::Corrupt, "integrity check: " + verdictText};
    }

    // Our file holds the prefs table and nothing else, in the shape SCHEMA makes.
    auto countRows = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        // Stays -1 when the query fails, which keeps a failure apart from a true count of zero.
        int n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    const int foreign = countRows(
        "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('prefs', 'sqlite_autoindex_prefs_1')");
    const int ours = countRows("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'");
    if (foreign < 0 || ours < 0) {
        Opened out = Fail(db, sqlite3_errcode(db), "schema");
        close();
        return out;
    }
    // A new, empty file counts 0 foreign and 0 ours, so it passes and SCHEMA creates the table
    // below. One unrelated table is enough to make the file foreign.
    bool wrongShape = foreign > 0;
    if (!wrongShape && ours > 0) {
        sqlite3_stmt* probe = nullptr;
        // Compiling the query is the whole test: it fails when either column is missing, and no
        // row is read.
        wrongShape =
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &probe, nullptr) != SQLITE_OK;
        sqlite3_finalize(probe);
    }
    if (wrongShape) {
        close();
        return {OpenResult::Corrupt, "the file holds tables of another program"};
    }

    // WAL with synchronous=FULL: every commit is fsynced before it returns, and a commit cut
    // short by a crash is rolled back when the file is opened again.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", SCHEMA}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Opened out = Fail(db, rc, sql);
            close();
            return out;
        }
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        Opened out = Fail(db, rc, "read");
        close();
        return out;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite rather than from the terminator, so a key with a zero byte
        // inside survives. The text is fetched before its length, as a conversion could change the
        // byte count.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 1);
                // The column can hold 64 bits but the map holds int, so a value such as 3000000000
                // is skipped instead of being cut down.
                if (v < INT_MIN || v > INT_MAX) {
                    Log::Warning("PrefStore: value of \"" + key + "\" is out of range; ignored");
                    continue;
                }
                values[std::move(key)] = static_cast<int>(v);
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values[std::move(key)] =
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
                break;
            }
            default:
                Log::Warning("PrefStore: value of \"" + key + "\" has an unknown type; ignored");
                break;
        }
    }
    sqlite3_finalize(select);
    // The loop ends on anything that is not a row; only SQLITE_DONE means the whole table was
    // read. On an error the values loaded so far are dropped, so a partial set is not taken for
    // the full one.
    if (rc != SQLITE_DONE) {
        Opened out = Fail(db, rc, "read");
        close();
        values.clear();
        return out;
    }
    return {OpenResult::Ok, {}};
}

// ---- moving a bad file aside ----

// Keeps the bad file (and its journal files) under a new name rather than deleting it: it
// may still hold data someone wants to recover.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
    namespace fs = std::filesystem;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = path.string() + ".corrupt-" + std::to_string(now);
    std::error_code ec;
    fs::path target = base;
    // Two moves within the same second would clash, so "-1", "-2" and so on are added until a name
    // is free. A rename onto an existing file would replace it.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("PrefStore: cannot move " + path.string() + " aside: " + ec.message());
        return false;
    }
    // The journal files follow the database under the matching new name. Left behind, they would
    // sit beside the fresh database under the names SQLite looks for.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = path.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    movedTo = target;
    return true;
}

// The persistent flag tells SQLite that the statement will be kept and reused, as WriteChanges
// does for each save.
bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt*& stmt) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("PrefStore: cannot prepare statement: ") + sqlite3_errmsg(db));
    return false;
}

}  // namespace

// Returns a store even when the file cannot be used; such a store starts empty and its Save
// returns false. A corrupt file gets a single second attempt, after it has been moved aside.
std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& path) {
    std::unique_ptr<PrefStore> store(new PrefStore());
    store->path = path;
    std::error_code folderError;
    // An error here is only kept, not acted on: the open that follows fails by itself if the
    // folder is missing, and the reason is chosen at the end.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);

    Opened opened = OpenAndLoad(path, store->db, store->values);
    if (opened.result == OpenResult::Corrupt) {
        std::filesystem::path movedTo;
        if (MoveAside(path, movedTo)) {
            Log::Warning("PrefStore: " + path.string() + " is not a valid store (" + opened.reason +
                         "); moved to " + movedTo.string() + ", starting a fresh store");
            opened = OpenAndLoad(path, store->db, store->values);
        }
    }
    if (opened.result == OpenResult::Ok &&
        (!Prepare(store->db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", store->upsert) ||
         !Prepare(store->db, "DELETE FROM prefs WHERE key = ?1", store->remove))) {
        opened = {OpenResult::Unusable, "statements"};
    }
    if (opened.result != OpenResult::Ok) {
        Log::Error("PrefStore: cannot use " + path.string() + " (" + opened.reason +
                   "); values are kept in memory only");
        // Either statement may still be null here, and finalizing null does nothing. The pointers
        // are cleared afterwards because the destructor finalizes and closes them again.
        sqlite3_finalize(store->upsert);
        sqlite3_finalize(store->remove);
        store->upsert = store->remove = nullptr;
        sqlite3_close(store->db);
        store->db = nullptr;
        store->values.clear();
        store->unusable = true;
        // A folder that could not be made says more than the open that failed in it.
        store->unusableReason = folderError ? folderError.message() : opened.reason;
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

// Statements go before the connection, which would otherwise refuse to close. Changes that were
// not saved are lost, as nothing is written here.
PrefStore::~PrefStore() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_close(db);
}

// ---- values ----

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A key that holds a string gives the default, not a converted number; GetString treats an int
    // the same way.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        // Assigning to the variant also changes its type, so a key that held a string holds an int
        // from now on.
        it->second = value;
    }
    MarkDirty(key);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::string(value));
    } else {
        it->second = std::string(value);
    }
    MarkDirty(key);
}

bool PrefStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    // A key that is not in the map leaves nothing dirty, so deleting it causes no write.
    if (it == values.end()) return;
    values.erase(it);
    MarkDirty(key);
}

// Earlier dirty keys no longer matter, since the whole table will be emptied. Keys set after this
// become dirty again and are written after the clearing, in the same transaction.
void PrefStore::DeleteAll() {
    values.clear();
    dirty.clear();
    clearAll = true;
}

void PrefStore::MarkDirty(std::string_view key) {
    if (dirty.find(key) == dirty.end()) dirty.emplace(key);
}

// ---- saving ----

bool PrefStore::Save(Lasting lasting) {
    if (!HasUnsavedChanges()) return !unusable;
    // No database means one of two things: an unusable file, where the changes stay pending and
    // Save fails, or a store meant to live in memory, where forgetting them counts as success.
    if (!db) {
        if (unusable) return false;
        dirty.clear();  // in-memory store: nothing to write
        clearAll = false;
        return true;
    }
    // In WAL mode a commit without the full sync is written but not waited for; the file stays
    // whole either way.
    const bool quick = lasting == Lasting::ThroughKill;
    // A quick save lowers the sync level first; if that fails, nothing is written and the save
    // counts as failed.
    const bool written = (!quick || Sync(false)) && WriteChanges();
    std::string reason;
    if (!written) {
        // Copied before the rollback, because the next SQLite call replaces the message.
        reason = sqlite3_errmsg(db);
        Log::Error("PrefStore: save failed: " + reason);
        // Autocommit is off only while a transaction is open. If BEGIN itself failed, there is
        // nothing to roll back.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Comes after the rollback, since SQLite does not change the sync level inside a transaction.
    if (quick) Sync(true);
    // Only the first failure in a row is reported: fail, fail, success, fail calls onFailure
    // twice. The flag is set before the call, so the callback sees the new state.
    const bool newFailure = !written && !failing;
    failing = !written;
    if (newFailure && onFailure) onFailure(reason);
    if (!written) return false;
    dirty.clear();
    clearAll = false;
    return true;
}

bool PrefStore::Sync(bool full) {
    return sqlite3_exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

// Returns false with the transaction possibly still open; Save rolls it back. IMMEDIATE takes the
// write lock at once, so a busy database shows up before any row has changed.
bool PrefStore::WriteChanges() {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (clearAll && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const std::string& key : dirty) {
        auto it = values.find(key);
        // The map decides what a dirty key means now. Set and then deleted before a save, it is
        // simply a DELETE; deleted and then set, an upsert.
        sqlite3_stmt* stmt = it == values.end() ? remove : upsert;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes SQLite use the bytes in place, without a copy. The key and its value
        // must therefore stay untouched until the step below is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values.end()) {
            if (const int* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(stmt, 2, *i);
            } else {
                const auto& s = std::get<std::string>(it->second);
                sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(stmt);
        // Ends the statement before COMMIT and makes it ready for the next key. The result is
        // already held in rc.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return false;
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace engine
