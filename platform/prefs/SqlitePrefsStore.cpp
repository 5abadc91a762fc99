#include "platform/prefs/SqlitePrefsStore.h"

#include <array>
#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/prefs/DataFolderPersistence.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PrefsTable.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Both are tails for a log line and start with "; ", so they can be chained: kKept + kNotSaved
// reads as one sentence.
constexpr const char* kNotSaved = "; this session's preferences will not be saved";
constexpr const char* kKept = "; the file is kept as it is and tried again at the next start";

// += appends without a separator, so "prefs.sqlite" and "-wal" give "prefs.sqlite-wal"; /= would
// name a child of the file instead.
fs::path withSuffix(fs::path path, const char* suffix) { return path += suffix; }

// symlink_status does not follow links, so a link with a missing target still counts as something
// being there.
bool nothingAt(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

// SQLite opens the file and its companions by name, and opening a named pipe blocks until someone
// writes to it: anything found at one of these names is looked at, without opening it, first.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

/// What a path names, links followed, or why that cannot be told ("" when it can).
struct Look {
    fs::file_type type = fs::file_type::none;
    std::string problem;
};

Look lookAt(const fs::path& path, bool followLinks) {
    std::error_code error;
    const auto status = followLinks ? fs::status(path, error) : fs::symlink_status(path, error);
    if (status.type() == fs::file_type::none) return {status.type(), error.message()};
    return {status.type(), {}};
}

const char* kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        default:
            return "something else";
    }
}

/// Why the file cannot be reached when the reason lies beside it rather than in it.
std::string obstacle(const fs::path& file) {
    const Look own = lookAt(file, false);
    if (!own.problem.empty()) return "cannot look at it: " + own.problem;
    std::error_code error;
    if (own.type == fs::file_type::symlink && lookAt(file, true).type == fs::file_type::not_found)
        return "it is a link to '" + fs::read_symlink(file, error).string() + "', which is missing";
    for (const char* companion : kCompanions) {
        const auto path = withSuffix(file, companion);
        const Look look = lookAt(path, true);
        if (!look.problem.empty()) return "cannot look at its '" + path.filename().string() + "': " + look.problem;
        if (look.type != fs::file_type::not_found && look.type != fs::file_type::regular)
            return "something that is not a file is in the way of its '" + path.filename().string() + "'";
    }
    return {};
}

/// True when SQLite may open the companions: each is a plain file or missing.
bool companionsAreFiles(const fs::path& file) {
    for (const char* companion : kCompanions) {
        const auto type = lookAt(withSuffix(file, companion), true).type;
        if (type != fs::file_type::not_found && type != fs::file_type::regular) return false;
    }
    return true;
}

}  // namespace

// No lock is needed here, since no other thread can hold the object before its constructor
// returns.
SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    openFile();
}

SqlitePrefsStore::~SqlitePrefsStore() {
    std::lock_guard lock(mutex_);
    // A file missing from the path differs from identity_ just as a replaced one does. Both must
    // be closed without a checkpoint, before the member destructor would close the table in the
    // ordinary way.
    if (persistent_ && FileIdentity::of(file_) != identity_) closeReplacedFile();
}

bool SqlitePrefsStore::persistent() const {
    std::lock_guard lock(mutex_);
    return persistent_;
}

void SqlitePrefsStore::openFile() {
    using Health = PrefsTable::Health;
    const Look own = lookAt(file_, false);
    if (own.type == fs::file_type::directory) return setAside("a directory is in the way", false);
    // A named pipe or a device in the store's place holds no progress; opening it would block or write
    // nowhere. Renaming moves it (or the link to it) aside without opening it.
    if (const Look target = lookAt(file_, true); target.problem.empty() && target.type != fs::file_type::regular &&
                                                 target.type != fs::file_type::not_found &&
                                                 target.type != fs::file_type::directory)
        return setAside(std::string("something that is not a file is in the way: ") + kindOf(target.type), false);
    // A link whose target is missing may point at a drive or a synced folder that is not there right now;
    // following it would make a new file in its place.
    if (auto blocked = obstacle(file_); !blocked.empty()) return playFromWhatCanBeRead(blocked);
    auto opened = PrefsTable::open(file_.string());
    switch (opened.health) {
        case Health::Usable:
            if (!opened.problem.empty()) log_.warn("prefs: " + where() + ": " + opened.problem);
            return openUsable(std::move(opened.table));
        case Health::Unavailable:
            return playFromWhatCanBeRead(opened.problem);
        case Health::Damaged:
        case Health::Foreign:
            return setAside(opened.problem, opened.health == Health::Foreign);
    }
}

