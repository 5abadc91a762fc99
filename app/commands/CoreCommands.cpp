/*
 * Registers the general console commands: scene loading, waits, input, inspection, events, time,
 * network state and quitting. Each handler checks its word count, turns text into checked values,
 * and only then acts on the engine or prints through `out`. A handler that needs the game to move
 * on says so in its CommandResult, frames first and seconds second, instead of blocking. Failures
 * are thrown as CommandError, and the small helpers throw it too, so handlers can use their
 * results without testing them.
 */
#include "app/commands/CoreCommands.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/commands/ObjectFormat.h"
#include "platform/core/Application.h"
#include "platform/core/EventRegistry.h"
#include "platform/core/TextFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace app {

namespace {

using engine::TextArgs;

// Upper bounds of the waits, so that a typo cannot hang a script: an hour either way.
constexpr long long kMaxFrames = 60 * 60 * 60;
constexpr double kMaxWaitSeconds = 60.0 * 60.0;
// A slow-motion or fast-forward factor; a hundred is past any use and keeps typos out.
constexpr double kMaxTimeScale = 100.0;

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) out += (out.empty() ? "" : ", ") + word;
    return out;
}

// Both bounds are inclusive and count the words after the command name. Handlers call this before
// they index `args`, since nothing else guards those accesses.
void expectArgs(const TextArgs& args, std::size_t min, std::size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw CommandError(std::string("usage: ") + usage);
}

// Turns a missing object into a command error, so the reference returned always refers to an
// object that was found.
engine::SceneObject& objectAt(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* found = engine.scenes().findPath(path);
    if (!found) throw CommandError("no object at '" + path + "'");
    return *found;
}

// Prints a parent before its children, with two spaces for each level: a grandchild of the
// starting object is indented by four. The active flag is the object's own, so a child can show 1
// beneath a parent that shows 0.
void printTree(const engine::SceneObject& object, int depth, const ConsoleOutput& out) {
    out(std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.name() +
        " active=" + (object.activeSelf() ? "1" : "0") + " tag=" + object.tag());
    for (std::size_t i = 0; i < object.childCount(); ++i) printTree(*object.child(i), depth + 1, out);
}

// Finds the first component that binds the method, in the order of the scene walk and then of the
// components on the object. The callback returns false once there is a match, and the `!found`
// tests keep a later component from replacing it. Gives null when nothing binds the method.
engine::Component* firstBinding(engine::Engine& engine, const std::string& method) {
    engine::Component* found = nullptr;
    engine.scenes().walk([&](engine::SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount() && !found; ++i)
            if (object.component(i).methods().has(method)) found = &object.component(i);
        return !found;
    });
    return found;
}

// Calls a bound method on one component only, even with `*`, which widens the search and not the
// number of calls. The first two words are the target and the method, and the rest are passed on
// as text: `call * Foo 3` looks for "Foo" and hands it just "3".
CommandResult call(engine::Engine& engine, const TextArgs& args) {
    expectArgs(args, 2, 64, "call PATH|* Method [args]");
    const std::string& method = args[1];
    engine::Component* target = nullptr;
    if (args[0] == "*") {
        target = firstBinding(engine, method);
    } else {
        engine::SceneObject& object = objectAt(engine, args[0]);
        for (std::size_t i = 0; i < object.componentCount() && !target; ++i)
            if (object.component(i).methods().has(method)) target = &object.component(i);
    }
    if (!target) throw CommandError("no component at '" + args[0] + "' binds '" + method + "'");
    // At least two words were required above, so `begin() + 2` is at most the end, and a call
    // without arguments passes an empty list.
    target->call(method, TextArgs(args.begin() + 2, args.end()));
    return {};
}

}  // namespace

