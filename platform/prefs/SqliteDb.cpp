#include "platform/prefs/SqliteDb.h"

#include <sqlite3.h>

namespace engine {

SqliteDb::SqliteDb(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a handle even on failure so that the error message can be read from it.
    db_.reset(db);
    opened_ = rc == SQLITE_OK;
}

void SqliteDb::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

int SqliteDb::errorCode() const { return db_ ? sqlite3_errcode(db_.get()) & 0xff : SQLITE_NOMEM; }

std::string SqliteDb::errorMessage() const { return db_ ? sqlite3_errmsg(db_.get()) : "out of memory"; }

bool SqliteDb::exec(const char* sql) {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDb::prepare(std::string_view sql) const { return {db_.get(), sql}; }

bool SqliteDb::fileHasMoved() const {
    int moved = 0;
    return db_ && sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

void SqliteDb::setCheckpointOnClose(bool enabled) {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDb::setBusyTimeoutMs(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

}  // namespace engine
