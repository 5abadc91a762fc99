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
class PrefsTable {
public:
    enum class Health {
        Usable,
        Damaged,      ///< not a database, damaged pages, foreign table layout, or not openable as a file
        Unavailable,  ///< nothing known wrong with it, but it cannot be used now (locked, out of memory, or
                      ///< the table cannot be set up in it)
    };

    struct Opened {
        std::unique_ptr<PrefsTable> table;  ///< set only when Usable
        Health health = Health::Usable;
        std::string problem;                ///< why not usable; for a usable file, a note worth a warning
    };

    static constexpr const char* kInMemory = ":memory:";

    /// Opens the file (creating it when missing), checks it, and readies it for use. A file that fails
    /// the checks has not been written to.
    static Opened open(const std::string& path);

    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const;
    bool contains(std::string_view key) const;
    std::vector<PrefsEntry> all() const;
    void write(std::string_view key, PrefsEntry::Type type, double value);
    /// Writes all the entries in one transaction: either all are stored or none.
    void writeAll(const std::vector<PrefsEntry>& entries);
    void removeAll();

    bool fileHasMoved() const { return db_.fileHasMoved(); }

private:
    explicit PrefsTable(const std::string& path) : db_(path) {}

    /// Reads the whole file once; tells what is wrong with it, if anything.
    static std::optional<Opened> findDamage(const SqliteDb& db);
    /// The outcome when SQLite refused the last call while examining the file.
    static Opened refusal(const SqliteDb& db);
    static Opened unavailable(const SqliteDb& db);
    /// Empty when the write-ahead log is in use, else a note on why not.
    std::string enableWriteAheadLog();
    bool createAndPrepare();
    [[noreturn]] void fail() const;

    SqliteDb db_;
    SqliteStatement find_;
    SqliteStatement contains_;
    SqliteStatement all_;
    SqliteStatement write_;
    SqliteStatement removeAll_;
};

}  // namespace engine