// The handlers capture the engine, and `help` the console, by reference, so both must outlive the
// registered commands.
void addCoreCommands(Console& console, engine::Engine& engine) {
    console.add("load", "load N", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "load N");
        // The range ends at the largest int, so the cast cannot change the number, and a negative
        // index is refused before the scene lookup.
        int index = static_cast<int>(engine::parseInteger(args[0], "N", 0, std::numeric_limits<int>::max()));
        if (!engine.scenes().hasScene(index)) throw CommandError("no scene with build index " + args[0]);
        // The load happens inside the command, after the index is known to exist; the result then
        // asks for one frame before the script goes on.
        engine.loadSceneNow(index);
        return CommandResult{1, 0.0};
    });
    console.add("frames", "frames N", [](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "frames N");
        // The upper bound is 216000, which fits an int, so the cast keeps the value.
        return CommandResult{static_cast<int>(engine::parseInteger(args[0], "N", 0, kMaxFrames)), 0.0};
    });
    console.add("wait", "wait SECONDS", [](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "wait SECONDS");
        return CommandResult{0, engine::parseFinite(args[0], "SECONDS", 0.0, kMaxWaitSeconds)};
    });
    console.add("call", "call PATH|* Method [args]",
                [&engine](const TextArgs& args, const ConsoleOutput&) { return call(engine, args); });
    console.add("key", "key NAME [down|up]", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 2, "key NAME [down|up]");
        auto key = engine::keyFromName(args[0]);
        if (!key) throw CommandError("unknown key '" + args[0] + "'");
        // Without a second word the key is tapped, which is a press followed by a release in the
        // same command. `down` alone leaves the key held until a later `up`.
        std::string phase = args.size() > 1 ? args[1] : "tap";
        if (phase != "down" && phase != "up" && phase != "tap") throw CommandError("key phase is down or up");
        auto& input = engine.get<engine::Input>();
        // The press must come first: in the other order a tap would end with the key down.
        if (phase == "down" || phase == "tap") input.keyEvent(*key, true);
        if (phase == "up" || phase == "tap") input.keyEvent(*key, false);
        return CommandResult{};
    });
    console.add("axis", "axis NAME VALUE|off", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 2, 2, "axis NAME VALUE|off");
        auto& input = engine.get<engine::Input>();
        // Names are checked against the input system's own list, so a misspelt axis is reported
        // along with the valid ones instead of being passed on.
        std::vector<std::string> known = input.axisNames();
        if (std::find(known.begin(), known.end(), args[0]) == known.end())
            throw CommandError("unknown axis '" + args[0] + "' (known: " + joined(known) + ")");
        // Stays empty for `off`, which is how the override call tells "no override" from an
        // override of 0.
        std::optional<float> value;
        if (args[1] != "off") value = static_cast<float>(engine::parseFinite(args[1], "VALUE", -1.0, 1.0));
        input.setAxisOverride(args[0], value);
        return CommandResult{};
    });
    console.add("tree", "tree [PATH]", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 0, 1, "tree [PATH]");
        if (!args.empty()) {
            printTree(objectAt(engine, args[0]), 0, out);
            return CommandResult{};
        }
        // There may be no current scene, hence the test; the persistent scene is printed after it
        // in either case.
        engine::Scene* scene = engine.scenes().current();
        if (scene)
            for (std::size_t i = 0; i < scene->rootCount(); ++i) printTree(*scene->root(i), 0, out);
        engine::Scene& kept = engine.scenes().persistent();
        for (std::size_t i = 0; i < kept.rootCount(); ++i) printTree(*kept.root(i), 0, out);
        return CommandResult{};
    });
    console.add("get", "get PATH", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 1, 1, "get PATH");
        out(describeObject(objectAt(engine, args[0])));
        return CommandResult{};
    });
    console.add("static", "static NAME", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 1, 1, "static NAME");
        // The result is tested for presence and not for content, so a static whose text is empty
        // still prints.
        auto value = engine.statics().read(args[0]);
        if (!value) throw CommandError("no static value '" + args[0] + "'");
        out(args[0] + " = " + *value);
        return CommandResult{};
    });
    console.add("raise", "raise EventName [payload...]", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 16, "raise EventName [payload...]");
        // Events come from the process-wide registry and not from the engine; the engine is passed
        // along for reading the payload.
        engine::NamedEvent* event = engine::EventRegistry::instance().find(args[0]);
        if (!event) throw CommandError("no event '" + args[0] + "'");
        // The event name is dropped, which leaves at most 15 payload words, or none.
        event->raiseFromText(TextArgs(args.begin() + 1, args.end()), engine);
        return CommandResult{};
    });
    console.add("log", "log", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 0, 0, "log");
        for (const auto& line : engine.log().takeUnread()) out("log: " + line);
        return CommandResult{};
    });
    console.add("timescale", "timescale [SCALE]", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 0, 1, "timescale [SCALE]");
        // The scale is set before it is read back, so the same line serves both forms and shows
        // the value the clock now holds.
        if (!args.empty()) engine.time().setTimeScale(engine::parseFinite(args[0], "SCALE", 0.0, kMaxTimeScale));
        out("timescale = " + engine::fixedDecimals(engine.time().timeScale()));
        return CommandResult{};
    });
    console.add("net", "net online|offline", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "net online|offline");
        // With other words refused here, the tests below can take whatever is not "offline" as
        // "online".
        if (args[0] != "online" && args[0] != "offline") throw CommandError("usage: net online|offline");
        auto& application = engine.get<engine::Application>();
        application.setOffline(args[0] == "offline");
        // Online means reachable, even on a machine whose only interface is the loopback.
        if (args[0] == "online") application.forceReachability(engine::Reachability::ViaLocalNetwork);
        return CommandResult{};
    });
    console.add("focus", "focus lost|gained", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "focus lost|gained");
        if (args[0] != "lost" && args[0] != "gained") throw CommandError("usage: focus lost|gained");
        engine.get<engine::Application>().setFocus(args[0] == "gained");
        return CommandResult{};
    });
    console.add("clock", "clock +SECONDS", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "clock +SECONDS");
        auto& application = engine.get<engine::Application>();
        // What is left of the clock's limit after earlier advances. Since they add up, the bound
        // shrinks with each one: with 100 seconds left, 101 is refused. The lower bound of 0 means
        // the clock cannot be turned back from here.
        const long long room = (engine::Application::kMaxClockAhead - application.clockAhead()).count();
        long long seconds = engine::parseInteger(args[0], "SECONDS", 0, room);
        application.advanceClock(std::chrono::seconds(seconds));
        return CommandResult{};
    });
    console.add("help", "help", [&console](const TextArgs&, const ConsoleOutput& out) {
        // The list is read when `help` runs, so it also covers commands registered after this one.
        for (const auto& usage : console.usages()) out("usage: " + usage);
        return CommandResult{};
    });
    console.add("quit", "quit", [&engine](const TextArgs&, const ConsoleOutput&) {
        engine.requestQuit();
        return CommandResult{};
    });
}

}  // namespace app
