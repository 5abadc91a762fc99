/*
 * Checks the reading of level and vehicle files: good content is accepted, and each fault is
 * reported with the file, a JSON pointer to the field and a reason. Two small valid levels, one of
 * each kind, serve as the starting point, and the tests spoil one field at a time and compare the
 * exact message. Later tests write an index of levels to a temporary folder and load it, and the
 * last one runs the checks over the project's own content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "scenes/content/ContentCheck.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/LevelFile.h"
#include "scenes/content/VehicleCatalog.h"
#include "tests/prefs/TempDir.h"

namespace {

using json = nlohmann::json;

// A complete stunt level with one finish piece. The start and both waypoints lie within the
// bounds, so a change to one field gives one clear fault.
json stuntLevel() {
    return json::parse(R"({
      "name": "Test", "kind": "stunt", "time": {"min": 1, "sec": 0},
      "bounds": {"min": [-40, -200], "max": [40, 20]}, "start": {"at": [0, 0], "yaw": 0},
      "track": [{"piece": "straight", "length": 60}, {"piece": "volume", "tag": "check1"},
                {"piece": "finish", "length": 40}],
      "route": [{"at": [0, -60], "kmh": 70}, {"at": [0, -90], "kmh": 0}]})");
}

// The parking counterpart: it has rings, a bay and hurdles for day and night in place of a track.
// The night list is empty and still valid.
json parkingLevel() {
    return json::parse(R"({
      "name": "Test", "kind": "parking", "time": {"min": 1, "sec": 0},
      "bounds": {"min": [-30, -80], "max": [30, 60]}, "start": {"at": [0, 40]},
      "rings": [{"at": [0, 10]}], "bay": {"at": [0, -50], "yaw": 0},
      "hurdles": {"day": [{"piece": "cone", "at": [4, 0]}], "night": []},
      "route": [{"at": [0, 10], "kmh": 20}, {"at": [0, -50], "kmh": 0}]})");
}

// Parses text held in memory; the path is only the label that the messages begin with, so no such
// file has to exist.
std::vector<std::string> problemsOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const ContentError& e : LevelFile::parse(text, "levels/test.json").problems) lines.push_back(e.line());
    return lines;
}

TEST(LevelFiles, TheShippedShapesAreAccepted) {
    // Both levels have to pass untouched, otherwise the cases of the next test would fail for
    // reasons other than the field they change.
    for (const json& level : {stuntLevel(), parkingLevel()}) {
        LevelFile::Result r = LevelFile::parse(level.dump(), "levels/test.json");
        EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems[0].line());
        EXPECT_TRUE(r.level.has_value());
    }
}

TEST(LevelFiles, EachMalformedFieldIsNamedByFileAndPointer) {
    struct Case {
        const char* what;
        json level;
        const char* pointer;  // JSON pointer patched
        // Since null stands for removal, a case cannot put a null into the level.
        json value;           // null: the member is removed
        const char* error;
    };
    // Some cases break a rule across fields: 0 minutes and 0 seconds are each within range but
    // together leave no time. With bounds whose minimum is (50, 50) and maximum (40, 20), the
    // start lies outside as well, yet the bounds have to be named first.
    const std::vector<Case> cases = {
        {"negative time", stuntLevel(), "/time/min", -1, "levels/test.json: /time/min: should be within 0..99, is -1"},
        {"seconds past a minute", stuntLevel(), "/time/sec", 75, "levels/test.json: /time/sec: should be within 0..59, is 75"},
        {"no time at all", stuntLevel(), "/time", json{{"min", 0}, {"sec", 0}}, "levels/test.json: /time: leaves no time to play"},
        {"time as text", stuntLevel(), "/time/min", "one", "levels/test.json: /time/min: should be a whole number"},
        {"waypoint outside", stuntLevel(), "/route/1/at", json::array({0, -500}),
         "levels/test.json: /route/1/at: lies outside the level's bounds"},
        {"start outside", stuntLevel(), "/start/at", json::array({90, 0}),
         "levels/test.json: /start/at: lies outside the level's bounds"},
        {"unknown piece", stuntLevel(), "/track/0/piece", "spiral", "levels/test.json: /track/0/piece: names no track piece: 'spiral'"},
        {"unknown volume tag", stuntLevel(), "/track/1/tag", "check9", "levels/test.json: /track/1/tag: is no volume tag: 'check9'"},
        {"no finish", stuntLevel(), "/track/2", nullptr, "levels/test.json: /track: needs exactly one finish piece"},
        {"missing start", stuntLevel(), "/start", nullptr, "levels/test.json: /start: is missing"},
        {"unknown kind", stuntLevel(), "/kind", "race", "levels/test.json: /kind: should be \"stunt\" or \"parking\", is \"race\""},
        {"empty route", stuntLevel(), "/route", json::array(), "levels/test.json: /route: needs at least one waypoint"},
        {"speed as text", stuntLevel(), "/route/0/kmh", "fast", "levels/test.json: /route/0/kmh: should be a number"},
        {"inverted bounds", stuntLevel(), "/bounds/min", json::array({50, 50}),
         "levels/test.json: /bounds: min should lie below max on both axes"},
        {"parking without a bay", parkingLevel(), "/bay", nullptr, "levels/test.json: /bay: is missing"},
        {"ring outside", parkingLevel(), "/rings/0/at", json::array({0, 900}),
         "levels/test.json: /rings/0/at: lies outside the level's bounds"},
        {"unknown hurdle", parkingLevel(), "/hurdles/day/0/piece", "piano",
         "levels/test.json: /hurdles/day/0/piece: names no prop: 'piano'"},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the case itself is const.
        json level = c.level;
        json::json_pointer at(c.pointer);
        // The parent is needed for removal, as a member is erased from whatever holds it. For
        // "/start" that is the whole document.
        json& parent = level[at.parent_pointer()];
        // A value is written at the pointer. Without one the member is erased, by number from an
        // array and by key from an object: "/track/2" drops the third piece, "/bay" drops the bay.
        if (!c.value.is_null())
            level[at] = c.value;
        else if (parent.is_array())
            parent.erase(std::stoul(at.back()));
        else
            parent.erase(at.back());
        std::vector<std::string> problems = problemsOf(level.dump());
        ASSERT_FALSE(problems.empty()) << c.what;
        // Only the first problem is compared, since one change may lead to further ones.
        EXPECT_EQ(problems[0], c.error) << c.what;
        // A level with any of these faults is withheld altogether, not returned half filled.
        EXPECT_FALSE(LevelFile::parse(level.dump(), "levels/test.json").level.has_value()) << c.what;
    }
}

TEST(LevelFiles, TextThatIsNoJsonIsRejectedAsAWhole) {
    std::vector<std::string> problems = problemsOf("{\"name\": ");
    // Text that cannot be parsed has no fields to point at, so there is a single problem with
    // "(file)" in place of the pointer. Only the beginning is compared, which leaves room for
    // details after it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("levels/test.json: (file): is not valid JSON")) << problems[0];
}

TEST(VehicleFiles, ATuningTheKitLacksOrAPriceOutOfRangeIsNamed) {
    // A price of 0 is the lowest one allowed, so -1 below is the nearest value out of range.
    json good = json::parse(R"({"vehicles": [{"name": "A", "tuning": "hatchback", "price": 0, "paint": [1, 0, 0]}]})");
    EXPECT_TRUE(VehicleCatalog::parse(good.dump()).problems.empty());
    json tank = good;
    tank["/vehicles/0/tuning"_json_pointer] = "tank";
    json fast = good;
    fast["/vehicles/0/price"_json_pointer] = -1;
    // Using at makes the test fail with an exception when no problem was reported, where plain
    // indexing would read past the end.
    EXPECT_EQ(VehicleCatalog::parse(tank.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/tuning: names no tuning of the kit: 'tank'");
    EXPECT_EQ(VehicleCatalog::parse(fast.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/price: should be within 0..10000000, is -1");
    // The vehicle with the fault is left out of the list as well as reported.
    EXPECT_TRUE(VehicleCatalog::parse(fast.dump()).vehicles.empty());
    json glowing = good;
    glowing["/vehicles/0/paint"_json_pointer] = json::array({2, 0, 0});
    EXPECT_EQ(VehicleCatalog::parse(glowing.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/paint: should be [r, g, b], each within 0..1");
}

TEST(LevelIndex, AMissingFileOrANameOutsideTheFolderIsNamedAndTheOthersKeepTheirNumbers) {
    prefstest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    // The folder has to exist by now, as a file stream does not create one. The stream is a
    // temporary and closes with the statement, so the load below reads the whole text.
    std::ofstream(dir.path() / "levels" / "a.json") << stuntLevel().dump();
    std::ofstream(dir.path() / "levels" / "levels.json") << R"({"levels": ["a.json", "gone.json", "../a.json", "a.json"]})";
    LevelCatalog catalog = LevelCatalog::load(dir.path());
    // Every entry of the index keeps its place, even one that fails, so the level at position 3 is
    // still number 3 after two bad ones.
    ASSERT_EQ(catalog.size(), 4u);
    EXPECT_TRUE(catalog.levels[0].has_value());
    EXPECT_FALSE(catalog.levels[1].has_value());
    EXPECT_FALSE(catalog.levels[2].has_value());
    // Naming the same file twice is allowed; both entries load.
    EXPECT_TRUE(catalog.levels[3].has_value());
    ASSERT_EQ(catalog.problems.size(), 2u);
    EXPECT_EQ(catalog.problems[0].line(), "levels/levels.json: /levels/1: names a missing file: levels/gone.json");
    // The name leading out of the folder is refused for its form, with a different message from
    // that for a missing file.
    EXPECT_EQ(catalog.problems[1].line(), "levels/levels.json: /levels/2: should name a file in levels/");
    // Problems can be asked for by a level's position: entry 1 has just the one about its missing
    // file.
    EXPECT_EQ(catalog.problemsOf(1).size(), 1u);
}

TEST(ShippedContent, HasTwentyLevelsMixingKindsAndFiveVehicles) {
    // The macro has to be defined by the build as a string holding the source folder, so the test
    // does not depend on where it is run from.
    const std::filesystem::path content = std::filesystem::path(STUNTPARK_SOURCE_DIR) / "content";
    EXPECT_TRUE(ContentCheck::run(content).empty());
    LevelCatalog levels = LevelCatalog::load(content);
    ASSERT_EQ(levels.size(), 20u);
    int parking = 0;
    // Each comparison adds 0 or 1. With 20 levels and two kinds, a count from 5 to 15 also leaves
    // at least five stunt levels.
    for (const auto& level : levels.levels) parking += level->kind == LevelKind::Parking;
    EXPECT_GE(parking, 5);
    EXPECT_LE(parking, 15);
    EXPECT_EQ(VehicleCatalog::load(content).vehicles.size(), 5u);
}

}  // namespace
