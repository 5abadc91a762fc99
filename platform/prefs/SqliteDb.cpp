#include "platform/prefs/SqliteDb.h"

#include <sqlite3.h>

#include <array>

namespace engine {

namespace {

// Every path reaches SQLite as a file: URI with every byte that could end the path or start a parameter
// (?, #, %, :) escaped: handed over raw, a folder named "file:saves?mode=memory" would be parsed for
// options of its own. An absolute path gets an empty authority, so "//host/x" stays a path.
std::string fileUri(std::string_view path, std::string_view options) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 0xf]);
        }
    }
    uri += '?';
    uri += options;
    return uri;
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, Access access) {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    switch (access) {
        case Access::ReadWrite:
            // ":memory:" is SQLite's own name for a private database, never a file.
            rc = path == kInMemory ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr)
                                   : sqlite3_open_v2(fileUri(path, "mode=rwc").c_str(), &db,
                                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                                     nullptr);
            break;
        case Access::ReadOnly:
            rc = sqlite3_open_v2(fileUri(path, "mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
            break;
        case Access::Snapshot:
            rc = sqlite3_open_v2(fileUri(path, "mode=ro&immutable=1").c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    // SQLite hands back a handle even on failure so that the error message can be read from it.
    db_.reset(db);
    opened_ = rc == SQLITE_OK;
}

void SqliteDb::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

bool SqliteDb::readOnly() const { return db_ && sqlite3_db_readonly(db_.get(), "main") == 1; }

int SqliteDb::errorCode() const { return db_ ? sqlite3_errcode(db_.get()) & 0xff : SQLITE_NOMEM; }

std::string SqliteDb::errorMessage() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

bool SqliteDb::inTransaction() const { return db_ && sqlite3_get_autocommit(db_.get()) == 0; }

bool SqliteDb::exec(const char* sql) {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDb::prepare(std::string_view sql) const { return {db_.get(), sql}; }

void SqliteDb::setCheckpointOnClose(bool enabled) {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDb::setBusyTimeoutMs(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

}  // namespace engine
