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
    enum class Access {
        ReadWrite,  ///< creates the file when missing
        ReadOnly,   ///< never writes, but still needs the log index (-shm) to exist or be creatable
        Snapshot,   ///< reads the main file alone, with no locks and no log index: the last way in
                    ///< when the folder cannot be written at all
    };

    static constexpr const char* kInMemory = ":memory:";

    /// Opens `path`; kInMemory gives a private in-memory database. isOpen() and errorMessage() tell
    /// how that went.
    explicit SqliteDb(const std::string& path, Access access = Access::ReadWrite);

    bool isOpen() const { return opened_; }
    /// True when SQLite could only open the file for reading (its permissions, a read-only mount).
    bool readOnly() const;
    /// Primary result code of the last failed call (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int errorCode() const;
    std::string errorMessage() const;

    /// True while a transaction begun with BEGIN is open.
    bool inTransaction() const;
    /// Runs SQL that has no parameters and whose rows, if any, are not needed.
    bool exec(const char* sql);
    SqliteStatement prepare(std::string_view sql) const;

    /// Whether closing the last connection folds the write-ahead log back into the file. Switched off
    /// while a file is only being examined, so a damaged file is left byte for byte as it was, and when
    /// the file was replaced under the connection, so the old log never lands in the new file.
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
