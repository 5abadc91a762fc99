/*
 * Checks how a finished run is rated and remembered. The star cases call a pure function with
 * seconds, par, limit and thresholds. The record cases go through a real SQLite file in the
 * fixture's directory, so a store opened later sees what an earlier one wrote, even after a killed
 * process. The par cases parse JSON texts held in memory, write one out and read it back, and
 * finally load the content directory of the source tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <memory>
#include <sstream>

#include "Scripts/BestTimes.h"
#include "Scripts/StarRating.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "scenes/content/ParTimes.h"
#include "tests/prefs/ChildProcess.h"
#include "tests/prefs/TempDir.h"

namespace {

TEST(StarRating, EarnsStarsByTheParAndTheLimit) {
    const StarThresholds t{0.25, 0.5};
    struct Case {
        double seconds, par, limit;
        int stars;
    };
    // Par 20 s with a quarter's margin: 3 stars up to 25 s; limit 80 s: 2 stars up to 40 s.
    const Case cases[] = {
        {12.0, 20.0, 80.0, 3}, {25.0, 20.0, 80.0, 3}, {25.01, 20.0, 80.0, 2}, {40.0, 20.0, 80.0, 2},
        {40.01, 20.0, 80.0, 1}, {79.0, 20.0, 80.0, 1}, {95.0, 20.0, 80.0, 1},
        // No par yet: two stars at most.
        {5.0, 0.0, 80.0, 2},
        // A par so slow that its margin passes half the limit still gives three stars inside it.
        {45.0, 40.0, 80.0, 3},
        // Times that are no finish.
        {-1.0, 20.0, 80.0, 0}, {std::nan(""), 20.0, 80.0, 0},
    };
    // With par 20 and margin 0.25 the edge is 20 * 1.25 = 25, and 25.0 itself still earns three
    // stars. A finish past the limit, such as 95 s of 80, keeps one star; zero is left for a
    // negative time or NaN.
    for (const Case& c : cases)
        EXPECT_EQ(StarRating::stars(c.seconds, c.par, c.limit, t), c.stars) << c.seconds << " s, par " << c.par;
    // 20 * 1.6 = 32 takes in 30 s, which the usual margin, ending at 25 s, would not.
    EXPECT_EQ(StarRating::stars(30.0, 20.0, 80.0, {0.6, 0.5}), 3) << "the margin is the data's";
    // 80 * 0.7 = 56 takes in 50 s; with a share of 0.5 the edge would be 40 s and the run would
    // get one star.
    EXPECT_EQ(StarRating::stars(50.0, 20.0, 80.0, {0.25, 0.7}), 2) << "the share is the data's";
}

// Two calls of open() share nothing but the file, which is what lets a test play a restart. The
// store is a local of the test body, so it is gone before the directory and the log that the
// fixture owns.
class BestTimesStore : public ::testing::Test {
protected:
    prefstest::TempDir dir;
    engine::Log log{engine::Log::Echo::None};
    std::unique_ptr<engine::SqlitePrefsStore> open() {
        return std::make_unique<engine::SqlitePrefsStore>(dir / "prefs.sqlite", log);
    }
};

TEST_F(BestTimesStore, OnlyAFasterRunIsANewBestAndStarsNeverDrop) {
    auto prefs = open();
    BestTimes best(*prefs);
    auto first = best.record(3, false, 30.0, 2);
    EXPECT_TRUE(first.newBest);
    // A slower run returns the stored record, not its own result: 30 s and two stars, although it
    // was passed 35 s and one star.
    auto slower = best.record(3, false, 35.0, 1);
    EXPECT_FALSE(slower.newBest);
    EXPECT_NEAR(slower.best, 30.0, 1e-4);
    EXPECT_EQ(slower.stars, 2);
    auto faster = best.record(3, false, 21.5, 3);
    EXPECT_TRUE(faster.newBest);
    EXPECT_NEAR(faster.best, 21.5, 1e-4);
    EXPECT_EQ(faster.stars, 3);
    // Night is a level of its own.
    EXPECT_EQ(best.stored(3, true).stars, 0);
    // 99 s is far slower than the 21.5 s of the day, yet it is a new best, because the night has
    // keys of its own. Level numbers are padded to two digits in them.
    EXPECT_TRUE(best.record(3, true, 99.0, 1).newBest);
    EXPECT_EQ(BestTimes::timeKey(3, true), "BestTime03Night");
    EXPECT_EQ(BestTimes::starsKey(12, false), "Stars12Day");
}

TEST_F(BestTimesStore, ABestIsKeptAcrossARestartAndAKill) {
    {
        // The inner scope closes this store before the child opens the same file.
        auto prefs = open();
        BestTimes(*prefs).record(7, false, 44.0, 1);
    }
    // The game is killed right after a faster finish.
    int status = prefstest::runInChild([&] {
        auto prefs = open();
        BestTimes(*prefs).record(7, false, 31.0, 2);
        // SIGKILL cannot be caught and runs no destructors, so the faster time survives only if
        // record() has already put it in the file when it returns.
        std::raise(SIGKILL);
        return 0;
    });
    // Had the child ended in another way, the checks below would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto prefs = open();
    BestTimes::Result kept = BestTimes(*prefs).stored(7, false);
    EXPECT_NEAR(kept.best, 31.0, 1e-4);
    EXPECT_EQ(kept.stars, 2);
}

TEST_F(BestTimesStore, AStoredTimeThatIsNoTimeCountsAsNone) {
    auto prefs = open();
    // Values no run can produce are planted directly under the record's keys. On reading, the
    // negative time becomes 0.0, meaning no best, and nine stars are cut to three. Taken at face
    // value, -5 would beat 50 s and no later run could become the best.
    prefs->setFloat(BestTimes::timeKey(1, false), -5.0f);
    prefs->setInt(BestTimes::starsKey(1, false), 9);
    BestTimes best(*prefs);
    EXPECT_EQ(best.stored(1, false).best, 0.0);
    EXPECT_EQ(best.stored(1, false).stars, 3);
    EXPECT_TRUE(best.record(1, false, 50.0, 1).newBest);
}

TEST(ParTimesFile, ReadsThresholdsAndTimesAndNamesEveryBrokenField) {
    ParTimes good = ParTimes::parse(R"({"parMargin": 0.3, "limitShare": 0.4,
        "levels": [{"day": 12.5, "night": 13.0}, {"day": 20.0, "night": 0}]})");
    EXPECT_TRUE(good.problems.empty());
    EXPECT_DOUBLE_EQ(good.thresholds.parMargin, 0.3);
    EXPECT_DOUBLE_EQ(good.thresholds.limitShare, 0.4);
    // parOf counts levels from 1, so level 1 is the first row and level 0 gets no par, just like a
    // level past the end.
    EXPECT_DOUBLE_EQ(good.parOf(1, true), 13.0);
    EXPECT_DOUBLE_EQ(good.parOf(2, false), 20.0);
    EXPECT_DOUBLE_EQ(good.parOf(3, false), 0.0) << "a level beyond the file has no par";
    EXPECT_DOUBLE_EQ(good.parOf(0, false), 0.0);

    struct Case {
        const char* text;
        const char* pointer;
    };
    // Each text is paired with the JSON pointer of the first problem expected. 1e999 is valid JSON
    // grammar but overflows a double, so it must be reported and not become infinity.
    const Case broken[] = {
        {"[1, 2]", ""},
        {"{\"levels\": []", "/levels"},
        {"{\"levels\": [{\"day\": 1e999}]}", "/levels/0/day"},
        {"{\"limitShare\": 2, \"levels\": []}", "/limitShare"},
        {"{\"levels\": {}}", "/levels"},
        {"{\"levels\": [{\"day\": 10, \"night\": -3}]}", "/levels/0/night"},
        {"{\"levels\": [{\"day\": \"fast\", \"night\": 3}]}", "/levels/0/day"},
    };
    for (const Case& c : broken) {
        ParTimes t = ParTimes::parse(c.text);
        // Stops here when nothing was reported, since the next lines read problems[0].
        ASSERT_FALSE(t.problems.empty()) << c.text;
        EXPECT_EQ(t.problems[0].pointer, c.pointer) << c.text << ": " << t.problems[0].line();
        EXPECT_EQ(t.problems[0].file, ParTimes::kFile);
        EXPECT_TRUE(t.par.empty()) << "a broken file gives no par at all";
    }
}

TEST(ParTimesFile, WhatIsWrittenReadsBackAndTheCommittedFileCoversEveryLevel) {
    ParTimes t;
    t.thresholds = {0.2, 0.45};
    // A row is day, then night. The 0.0 stands for a missing par and must survive the round trip
    // without being reported as a problem.
    t.par = {{12.2, 12.3}, {0.0, 30.5}};
    std::ostringstream out;
    t.write(out);
    ParTimes back = ParTimes::parse(out.str());
    ASSERT_TRUE(back.problems.empty()) << out.str();
    EXPECT_DOUBLE_EQ(back.thresholds.limitShare, 0.45);
    EXPECT_DOUBLE_EQ(back.parOf(2, true), 30.5);

    ParTimes committed = ParTimes::load(STUNTPARK_SOURCE_DIR "/content");
    EXPECT_TRUE(committed.problems.empty());
    ASSERT_EQ(committed.par.size(), 20u);
    // Zero would parse without a problem, but a level without a par can give two stars at most, so
    // both times of every row must be above it.
    for (const auto& level : committed.par) {
        EXPECT_GT(level[0], 0.0);
        EXPECT_GT(level[1], 0.0);
    }
}

}  // namespace
