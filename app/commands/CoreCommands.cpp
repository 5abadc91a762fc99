#include "app/commands/CoreCommands.h"

#include <cmath>

#include "app/commands/ObjectFormat.h"
#include "platform/core/Application.h"
#include "platform/core/EventRegistry.h"
#include "platform/core/TextFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace app {

namespace {

using engine::TextArgs;

void expectArgs(const TextArgs& args, std::size_t min, std::size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw CommandError(std::string("usage: ") + usage);
}

engine::SceneObject& objectAt(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* found = engine.scenes().findPath(path);
    if (!found) throw CommandError("no object at '" + path + "'");
    return *found;
}

void printTree(const engine::SceneObject& object, int depth, const ConsoleOutput& out) {
    out(std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.name() +
        " active=" + (object.activeSelf() ? "1" : "0") + " tag=" + object.tag());
    for (std::size_t i = 0; i < object.childCount(); ++i) printTree(*object.child(i), depth + 1, out);
}

engine::Component* firstBinding(engine::Engine& engine, const std::string& method) {
    engine::Component* found = nullptr;
    engine.scenes().walk([&](engine::SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount() && !found; ++i)
            if (object.component(i).methods().has(method)) found = &object.component(i);
        return !found;
    });
    return found;
}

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
    target->call(method, TextArgs(args.begin() + 2, args.end()));
    return {};
}

}  // namespace

void addCoreCommands(Console& console, engine::Engine& engine) {
    console.add("load", "load N", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "load N");
        int index = engine::parseTextArg<int>(args[0], engine);
        if (!engine.scenes().hasScene(index)) throw CommandError("no scene with build index " + args[0]);
        engine.loadSceneNow(index);
        return CommandResult{1, 0.0};
    });
    console.add("frames", "frames N", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "frames N");
        int n = engine::parseTextArg<int>(args[0], engine);
        if (n < 0) throw CommandError("frames must be 0 or more");
        return CommandResult{n, 0.0};
    });
    console.add("wait", "wait SECONDS", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "wait SECONDS");
        double s = engine::parseTextArg<double>(args[0], engine);
        if (!(s >= 0.0)) throw CommandError("wait needs 0 or more seconds");
        return CommandResult{0, s};
    });
    console.add("call", "call PATH|* Method [args]",
                [&engine](const TextArgs& args, const ConsoleOutput&) { return call(engine, args); });
    console.add("key", "key NAME [down|up]", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 2, "key NAME [down|up]");
        auto key = engine::keyFromName(args[0]);
        if (!key) throw CommandError("unknown key '" + args[0] + "'");
        auto& input = engine.get<engine::Input>();
        std::string phase = args.size() > 1 ? args[1] : "tap";
        if (phase == "down" || phase == "tap") input.keyEvent(*key, true);
        if (phase == "up" || phase == "tap") input.keyEvent(*key, false);
        if (phase != "down" && phase != "up" && phase != "tap") throw CommandError("key phase is down or up");
        return CommandResult{};
    });
    console.add("axis", "axis NAME VALUE|off", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 2, 2, "axis NAME VALUE|off");
        auto& input = engine.get<engine::Input>();
        if (args[1] == "off")
            input.setAxisOverride(args[0], std::nullopt);
        else
            input.setAxisOverride(args[0], engine::parseTextArg<float>(args[1], engine));
        return CommandResult{};
    });
    console.add("tree", "tree [PATH]", [&engine](const TextArgs& args, const ConsoleOutput& out) {
        expectArgs(args, 0, 1, "tree [PATH]");
        if (!args.empty()) {
            printTree(objectAt(engine, args[0]), 0, out);
            return CommandResult{};
        }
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
        auto value = engine.statics().read(args[0]);
        if (!value) throw CommandError("no static value '" + args[0] + "'");
        out(args[0] + " = " + *value);
        return CommandResult{};
    });
    console.add("raise", "raise EventName [payload...]", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 16, "raise EventName [payload...]");
        engine::NamedEvent* event = engine::EventRegistry::instance().find(args[0]);
        if (!event) throw CommandError("no event '" + args[0] + "'");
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
        if (!args.empty()) engine.time().setTimeScale(engine::parseTextArg<double>(args[0], engine));
        out("timescale = " + engine::fixedDecimals(engine.time().timeScale()));
        return CommandResult{};
    });
    console.add("net", "net online|offline", [&engine](const TextArgs& args, const ConsoleOutput&) {
        expectArgs(args, 1, 1, "net online|offline");
        if (args[0] != "online" && args[0] != "offline") throw CommandError("usage: net online|offline");
        engine.get<engine::Application>().setOffline(args[0] == "offline");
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
        std::string amount = args[0].starts_with('+') ? args[0].substr(1) : args[0];
        long long seconds = engine::parseTextArg<long long>(amount, engine);
        if (seconds < 0) throw CommandError("the clock only moves forward");
        engine.get<engine::Application>().advanceClock(std::chrono::seconds(seconds));
        return CommandResult{};
    });
    console.add("help", "help", [&console](const TextArgs&, const ConsoleOutput& out) {
        for (const auto& usage : console.usages()) out("usage: " + usage);
        return CommandResult{};
    });
    console.add("quit", "quit", [&engine](const TextArgs&, const ConsoleOutput&) {
        engine.requestQuit();
        return CommandResult{};
    });
}

}  // namespace app