void SqlitePrefsStore::openUsable(std::unique_ptr<PrefsTable> table) {
    table_ = std::move(table);
    persistent_ = true;
    // Taken after the open, which may have just created the file. These are what later checks
    // compare against, so they must describe the files this connection uses.
    identity_ = FileIdentity::of(file_);
    logIdentity_ = FileIdentity::of(withSuffix(file_, "-wal"));
    indexIdentity_ = FileIdentity::of(withSuffix(file_, "-shm"));
}

void SqlitePrefsStore::setAside(const std::string& problem, bool foreign) {
    // "is" serves the line logged when the file could not be moved, "was" the lines logged once it
    // is gone from the path.
    const std::string what = foreign ? " is not this game's store (" : " is damaged (";
    const std::string was = foreign ? " was not this game's store (" : " was damaged (";
    std::error_code error;
    const auto aside = moveAside(file_, std::chrono::system_clock::now(), error);
    if (error) {
        log_.error("prefs: " + where() + what + problem + ") and could not be moved aside (" + error.message() + ")" +
                   kNotSaved);
        return openSessionOnly({});
    }
    // Opens the table directly rather than through openFile(), so a second failure ends in memory
    // instead of moving files aside again.
    auto fresh = PrefsTable::open(file_.string());
    if (fresh.health != PrefsTable::Health::Usable) {
        log_.error("prefs: " + where() + was + problem + "); moved it to '" + aside.string() +
                   "' but cannot create a new one (" + fresh.problem + ")" + kNotSaved);
        return openSessionOnly({});
    }
    log_.warn("prefs: " + where() + was + problem + "); moved it to '" + aside.string() +
              "' and started with empty preferences");
    openUsable(std::move(fresh.table));
}

void SqlitePrefsStore::playFromWhatCanBeRead(const std::string& problem) {
    if (nothingAt(file_)) {
        log_.error("prefs: cannot create " + where() + " (" + problem + ")" + kNotSaved);
        return openSessionOnly({});
    }
    // Reading needs less than writing: first with the log index, then from the main file alone, which
    // works even in a folder that cannot be written.
    std::vector<PrefsEntry> entries;
    bool read = false;
    const bool companionsSafe = companionsAreFiles(file_);
    for (const auto access : {SqliteDb::Access::ReadOnly, SqliteDb::Access::Snapshot}) {
        // Only the snapshot leaves the companions alone.
        if (access == SqliteDb::Access::ReadOnly && !companionsSafe) continue;
        auto opened = PrefsTable::open(file_.string(), access);
        if (!opened.table) continue;
        try {
            entries = opened.table->all();
            read = true;
            break;
        } catch (const std::runtime_error&) {
            entries.clear();
        }
    }
    if (read)
        log_.error("prefs: cannot write to " + where() + " (" + problem + ")" + kKept + "; this session plays from the " +
                   std::to_string(entries.size()) + " preferences read from it, and its changes will not be saved");
    else
        log_.error("prefs: cannot use " + where() + " (" + problem + ")" + kKept + kNotSaved);
    openSessionOnly(entries);
}

void SqlitePrefsStore::openSessionOnly(const std::vector<PrefsEntry>& entries) {
    auto opened = PrefsTable::open(PrefsTable::kInMemory);
    // bad_alloc is not a runtime_error, so it passes through the handlers in change() and reaches
    // the caller.
    if (!opened.table) throw std::bad_alloc();
    table_ = std::move(opened.table);
    table_->writeAll(entries);
    // From here on change() applies to memory and returns false, syncToDisk() does nothing, and
    // the path is no longer checked for a replaced file.
    persistent_ = false;
    identity_.reset();
    logIdentity_.reset();
    indexIdentity_.reset();
}

template <class Apply>
bool SqlitePrefsStore::change(const std::string& what, Apply apply) {
    std::lock_guard lock(mutex_);
    try {
        followReplacedFile();
        if (batchDepth_ > 0) batched_.emplace_back(apply);
        // A batch's transaction opens with its first change.
        const auto run = [&] {
            if (batchDepth_ > 0 && !table_->inTransaction()) table_->begin();
            apply(*table_);
        };
        if (!persistent_) {
            run();
            return false;
        }
        try {
            run();
            persistDataFolder();
            return true;
        } catch (const std::runtime_error& e) {
            keepInMemory(what, e.what());
            // Made again with the rest of the batch.
            if (batchDepth_ == 0) apply(*table_);
            return false;
        }
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not keep " + what + ": " + e.what());
        return false;
    }
}

