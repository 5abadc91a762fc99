/*
 * Runs console commands as text lines and checks that a bad argument yields one exact error and
 * changes nothing, while values on the limits are accepted. SetUp() registers the services and
 * commands, builds a small scene and gives the values under test a known starting point. execute()
 * leaves only the latest command's output in out, and state() folds everything that could change
 * into one string for comparing before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Console.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/PrefsCommands.h"
#include "app/commands/VehicleCommands.h"
#include "platform/core/Application.h"
#include "platform/core/TextFormat.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/core/EngineFixture.h"

using namespace enginetest;

namespace {

/// Keeps what its bound operations were given, and counts back-key presses.
class Target : public engine::Component {
public:
    Target() {
        // The console's call command finds operations by these bound names; the argument types
        // decide whether a text must be an integer or a number.
        bind("Add", &Target::Add);
        bind("Move", &Target::Move);
    }
    void Add(int n) { total += n; }
    void Move(int steps, float metres) { total += steps + static_cast<int>(metres); }
    // A back press is seen only while a frame runs, so a wrongly queued key event stays invisible
    // until the test steps the engine.
    void Update() override {
        if (engine().get<engine::Input>().backPressed()) ++backPresses;
    }
    int total = 0;
    int backPresses = 0;
};

class ConsoleArguments : public EngineFixture {
protected:
    std::vector<std::string> out;
    // The console hands each line of output to this callback, which appends it to out.
    app::Console console{[this](const std::string& line) { out.push_back(line); }};
    engine::Input* input = nullptr;
    engine::Application* application = nullptr;
    engine::MemoryPrefsStore* store = nullptr;
    Target* target = nullptr;
    engine::SceneObject* thing = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        input = &engine.services().add(std::make_unique<engine::Input>());
        application = &engine.services().add(std::make_unique<engine::Application>(log));
        store = &engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
        // Commands may ask for the interface, so the concrete store is registered under that type
        // as well.
        engine.services().alias<engine::PrefsStore>(*store);
        app::addCoreCommands(console, engine);
        app::addPrefsCommands(console, engine);
        app::addVehicleCommands(console, engine);
        load([this](engine::Scene& s) {
            target = &s.createObject("Root").createChild("A").addComponent<Target>();
            thing = &s.createObject("Thing");
        });
        // Gives the values distinct settings, so that a rejected command which reset one to zero,
        // or to its default, would show up in state().
        for (const char* line : {"prefs set-int k 5", "prefs set-float f 0.5", "axis Horizontal 0.5",
                                 "teleport Thing 1 2 3", "timescale 0.4"})
            execute(line);
        ASSERT_FALSE(console.anyFailed()) << out.back();
    }

    app::CommandResult execute(const std::string& line) {
        // Cleared first, so out never mixes the output of two commands.
        out.clear();
        return console.execute(line);
    }

    /// Everything the commands under test could change, in one comparable line.
    std::string state() {
        std::string text;
        for (const auto& entry : store->entries()) text += entry.key + "=" + engine::fixedDecimals(entry.value) + " ";
        glm::vec3 p = thing->transform().position();
        text += "thing=(" + engine::fixedDecimals(p.x) + "," + engine::fixedDecimals(p.y) + "," +
                engine::fixedDecimals(p.z) + ")";
        text += " timescale=" + engine::fixedDecimals(engine.time().timeScale());
        text += " horizontal=" + engine::fixedDecimals(input->axis("Horizontal"));
        text += " clock=+" + std::to_string(application->clockAhead().count());
        text += " scene=" + scene().name() + " total=" + std::to_string(target->total);
        text += " back=" + std::to_string(target->backPresses);
        return text;
    }
};

TEST_F(ConsoleArguments, AnArgumentThatDoesNotFitIsAnErrorNamingItAndNothingChanges) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Several values are picked because a careless conversion would accept them. 4294967296 is
    // 2^32 and would wrap to 0 in 32 bits, and 4294967299 would wrap to 3, a plausible scene
    // index. 7x, 0.5f and 1e3 start with valid digits, so a parser that stops early would take
    // them. 9300000000 seconds would overflow a signed 64-bit count of nanoseconds, which ends
    // near 9.22e9 seconds. In "Move x nan" both arguments are bad, and the first one is reported.
    const Case cases[] = {
        {"prefs set-int k 4294967296", "error: V must be within -2147483648..2147483647, got 4294967296"},
        {"prefs set-int k 99999999999", "error: V must be within -2147483648..2147483647, got 99999999999"},
        {"prefs set-int k 7x", "error: V must be an integer, got '7x'"},
        {"prefs set-int k 2.5", "error: V must be an integer, got '2.5'"},
        {"prefs set-int k \" 7\"", "error: V must be an integer, got ' 7'"},
        {"prefs set-float f 1e39", "error: V must be within -3.40282e+38..3.40282e+38, got 1e39"},
        {"prefs set-float f nan", "error: V must be a finite number, got nan"},
        {"prefs set-float f -inf", "error: V must be a finite number, got -inf"},
        {"prefs set-float f 0.5f", "error: V must be a number, got '0.5f'"},
        {"prefs set-float f 0x10", "error: V must be a number, got '0x10'"},
        {"load 4294967299", "error: N must be within 0..2147483647, got 4294967299"},
        {"load -1", "error: N must be within 0..2147483647, got -1"},
        {"load 7", "error: no scene with build index 7"},
        {"teleport Thing nan nan nan", "error: x must be a finite number, got nan"},
        {"teleport Thing 0 inf 0", "error: y must be a finite number, got inf"},
        {"teleport Thing 0 0 1e6", "error: z must be within -100000..100000, got 1e6"},
        {"teleport Thing 0 0 0 nan", "error: yaw must be a finite number, got nan"},
        {"timescale nan", "error: SCALE must be a finite number, got nan"},
        {"timescale -1", "error: SCALE must be within 0..100, got -1"},
        {"timescale 1e9", "error: SCALE must be within 0..100, got 1e9"},
        {"wait inf", "error: SECONDS must be a finite number, got inf"},
        {"wait 3600.5", "error: SECONDS must be within 0..3600, got 3600.5"},
        {"wait -0.5", "error: SECONDS must be within 0..3600, got -0.5"},
        {"frames 2147483647", "error: N must be within 0..216000, got 2147483647"},
        {"frames 1e3", "error: N must be an integer, got '1e3'"},
        {"clock +9300000000", "error: SECONDS must be within 0..3155760000, got +9300000000"},
        {"clock -5", "error: SECONDS must be within 0..3155760000, got -5"},
        {"clock ++5", "error: SECONDS must be an integer, got '++5'"},
        {"axis foo 1", "error: unknown axis 'foo' (known: Horizontal, Vertical)"},
        {"axis foo off", "error: unknown axis 'foo' (known: Horizontal, Vertical)"},
        {"axis Horizontal 2", "error: VALUE must be within -1..1, got 2"},
        {"axis Horizontal nan", "error: VALUE must be a finite number, got nan"},
        {"call Root/A Add 4294967296", "error: argument 1 must be within -2147483648..2147483647, got 4294967296"},
        {"call Root/A Move 1 nan", "error: argument 2 must be a finite number, got nan"},
        {"call Root/A Move x nan", "error: argument 1 must be an integer, got 'x'"},
        {"key back sideways", "error: key phase is down or up"},
    };
    // Taken once before the loop, so a change made by any one case also fails the cases after it.
    const std::string before = state();
    for (const Case& c : cases) {
        app::CommandResult result = execute(c.line);
        EXPECT_EQ(out, (std::vector<std::string>{c.error})) << c.line;
        // A refused wait or frames must not make the caller run any time, so both parts of the
        // result stay at zero.
        EXPECT_EQ(result.frames, 0) << c.line;
        EXPECT_EQ(result.seconds, 0.0) << c.line;
        frames(1);  // a queued input event would land here
        EXPECT_EQ(state(), before) << c.line;
    }
    EXPECT_TRUE(console.anyFailed());
}

TEST_F(ConsoleArguments, TheBoundsThemselvesAndPlainSpellingsAreAccepted) {
    // The command does not run the frames itself; it returns how many are wanted, which is why the
    // upper limit can be tried at no cost. 216000 equals 3600 seconds at 60 frames each.
    EXPECT_EQ(execute("frames 216000").frames, 216000);
    EXPECT_EQ(execute("wait 3600").seconds, 3600.0);
    EXPECT_EQ(execute("wait +0.25").seconds, 0.25);
    execute("prefs set-int k -2147483648");
    // Just below the largest float, about 3.40282e38, so it must be stored as a finite value.
    execute("prefs set-float f 3.4e38");
    // Covers a leading plus, a negative fraction and an exponent, with 90 as the optional yaw; 3e2
    // arrives as 300.
    execute("teleport Thing +1 -2.5 3e2 90");
    execute("axis Horizontal -1");
    execute("call Root/A Add -7");
    execute("timescale 100");
    // Holds the reply to "timescale 100" alone, since execute() clears the output of the lines
    // before it.
    EXPECT_EQ(out, (std::vector<std::string>{"timescale = 100.00"}));
    execute("timescale 0");
    ASSERT_FALSE(console.anyFailed()) << out.back();
    EXPECT_EQ(store->getInt("k"), -2147483648);
    EXPECT_EQ(store->getFloat("f"), 3.4e38f);
    EXPECT_EQ(thing->transform().position(), glm::vec3(1.0f, -2.5f, 300.0f));
    EXPECT_EQ(input->axis("Horizontal"), -1.0f);
    // The total starts at 0 and Add ran once, so it equals the argument.
    EXPECT_EQ(target->total, -7);
    EXPECT_EQ(engine.time().timeScale(), 0.0);
}

TEST_F(ConsoleArguments, TheClockMovesAheadACenturyAtMostInAll) {
    // The limit is 100 years of 365.25 days, or 3155760000 seconds. This goes to one second short
    // of it, and the next command, without a plus sign, uses up that last second.
    execute("clock +3155759999");
    execute("clock 1");
    ASSERT_FALSE(console.anyFailed()) << out.back();
    EXPECT_EQ(application->clockAhead(), engine::Application::kMaxClockAhead);
    execute("clock +1");
    // The upper bound in the message is what is left of the century, not the full limit, so at
    // this point even one second is refused.
    EXPECT_EQ(out, (std::vector<std::string>{"error: SECONDS must be within 0..0, got +1"}));
    EXPECT_EQ(application->clockAhead(), engine::Application::kMaxClockAhead);
    // The application keeps the limit itself by throwing, so callers that bypass the console
    // cannot pass it either.
    EXPECT_THROW(application->advanceClock(std::chrono::seconds(1)), std::invalid_argument);
}

TEST_F(ConsoleArguments, AnAxisThatSomethingFeedsCanBeHeld) {
    // The source makes the name Tilt known and keeps reporting 0, so reading 0.75 below proves
    // that the held value overrides it.
    input->addAxisSource("Tilt", this, [] { return 0.0f; });
    execute("axis Tilt 0.75");
    ASSERT_FALSE(console.anyFailed()) << out.back();
    EXPECT_EQ(input->axis("Tilt"), 0.75f);
    // Sources are removed by owner, the pointer given when they were added.
    input->removeAxisSources(this);
    execute("axis Tilt off");  // held, so still known, and can be let go
    ASSERT_FALSE(console.anyFailed()) << out.back();
    // With neither a source nor a held value left, the name is unknown again and only the two
    // standing axes are listed.
    execute("axis Tilt 1");
    EXPECT_EQ(out, (std::vector<std::string>{"error: unknown axis 'Tilt' (known: Horizontal, Vertical)"}));
}

}  // namespace
