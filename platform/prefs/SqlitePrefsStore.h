#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

class PrefsTable;

/// Preferences kept in an SQLite file, each write committed (and synced) before it returns.
///
/// A file that is not a usable preferences database when opened is never written to nor deleted: it is
/// renamed aside (see moveAside) with one log line, and the store starts empty at the same path. When
/// the file cannot be used at all, the store keeps the values in memory for the session and says so in
/// the log. A write that fails later is logged and leaves the stored value as it was; a file deleted or
/// moved while the game runs is recreated, with every value of the session, on the next write.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    SqlitePrefsStore(std::filesystem::path file, Log& log);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool hasKey(std::string_view key) const override;
    void clear() override;
    std::vector<PrefsEntry> entries() const override;

    const std::filesystem::path& file() const { return file_; }
    /// False when this session's values live only in memory because the file could not be used.
    bool persistent() const;

private:
    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const override;
    void write(std::string_view key, PrefsEntry::Type type, double value) override;
    void refuseNaN(std::string_view key) override;

    /// Opens the file at file_, moving it aside first when it is damaged; logs at most one line.
    void openFile();
    void openSessionOnly();
    void followMovedFile();
    std::string where() const;

    std::filesystem::path file_;
    Log& log_;
    mutable std::mutex mutex_;
    std::unique_ptr<PrefsTable> table_;
    bool persistent_ = false;
};

}  // namespace engine
