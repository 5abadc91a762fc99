#include "platform/prefs/PrefsTable.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Another copy of the game holding the file gets this long to let go before the file counts as in use.
constexpr int kBusyTimeoutMs = 2000;

// "SPrk" in the header's application id marks a file as this game's store.
constexpr int kApplicationId = 0x5350726b;
// The layout of the table; a file marked with a later one comes from a newer build and is left alone.
constexpr int kStoreVersion = 1;

// What makes a row well formed: the value has the type the row names, and ints fit the game's int.
// Kept in the table as a CHECK, and used again on opening to find rows damaged behind SQLite's back.
constexpr std::string_view kRowRule =
    "typeof(key) = 'text' AND ((type = 'int' AND typeof(value) = 'integer'"
    " AND value BETWEEN -2147483648 AND 2147483647) OR (type = 'float' AND typeof(value) = 'real'))";

// `value` has no declared type so that SQLite keeps each value exactly as it was bound. SQLite keeps this
// text in its schema as it stands, which is how a file of ours is told from a lookalike.
std::string tableBody() {
    return "prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL,"
           " value NOT NULL, CHECK (" + std::string(kRowRule) + ")) WITHOUT ROWID";
}

std::string tableSql() { return "CREATE TABLE " + tableBody(); }

std::string badRowCountSql() { return "SELECT count(*) FROM prefs WHERE NOT (" + std::string(kRowRule) + ")"; }

// SQLite's integrity report spans lines; the log takes one line per event.
std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

std::string_view typeName(PrefsEntry::Type type) { return type == PrefsEntry::Type::Int ? "int" : "float"; }

struct SchemaRow {
    std::string type;
    std::string name;
    std::string sql;
};

}  // namespace

PrefsTable::Opened PrefsTable::open(const std::string& path, SqliteDb::Access access) {
    const bool writable = access == SqliteDb::Access::ReadWrite;
    std::unique_ptr<PrefsTable> table(new PrefsTable(path, access));
    SqliteDb& db = table->db_;
    if (!db.isOpen()) return refusal(db);
    // Until the file has passed the checks, closing must not fold a log into it: a damaged file is moved
    // aside exactly as it was found.
    db.setCheckpointOnClose(false);
    db.setBusyTimeoutMs(kBusyTimeoutMs);
    // SQLite falls back to reading quietly when the file cannot be written; every write would then fail.
    if (writable && db.readOnly()) return {nullptr, Health::Unavailable, "the file is read-only"};
    Examined found;
    if (auto problem = examine(db, found)) return std::move(*problem);
    // The file could be opened for writing, yet reading its header made SQLite refuse every write: the
    // header names a write version SQLite does not know, and the store could never save again.
    if (writable && db.readOnly())
        return {nullptr, Health::Damaged, "its header forbids writing (an unknown file format write version)"};

    Opened opened;
    if (writable) {
        if (path != kInMemory) opened.problem = table->enableWriteAheadLog();
        if (auto failed = table->markAndCreate(found.marked)) return std::move(*failed);
        if (found.hasTable && !found.marked)
            opened.problem = "written before store files were marked; adopted it and marked it as this game's";
    }
    if ((writable || found.hasTable) && !table->prepareStatements(writable)) return refusal(db);
    db.setCheckpointOnClose(writable);
    opened.table = std::move(table);
    return opened;
}

