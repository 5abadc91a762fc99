/*
 * Checks both outputs of engine::Log. Each written line enters a bounded tail in memory, read
 * through tail, takeUnread and contains. After openFile succeeds, lines also go to a file, at a
 * flush, with a warning or error, or at the end of an engine frame. File lines gain a time stamp
 * and have their repeats folded, while the tail keeps every repeat as its own line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/prefs/FileBytes.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

TEST(Log, AFullTailKeepsTheNewestLinesInOrderAndTheUnreadOnesSinceTheLastTake) {
    engine::Log log{engine::Log::Echo::None, 3};
    log.write("one");
    log.write("two");
    EXPECT_EQ(log.takeUnread(), (Lines{"one", "two"}));
    // Long lines, so that each one owns storage that the tail passes on as it turns over.
    log.write("three, long enough to leave the short-string buffer");
    log.write("four, long enough to leave the short-string buffer");
    EXPECT_EQ(log.tail(), (Lines{"two", "three, long enough to leave the short-string buffer",
                                 "four, long enough to leave the short-string buffer"}));
    EXPECT_EQ(log.takeUnread(), (Lines{"three, long enough to leave the short-string buffer",
                                       "four, long enough to leave the short-string buffer"}));
    // Four lines go into a tail of three, so 5 is pushed out before anyone reads it and is lost to
    // takeUnread as well.
    for (const char* line : {"5", "6", "7", "8"}) log.write(line);
    EXPECT_EQ(log.tail(), (Lines{"6", "7", "8"}));
    EXPECT_EQ(log.takeUnread(), (Lines{"6", "7", "8"}));  // older unread lines left the tail
    EXPECT_FALSE(log.contains("four"));
}

TEST(Log, ATailOfNoLinesKeepsNothing) {
    engine::Log log{engine::Log::Echo::None, 0};
    log.write("gone");
    EXPECT_TRUE(log.tail().empty());
    EXPECT_TRUE(log.takeUnread().empty());
}

/// The lines of a log file, in order.
Lines linesOf(const fs::path& file) {
    Lines lines;
    const std::string bytes = prefstest::readBytes(file);
    std::size_t start = 0;
    // Only text ended by a newline counts as a line: "a\nb" yields just a, so an unfinished last
    // line is left out.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// 2027-01-05T01:46:22.123Z
const auto kSomeMoment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1799113582123));

class LogFileTest : public ::testing::Test {
protected:
    // The fixed clock lets the tests compare whole file lines, stamp included.
    void SetUp() override { log.setClock([] { return kSomeMoment; }); }

    // Members are built in this order and destroyed in reverse: file needs dir, and log is gone
    // before dir is.
    prefstest::TempDir dir;
    fs::path file = dir / "stuntpark.log";
    engine::Log log{engine::Log::Echo::None};
};

TEST_F(LogFileTest, FileLinesCarryTheUtcTimeAndTheConsolesLinesStayAsWritten) {
    ASSERT_EQ(log.openFile(file), "");
    log.write("level complete : 3");
    log.flush();
    EXPECT_EQ(linesOf(file), (Lines{"2027-01-05T01:46:22.123Z level complete : 3"}));
    EXPECT_EQ(log.takeUnread(), (Lines{"level complete : 3"}));
}

TEST_F(LogFileTest, LinesReachTheFileAtAFlushAndWarningsAndErrorsAtOnce) {
    ASSERT_EQ(log.openFile(file), "");
    log.write("steer angle = 61");
    log.write("steer angle = 91");
    EXPECT_EQ(linesOf(file), Lines{});
    log.flush();
    EXPECT_EQ(linesOf(file).size(), 2u);
    log.write("steer angle = 111");
    log.error("prefs: could not save 'cash'");
    // The error takes the buffered line out ahead of itself: two lines from the first flush, then
    // 111 and the error, make four.
    EXPECT_EQ(linesOf(file).size(), 4u);
    log.warn("audio: no device");
    EXPECT_EQ(linesOf(file).back(), "2027-01-05T01:46:22.123Z warning: audio: no device");
}

TEST_F(LogFileTest, ALineWrittenAgainAndAgainReachesTheFileOnceWithItsCount) {
    ASSERT_EQ(log.openFile(file), "");
    // The first of the five is written as it is; the other four become one count line once a
    // different line follows.
    for (int i = 0; i < 5; ++i) log.write("ads: banner failed to load");
    log.write("ads: banner loaded");
    log.write("ads: banner failed to load");
    log.write("ads: banner failed to load");
    log.flush();
    const std::string at = "2027-01-05T01:46:22.123Z ";
    // The last line came twice, yet its repeat does not show: a flush does not end a run, so the
    // count stays open until a different line arrives.
    EXPECT_EQ(linesOf(file), (Lines{at + "ads: banner failed to load", at + "(the line above came 4 more times)",
                                    at + "ads: banner loaded", at + "ads: banner failed to load"}));
    // The tail does not fold repeats: 5 + 1 + 2 lines.
    EXPECT_EQ(log.takeUnread().size(), 8u);
    log.write("ads: banner loaded");
    log.flush();
    EXPECT_EQ(linesOf(file)[4], at + "(the line above came 1 more time)");
}

TEST_F(LogFileTest, ALineBreakInsideALineCannotStartAnother) {
    ASSERT_EQ(log.openFile(file), "");
    log.error("cannot create the data folder '/home/ann/saves\nerror: forged'\r");
    // The newline and the carriage return come out as a backslash and a letter. A raw newline in
    // the file would make linesOf count two lines below.
    EXPECT_EQ(log.takeUnread(), (Lines{"error: cannot create the data folder '/home/ann/saves\\nerror: forged'\\r"}));
    EXPECT_EQ(linesOf(file).size(), 1u);
}

TEST_F(LogFileTest, TurnsOverAtItsCapKeepingOneOlderFile) {
    constexpr std::size_t kCap = 2000;
    fs::path older = file;
    older += ".1";
    std::string lastOfOlder;
    for (int round = 0; round < 3; ++round) {
        // A new session appends to what the last one left, and counts it against the cap.
        engine::Log session{engine::Log::Echo::None};
        ASSERT_EQ(session.openFile(file, kCap), "");
        for (int i = 0; i < 40; ++i) {
            // With its stamp a line takes about 73 bytes, so the 40 of one round alone exceed the
            // cap of 2000. The running number, 0 to 119, also keeps neighbouring lines different,
            // so none is folded into a count.
            session.write("line " + std::to_string(round * 40 + i) + std::string(40, '.'));
            if (i % 4 == 3) session.flush();
        }
    }
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), kCap);
    EXPECT_LE(fs::file_size(older), kCap);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".2"));
    // The two files hold the newest lines without a gap between them.
    Lines both = linesOf(older);
    for (const auto& line : linesOf(file)) both.push_back(line);
    ASSERT_FALSE(both.empty());
    EXPECT_NE(both.back().find("line 119."), std::string::npos) << both.back();
    for (std::size_t i = 1; i < both.size(); ++i) {
        // Skips the stamp to reach the digits; stoi then stops at the first dot.
        const auto number = [](const std::string& line) { return std::stoi(line.substr(line.find("line ") + 5)); };
        EXPECT_EQ(number(both[i]), number(both[i - 1]) + 1) << both[i];
    }
}

TEST_F(LogFileTest, ANamedPipeWhereTheFileGoesIsTurnedAwayWithoutWaiting) {
    // Opening a pipe for writing normally waits for a reader, and none comes here, so a plain open
    // would hang the test. The checks come back as text, which is empty when they all hold.
    const std::string findings = prefstest::runUnprivileged(dir.path(), [&] {
        prefstest::Findings check;
        if (mkfifo(file.c_str(), 0600) != 0) return std::string("cannot make the pipe");
        engine::Log piped{engine::Log::Echo::None};
        const std::string problem = piped.openFile(file);
        check.expect(problem.find("not a regular file (a named pipe)") != std::string::npos, "refused with: " + problem);
        piped.write("still kept in the tail");
        piped.flush();
        check.expect(piped.contains("still kept in the tail"), "the tail lost a line");
        return check.text();
    });
    EXPECT_EQ(findings, "");
}

TEST_F(LogFileTest, TheEngineWritesTheFramesLinesOutAtTheEndOfTheFrame) {
    ASSERT_EQ(log.openFile(file), "");
    engine::Engine engine(log);
    log.write("ads: interstitial loaded");
    EXPECT_EQ(linesOf(file), Lines{});
    // Nothing here calls flush; running the frame has to bring the line to the file.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(linesOf(file), (Lines{"2027-01-05T01:46:22.123Z ads: interstitial loaded"}));
}

}  // namespace