void SqlitePrefsStore::keepInMemory(const std::string& what, const std::string& why) {
    std::vector<PrefsEntry> kept;
    try {
        table_->rollback();
        kept = table_->all();
    } catch (const std::runtime_error&) {
        // What could not be read stays in the file; the session goes on from its own changes.
    }
    table_.reset();
    openSessionOnly(kept);
    log_.error("prefs: could not save " + what + " to " + where() + " (" + why + ")" + kKept +
               "; from now on this session's preferences are kept in memory and not saved");
    if (batchDepth_ > 0) table_->begin();
    for (const auto& redo : batched_) redo(*table_);
}

void SqlitePrefsStore::beginBatch() {
    std::lock_guard lock(mutex_);
    if (batchDepth_++ == 0) batched_.clear();
}

void SqlitePrefsStore::endBatch() {
    std::lock_guard lock(mutex_);
    if (--batchDepth_ > 0) return;
    try {
        if (table_->inTransaction()) {
            table_->commit();
            if (persistent_) persistDataFolder();
        }
    } catch (const std::runtime_error& e) {
        keepInMemory("a batch of " + std::to_string(batched_.size()) + " changes", e.what());
    }
    batched_.clear();
}

void SqlitePrefsStore::followReplacedFile() {
    if (!persistent_) return;
    const auto now = FileIdentity::of(file_);
    if (now == identity_) return;
    // The old connection still reads the file it opened, wherever that went.
    const auto kept = table_->all();
    closeReplacedFile();
    if (now) {
        log_.warn("prefs: " + where() + " was replaced by another file while in use; using that file as found,"
                  " without this session's unsaved log");
        return openFile();
    }
    openFile();
    // Within an open batch the session's values join its transaction.
    if (batchDepth_ > 0) table_->begin();
    table_->writeAll(kept);
    log_.warn("prefs: " + where() + " was deleted or moved while in use; wrote the session's " +
              std::to_string(kept.size()) + " preferences to a new file there");
}

void SqlitePrefsStore::closeReplacedFile() {
    // Has to precede the reset, since closing is what would fold the log back.
    table_->closeWithoutCheckpoint();
    table_.reset();
    // The log and its index are found by name: left beside a new file, SQLite would replay the old
    // file's pages into it. Only the very files this connection used are removed.
    const std::pair<const char*, std::optional<FileIdentity>> companions[] = {{"-wal", logIdentity_},
                                                                              {"-shm", indexIdentity_}};
    for (const auto& [suffix, identity] : companions) {
        const auto path = withSuffix(file_, suffix);
        std::error_code ignored;
        // A log that belongs to the new file has another identity and stays. One that had no
        // identity recorded at opening is left alone too.
        if (identity && FileIdentity::of(path) == identity) fs::remove(path, ignored);
    }
    persistent_ = false;
}

std::string SqlitePrefsStore::where() const {
    // Built by appending: GCC 12 at -O2 misreads "'" + std::string as an overlapping copy (-Wrestrict).
    std::string quoted = file_.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

void SqlitePrefsStore::refuseNaN(std::string_view key) {
    log_.error("prefs: refused to save NaN for '" + std::string(key) + "'; it keeps its previous value");
}

bool SqlitePrefsStore::write(std::string_view key, PrefsEntry::Type type, double value) {
    // By value: a batch keeps the change to make it again later.
    return change("'" + std::string(key) + "'",
                  [key = std::string(key), type, value](PrefsTable& table) { table.write(key, type, value); });
}

void SqlitePrefsStore::clear() {
    // The result is dropped: if the file refuses, the session's copy is emptied in memory and the
    // log line is the only sign of it.
    change("the cleared preferences", [](PrefsTable& table) { table.removeAll(); });
}

void SqlitePrefsStore::syncToDisk() {
    std::lock_guard lock(mutex_);
    // An open batch has nothing in the log yet; its commit comes first.
    if (!persistent_ || batchDepth_ > 0) return;
    try {
        table_->checkpoint();
        persistDataFolder();
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not sync " + where() + " to disk: " + e.what());
    }
}

// Reads do not check for a replaced file, so they answer from the open connection until the next
// change notices. A failed read is logged and looks like a missing key to the caller.
bool SqlitePrefsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    try {
        return table_->contains(key);
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not read '" + std::string(key) + "' from " + where() + ": " + e.what());
        return false;
    }
}

std::vector<PrefsEntry> SqlitePrefsStore::entries() const {
    std::lock_guard lock(mutex_);
    try {
        return table_->all();
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not list " + where() + ": " + e.what());
        // Callers cannot tell this from an empty store except by the log.
        return {};
    }
}

std::optional<double> SqlitePrefsStore::find(std::string_view key, PrefsEntry::Type type) const {
    std::lock_guard lock(mutex_);
    try {
        return table_->find(key, type);
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not read '" + std::string(key) + "' from " + where() + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
