/*
 * Runs the store against real files through reopening, killed writers, files deleted or replaced
 * under an open store, an unmarked older file, an unusable path and batches. The usual course is
 * to write through one store, end or disturb it, and read the result through another; RawSqlite
 * looks at the file through a connection of its own where the store's word is not enough. The
 * fixture gives each test one path and one log, and a separate log is used where the lines of a
 * later start must be told apart.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/FaultyVfs.h"
#include "tests/prefs/ChildProcess.h"
#include "tests/prefs/RawSqlite.h"
#include "tests/prefs/TempDir.h"

using engine::Log;
using engine::PrefsEntry;
using engine::SqlitePrefsStore;

namespace {

class PrefsSqliteStore : public ::testing::Test {
protected:
    prefstest::TempDir dir;
    // Built from dir, so it has to stay declared below it: members are initialised in declaration
    // order.
    std::filesystem::path file = dir / SqlitePrefsStore::kFileName;
    Log log{Log::Echo::None};
};

TEST_F(PrefsSqliteStore, ValuesSurviveReopening) {
    {
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("coins", 250);
        prefs.setFloat("bestLap", 61.5f);
        prefs.setInt("bestLap.track2", 3);
        // Writing a key again replaces its value, so the list below has coins once, as 300.
        prefs.setInt("coins", 300);
    }
    Log reopenLog(Log::Echo::None);
    SqlitePrefsStore prefs(file, reopenLog);
    using T = PrefsEntry::Type;
    EXPECT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.entries(), (std::vector<PrefsEntry>{
                                   {"bestLap", T::Float, 61.5}, {"bestLap.track2", T::Int, 3}, {"coins", T::Int, 300}}));
    EXPECT_TRUE(log.tail().empty());
    EXPECT_TRUE(reopenLog.tail().empty());
}

TEST_F(PrefsSqliteStore, FileKeepsAWriteAheadLog) {
    SqlitePrefsStore prefs(file, log);
    prefs.setInt("coins", 1);
    // Asked through a second connection while the store is open; write-ahead mode is recorded in
    // the file, so any connection sees it.
    EXPECT_EQ(prefstest::RawSqlite(file).text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsSqliteStore, ValueWrittenRightBeforeTheProcessIsKilledIsKept) {
    // The temporary store creates the file and closes at the end of this statement, so no SQLite
    // connection is carried into the child.
    SqlitePrefsStore(file, log).setInt("coins", 1);
    const int status = prefstest::runInChild([this] {
        Log childLog(Log::Echo::None);
        SqlitePrefsStore prefs(file, childLog);
        prefs.setInt("coins", 1234);
        prefs.setFloat("bestLap", 59.75f);
        // SIGKILL cannot be caught and runs no destructors, so the store never closes: both values
        // must have left the process by the time their setters returned.
        raise(SIGKILL);
        return 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    SqlitePrefsStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("coins"), 1234);
    EXPECT_EQ(prefs.getFloat("bestLap"), 59.75f);
    EXPECT_TRUE(log.tail().empty());
}

TEST_F(PrefsSqliteStore, FileDeletedWhileInUseIsRecreatedWithTheSessionsValues) {
    {
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("coins", 40);
        prefs.setFloat("bestLap", 70.5f);
        // This removes only the name. On POSIX the open store still holds the nameless file, where
        // further writes would succeed and then vanish.
        ASSERT_TRUE(std::filesystem::remove(file));
        // This write has to bring back the whole session, not just its own key: coins and bestLap
        // are expected in the new file too.
        prefs.setInt("stars", 3);
        EXPECT_EQ(prefs.getInt("coins"), 40);
        EXPECT_EQ(prefs.getInt("stars"), 3);
    }
    const auto lines = log.takeUnread();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + file.string() + "' was deleted or moved"), std::string::npos) << lines[0];

    SqlitePrefsStore prefs(file, log);
    using T = PrefsEntry::Type;
    EXPECT_EQ(prefs.entries(), (std::vector<PrefsEntry>{
                                   {"bestLap", T::Float, 70.5}, {"coins", T::Int, 40}, {"stars", T::Int, 3}}));
    EXPECT_TRUE(log.takeUnread().empty());
}

TEST_F(PrefsSqliteStore, FileReplacedWhileInUseIsUsedAsFoundAndTheOldLogNeverReachesIt) {
    const auto backup = dir / "backup.sqlite";
    {
        SqlitePrefsStore restored(backup, log);
        restored.setInt("cash", 100);
        restored.setInt("levelno", 2);
    }
    SqlitePrefsStore prefs(file, log);
    // Both live only in the write-ahead log while the store is open.
    prefs.setInt("cash", 999);
    prefs.setInt("stars", 3);
    // Only the main file is swapped; the old log keeps a name that now matches the backup.
    // Replayed into it, that log would bring back cash 999 and stars 3.
    std::filesystem::rename(backup, file);  // a backup restored over the live file
    // The first write after the swap must land in the restored file, whose values replace the
    // session's: cash reads 100, not 999.
    EXPECT_TRUE(prefs.setInt("vehicleno", 1));

    using T = PrefsEntry::Type;
    const std::vector<PrefsEntry> expected = {{"cash", T::Int, 100}, {"levelno", T::Int, 2}, {"vehicleno", T::Int, 1}};
    EXPECT_EQ(prefs.entries(), expected);
    EXPECT_EQ(prefs.getInt("cash"), 100);
    EXPECT_FALSE(prefs.hasKey("stars"));
    const auto lines = log.takeUnread();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'" + file.string() + "' was replaced"), std::string::npos) << lines[0];

    prefs.setInt("levelno", 3);
    EXPECT_EQ(prefstest::RawSqlite(file).text("PRAGMA integrity_check"), "ok");
    Log reopenLog(Log::Echo::None);
    SqlitePrefsStore reopened(file, reopenLog);
    EXPECT_EQ(reopened.entries(), (std::vector<PrefsEntry>{
                                      {"cash", T::Int, 100}, {"levelno", T::Int, 3}, {"vehicleno", T::Int, 1}}));
    EXPECT_TRUE(reopenLog.tail().empty());
    EXPECT_TRUE(log.takeUnread().empty());
}

TEST_F(PrefsSqliteStore, StoreFromBeforeFilesWereMarkedIsAdoptedAndMarked) {
    // The table exactly as the first builds made it, with no mark in the header.
    prefstest::RawSqlite(file).exec(
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, value NOT NULL,"
        " CHECK (typeof(key) = 'text' AND ((type = 'int' AND typeof(value) = 'integer'"
        " AND value BETWEEN -2147483648 AND 2147483647) OR (type = 'float' AND typeof(value) = 'real'))))"
        " WITHOUT ROWID;"
        "INSERT INTO prefs VALUES ('cash', 'int', 2750), ('bestLap', 'float', 61.5)");
    using T = PrefsEntry::Type;
    const std::vector<PrefsEntry> progress = {{"bestLap", T::Float, 61.5}, {"cash", T::Int, 2750}};
    {
        SqlitePrefsStore prefs(file, log);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.entries(), progress);
    }
    const auto lines = log.takeUnread();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("adopted it"), std::string::npos) << lines[0];
    // SQLite returns the id in decimal, so the hexadecimal constant is converted the same way, to
    // "1397781099".
    EXPECT_EQ(prefstest::RawSqlite(file).text("PRAGMA application_id"), std::to_string(0x5350726b));
    EXPECT_EQ(prefstest::RawSqlite(file).text("PRAGMA user_version"), "1");

    // Adoption happens once: with the mark in place, the second start has nothing to log.
    SqlitePrefsStore reopened(file, log);
    EXPECT_EQ(reopened.entries(), progress);
    EXPECT_TRUE(log.takeUnread().empty());
}

TEST_F(PrefsSqliteStore, NoAcknowledgedValueIsLostToAKill) {
    // Each run a child writes a counter upwards, acknowledging every value once the write returns, and
    // is killed at a random moment, possibly in the middle of a write.
    constexpr int kRuns = 300;
    // The fixed seed repeats the same acknowledgement counts in every execution, though the exact
    // instant of each kill still varies.
    std::mt19937 random(20241224);
    int next = 1;
    for (int run = 0; run < kRuns; ++run) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // The store opened at the end of the previous run is already destroyed, so the child
        // inherits no open connection.
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            Log childLog(Log::Echo::None);
            SqlitePrefsStore prefs(file, childLog);
            for (int value = next;; ++value) {
                prefs.setInt("counter", value);
                // Written after counter and before the acknowledgement, so a kill between the two
                // writes leaves this key one behind counter.
                prefs.setInt("run" + std::to_string(run), value);
                // So few bytes go into a pipe in one piece, so the parent never reads half a
                // number. _exit leaves without running the parent's inherited cleanup.
                if (write(ends[1], &value, sizeof value) != sizeof value) _exit(3);
            }
        }
        // The parent must drop its copy of the write end, or the draining loop below would never
        // see the end of the pipe and would wait for ever.
        close(ends[1]);
        const int acksBeforeKill = std::uniform_int_distribution<int>(1, 12)(random);
        int acked = 0;
        int value = 0;
        for (int got = 0; got < acksBeforeKill && read(ends[0], &value, sizeof value) == sizeof value; ++got)
            acked = value;
        kill(child, SIGKILL);
        // Waits until the child is gone and its file locks with it. Acknowledgements sent before
        // the kill may still sit in the pipe, so reading on to its end makes acked the last one
        // sent.
        waitpid(child, nullptr, 0);
        while (read(ends[0], &value, sizeof value) == sizeof value) acked = value;
        close(ends[0]);
        ASSERT_GT(acked, 0) << "run " << run << ": the child acknowledged nothing";

        SqlitePrefsStore prefs(file, log);
        const int counter = prefs.getInt("counter");
        // The write in flight at the kill may have landed too, but never anything before it is missing.
        ASSERT_TRUE(counter == acked || counter == acked + 1) << "run " << run << ": acked " << acked << ", found " << counter;
        // If 57 was acknowledged, this key holds 57 or 58, depending on whether the kill came
        // before or after its next write.
        ASSERT_GE(prefs.getInt("run" + std::to_string(run)), acked) << "run " << run;
        ASSERT_TRUE(log.tail().empty()) << "run " << run << ": " << log.tail().front();
        // Goes on above what was found, so a value left from an earlier run cannot pass for a new
        // one: after 58 the next child starts at 59.
        next = counter + 1;
    }
}

TEST_F(PrefsSqliteStore, UnusableLocationKeepsValuesForTheSessionOnly) {
    // Two folder levels are missing, and the store must not create them, as the exists check below
    // confirms.
    const auto nowhere = dir / "missing" / "sub" / SqlitePrefsStore::kFileName;
    SqlitePrefsStore prefs(nowhere, log);
    EXPECT_FALSE(prefs.persistent());
    const auto lines = log.takeUnread();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests how the line begins.
    EXPECT_EQ(lines[0].rfind("error: prefs: cannot create '" + nowhere.string() + "'", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("will not be saved"), std::string::npos) << lines[0];

    prefs.setInt("coins", 5);
    EXPECT_EQ(prefs.getInt("coins"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(log.takeUnread().empty());
}

TEST_F(PrefsSqliteStore, ABatchIsSavedWholeOrNotAtAllAndItsValuesPlayOnEitherWay) {
    prefstest::FaultyVfs disk;
    {
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("levelno", 1);
        {
            engine::PrefsBatch completion(prefs);
            EXPECT_TRUE(prefs.setInt("levelno", 2));
            EXPECT_EQ(prefs.getInt("levelno"), 2) << "a batch reads its own writes";
            {
                // The end of the inner batch must not save anything; only the outer one's end
                // does.
                engine::PrefsBatch nested(prefs);
                prefs.setInt("LevelLock1", 1);
            }
            // A separate connection sees committed rows only: levelno alone now, then three rows
            // once the outer batch has ended.
            EXPECT_EQ(prefstest::RawSqlite(file).text("SELECT count(*) FROM prefs"), "1") << "saved before its end";
            prefs.setInt("cash", 2800);
        }
        EXPECT_EQ(prefstest::RawSqlite(file).text("SELECT count(*) FROM prefs"), "3");

        // The disk fills during the next completion: none of it reaches the file, all of it plays on.
        {
            engine::PrefsBatch completion(prefs);
            prefs.setInt("levelno", 3);
            // Filled between two writes of one batch, so levelno 3, set while the disk was
            // healthy, has to stay out of the file as well.
            disk.fillDisk();
            prefs.setInt("LevelLock2", 1);
            prefs.setInt("cash", 5300);
        }
        EXPECT_FALSE(prefs.persistent());
        EXPECT_EQ(prefs.getInt("levelno"), 3);
        EXPECT_EQ(prefs.getInt("LevelLock2"), 1);
        EXPECT_EQ(prefs.getInt("cash"), 5300);
        const auto lines = log.takeUnread();
        // The failed batch is reported once, not once for each value in it.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("could not save"), std::string::npos) << lines[0];
        disk.freeSpace();
    }
    Log reopenLog(Log::Echo::None);
    SqlitePrefsStore reopened(file, reopenLog);
    // Keys sort by byte, so the capital L comes before "cash". The file holds the first batch
    // whole and nothing of the second: levelno is 2, cash is 2800 and LevelLock2 is absent.
    EXPECT_EQ(reopened.entries(), (std::vector<PrefsEntry>{{"LevelLock1", PrefsEntry::Type::Int, 1},
                                                           {"cash", PrefsEntry::Type::Int, 2800},
                                                           {"levelno", PrefsEntry::Type::Int, 2}}));
}

}  // namespace
