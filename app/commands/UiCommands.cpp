/*
 * Turns console lines into pointer and touch input on UI objects, and switches the debug UI.
 * Commands that name an object resolve its path to a canvas point through one shared helper each
 * time they run, so a path follows whatever the scenes hold then. Clicks and drags go to the UI
 * event system, while touches go through the input service and stay down between commands.
 * Commands that send input return a number of frames to let pass, so that the next line meets its
 * effect.
 */
#include "app/commands/UiCommands.h"

#include <array>
#include <memory>

#include "Scripts/DebugUi.h"
#include "app/bot/TouchFinger.h"
#include "platform/core/NumberArgs.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEventSystem.h"

namespace app {

namespace {

// Either returns a usable point or throws CommandError, so callers need no check of their own; the
// two messages tell a wrong path from an object outside any canvas.
glm::vec2 centreAt(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* object = engine.scenes().findPath(path);
    if (!object) throw CommandError("no object at '" + path + "'");
    auto centre = engine::UiEventSystem::centreOf(*object);
    if (!centre) throw CommandError("'" + path + "' is not on a canvas");
    return *centre;
}

}  // namespace

void addUiCommands(Console& console, engine::Engine& engine) {
    console.add("click", "click PATH", [&engine](const engine::TextArgs& args, const ConsoleOutput&) {
        if (args.size() != 1) throw CommandError("usage: click PATH");
        engine.get<engine::UiEventSystem>().clickAt(centreAt(engine, args[0]));
        // The press lands in the next frame and the release in the one after.
        return CommandResult{2, 0.0};
    });
    // Where a real finger would land for `click`: lets a test drive the game with real touches.
    console.add("locate", "locate PATH", [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        if (args.size() != 1) throw CommandError("usage: locate PATH");
        glm::vec2 centre = centreAt(engine, args[0]);
        out(args[0] + " at (" + engine::fixedDecimals(centre.x, 1) + "," + engine::fixedDecimals(centre.y, 1) + ")");
        return CommandResult{};
    });
    console.add("drag", "drag PATH DX DY",
                [&engine](const engine::TextArgs& args, const ConsoleOutput&) {
                    if (args.size() != 3) throw CommandError("usage: drag PATH DX DY");
                    glm::vec2 from = centreAt(engine, args[0]);
                    // Both offsets are parsed before the press is sent, so a bad number cannot
                    // leave a finger held down.
                    glm::vec2 by{engine::parseFinite<float>(args[1], "DX"), engine::parseFinite<float>(args[2], "DY")};
                    // In steps, as a finger moves, so what follows the pointer sees every one.
                    constexpr int kSteps = 4;
                    auto& events = engine.get<engine::UiEventSystem>();
                    events.pressAt(from);
                    // With DX = 100 the moves land at 25, 50, 75 and 100 from the start. The
                    // division must be in floats, as integers would give 0 for the first three.
                    // The last move is already at the release point.
                    for (int i = 1; i <= kSteps; ++i)
                        events.moveTo(from + by * (static_cast<float>(i) / static_cast<float>(kSteps)));
                    events.releaseAt(from + by);
                    // Six frames: one for the press, four for the moves and one for the release.
                    return CommandResult{kSteps + 2, 0.0};
                });
    console.add("debug-ui", "debug-ui [on|off]", [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        auto* debug = engine.find<DebugUi>();
        if (!debug) throw CommandError("this game has no debug UI");
        // Refusing other words here lets the assignment below treat whatever is not "on" as off.
        if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
            throw CommandError("usage: debug-ui [on|off]");
        if (args.size() == 1) {
            debug->shown = args[0] == "on";
            return CommandResult{};
        }
        out(std::string("debug-ui: ") + (debug->shown ? "on" : "off"));
        return CommandResult{};
    });
    // Fingers go in as the window's touches do, so they hold controls as long as a thumb would.
    auto fingers = std::make_shared<std::array<TouchFinger, 9>>(
        std::array<TouchFinger, 9>{TouchFinger{1}, TouchFinger{2}, TouchFinger{3}, TouchFinger{4}, TouchFinger{5},
                                   TouchFinger{6}, TouchFinger{7}, TouchFinger{8}, TouchFinger{9}});
    // The lambda shares ownership of the fingers, so they outlive this function and keep their
    // state from one command to the next: a finger put down by one line is lifted by a later "up".
    console.add("touch", "touch FINGER PATH|up",
                [&engine, fingers](const engine::TextArgs& args, const ConsoleOutput&) {
                    if (args.size() != 2) throw CommandError("usage: touch FINGER PATH|up");
                    // Fingers are numbered from 1 for the user, so finger 3 is element 2; the
                    // range check keeps the index inside the array.
                    int finger = static_cast<int>(engine::parseInteger(args[0], "FINGER", 1, static_cast<long long>(fingers->size())));
                    TouchFinger& f = (*fingers)[static_cast<std::size_t>(finger - 1)];
                    auto& input = engine.get<engine::Input>();
                    // "up" is matched before any path lookup, so an object whose path is exactly
                    // "up" cannot be touched.
                    if (args[1] == "up")
                        f.lift(input);
                    else
                        f.touch(input, centreAt(engine, args[1]));
                    return CommandResult{1, 0.0};
                });
}

}  // namespace app
