/*
 * Feeds level, vehicle and index JSON, much of it broken on purpose, to the content parsers and
 * compares the problem lines they report with the expected text. Two small valid levels, one of
 * each kind, are the base: a case patches a copy at one JSON pointer, dumps it back to text and
 * parses that, so it differs from accepted content in one known place. Tests of the index and of
 * the folder-wide check write real files into a temporary folder instead, because those parts read
 * from disk. Expected lines hold file, pointer and message together, so rewording a message or
 * reordering the checks in a parser shows up here. The last test runs the same check over the
 * content folder of the source tree.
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

// Cases below address this level by index: /track/0 is the 60 m straight, /track/1 the check1
// volume, /track/2 the finish. Reordering the pieces would make them patch the wrong one. The road
// runs towards negative z, and its 60 + 40 = 100 m stay well inside the bound at z -200.
json stuntLevel() {
    return json::parse(R"({
      "name": "Test", "kind": "stunt", "time": {"min": 1, "sec": 0},
      "bounds": {"min": [-40, -200], "max": [40, 20]}, "start": {"at": [0, 0], "yaw": 0},
      "track": [{"piece": "straight", "length": 60}, {"piece": "volume", "tag": "check1"},
                {"piece": "finish", "length": 40}],
      "route": [{"at": [0, -60], "kmh": 70}, {"at": [0, -90], "kmh": 0}]})");
}

// The start carries no yaw here and the level must still parse, so this also covers yaw being
// optional. The ring lies 30 m from the start, well beyond the 7 m that a case below violates by
// moving it.
json parkingLevel() {
    return json::parse(R"({
      "name": "Test", "kind": "parking", "time": {"min": 1, "sec": 0},
      "bounds": {"min": [-30, -80], "max": [30, 60]}, "start": {"at": [0, 40]},
      "rings": [{"at": [0, 10]}], "bay": {"at": [0, -50], "yaw": 0},
      "hurdles": {"day": [{"piece": "cone", "at": [4, 0]}], "night": []},
      "route": [{"at": [0, 10], "kmh": 20}, {"at": [0, -50], "kmh": 0}]})");
}

// The path goes in with the text and comes back as the prefix of each line. Lines keep the
// parser's own order, which matters because many tests look only at the first one.
std::vector<std::string> problemsOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const ContentError& e : LevelFile::parse(text, "levels/test.json").problems) lines.push_back(e.line());
    return lines;
}

TEST(LevelFiles, TheShippedShapesAreAccepted) {
    for (const json& level : {stuntLevel(), parkingLevel()}) {
        LevelFile::Result r = LevelFile::parse(level.dump(), "levels/test.json");
        EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems[0].line());
        EXPECT_TRUE(r.level.has_value());
    }
}

// Only the first problem is compared. One broken field may cause further problems after it, and
// these are left open.
TEST(LevelFiles, EachMalformedFieldIsNamedByFileAndPointer) {
    struct Case {
        const char* what;
        json level;
        const char* pointer;  // JSON pointer patched
        json value;           // null: the member is removed
        const char* error;
    };
    // Some cases keep each number valid by itself and fail on the combination. A time of 0 min 0
    // sec is within both ranges yet adds up to nothing, and a bounds min of [50, 50] is a proper
    // pair that lies above the max of [40, 20].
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
        json level = c.level;
        json::json_pointer at(c.pointer);
        // Removal has to go through the container that holds the value. For /track/2 that is the
        // track array, for /start it is the whole level. Indexing with a pointer creates members
        // that do not exist, so a mistyped pointer in a case would add a field rather than fail
        // here.
        json& parent = level[at.parent_pointer()];
        // JSON null is the marker for removal, so a case in this table cannot set a field to null.
        // Array elements are erased by number, "2" becoming 2, and object members by name.
        if (!c.value.is_null())
            level[at] = c.value;
        else if (parent.is_array())
            parent.erase(std::stoul(at.back()));
        else
            parent.erase(at.back());
        std::vector<std::string> problems = problemsOf(level.dump());
        // Guards the index on the next line. It also leaves the whole test at the first case
        // without a problem, so the cases after that one do not run.
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0], c.error) << c.what;
        // A problem must also withhold the level itself, so that a caller cannot go on with a
        // half-read one.
        EXPECT_FALSE(LevelFile::parse(level.dump(), "levels/test.json").level.has_value()) << c.what;
    }
}

// The first text ends where the value of "name" should begin, so the pointer names that member.
// Empty text ends before any member, so the line goes from the file name straight to the message.
TEST(LevelFiles, TextThatIsNoJsonIsRejectedAtWhereItStops) {
    std::vector<std::string> problems = problemsOf("{\"name\": ");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("levels/test.json: /name: is not valid JSON")) << problems[0];
    problems = problemsOf("");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("levels/test.json: is not valid JSON")) << problems[0];
}

// Doubles end near 1.8e308, so 1e999 is well-formed JSON that cannot be stored. These texts also
// lack most of the members a level needs, yet exactly one problem is expected: a failure while
// reading the text ends the parse before the fields are checked.
TEST(LevelFiles, ANumberOutOfRangeOrTooDeepANestingIsAProblemOfItsFieldNotAnAbort) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;  ///< the start of the one problem
    };
    // The brackets balance, so this is valid JSON and its depth alone is at fault.
    std::string deep = std::string(40, '[') + std::string(40, ']');
    const std::vector<Case> cases = {
        {"a length past a double", std::string(R"({"name": "T", "track": [{"piece": "straight", "length": 1e999}]})"),
         "levels/test.json: /track/0/length: holds a number out of range"},
        {"a coordinate past a double", R"({"start": {"at": [0, -1e999]}})", "levels/test.json: /start/at/1: holds a number out of range"},
        {"a deep list", R"({"props": )" + deep + "}", "levels/test.json: /props/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: is nested deeper"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        // The vector is declared outside the macro because the lines are still needed after it. A
        // parser that let the library's exception out would fail here under the name of its case.
        ASSERT_NO_THROW(problems = problemsOf(c.text)) << c.what;
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_TRUE(problems[0].starts_with(c.line)) << c.what << ": " << problems[0];
    }
    // A number the library reads but no level could use is a range problem like any other.
    json level = stuntLevel();
    // 1e300 fits a double and so gets past reading. It is outside the level's bounds of -40..40 as
    // well, but the limit around the origin has to be the problem that is reported first.
    level["/start/at/0"_json_pointer] = 1e300;
    EXPECT_EQ(problemsOf(level.dump()).at(0), "levels/test.json: /start/at: should lie within 5000 m of the origin, is [1e+300,0]");
}

// The fields here have the right types and names; what fails is a limit on size or the course they
// add up to. Road problems point at the piece that causes them, not at the track as a whole.
TEST(LevelFiles, ContentThatCannotBePlayedIsNamedByThePieceThatMakesIt) {
    struct Case {
        const char* what;
        json level;
        const char* pointer;  // JSON pointer patched
        json value;
        const char* error;
    };
    json sunk = stuntLevel();
    // Goes in behind the straight, as /track/1, and pushes check1 to /track/2. The expected -4.0 m
    // is the road's height of 6 m before the ramp less the 10 m drop, which is below the fall
    // floor at 3 m.
    sunk["track"].insert(sunk["track"].begin() + 1, json{{"piece", "ramp"}, {"length", 40}, {"rise", -10}});
    json overAtStart = stuntLevel();
    // Placed ahead of the first straight, the volume has 0 m of road before it, short of the 4 m
    // required.
    overAtStart["track"].insert(overAtStart["track"].begin(), json{{"piece", "volume"}, {"tag", "over"}});
    json farTrack = stuntLevel();
    // The straight would end at z -1000, but the expected point is z -202.5: the report names a
    // spot just past the bound of -200, not the far end of the piece.
    farTrack["/track/0/length"_json_pointer] = 1000;
    json turnOut = stuntLevel();
    // The curve begins at z -60 and bends towards negative x around a centre at (-60, -60). It
    // crosses the bound of x -40 before its 90 degrees are done, hence the expected point (-40.5,
    // -116.7).
    turnOut["track"].insert(turnOut["track"].begin() + 1, json{{"piece", "curve"}, {"degrees", 90}, {"radius", 60}});
    // The first four levels are already broken above, so their patch writes the name "Test" over
    // itself and changes nothing. Counted limits are exceeded by one: 501 pieces against 500, and
    // nine props on one spot against 8, where the ninth is the one named, at index 8.
    const std::vector<Case> cases = {
        {"a ramp down through the fall floor", sunk, "/name", "Test",
         "levels/test.json: /track/1: takes the road down to -4.0 m, not above the fall floor at 3.0 m"},
        {"an over volume at the start", overAtStart, "/name", "Test",
         "levels/test.json: /track/0: 'over' lies at the start: it should begin at least 4.0 m down the road"},
        {"a track past the bounds", farTrack, "/name", "Test",
         "levels/test.json: /track/0: takes the road outside the level's bounds, to (0.0, -202.5)"},
        {"a curve past the bounds", turnOut, "/name", "Test",
         "levels/test.json: /track/1: takes the road outside the level's bounds, to (-40.5, -116.7)"},
        {"a ring on the start", parkingLevel(), "/rings/0/at", json::array({0, 38}),
         "levels/test.json: /rings/0/at: lies at the start: it should lie at least 7.0 m from it"},
        {"a route of too many pieces", stuntLevel(), "/track", json(std::vector<json>(501, json{{"piece", "gap"}, {"length", 1}})),
         "levels/test.json: /track: holds 501 entries, more than the 500 allowed"},
        {"a name past the cap", stuntLevel(), "/name", std::string(300, 'x'), "levels/test.json: /name: is longer than 256 bytes"},
        {"props piled on one spot", stuntLevel(), "/props", json(std::vector<json>(9, json{{"piece", "tree"}, {"at", {20.5, -30.5}}})),
         "levels/test.json: /props/8/at: is one of more than 8 props within one 2.0 m square: props should stand apart"},
        {"hurdles piled on one spot", parkingLevel(), "/hurdles/night", json(std::vector<json>(9, json{{"piece", "cone"}, {"at", {-3, -3}}})),
         "levels/test.json: /hurdles/night/8/at: is one of more than 8 props within one 2.0 m square: props should stand apart"},
    };
    for (const Case& c : cases) {
        json level = c.level;
        // Unlike the table of malformed fields, this one has no removal. A null value would be
        // written into the level as null.
        level[json::json_pointer(c.pointer)] = c.value;
        std::vector<std::string> problems = problemsOf(level.dump());
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0], c.error) << c.what;
    }
    // What lies below the sunk ramp is named too: the checkpoint the player could never reach.
    std::vector<std::string> problems = problemsOf(sunk.dump());
    // Later problems matter here as well, so the size is asserted before the second line is read.
    // Check1 stands at /track/2 because the ramp was inserted before it.
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[1], "levels/test.json: /track/2: 'check1' cannot be reached: the road there lies at -4.0 m, not "
                           "above the fall floor at 3.0 m");
}

// Each broken list is a copy of the good one with one member changed. The good one is parsed
// first, so the problems can only come from those changes.
TEST(VehicleFiles, ATuningTheKitLacksOrAPriceOutOfRangeIsNamed) {
    json good = json::parse(R"({"vehicles": [{"name": "A", "tuning": "hatchback", "price": 0, "paint": [1, 0, 0]}]})");
    EXPECT_TRUE(VehicleCatalog::parse(good.dump()).problems.empty());
    json tank = good;
    tank["/vehicles/0/tuning"_json_pointer] = "tank";
    json fast = good;
    fast["/vehicles/0/price"_json_pointer] = -1;
    EXPECT_EQ(VehicleCatalog::parse(tank.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/tuning: names no tuning of the kit: 'tank'");
    EXPECT_EQ(VehicleCatalog::parse(fast.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/price: should be within 0..10000000, is -1");
    // A vehicle with a problem is left out of the list and not kept with a corrected price.
    EXPECT_TRUE(VehicleCatalog::parse(fast.dump()).vehicles.empty());
    EXPECT_TRUE(VehicleCatalog::parse(R"({"vehicles": [{"name": "A", "price": 1e999}]})").problems.at(0).line().starts_with(
        "vehicles.json: /vehicles/0/price: holds a number out of range"));
    json glowing = good;
    // Red is 2 where 1 is the most. The problem names the whole paint array, not the component.
    glowing["/vehicles/0/paint"_json_pointer] = json::array({2, 0, 0});
    EXPECT_EQ(VehicleCatalog::parse(glowing.dump()).problems.at(0).line(),
              "vehicles.json: /vehicles/0/paint: should be [r, g, b], each within 0..1");
}

// Entry 0 is the one good level of six. The problems of the index itself come first, in list
// order, and those found inside a level file follow, which is why b.json at entry 4 is reported
// after the repeat at entry 5.
TEST(LevelIndex, AMissingRepeatedOrUnreadableFileOrANameOutsideTheFolderIsNamedAndTheOthersKeepTheirNumbers) {
    prefstest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the catalog is loaded.
    std::ofstream(dir.path() / "levels" / "a.json") << stuntLevel().dump();
    std::ofstream(dir.path() / "levels" / "b.json") << R"({"name": 1e999})";
    // No file exists at ../a.json either, but the expected message is about the folder, so the
    // name is judged before the file is looked for. Both repeats of a.json refer back to entry 0,
    // not to each other.
    std::ofstream(dir.path() / "levels" / "levels.json")
        << R"({"levels": ["a.json", "gone.json", "../a.json", "a.json", "b.json", "a.json"]})";
    LevelCatalog catalog = LevelCatalog::load(dir.path());
    // Broken entries keep an empty slot. Dropping them would move later levels to other numbers.
    ASSERT_EQ(catalog.size(), 6u);
    EXPECT_TRUE(catalog.levels[0].has_value());
    for (std::size_t broken = 1; broken < 6; ++broken) EXPECT_FALSE(catalog.levels[broken].has_value()) << broken;
    std::vector<std::string> lines;
    for (const ContentError& e : catalog.problems) lines.push_back(e.line());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "levels/levels.json: /levels/1: names a missing file: levels/gone.json");
    EXPECT_EQ(lines[1], "levels/levels.json: /levels/2: should name a file in levels/");
    EXPECT_EQ(lines[2], "levels/levels.json: /levels/3: repeats levels/a.json, already listed at /levels/0");
    EXPECT_EQ(lines[3], "levels/levels.json: /levels/5: repeats levels/a.json, already listed at /levels/0");
    EXPECT_TRUE(lines[4].starts_with("levels/b.json: /name: holds a number out of range")) << lines[4];
    EXPECT_EQ(catalog.problemsOf(1).size(), 1u);
}

/// A content folder of two levels, the vehicles and the par times, which a case then breaks.
class ContentFolder : public ::testing::Test {
protected:
    // The folder written here has to pass the check as it stands, so that whatever a test breaks
    // is the only source of problems. The par times hold one entry for each level of the index.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "levels");
        write("levels/a.json", stuntLevel().dump());
        write("levels/b.json", parkingLevel().dump());
        write("levels/levels.json", R"({"levels": ["a.json", "b.json"]})");
        write("vehicles.json", R"({"vehicles": [{"name": "A", "tuning": "hatchback", "price": 0, "paint": [1, 0, 0]}]})");
        write("levels/par.json", R"({"levels": [{"day": 20, "night": 21}, {"day": 30, "night": 31}]})");
    }
    // The name is relative to the content folder. Truncating lets a test replace a file several
    // times, and the temporary stream closes before the next check reads it.
    void write(const char* file, const std::string& text) { std::ofstream(dir.path() / file, std::ios::trunc) << text; }
    // Runs the whole check from disk again on each call, so a test can change a file and simply
    // ask again.
    std::vector<std::string> check() {
        std::vector<std::string> lines;
        for (const ContentError& e : ContentCheck::run(dir.path())) lines.push_back(e.line());
        return lines;
    }
    prefstest::TempDir dir;
};

// The par file is cut short, then shortened to one entry, then deleted. Each step replaces the one
// before, so one problem at a time is expected.
TEST_F(ContentFolder, TheParTimesMustReadAndCoverEveryLevel) {
    EXPECT_TRUE(check().empty());
    write("levels/par.json", R"({"levels": [{"day": 20, "night": 21}, {"day": 3)");
    std::vector<std::string> lines = check();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("levels/par.json: /levels/1/day: is not valid JSON")) << lines[0];
    write("levels/par.json", R"({"levels": [{"day": 20, "night": 21}]})");
    EXPECT_EQ(check(), std::vector<std::string>{"levels/par.json: /levels: holds 1 entries for the 2 levels of levels/levels.json"});
    std::filesystem::remove(dir.path() / "levels/par.json");
    EXPECT_EQ(check(), std::vector<std::string>{"levels/par.json: is missing: no level would have a par"});
}

// The vehicles are broken first but reported last, so the order comes from the check and not from
// the writing. The par times bring no complaint: a level that cannot be read still counts as one
// of the two.
TEST_F(ContentFolder, ANumberOutOfRangeInAnyFileIsReportedAndTheCheckGoesOn) {
    write("vehicles.json", R"({"vehicles": [{"name": "A", "tuning": "hatchback", "price": 1e999, "paint": [1, 0, 0]}]})");
    write("levels/b.json", R"({"name": "B", "bounds": {"min": [-1e999, 0]}})");
    std::vector<std::string> lines;
    ASSERT_NO_THROW(lines = check());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("levels/b.json: /bounds/min/0: holds a number out of range")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("vehicles.json: /vehicles/0/price: holds a number out of range")) << lines[1];
}

TEST(ShippedContent, HasTwentyLevelsMixingKindsAndFiveVehicles) {
    // The build supplies the source directory, so this reads the content of the tree whatever
    // folder the tests run in.
    const std::filesystem::path content = std::filesystem::path(STUNTPARK_SOURCE_DIR) / "content";
    EXPECT_TRUE(ContentCheck::run(content).empty());
    LevelCatalog levels = LevelCatalog::load(content);
    ASSERT_EQ(levels.size(), 20u);
    int parking = 0;
    for (const auto& level : levels.levels) parking += level->kind == LevelKind::Parking;
    // At most 15 parking levels out of 20 leaves at least 5 stunt levels, so the two limits hold
    // for both kinds.
    EXPECT_GE(parking, 5);
    EXPECT_LE(parking, 15);
    EXPECT_EQ(VehicleCatalog::load(content).vehicles.size(), 5u);
}

}  // namespace
