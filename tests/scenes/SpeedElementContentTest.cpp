/*
 * Checks the rule that a kicker may show its speed only after a long enough straight. A level is
 * put together as JSON text around a given run-up and speed, parsed by LevelFile, and judged by
 * the parsed level or by the first problem reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/content/LevelFile.h"

namespace {

using json = nlohmann::json;

/// A stunt level whose jump follows `runUp` and shows `kmh`.
std::string jumpLevel(const json& runUp, const json& kmh) {
    json level = json::parse(R"({
      "name": "Test", "kind": "stunt", "time": {"min": 1, "sec": 0},
      "bounds": {"min": [-60, -300], "max": [60, 20]}, "start": {"at": [0, 0], "yaw": 0},
      "track": [{"piece": "straight", "length": 30}],
      "route": [{"at": [0, -60], "kmh": 70}, {"at": [0, -90], "kmh": 0}]})");
    json& track = level["track"];
    // The base track already holds a 30 m straight at index 0, so the run-up is 1, the volume 2
    // and the kicker 3, which is why the test reads track[3] and expects errors at /track/3. The
    // volume between run-up and kicker must not break the run-up.
    track.push_back(runUp);
    track.push_back({{"piece", "volume"}, {"tag", "check1"}});
    track.push_back({{"piece", "kicker"}, {"length", 10}, {"rise", 1.5}, {"kmh", kmh}});
    track.push_back({{"piece", "gap"}, {"length", 14}});
    track.push_back({{"piece", "landing"}, {"length", 14}, {"rise", 1.5}});
    track.push_back({{"piece", "finish"}, {"length", 40}});
    return level.dump();
}

// Empty for a level without problems, so a caller has to check that before reading the first line.
std::vector<std::string> problemsOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const ContentError& e : LevelFile::parse(text, "levels/test.json").problems) lines.push_back(e.line());
    return lines;
}

TEST(SpeedElements, AJumpShowsItsSpeedOnlyAtTheEndOfAStraightRunUp) {
    const json straight{{"piece", "straight"}, {"length", 20}};
    LevelFile::Result good = LevelFile::parse(jumpLevel(straight, 80), "levels/test.json");
    ASSERT_TRUE(good.level.has_value()) << (good.problems.empty() ? "" : good.problems[0].line());
    EXPECT_EQ(good.level->track[3].kmh, 80.0f);

    struct Case {
        const char* what;
        // Both are json so that a case can also pass a value of the wrong type, such as the text
        // "fast".
        json runUp, kmh;
        const char* error;
    };
    // A 20 m run-up passes and an 8 m one fails, even with the 30 m straight before it.
    const char* noRunUp = "levels/test.json: /track/3: shows its speed, so it needs a straight of at least 12 m just before it";
    for (const Case& c : {Case{"a short straight", {{"piece", "straight"}, {"length", 8}}, 80, noRunUp},
                          Case{"a curve", {{"piece", "curve"}, {"radius", 40}, {"degrees", 30}}, 80, noRunUp},
                          Case{"too slow to read", straight, 5,
                               "levels/test.json: /track/3/kmh: should be within 20..160, is 5"},
                          Case{"not a number", straight, "fast", "levels/test.json: /track/3/kmh: should be a number"}}) {
        std::vector<std::string> problems = problemsOf(jumpLevel(c.runUp, c.kmh));
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0], c.error) << c.what;
    }
}

}  // namespace
