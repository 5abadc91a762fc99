#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace engine {

/// One SQLite connection, closed on destruction.
class SqliteDb {
public:
    /// Opens `path` for reading and writing, creating it when missing; ":memory:" gives a private
    /// in-memory database. isOpen() and errorMessage() tell how that went.
    explicit SqliteDb(const std::string& path);

    bool isOpen() const { return opened_; }
    /// Primary result code of the last failed call (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int errorCode() const;
    std::string errorMessage() const;

    /// Runs SQL that has no parameters and whose rows, if any, are not needed.
    bool exec(const char* sql);
    SqliteStatement prepare(std::string_view sql) const;

    /// True when the file at the opened path is no longer the one this connection writes to
    /// (deleted, renamed or replaced while open).
    bool fileHasMoved() const;
    /// Whether closing the last connection folds the write-ahead log back into the file. Switched off
    /// while a file is only being examined, so a damaged file is left byte for byte as it was.
    void setCheckpointOnClose(bool enabled);
    void setBusyTimeoutMs(int milliseconds);

private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> db_;
    bool opened_ = false;
};

}  // namespace engine