std::optional<PrefsTable::Opened> PrefsTable::examine(const SqliteDb& db, Examined& found) {
    {
        // The full check, not the quick one: only it finds keys out of order, which would serve one key
        // twice and lose another.
        const SqliteStatement check = db.prepare("PRAGMA integrity_check");
        if (!check.valid()) return refusal(db);
        auto run = check.use();
        if (run.step() != SQLITE_ROW) return refusal(db);
        if (run.text(0) != "ok") return Opened{nullptr, Health::Damaged, "integrity check: " + oneLine(run.text(0))};
    }
    const auto pragmaInt = [&db](const char* sql, int& into) {
        const SqliteStatement pragma = db.prepare(sql);
        if (!pragma.valid()) return false;
        auto run = pragma.use();
        if (run.step() != SQLITE_ROW) return false;
        into = run.integer(0);
        return true;
    };
    int applicationId = 0;
    int version = 0;
    if (!pragmaInt("PRAGMA application_id", applicationId) || !pragmaInt("PRAGMA user_version", version))
        return refusal(db);
    std::vector<SchemaRow> schema;
    {
        const SqliteStatement list = db.prepare("SELECT type, name, coalesce(sql, '') FROM sqlite_schema ORDER BY name");
        if (!list.valid()) return refusal(db);
        auto run = list.use();
        int rc = SQLITE_ROW;
        while ((rc = run.step()) == SQLITE_ROW)
            schema.push_back({std::string(run.text(0)), std::string(run.text(1)), std::string(run.text(2))});
        if (rc != SQLITE_DONE) return refusal(db);
    }
    std::string names;
    for (const auto& row : schema) names += (names.empty() ? "" : ", ") + row.type + " " + row.name;

    found.marked = applicationId == kApplicationId;
    if (applicationId != 0 && !found.marked)
        return Opened{nullptr, Health::Foreign, "it belongs to another program (application id " +
                                                    std::to_string(applicationId) + ")"};
    if (found.marked && version > kStoreVersion)
        return Opened{nullptr, Health::Unavailable,
                      "made by a newer version of the game (store version " + std::to_string(version) + ")"};
    // No build ever wrote a version below the first one: the mark and the version are set together.
    if (found.marked && version < kStoreVersion)
        return Opened{nullptr, Health::Damaged, "store version " + std::to_string(version) + ", which no build writes"};
    if (schema.empty()) return std::nullopt;  // a new file: the table is made next
    const bool storeTableOnly =
        schema.size() == 1 && schema[0].type == "table" && schema[0].name == "prefs" && schema[0].sql == tableSql();
    if (!storeTableOnly) {
        if (!found.marked) return Opened{nullptr, Health::Foreign, "it holds " + names + " and no mark of this game"};
        return Opened{nullptr, Health::Damaged, "the store's tables were changed to: " + names};
    }
    found.hasTable = true;
    // Reading every row also reaches the pages the integrity check only walks.
    const SqliteStatement badRows = db.prepare(badRowCountSql());
    if (!badRows.valid()) return refusal(db);
    auto run = badRows.use();
    if (run.step() != SQLITE_ROW) return refusal(db);
    if (const int bad = run.integer(0); bad > 0)
        return Opened{nullptr, Health::Damaged, std::to_string(bad) + " rows hold a value that does not fit their type"};
    return std::nullopt;
}

PrefsTable::Opened PrefsTable::refusal(const SqliteDb& db) {
    // These say nothing about the bytes in the file: a full disk, an I/O error, a missing permission, a
    // lock, memory. Moving the file aside for those would hide good progress. Any other refusal comes
    // from what the file holds (corrupt pages, not a database, an unsupported schema format), and a file
    // that is kept for it would refuse every start.
    switch (db.errorCode()) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            return {nullptr, Health::Unavailable, db.errorMessage()};
        default:
            return {nullptr, Health::Damaged, db.errorMessage()};
    }
}

std::string PrefsTable::enableWriteAheadLog() {
    std::string mode;
    {
        const SqliteStatement walMode = db_.prepare("PRAGMA journal_mode = WAL");
        if (!walMode.valid()) return "cannot use a write-ahead log: " + db_.errorMessage();
        auto run = walMode.use();
        if (run.step() != SQLITE_ROW) return "cannot use a write-ahead log: " + db_.errorMessage();
        mode = run.text(0);
    }
    if (mode != "wal") return "journal mode stays '" + mode + "' instead of a write-ahead log";
    // With a write-ahead log, NORMAL keeps every commit through the game being killed: the commit has
    // reached the kernel before the write returns. Only a power cut or an OS crash can take the commits
    // made since the last checkpoint, and the game checkpoints whenever it loses focus, pauses or quits.
    // FULL would add a sync to every write, about a millisecond each.
    if (!db_.exec("PRAGMA synchronous = NORMAL")) return "cannot set the sync level: " + db_.errorMessage();
    return {};
}

