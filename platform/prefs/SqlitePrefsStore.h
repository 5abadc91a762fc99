#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/FileIdentity.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

class PrefsTable;

/// Preferences kept in an SQLite file, each write committed before it returns (it survives the game
/// being killed; syncToDisk() makes it survive a power cut).
///
/// Only a file that is damaged (corrupt, not a database, failing the integrity check) or foreign (not
/// marked as this game's store) is set aside: renamed (see moveAside) with one log line, and the store
/// starts empty at the same path. A file that is sound but out of reach (full disk, I/O error, no
/// permission, read-only, a link to nothing, something in the way of its log) is left where it is: one
/// log line, the session plays from what can be read of it, in memory, and the next start tries again.
/// A write that fails later keeps its value for the session the same way, with one log line, and reports
/// itself not saved. The file's identity is checked before every write: a file deleted while in use is
/// recreated with the session's values; a file replaced by another is used as found, and the old
/// file's log is never carried over to it. A batch is one transaction on the file.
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
    void syncToDisk() override;

    const std::filesystem::path& file() const { return file_; }
    /// False when this session's values live only in memory because the file could not be used.
    bool persistent() const;

private:
    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const override;
    bool write(std::string_view key, PrefsEntry::Type type, double value) override;
    void refuseNaN(std::string_view key) override;
    void beginBatch() override;
    void endBatch() override;

    /// Opens the file at file_, moving it aside first when it is damaged or foreign; logs at most one line.
    void openFile();
    void openUsable(std::unique_ptr<PrefsTable> table);
    void setAside(const std::string& problem, bool foreign);
    /// For a sound file that cannot be written: the session goes on in memory from what can be read.
    void playFromWhatCanBeRead(const std::string& problem);
    void openSessionOnly(const std::vector<PrefsEntry>& entries);
    /// Runs a change on the file; when the file refuses it, the session goes on in memory from the
    /// values read so far and the change is made there. True when the change was saved.
    template <class Apply>
    bool change(const std::string& what, Apply apply);
    /// The file refused a change (or the batch's commit): the session goes on in memory from what the
    /// file held before, with the open batch's changes made again there.
    void keepInMemory(const std::string& what, const std::string& why);
    void followReplacedFile();
    /// Closes a file that is no longer at file_ without folding its log into anything, and removes its
    /// log and index from beside file_ so that whatever is there now never reads them.
    void closeReplacedFile();
    std::string where() const;

    std::filesystem::path file_;
    Log& log_;
    mutable std::mutex mutex_;
    std::unique_ptr<PrefsTable> table_;
    int batchDepth_ = 0;
    /// The open batch's changes, in order, to be made again in memory should the file refuse them.
    std::vector<std::function<void(PrefsTable&)>> batched_;
    bool persistent_ = false;
    std::optional<FileIdentity> identity_;
    std::optional<FileIdentity> logIdentity_;
    std::optional<FileIdentity> indexIdentity_;
};

}  // namespace engine
