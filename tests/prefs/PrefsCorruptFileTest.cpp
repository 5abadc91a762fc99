/*
 * Puts unusable files where the SQLite-backed store expects its own and checks that they are set
 * aside unharmed while the store starts empty. A case prepares the path, the test takes a snapshot
 * of it, opens the store and writes one value, then compares the moved copy with the snapshot and
 * reads the log. A second open shows that the replacement kept the new value and has nothing to
 * report. An empty file is the exception: it counts as a fresh store, with no move and no log
 * line.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/ChildProcess.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/RawSqlite.h"
#include "tests/prefs/TempDir.h"

using engine::Log;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

fs::path withSuffix(fs::path path, const std::string& suffix) { return path += suffix; }

// The same seed gives the same bytes on each run, since the standard fixes mt19937's output, so a
// failure can be repeated.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

/// A database the store wrote, with some progress in it, closed so that everything is in the one file.
void writeRealStore(const fs::path& file) {
    Log log(Log::Echo::None);
    SqlitePrefsStore prefs(file, log);
    // Later cases look for track1.stars and track25.stars by name, so the count and the key format
    // cannot change freely.
    for (int i = 0; i < 50; ++i) prefs.setInt("track" + std::to_string(i) + ".stars", i % 4);
    prefs.setFloat("bestLap", 61.5f);
}

/// The same, but a later write was cut off by a kill, so the file has a log not yet folded back into it.
void writeRealStoreWithLiveLog(const fs::path& file) {
    writeRealStore(file);
    prefstest::runInChild([&file] {
        Log log(Log::Echo::None);
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("track3.stars", 9);
        // SIGKILL runs no destructors, so SQLite does not get to fold the log into the file and
        // delete it, as a normal close would.
        raise(SIGKILL);
        return 1;
    });
    ASSERT_GT(fs::file_size(withSuffix(file, "-wal")), 0u);
}

void overwrite(const fs::path& file, std::size_t offset, const std::function<char(char)>& change, std::size_t count) {
    std::string bytes = prefstest::readBytes(file);
    ASSERT_GE(bytes.size(), offset + count);
    for (std::size_t i = offset; i < offset + count; ++i) bytes[i] = change(bytes[i]);
    prefstest::writeBytes(file, bytes);
}

/// Every byte of data at `path`, keyed by where below `path` it sits. The log index (-shm) and an empty
/// log hold no data: SQLite makes and rebuilds them whenever it reads a file, so they are left out.
std::map<std::string, std::string> snapshot(const fs::path& path) {
    // Keys leave out the path itself, so a file and its renamed copy give equal maps: the file is
    // "", its log "-wal", and a file inside a directory something like "/saves/slot1".
    std::map<std::string, std::string> files;
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                files["/" + fs::relative(entry.path(), path).string()] = prefstest::readBytes(entry.path());
    } else if (fs::exists(path)) {
        files[""] = prefstest::readBytes(path);
    }
    if (const auto log = withSuffix(path, "-wal"); fs::exists(log) && fs::file_size(log) > 0)
        files["-wal"] = prefstest::readBytes(log);
    return files;
}

/// Which files a snapshot holds and how big each is: enough to read a failure by.
std::string describe(const std::map<std::string, std::string>& files) {
    std::string out;
    for (const auto& [where, bytes] : files) out += "'" + where + "': " + std::to_string(bytes.size()) + " bytes; ";
    return out;
}

std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Companions carry the moved file's name plus a suffix, so without this test one moved
        // database with a log would count twice.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(std::string(SqlitePrefsStore::kFileName) + ".corrupt-") && !companion)
            found.push_back(entry.path());
    }
    return found;
}

struct CorruptCase {
    const char* name;
    std::function<void(const fs::path& file)> prepare;
    bool movedAside = true;
    // Expected directly after the quoted path in the warning; not looked at when movedAside is
    // false.
    const char* logSays = "was damaged";
};

constexpr const char* kForeign = "was not this game's store";

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const CorruptCase& corrupt, std::ostream* out) { *out << corrupt.name; }

const CorruptCase kCases[] = {
    {"EmptyFile", [](const fs::path& file) { prefstest::writeBytes(file, ""); }, false},
    {"ShortText", [](const fs::path& file) { prefstest::writeBytes(file, "todo\n"); }},
    {"ZeroedHeader",
     [](const fs::path& file) {
         writeRealStore(file);
         // A SQLite file begins with a 100-byte header. Wiping it leaves the pages behind it as
         // they were.
         overwrite(file, 0, [](char) { return '\0'; }, 100);
     }},
    {"ZeroedHeaderWithLiveLog",
     [](const fs::path& file) {
         writeRealStoreWithLiveLog(file);
         overwrite(file, 0, [](char) { return '\0'; }, 100);
     }},
    {"FlippedPage",
     [](const fs::path& file) {
         writeRealStore(file);
         const int pageSize = std::stoi(prefstest::RawSqlite(file).text("PRAGMA page_size"));
         const int root = std::stoi(
             prefstest::RawSqlite(file).text("SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'"));
         // Pages count from 1, so page `root` starts at pageSize * (root - 1): with 4096-byte
         // pages, root 2 starts at 4096. XOR with a nonzero value changes each of the 12 bytes,
         // which hold the page's b-tree header. Both RawSqlite objects are temporaries and are
         // gone before the bytes change.
         overwrite(file, static_cast<std::size_t>(pageSize) * static_cast<std::size_t>(root - 1),
                   [](char byte) { return static_cast<char>(byte ^ 0x5a); }, 12);
     }},
    {"NotADatabase", [](const fs::path& file) { prefstest::writeBytes(file, garbage(8192, 7)); }},
    {"NotADatabaseWithItsLog",
     [](const fs::path& file) {
         prefstest::writeBytes(file, garbage(8192, 8));
         prefstest::writeBytes(withSuffix(file, "-wal"), garbage(4120, 9));
         prefstest::writeBytes(withSuffix(file, "-shm"), garbage(32768, 10));
     }},
    {"DirectoryInTheWay",
     [](const fs::path& file) {
         // The thing in the way need not be a file: the directory has to move with its nested
         // contents, which the snapshot compares.
         fs::create_directories(file / "saves");
         prefstest::writeBytes(file / "saves" / "slot1", "lap times");
     }},
    {"KeyOutOfOrder",
     [](const fs::path& file) {
         // One flipped byte turns "track25.stars" into "track95.stars" between track24 and track26.
         writeRealStore(file);
         std::string bytes = prefstest::readBytes(file);
         const auto at = bytes.find("track25.stars");
         ASSERT_NE(at, std::string::npos);
         // "track" is five characters long, so at + 5 is the first digit of 25.
         bytes[at + 5] = '9';
         prefstest::writeBytes(file, bytes);
         // SQLite's quick_check has to pass here, because the case stands for damage that this
         // check does not notice. The store must still find it.
         ASSERT_EQ(prefstest::RawSqlite(file).text("PRAGMA quick_check"), "ok") << "the fixture shows nothing";
     }},
    {"ForeignTableLayout",
     [](const fs::path& file) {
         prefstest::RawSqlite(file).exec(
             "CREATE TABLE prefs (name TEXT, score INTEGER); INSERT INTO prefs VALUES ('ann', 3)");
     },
     true, kForeign},
    {"ValueOfTheWrongType",
     [](const fs::path& file) {
         prefstest::RawSqlite(file).exec(
             "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
             "INSERT INTO prefs VALUES ('coins', 'int', 'lots')");
     },
     true, kForeign},
    {"StoreWithAValueOfTheWrongType",
     [](const fs::path& file) {
         // The store itself wrote this file, so a wrong value counts as damage and the default
         // logSays applies. The same value in a table made by hand, in ValueOfTheWrongType, counts
         // as foreign.
         writeRealStore(file);
         prefstest::RawSqlite(file).exec(
             "PRAGMA ignore_check_constraints = ON; UPDATE prefs SET value = 'lots' WHERE key = 'track1.stars'");
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         prefstest::RawSqlite(file).exec("CREATE TABLE scores (player TEXT, points INTEGER);"
                                         "INSERT INTO scores VALUES ('ann', 3)");
     },
     true, kForeign},
    {"AnotherProgramsMarkedDatabase",
     [](const fs::path& file) {
         writeRealStore(file);
         // Tables and rows stay as the store wrote them; the changed application_id alone makes
         // the file foreign.
         prefstest::RawSqlite(file).exec("PRAGMA application_id = 1196444237");
     },
     true, kForeign},
};

class PrefsCorruptFile : public ::testing::TestWithParam<CorruptCase> {
protected:
    prefstest::TempDir dir;
    fs::path file = dir / SqlitePrefsStore::kFileName;
    Log log{Log::Echo::None};
};

TEST_P(PrefsCorruptFile, IsMovedAsideWholeWithOneLogLineAndTheStoreStartsEmpty) {
    const CorruptCase& corrupt = GetParam();
    corrupt.prepare(file);
    // A fatal assertion inside prepare leaves just that function, so the test has to stop here
    // itself or it would go on with a half-made fixture.
    if (HasFatalFailure()) return;
    // Taken before the store opens, since opening moves or changes what is at the path.
    const auto original = snapshot(file);

    {
        // The inner scope closes the store before the files are examined and before the second
        // open.
        SqlitePrefsStore prefs(file, log);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_TRUE(prefs.entries().empty());
        prefs.setInt("coins", 9);
        EXPECT_EQ(prefs.getInt("coins"), 9);
    }

    const auto lines = log.takeUnread();
    const auto aside = movedAside(dir.path());
    if (!corrupt.movedAside) {
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_TRUE(aside.empty());
    } else {
        // Both sizes must be right before element 0 is used below, hence ASSERT and not EXPECT.
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: prefs: '" + file.string() + "' " + corrupt.logSays)) << lines[0];
        EXPECT_NE(lines[0].find("moved it to '" + aside[0].string() + "'"), std::string::npos) << lines[0];
        const auto moved = snapshot(aside[0]);
        // Compared inside EXPECT_TRUE so that a failure prints names and sizes, not kilobytes of
        // binary data.
        EXPECT_TRUE(moved == original) << "moved aside: " << describe(moved) << "\noriginal: " << describe(original);
    }

    Log reopenLog(Log::Echo::None);
    SqlitePrefsStore reopened(file, reopenLog);
    // The 9 can come from the file alone: this is a new store object with its own log.
    EXPECT_EQ(reopened.getInt("coins"), 9);
    EXPECT_TRUE(reopenLog.tail().empty());
}

INSTANTIATE_TEST_SUITE_P(, PrefsCorruptFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CorruptCase>& param) { return param.param.name; });

}  // namespace
