#include "platform/prefs/SqlitePrefsStore.h"

#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PrefsTable.h"

namespace engine {

namespace {

constexpr const char* kNotSaved = "; this session's preferences will not be saved";

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    openFile();
}

SqlitePrefsStore::~SqlitePrefsStore() = default;

bool SqlitePrefsStore::persistent() const {
    std::lock_guard lock(mutex_);
    return persistent_;
}

void SqlitePrefsStore::openFile() {
    using Health = PrefsTable::Health;
    auto opened = PrefsTable::open(file_.string());
    if (opened.health == Health::Usable) {
        if (!opened.problem.empty()) log_.warn("prefs: " + where() + ": " + opened.problem);
        table_ = std::move(opened.table);
        persistent_ = true;
        return;
    }
    if (opened.health == Health::Unavailable) {
        log_.error("prefs: cannot use " + where() + " (" + opened.problem + ")" + kNotSaved);
        return openSessionOnly();
    }
    std::error_code error;
    if (std::filesystem::symlink_status(file_, error).type() == std::filesystem::file_type::not_found) {
        log_.error("prefs: cannot create " + where() + " (" + opened.problem + ")" + kNotSaved);
        return openSessionOnly();
    }
    if (std::filesystem::is_directory(file_, error)) opened.problem = "a directory is in the way";
    const auto aside = moveAside(file_, std::chrono::system_clock::now(), error);
    if (error) {
        log_.error("prefs: " + where() + " is damaged (" + opened.problem + ") and could not be moved aside (" +
                   error.message() + ")" + kNotSaved);
        return openSessionOnly();
    }
    auto fresh = PrefsTable::open(file_.string());
    if (fresh.health != Health::Usable) {
        log_.error("prefs: " + where() + " was damaged (" + opened.problem + "); moved it to '" + aside.string() +
                   "' but cannot create a new one (" + fresh.problem + ")" + kNotSaved);
        return openSessionOnly();
    }
    log_.warn("prefs: " + where() + " was damaged (" + opened.problem + "); moved it to '" + aside.string() +
              "' and started with empty preferences");
    table_ = std::move(fresh.table);
    persistent_ = true;
}

void SqlitePrefsStore::openSessionOnly() {
    auto opened = PrefsTable::open(PrefsTable::kInMemory);
    if (!opened.table) throw std::bad_alloc();
    table_ = std::move(opened.table);
    persistent_ = false;
}

void SqlitePrefsStore::followMovedFile() {
    if (!persistent_ || !table_->fileHasMoved()) return;
    // The old connection still reads the file it opened, wherever that went.
    const auto kept = table_->all();
    table_.reset();
    openFile();
    table_->writeAll(kept);
    log_.warn("prefs: " + where() + " was deleted or moved while in use; wrote the session's " +
              std::to_string(kept.size()) + " preferences to a new file there");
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

void SqlitePrefsStore::write(std::string_view key, PrefsEntry::Type type, double value) {
    std::lock_guard lock(mutex_);
    try {
        followMovedFile();
        table_->write(key, type, value);
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not save '" + std::string(key) + "' to " + where() + ": " + e.what());
    }
}

void SqlitePrefsStore::clear() {
    std::lock_guard lock(mutex_);
    try {
        followMovedFile();
        table_->removeAll();
    } catch (const std::runtime_error& e) {
        log_.error("prefs: could not clear " + where() + ": " + e.what());
    }
}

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
