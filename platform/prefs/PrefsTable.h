#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteDb.h"

namespace engine {

/// The one table that holds the preferences in an SQLite file, behind a connection that has been
/// examined before use. Every operation goes through a prepared statement with bound values and throws
/// std::runtime_error (carrying SQLite's message) when SQLite refuses it.
///
/// Store files carry a mark (application id and store version in the file header). A file without it is
/// foreign, except an unmarked file whose only table is exactly the store's: those were written before
/// files were marked, and are adopted and marked rather than set aside with the player's progress.
class PrefsTable {
public:
    enum class Health {
        Usable,
        Damaged,      ///< not a database, damaged pages or rows, or the store's table changed
        Foreign,      ///< a sound database, but not this game's store
        Unavailable,  ///< nothing known wrong with the file, but it cannot be used now: full disk, I/O
                      ///< error, no permission, read-only, locked, or made by a later store version
    };

    struct Opened {
        std::unique_ptr<PrefsTable> table;  ///< set only when Usable
        Health health = Health::Usable;
        std::string problem;                ///< why not usable; for a usable file, a note worth a warning
    };

    static constexpr const char* kInMemory = SqliteDb::kInMemory;

    /// Opens the file, checks it, and readies it for use; read-write access creates and marks a missing
    /// file. A file that fails the checks has not been written to. Read-only access only ever serves
    /// all(), and a file with no table yet reads as empty.
    static Opened open(const std::string& path, SqliteDb::Access access = SqliteDb::Access::ReadWrite);

    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const;
    bool contains(std::string_view key) const;
    std::vector<PrefsEntry> all() const;
    void write(std::string_view key, PrefsEntry::Type type, double value);
    /// Writes all the entries in one transaction, the open one or one of their own: either all are stored
    /// or none.
    void writeAll(const std::vector<PrefsEntry>& entries);
    /// A transaction that holds the writes until commit(); rollback() drops them.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return db_.inTransaction(); }
    void removeAll();
    /// Copies the write-ahead log into the main file and syncs both, so that what is stored survives a
    /// power cut too.
    void checkpoint();
    /// Closing then leaves the write-ahead log as it is, for a file that is no longer at its path.
    void closeWithoutCheckpoint() { db_.setCheckpointOnClose(false); }

private:
    PrefsTable(const std::string& path, SqliteDb::Access access) : db_(path, access) {}

    struct Examined {
        bool marked = false;    ///< carries this game's mark already
        bool hasTable = false;  ///< holds the store's table (else it is a new, empty file)
    };
    /// Reads the whole file once; tells what is wrong with it, if anything.
    static std::optional<Opened> examine(const SqliteDb& db, Examined& found);
    /// The outcome when SQLite refused the last call while examining the file.
    static Opened refusal(const SqliteDb& db);
    /// Empty when the write-ahead log is in use, else a note on why not.
    std::string enableWriteAheadLog();
    /// Makes the table when missing, and marks an unmarked file in the same transaction.
    std::optional<Opened> markAndCreate(bool marked);
    bool prepareStatements(bool writable);
    [[noreturn]] void fail() const;

    SqliteDb db_;
    SqliteStatement find_;
    SqliteStatement contains_;
    SqliteStatement all_;
    SqliteStatement write_;
    SqliteStatement removeAll_;
};

}  // namespace engine
