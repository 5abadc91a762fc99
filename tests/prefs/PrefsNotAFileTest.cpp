/*
 * Puts a pipe, a link to a pipe or a link to a device where the store's file belongs, then opens
 * the store there, saves a value and opens it again. Each table entry supplies the obstacle and
 * the words the log must use for it; one parameterized test does the rest. Its body runs in
 * runUnprivileged and hands its findings back as text, which is empty when all went well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

using engine::Log;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

/// Something in the store's place that is no file: opening it could block for ever or write nowhere.
struct NotAFileCase {
    const char* name;
    // Gets the folder as well as the file, because a link needs a second name for its target.
    std::function<void(const fs::path& dir, const fs::path& file)> make;
    const char* logSays;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the struct's raw bytes.
void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

const NotAFileCase kCases[] = {
    {"NamedPipe", [](const fs::path&, const fs::path& file) { mkfifo(file.c_str(), 0600); }, "a named pipe"},
    {"LinkToANamedPipe",
     [](const fs::path& dir, const fs::path& file) {
         // The pipe takes another name, as the store's own name must be left free for the link.
         mkfifo((dir / "pipe").c_str(), 0600);
         fs::create_symlink(dir / "pipe", file);
     },
     "a named pipe"},
    {"LinkToDevNull", [](const fs::path&, const fs::path& file) { fs::create_symlink("/dev/null", file); },
     "a device"},
};

class PrefsNotAFile : public ::testing::TestWithParam<NotAFileCase> {
protected:
    prefstest::TempDir dir;
};

TEST_P(PrefsNotAFile, IsSetAsideUnopenedAndTheStoreStartsEmptyAndSaves) {
    const NotAFileCase& c = GetParam();
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        const fs::path file = dir / SqlitePrefsStore::kFileName;
        c.make(dir.path(), file);
        {
            // The inner scope closes this store before the folder is listed and the file is opened
            // again.
            Log log(Log::Echo::None);
            SqlitePrefsStore prefs(file, log);
            check.expect(prefs.persistent(), "the session does not save");
            check.expect(prefs.setInt("levelno", 2), "a write reports itself not saved");
            // Taken after the write, so the one line allowed covers both opening and saving.
            const auto lines = log.takeUnread();
            check.expect(lines.size() == 1, "expected one log line, got " + std::to_string(lines.size()));
            // Keeps lines[0] from being read when nothing was logged; the count check has noted
            // that already.
            if (!lines.empty())
                check.expect(lines[0].find("not a file") != std::string::npos &&
                                 lines[0].find(c.logSays) != std::string::npos &&
                                 lines[0].find("moved it to") != std::string::npos,
                             "log line: " + lines[0]);
        }
        int setAside = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(std::string(SqlitePrefsStore::kFileName) +
                                                             ".corrupt-")) {
                ++setAside;
                // is_regular_file follows links, so a link set aside is judged by the pipe or
                // device it leads to.
                check.expect(!entry.is_regular_file(), "a file, not the thing in the way, was set aside");
            }
        check.expect(setAside == 1, std::to_string(setAside) + " things set aside");
        // A fresh log, so that the silence checked below is that of the second start alone.
        Log log(Log::Echo::None);
        SqlitePrefsStore reopened(file, log);
        check.expect(reopened.getInt("levelno") == 2, "the next start lost the saved value");
        check.expect(log.tail().empty(), "the next start logs");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

// With the prefix left empty, the case name ends the test's name, as in ".../NamedPipe", so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, PrefsNotAFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NotAFileCase>& param) {
                             return param.param.name;
                         });

}  // namespace
