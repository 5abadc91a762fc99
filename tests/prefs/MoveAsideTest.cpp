/*
 * Runs engine::moveAside on real files in a temporary directory and compares the returned path,
 * the bytes behind it and the names left over. The fixture's move() passes a fixed time and
 * expects success, so the expected names can be written out and repeated moves collide on purpose.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/prefs/MoveAside.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

class PrefsMoveAside : public ::testing::Test {
protected:
    fs::path move() {
        std::error_code error;
        const fs::path target = engine::moveAside(file, when, error);
        EXPECT_FALSE(error) << error.message();
        return target;
    }

    prefstest::TempDir dir;
    fs::path file = dir / "prefs.sqlite";
    // 2024-01-31 23:59:59 UTC, spelled 20240131T235959Z in the names. One second before midnight,
    // a name built from local time east of UTC would show the next day.
    system_clock::time_point when = sys_days{year{2024} / 1 / 31} + hours{23} + minutes{59} + seconds{59};
};

TEST_F(PrefsMoveAside, NamesTheMovedFileAfterTheUtcTime) {
    prefstest::writeBytes(file, "old progress");
    const fs::path target = move();
    EXPECT_EQ(target, dir / "prefs.sqlite.corrupt-20240131T235959Z");
    EXPECT_EQ(prefstest::readBytes(target), "old progress");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsMoveAside, TakenNamesGetACounterAndNothingIsOverwritten) {
    const std::string stem = "prefs.sqlite.corrupt-20240131T235959Z";
    prefstest::writeBytes(file, "first");
    EXPECT_EQ(move(), dir / stem);
    prefstest::writeBytes(file, "second");
    // Same second, same stem, so the counter steps in, starting at 2.
    EXPECT_EQ(move(), dir / (stem + "-2"));
    // A name counts as taken when only its log companion is there.
    prefstest::writeBytes(dir / (stem + "-3-wal"), "someone else's");
    prefstest::writeBytes(file, "third");
    EXPECT_EQ(move(), dir / (stem + "-4"));

    EXPECT_EQ(prefstest::readBytes(dir / stem), "first");
    EXPECT_EQ(prefstest::readBytes(dir / (stem + "-2")), "second");
    EXPECT_EQ(prefstest::readBytes(dir / (stem + "-3-wal")), "someone else's");
    EXPECT_EQ(prefstest::readBytes(dir / (stem + "-4")), "third");
}

TEST_F(PrefsMoveAside, LogCompanionsFollowUnderTheNewName) {
    prefstest::writeBytes(file, "db");
    prefstest::writeBytes(dir / "prefs.sqlite-wal", "log");
    prefstest::writeBytes(dir / "prefs.sqlite-shm", "index");
    const fs::path target = move();
    // Path += appends text without a separator. SQLite looks for a log under the database's own
    // name, so both companions must take the full new name.
    EXPECT_EQ(prefstest::readBytes(fs::path(target) += "-wal"), "log");
    EXPECT_EQ(prefstest::readBytes(fs::path(target) += "-shm"), "index");
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-shm"));
}

TEST_F(PrefsMoveAside, MissingFileIsAnError) {
    std::error_code error;
    // Nothing was written at the path. Failure shows as an empty path plus a set error code, so
    // move() cannot be used.
    EXPECT_EQ(engine::moveAside(file, when, error), fs::path{});
    EXPECT_TRUE(error);
}

}  // namespace
