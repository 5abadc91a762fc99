#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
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
    std::filesystem::path file = dir / SqlitePrefsStore::kFileName;
    Log log{Log::Echo::None};
};

TEST_F(PrefsSqliteStore, ValuesSurviveReopening) {
    {
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("coins", 250);
        prefs.setFloat("bestLap", 61.5f);
        prefs.setInt("bestLap.track2", 3);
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
    EXPECT_EQ(prefstest::RawSqlite(file).text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsSqliteStore, ValueWrittenRightBeforeTheProcessIsKilledIsKept) {
    SqlitePrefsStore(file, log).setInt("coins", 1);
    const int status = prefstest::runInChild([this] {
        Log childLog(Log::Echo::None);
        SqlitePrefsStore prefs(file, childLog);
        prefs.setInt("coins", 1234);
        prefs.setFloat("bestLap", 59.75f);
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
        ASSERT_TRUE(std::filesystem::remove(file));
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

TEST_F(PrefsSqliteStore, UnusableLocationKeepsValuesForTheSessionOnly) {
    const auto nowhere = dir / "missing" / "sub" / SqlitePrefsStore::kFileName;
    SqlitePrefsStore prefs(nowhere, log);
    EXPECT_FALSE(prefs.persistent());
    const auto lines = log.takeUnread();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error: prefs: cannot create '" + nowhere.string() + "'", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("will not be saved"), std::string::npos) << lines[0];

    prefs.setInt("coins", 5);
    EXPECT_EQ(prefs.getInt("coins"), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(log.takeUnread().empty());
}

}  // namespace
