#include "platform/prefs/PrefsTable.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Another copy of the game holding the file gets this long to let go before the file counts as in use.
constexpr int kBusyTimeoutMs = 2000;

// What makes a row well formed: the value has the type the row names, and ints fit the game's int.
// Kept in the table as a CHECK, and used again on opening to find rows damaged behind SQLite's back.
constexpr std::string_view kRowRule =
    "typeof(key) = 'text' AND ((type = 'int' AND typeof(value) = 'integer'"
    " AND value BETWEEN -2147483648 AND 2147483647) OR (type = 'float' AND typeof(value) = 'real'))";

// `value` has no declared type so that SQLite keeps each value exactly as it was bound.
std::string createTableSql() {
    return "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL,"
           " value NOT NULL, CHECK (" + std::string(kRowRule) + ")) WITHOUT ROWID";
}

std::string badRowCountSql() { return "SELECT count(*) FROM prefs WHERE NOT (" + std::string(kRowRule) + ")"; }

const std::vector<std::pair<std::string, int>> kColumns = {{"key", 1}, {"type", 0}, {"value", 0}};

// SQLite's integrity report spans lines; the log takes one line per event.
std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

std::string_view typeName(PrefsEntry::Type type) { return type == PrefsEntry::Type::Int ? "int" : "float"; }

}  // namespace

PrefsTable::Opened PrefsTable::open(const std::string& path) {
    std::unique_ptr<PrefsTable> table(new PrefsTable(path));
    SqliteDb& db = table->db_;
    if (!db.isOpen()) return refusal(db);
    // Until the file has passed the checks, closing must not fold a log into it: a damaged file is moved
    // aside exactly as it was found.
    db.setCheckpointOnClose(false);
    db.setBusyTimeoutMs(kBusyTimeoutMs);
    if (auto damage = findDamage(db)) return std::move(*damage);

    Opened opened;
    if (path != kInMemory) opened.problem = table->enableWriteAheadLog();
    if (!table->createAndPrepare()) return unavailable(db);
    db.setCheckpointOnClose(true);
    opened.table = std::move(table);
    return opened;
}

std::optional<PrefsTable::Opened> PrefsTable::findDamage(const SqliteDb& db) {
    {
        const SqliteStatement check = db.prepare("PRAGMA quick_check");
        if (!check.valid()) return refusal(db);
        auto run = check.use();
        if (run.step() != SQLITE_ROW) return refusal(db);
        if (run.text(0) != "ok")
            return Opened{nullptr, Health::Damaged, "integrity check: " + oneLine(run.text(0))};
    }
    std::vector<std::pair<std::string, int>> columns;
    {
        const SqliteStatement layout = db.prepare("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (!layout.valid()) return refusal(db);
        auto run = layout.use();
        int rc = SQLITE_ROW;
        while ((rc = run.step()) == SQLITE_ROW) columns.emplace_back(run.text(0), run.integer(1));
        if (rc != SQLITE_DONE) return refusal(db);
    }
    if (columns.empty()) return std::nullopt;  // a new file: the table is made next
    if (columns != kColumns) {
        std::string names;
        for (const auto& column : columns) names += (names.empty() ? "" : ", ") + column.first;
        return Opened{nullptr, Health::Damaged, "the prefs table has columns (" + names + ")"};
    }
    // Reading every row also reaches the pages the quick check only walks.
    const SqliteStatement badRows = db.prepare(badRowCountSql());
    if (!badRows.valid()) return refusal(db);
    auto run = badRows.use();
    if (run.step() != SQLITE_ROW) return refusal(db);
    if (const int bad = run.integer(0); bad > 0)
        return Opened{nullptr, Health::Damaged, std::to_string(bad) + " rows hold a value that does not fit their type"};
    return std::nullopt;
}

PrefsTable::Opened PrefsTable::refusal(const SqliteDb& db) {
    const int code = db.errorCode();
    // These say nothing about the file itself; moving it aside for them would hide good progress.
    const bool transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_NOMEM;
    return {nullptr, transient ? Health::Unavailable : Health::Damaged, db.errorMessage()};
}

PrefsTable::Opened PrefsTable::unavailable(const SqliteDb& db) {
    return {nullptr, Health::Unavailable, db.errorMessage()};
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
    // With a write-ahead log, NORMAL already keeps a commit through the game being killed (the write has
    // reached the kernel), but a power cut or OS crash can take the last commits with it. FULL syncs the
    // log at every commit, so a value written is a value kept whatever stops the machine. Preference
    // writes come a handful per race, so the sync per write is affordable.
    if (!db_.exec("PRAGMA synchronous = FULL")) return "cannot sync every write: " + db_.errorMessage();
    return {};
}

bool PrefsTable::createAndPrepare() {
    const auto prepare = [this](SqliteStatement& into, std::string_view sql) {
        into = db_.prepare(sql);
        return into.valid();
    };
    return db_.exec(createTableSql().c_str()) &&
           prepare(find_, "SELECT value FROM prefs WHERE key = ?1 AND type = ?2") &&
           prepare(contains_, "SELECT 1 FROM prefs WHERE key = ?1") &&
           prepare(all_, "SELECT key, type, value FROM prefs ORDER BY key") &&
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
    if (!db_.exec("BEGIN IMMEDIATE")) fail();
    try {
        for (const auto& entry : entries) write(entry.key, entry.type, entry.value);
        if (!db_.exec("COMMIT")) fail();
    } catch (const std::runtime_error&) {
        db_.exec("ROLLBACK");
        throw;
    }
}

void PrefsTable::removeAll() {
    auto run = removeAll_.use();
    if (run.step() != SQLITE_DONE) fail();
}

void PrefsTable::fail() const { throw std::runtime_error(db_.errorMessage()); }

}  // namespace engine
