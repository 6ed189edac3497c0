// SPDX-License-Identifier: MIT
// klondike-levels-db: turns the prepared deal lists (CSV, "Id,Cards") into the SQLite levels
// database the game opens: one table per list, named after the file (classic_1, classic_3).
// Every row is checked on the way in; the database is written aside and renamed into place.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "solver/Deal.h"

namespace {

// Loads deal lists from CSV files into memory and copies each into its own table of a new SQLite
// file. For each argument, the reader fills a vector of rows and the table writer inserts them,
// all inside one transaction on a temporary database. The first failure stops the loop, and the
// temporary file is deleted instead of being moved to the output path.
struct Row {
    int id;
    std::string cards;
};

// Appends one row per non-blank line and stops at the first bad one. The ids must count up from 0
// without gaps or repeats, so the number of rows read so far is the next id expected.
bool ReadCsv(const std::filesystem::path& path, std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "klondike-levels-db: cannot open " << path << "\n";
        return false;
    }
    std::string line;
    std::getline(in, line);
    // A prefix match, so a carriage return left at the end of the header does no harm.
    if (line.rfind("Id,Cards", 0) != 0) {
        std::cerr << path << ": the header is not Id,Cards\n";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto comma = line.find(',');
        // Split at the first comma alone, since the card list has commas of its own.
        std::string cards = comma == std::string::npos ? "" : line.substr(comma + 1);
        if (cards.size() >= 2 && cards.front() == '"' && cards.back() == '"') cards = cards.substr(1, cards.size() - 2);
        std::string error;
        // Stays -1 when the number cannot be parsed, which never equals a row count, so the check
        // below rejects the line.
        int id = -1;
        try {
            id = std::stoi(line.substr(0, comma));
        } catch (const std::exception&) {
        }
        if (id != static_cast<int>(rows.size()) || !brimlow::solver::ParseDeal(cards, &error)) {
            std::cerr << path << ":" << number << ": " << (error.empty() ? "ids must run 0..N-1" : error) << "\n";
            return false;
        }
        rows.push_back({id, cards});
    }
    return true;
}

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::cerr << "klondike-levels-db: " << (message ? message : "sqlite error") << "\n";
        // SQLite allocated the message, so it must be released with SQLite's own function.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Creates the table, then reuses one prepared insert for all rows. A table name cannot be a bound
// parameter, which is why it is joined into the SQL text.
bool WriteTable(sqlite3* db, const std::string& table, const std::vector<Row>& rows) {
    // The table name comes from our own file names (checked below), never from row data.
    const std::string create = "CREATE TABLE " + table + " (Id INTEGER PRIMARY KEY, Cards TEXT NOT NULL)";
    if (!Exec(db, create.c_str())) return false;
    const std::string insert = "INSERT INTO " + table + " (Id, Cards) VALUES (?, ?)";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = true;
    for (const Row& r : rows) {
        sqlite3_bind_int(stmt, 1, r.id);
        sqlite3_bind_text(stmt, 2, r.cards.c_str(), static_cast<int>(r.cards.size()), SQLITE_TRANSIENT);
        // Once a row fails, the short circuit skips the remaining inserts while the loop runs out.
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
        // A statement must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: klondike-levels-db OUTPUT.db classic_1.csv [classic_3.csv ...]\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const auto temp = output.string() + ".tmp";
    // A leftover from an interrupted run would already hold the tables and make CREATE TABLE fail.
    std::filesystem::remove(temp);
    sqlite3* db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::cerr << "klondike-levels-db: cannot create " << temp << "\n";
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        return 1;
    }
    bool ok = Exec(db, "BEGIN");
    for (int i = 2; i < argc && ok; ++i) {
        const std::filesystem::path csv = argv[i];
        const std::string table = csv.stem().string();
        if (table != "classic_1" && table != "classic_3") {
            std::cerr << "klondike-levels-db: unexpected list " << csv << "\n";
            ok = false;
            break;
        }
        std::vector<Row> rows;
        ok = ReadCsv(csv, rows) && WriteTable(db, table, rows);
    }
    ok = ok && Exec(db, "COMMIT");
    // Closed before the file is deleted or renamed, as some platforms refuse either on an open
    // file.
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(temp);
        return 1;
    }
    std::error_code ec;
    // The error here is not examined: the rename overwrites it, and fails itself if the folder is
    // missing.
    std::filesystem::create_directories(output.parent_path(), ec);
    std::filesystem::rename(temp, output, ec);
    if (ec) {
        std::cerr << "klondike-levels-db: cannot move the database into place: " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
