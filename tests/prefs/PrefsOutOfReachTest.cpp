/*
 * Checks that a store which cannot be saved to keeps its file intact and lets the session play on
 * in memory. One table holds faults that are in place before the store opens, the other faults
 * that strike after a successful write, and each has its own parameterized test. A case pairs a
 * function that causes the fault with one that undoes it, both acting on a Scene the test fills
 * in. The last step opens the store again with the fault undone, which shows what the file really
 * holds.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/FaultyVfs.h"
#include "tests/prefs/RawSqlite.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

using engine::Log;
using engine::PrefsEntry;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

// Kept in key order, because the lists from entries() are compared with it position by position.
// 61.5 has an exact float form, so passing through setFloat does not change it.
const std::vector<PrefsEntry> kSaved = {{"bestLap", PrefsEntry::Type::Float, 61.5},
                                        {"cash", PrefsEntry::Type::Int, 2750},
                                        {"levelno", PrefsEntry::Type::Int, 4}};

// The store is closed on return, so a case's fault meets a finished file with no connection to it.
void writeSavedStore(const fs::path& file) {
    Log log(Log::Echo::None);
    SqlitePrefsStore prefs(file, log);
    // The setter has to match the entry's type, since the type is part of what is compared later.
    for (const auto& entry : kSaved)
        entry.type == PrefsEntry::Type::Int ? prefs.setInt(entry.key, static_cast<int>(entry.value))
                                            : prefs.setFloat(entry.key, static_cast<float>(entry.value));
}

// Searches subfolders too, so a file moved aside within the "drive" folder of the dangling link
// case is found. Call it only once the fault is undone: the walk throws on a folder it may not
// read.
bool anythingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// Text for failure messages; to_string gives six decimals even for whole numbers, so cash shows as
// "cash=2750.000000".
std::string describe(const std::vector<PrefsEntry>& entries) {
    std::string out;
    for (const auto& entry : entries) out += entry.key + "=" + std::to_string(entry.value) + " ";
    return out.empty() ? "(none)" : out;
}

/// The places a player's store ends up in: everything set for one case.
struct Scene {
    // The folder that holds the file; cases may take away its permissions or add things beside the
    // file.
    fs::path dir;
    fs::path file;
    // Not owned: it points at a local of the test body that outlives the calls to the case's
    // functions.
    prefstest::FaultyVfs* disk;
};

/// A sound store, written beforehand, put out of reach in one way and brought back after the session.
struct OutOfReachCase {
    const char* name;
    // Runs after the saved store is closed, and must leave its values recoverable by unblock.
    std::function<void(const Scene&)> block;
    std::function<void(const Scene&)> unblock;
    bool savedValuesPlay;  ///< the session plays from the saved values, read despite the fault
    // Must occur in the session's single log line, so that the line names the actual cause.
    const char* logSays;
};

void PrintTo(const OutOfReachCase& c, std::ostream* out) { *out << c.name; }

// The permission cases hold only in an unprivileged process, since root passes over these bits.
// With read and search rights but no write right on the folder, the store can be read but no file
// can be created beside it. The "-wal", "-shm" and "-journal" cases append to the path with +=,
// not /, which gives a neighbour such as 'prefs.sqlite-wal' instead of a path below the file.
const OutOfReachCase kOutOfReach[] = {
    {"DiskFullAtStart", [](const Scene& s) { s.disk->fillDisk(); }, [](const Scene& s) { s.disk->freeSpace(); },
     true, "disk I/O error"},
    {"UnreadableFile", [](const Scene& s) { fs::permissions(s.file, fs::perms::none); },
     [](const Scene& s) { fs::permissions(s.file, fs::perms::owner_read | fs::perms::owner_write); }, false,
     "unable to open"},
    {"ReadOnlyFile", [](const Scene& s) { fs::permissions(s.file, fs::perms::owner_read); },
     [](const Scene& s) { fs::permissions(s.file, fs::perms::owner_read | fs::perms::owner_write); }, true,
     "the file is read-only"},
    {"ReadOnlyDataFolder",
     [](const Scene& s) { fs::permissions(s.dir, fs::perms::owner_read | fs::perms::owner_exec); },
     [](const Scene& s) { fs::permissions(s.dir, fs::perms::owner_all); }, true, "readonly database"},
    {"DanglingLink",
     [](const Scene& s) {
         // The store lives on a drive that is not plugged in now.
         fs::create_directory(s.dir / "drive");
         // The file moves first, which frees its name for the link. Renaming the folder last
         // leaves the link without a target while the file stays whole; unblock renames the folder
         // back and the link resolves again.
         fs::rename(s.file, s.dir / "drive" / SqlitePrefsStore::kFileName);
         fs::create_symlink(s.dir / "drive" / SqlitePrefsStore::kFileName, s.file);
         fs::rename(s.dir / "drive", s.dir / "drive-unplugged");
     },
     [](const Scene& s) { fs::rename(s.dir / "drive-unplugged", s.dir / "drive"); }, false, "which is missing"},
    {"DirectoryWhereTheLogGoes", [](const Scene& s) { fs::create_directory(fs::path(s.file) += "-wal"); },
     [](const Scene& s) { fs::remove(fs::path(s.file) += "-wal"); }, true, "in the way of its 'prefs.sqlite-wal'"},
    {"PipeWhereTheLogGoes", [](const Scene& s) { mkfifo((fs::path(s.file) += "-wal").c_str(), 0600); },
     [](const Scene& s) { fs::remove(fs::path(s.file) += "-wal"); }, true, "in the way of its 'prefs.sqlite-wal'"},
    {"PipeWhereTheLogIndexGoes", [](const Scene& s) { mkfifo((fs::path(s.file) += "-shm").c_str(), 0600); },
     [](const Scene& s) { fs::remove(fs::path(s.file) += "-shm"); }, true, "in the way of its 'prefs.sqlite-shm'"},
    {"PipeWhereTheJournalGoes", [](const Scene& s) { mkfifo((fs::path(s.file) += "-journal").c_str(), 0600); },
     [](const Scene& s) { fs::remove(fs::path(s.file) += "-journal"); }, true,
     "in the way of its 'prefs.sqlite-journal'"},
    {"DataFolderThatCannotBeSearched", [](const Scene& s) { fs::permissions(s.dir, fs::perms::owner_read); },
     [](const Scene& s) { fs::permissions(s.dir, fs::perms::owner_all); }, false, "Permission denied"},
    {"MadeByANewerVersion", [](const Scene& s) { prefstest::RawSqlite(s.file).exec("PRAGMA user_version = 2"); },
     [](const Scene& s) { prefstest::RawSqlite(s.file).exec("PRAGMA user_version = 1"); }, false,
     "newer version of the game"},
};

class PrefsOutOfReach : public ::testing::TestWithParam<OutOfReachCase> {
protected:
    prefstest::TempDir dir;
};

TEST_P(PrefsOutOfReach, FileIsKeptTheSessionPlaysFromWhatCanBeReadAndTheNextStartUsesIt) {
    const OutOfReachCase& c = GetParam();
    // A folder below the temporary one, so that cases which strip permissions leave the temporary
    // folder itself alone.
    const fs::path data = dir / "data";
    fs::create_directory(data);
    const std::string findings = prefstest::runUnprivileged(data, [&] {
        prefstest::Findings check;
        // Declared ahead of the stores, so it is destroyed after them.
        prefstest::FaultyVfs disk;
        const Scene scene{data, data / SqlitePrefsStore::kFileName, &disk};
        writeSavedStore(scene.file);
        c.block(scene);
        {
            Log log(Log::Echo::None);
            SqlitePrefsStore prefs(scene.file, log);
            check.expect(!prefs.persistent(), "the session claims to save");
            // Where the saved values cannot be read, or belong to a newer version, the session has
            // to start empty.
            const auto expected = c.savedValuesPlay ? kSaved : std::vector<PrefsEntry>{};
            check.expect(prefs.entries() == expected, "the session plays " + describe(prefs.entries()) +
                                                          " instead of " + describe(expected));
            // The return value tells only whether the value was saved; the session takes on 3000
            // regardless, as the next check shows.
            check.expect(!prefs.setInt("cash", 3000), "a write that cannot be saved reports itself saved");
            check.expect(prefs.getInt("cash") == 3000, "the session lost the value it could not save");
            // Taken after the failed write, so a second complaint about that write would break the
            // count of one.
            const auto lines = log.takeUnread();
            check.expect(lines.size() == 1, "expected one log line, got " + std::to_string(lines.size()));
            if (!lines.empty()) {
                check.expect(lines[0].find("'" + scene.file.string() + "'") != std::string::npos &&
                                 lines[0].find(c.logSays) != std::string::npos &&
                                 lines[0].find("kept as it is") != std::string::npos,
                             "log line: " + lines[0]);
            }
        }
        // The store's scope has ended, so its closing took place under the fault as well and must
        // not have harmed the file.
        c.unblock(scene);
        check.expect(!anythingMovedAside(data), "the sound file was moved aside");
        Log reopenLog(Log::Echo::None);
        SqlitePrefsStore reopened(scene.file, reopenLog);
        check.expect(reopened.persistent(), "the next start does not use the file");
        // Cash has to be 2750 again here: the 3000 belonged to the blocked session alone.
        check.expect(reopened.entries() == kSaved, "the next start finds " + describe(reopened.entries()));
        check.expect(reopenLog.tail().empty(), "the next start logs");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

/// A fault that strikes while the game runs, after the store opened normally.
struct MidSessionCase {
    const char* name;
    // Called while the store is open and has already saved a value.
    std::function<void(const Scene&)> strike;
    // Called before the store closes, so closing happens on a healthy disk.
    std::function<void(const Scene&)> heal;
    const char* logSays;
};

void PrintTo(const MidSessionCase& c, std::ostream* out) { *out << c.name; }

const MidSessionCase kMidSession[] = {
    {"DiskFills", [](const Scene& s) { s.disk->fillDisk(); }, [](const Scene& s) { s.disk->freeSpace(); },
     "database or disk is full"},
    {"FileSizeLimit",
     [](const Scene&) {
         // The kernel itself refuses to let any file grow: a real I/O error, not one made up above SQLite.
         std::signal(SIGXFSZ, SIG_IGN);
         // Reads the present limits first, so that only the soft one changes. An unprivileged
         // process can raise that again up to the hard limit, but could not restore a lowered hard
         // limit.
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // With SIGXFSZ ignored, a write beyond the limit fails with an error; by default the
         // signal would end the process.
         limit.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const Scene&) {
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         setrlimit(RLIMIT_FSIZE, &limit);
     },
     "disk I/O error"},
};

class PrefsWriteFails : public ::testing::TestWithParam<MidSessionCase> {
protected:
    prefstest::TempDir dir;
};

TEST_P(PrefsWriteFails, ValueIsKeptForTheSessionWithOneLogLineAndTheFileKeepsWhatWasSaved) {
    const MidSessionCase& c = GetParam();
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        prefstest::FaultyVfs disk;
        const Scene scene{dir.path(), dir / SqlitePrefsStore::kFileName, &disk};
        writeSavedStore(scene.file);
        {
            Log log(Log::Echo::None);
            SqlitePrefsStore prefs(scene.file, log);
            // Shows that the store works before the fault, and leaves a value that the file must
            // still hold at the end.
            check.expect(prefs.setInt("vehicleno", 2), "a write on a healthy disk reports itself not saved");
            c.strike(scene);
            check.expect(!prefs.setInt("cash", 3000), "the failed write reports itself saved");
            // A second failure in a row: it must report itself unsaved but add no log line, so the
            // one line names 'cash' and not this key.
            check.expect(!prefs.setFloat("tiltsensitivity", 0.25f), "a later write reports itself saved");
            // 0.25 is exact in binary, so comparing floats with == is sound here.
            check.expect(prefs.getInt("cash") == 3000 && prefs.getFloat("tiltsensitivity") == 0.25f,
                         "the session lost the values it could not save");
            // One value was in the file before this session and the other was saved during it; the
            // fault may cost neither.
            check.expect(prefs.getInt("levelno") == 4 && prefs.getInt("vehicleno") == 2,
                         "the session lost the values saved before the fault");
            check.expect(!prefs.persistent(), "the session claims to save");
            const auto lines = log.takeUnread();
            check.expect(lines.size() == 1, "expected one log line, got " + std::to_string(lines.size()));
            if (!lines.empty())
                check.expect(lines[0].starts_with("error: prefs: could not save 'cash' to '" + scene.file.string() + "'") &&
                                 lines[0].find(c.logSays) != std::string::npos,
                             "log line: " + lines[0]);
            // Even with the disk healthy again, closing must not slip the unsaved values into the
            // file: the list expected below has neither the new cash nor tiltsensitivity.
            c.heal(scene);
        }
        check.expect(!anythingMovedAside(dir.path()), "the sound file was moved aside");
        Log reopenLog(Log::Echo::None);
        SqlitePrefsStore reopened(scene.file, reopenLog);
        // Cash stays 2750, and "vehicleno" sorts after "levelno", so appending it keeps the key
        // order.
        auto expected = kSaved;
        expected.push_back({"vehicleno", PrefsEntry::Type::Int, 2});
        check.expect(reopened.entries() == expected, "the next start finds " + describe(reopened.entries()));
        check.expect(reopenLog.tail().empty(), "the next start logs");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

INSTANTIATE_TEST_SUITE_P(, PrefsWriteFails, ::testing::ValuesIn(kMidSession),
                         [](const ::testing::TestParamInfo<MidSessionCase>& param) { return param.param.name; });

INSTANTIATE_TEST_SUITE_P(, PrefsOutOfReach, ::testing::ValuesIn(kOutOfReach),
                         [](const ::testing::TestParamInfo<OutOfReachCase>& param) { return param.param.name; });

}  // namespace
