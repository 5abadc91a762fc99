#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

using engine::Log;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeaderBytes = 100;

/// A store the game wrote and closed, so that all of it sits in the one file.
std::string soundStoreBytes(const fs::path& dir) {
    const fs::path file = dir / "sound.sqlite";
    {
        Log log(Log::Echo::None);
        SqlitePrefsStore prefs(file, log);
        prefs.setInt("levelno", 4);
        prefs.setInt("cash", 2750);
    }
    return prefstest::readBytes(file);
}

/// What one damaged byte did, "" when the store went on saving (or rightly left a newer store alone).
std::string afterOneByte(const fs::path& dir, const std::string& damaged) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / SqlitePrefsStore::kFileName;
    prefstest::writeBytes(file, damaged);
    {
        Log log(Log::Echo::None);
        SqlitePrefsStore prefs(file, log);
        if (log.contains("newer version of the game"))
            return prefs.persistent() ? "a newer store was opened" : "";
        if (!prefs.persistent()) return "kept in memory: " + log.tail().front();
        if (!prefs.setInt("probe", 7)) return "a write was not saved: " + log.tail().back();
    }
    Log log(Log::Echo::None);
    SqlitePrefsStore reopened(file, log);
    if (reopened.getInt("probe") != 7) return "the saved write was gone at the next start";
    return "";
}

TEST(PrefsHeaderFault, NoOneByteFaultInTheHeaderStopsTheStoreFromSaving) {
    prefstest::TempDir dir;
    const std::string sound = soundStoreBytes(dir.path());
    ASSERT_GT(sound.size(), kHeaderBytes);
    std::string failures;
    for (std::size_t offset = 0; offset < kHeaderBytes; ++offset) {
        // Zero, the first write version SQLite does not know, the first schema format past the last one,
        // and all bits set (a negative store version): the values that change what SQLite makes of a header.
        for (const int value : {0x00, 0x03, 0x05, 0xff}) {
            if (static_cast<unsigned char>(sound[offset]) == value) continue;
            std::string damaged = sound;
            damaged[offset] = static_cast<char>(value);
            if (auto what = afterOneByte(dir / "case", damaged); !what.empty())
                failures +=
                    "byte " + std::to_string(offset) + " = " + std::to_string(value) + ": " + what + "\n";
        }
    }
    EXPECT_EQ(failures, "");
}

TEST(PrefsHeaderFault, OnlyAStoreVersionAboveOursIsLeftAloneAsNewer) {
    prefstest::TempDir dir;
    const std::string sound = soundStoreBytes(dir.path());
    // The store version is the header's user_version, big-endian at bytes 60..63.
    const struct {
        const char* name;
        unsigned char bytes[4];
        bool newer;
    } kVersions[] = {{"zero", {0, 0, 0, 0}, false},
                     {"minus one", {0xff, 0xff, 0xff, 0xff}, false},
                     {"most negative", {0x80, 0, 0, 0}, false},
                     {"two", {0, 0, 0, 2}, true}};
    for (const auto& version : kVersions) {
        std::string damaged = sound;
        for (int i = 0; i < 4; ++i) damaged[60 + i] = static_cast<char>(version.bytes[i]);
        const fs::path caseDir = dir / "case";
        fs::remove_all(caseDir);
        fs::create_directories(caseDir);
        const fs::path file = caseDir / SqlitePrefsStore::kFileName;
        prefstest::writeBytes(file, damaged);
        Log log(Log::Echo::None);
        SqlitePrefsStore prefs(file, log);
        EXPECT_EQ(log.contains("newer version"), version.newer) << version.name << ": " << log.tail().front();
        EXPECT_EQ(prefs.persistent(), !version.newer) << version.name;
        EXPECT_EQ(log.contains("was damaged"), !version.newer) << version.name;
    }
}

TEST(PrefsFolderName, AFolderNamedLikeAnSqliteUriKeepsWhatIsSavedInIt) {
    prefstest::TempDir dir;
    // Only a relative name starting with "file:" reads as a URI, so the child works from inside the folder.
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        if (chdir(dir.path().c_str()) != 0) return std::string("cannot enter the folder");
        const fs::path folder = "file:saves?mode=memory&x=";
        fs::create_directory(folder);
        const fs::path file = folder / SqlitePrefsStore::kFileName;
        {
            Log log(Log::Echo::None);
            SqlitePrefsStore prefs(file, log);
            check.expect(prefs.setInt("levelno", 5), "the write reports itself not saved");
        }
        check.expect(fs::is_regular_file(file), "nothing was written to '" + file.string() + "'");
        Log log(Log::Echo::None);
        SqlitePrefsStore reopened(file, log);
        check.expect(reopened.getInt("levelno") == 5, "the next start lost the saved value");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

}  // namespace