std::optional<PrefsTable::Opened> PrefsTable::markAndCreate(bool marked) {
    const std::string create = "CREATE TABLE IF NOT EXISTS " + tableBody();
    if (marked) {
        if (db_.exec(create.c_str())) return std::nullopt;
        return refusal(db_);
    }
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kStoreVersion) + "; " + create + "; COMMIT";
    if (db_.exec(sql.c_str())) return std::nullopt;
    Opened failed = refusal(db_);  // before ROLLBACK replaces the error
    db_.exec("ROLLBACK");
    return failed;
}

bool PrefsTable::prepareStatements(bool writable) {
    const auto prepare = [this](SqliteStatement& into, std::string_view sql) {
        into = db_.prepare(sql);
        return into.valid();
    };
    if (!prepare(all_, "SELECT key, type, value FROM prefs ORDER BY key")) return false;
    if (!writable) return true;
    return prepare(find_, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2") &&
           prepare(contains_, "SELECT 1 FROM prefs WHERE key = ?1") &&
           prepare(write_,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
           prepare(removeAll_, "DELETE FROM prefs");
}

std::optional<double> PrefsTable::find(std::string_view key, PrefsEntry::Type type) const {
    auto run = find_.use();
    run.bind(1, key).bind(2, typeName(type));
    const int rc = run.step();
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) fail();
    return type == PrefsEntry::Type::Int ? run.integer(0) : run.real(0);
}

bool PrefsTable::contains(std::string_view key) const {
    auto run = contains_.use();
    run.bind(1, key);
    const int rc = run.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
    return rc == SQLITE_ROW;
}

std::vector<PrefsEntry> PrefsTable::all() const {
    std::vector<PrefsEntry> entries;
    if (!all_.valid()) return entries;  // a file opened only for reading that has no table yet
    auto run = all_.use();
    int rc = SQLITE_ROW;
    while ((rc = run.step()) == SQLITE_ROW) {
        const auto type = run.text(1) == typeName(PrefsEntry::Type::Int) ? PrefsEntry::Type::Int
                                                                         : PrefsEntry::Type::Float;
        const double value = type == PrefsEntry::Type::Int ? run.integer(2) : run.real(2);
        entries.push_back({std::string(run.text(0)), type, value});
    }
    if (rc != SQLITE_DONE) fail();
    return entries;
}

void PrefsTable::write(std::string_view key, PrefsEntry::Type type, double value) {
    auto run = write_.use();
    run.bind(1, key).bind(2, typeName(type));
    if (type == PrefsEntry::Type::Int)
        run.bind(3, static_cast<int>(value));
    else
        run.bind(3, value);
    if (run.step() != SQLITE_DONE) fail();
}

void PrefsTable::writeAll(const std::vector<PrefsEntry>& entries) {
    if (inTransaction()) {
        for (const auto& entry : entries) write(entry.key, entry.type, entry.value);
        return;
    }
    begin();
    try {
        for (const auto& entry : entries) write(entry.key, entry.type, entry.value);
        commit();
    } catch (const std::runtime_error&) {
        rollback();
        throw;
    }
}

void PrefsTable::begin() {
    // IMMEDIATE takes the write lock now: a batch never finds out at its first write that another
    // connection holds the file.
    if (!db_.exec("BEGIN IMMEDIATE")) fail();
}

void PrefsTable::commit() {
    if (!db_.exec("COMMIT")) fail();
}

void PrefsTable::rollback() {
    if (inTransaction()) db_.exec("ROLLBACK");
}

void PrefsTable::removeAll() {
    auto run = removeAll_.use();
    if (run.step() != SQLITE_DONE) fail();
}

void PrefsTable::checkpoint() {
    if (!db_.exec("PRAGMA wal_checkpoint(PASSIVE)")) fail();
}

void PrefsTable::fail() const { throw std::runtime_error(db_.errorMessage()); }

}  // namespace engine
