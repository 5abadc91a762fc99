#include "app/commands/UiCommands.h"

#include "platform/core/NumberArgs.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiEventSystem.h"

namespace app {

void addUiCommands(Console& console, engine::Engine& engine) {
    console.add("click", "click PATH", [&engine](const engine::TextArgs& args, const ConsoleOutput&) {
        if (args.size() != 1) throw CommandError("usage: click PATH");
        engine::SceneObject* object = engine.scenes().findPath(args[0]);
        if (!object) throw CommandError("no object at '" + args[0] + "'");
        auto centre = engine::UiEventSystem::centreOf(*object);
        if (!centre) throw CommandError("'" + args[0] + "' is not on a canvas");
        engine.get<engine::UiEventSystem>().clickAt(*centre);
        // The press lands in the next frame and the release in the one after.
        return CommandResult{2, 0.0};
    });
    console.add("drag", "drag PATH DX DY",
                [&engine](const engine::TextArgs& args, const ConsoleOutput&) {
                    if (args.size() != 3) throw CommandError("usage: drag PATH DX DY");
                    engine::SceneObject* object = engine.scenes().findPath(args[0]);
                    if (!object) throw CommandError("no object at '" + args[0] + "'");
                    auto from = engine::UiEventSystem::centreOf(*object);
                    if (!from) throw CommandError("'" + args[0] + "' is not on a canvas");
                    glm::vec2 by{engine::parseFinite<float>(args[1], "DX"), engine::parseFinite<float>(args[2], "DY")};
                    // In steps, as a finger moves, so what follows the pointer sees every one.
                    constexpr int kSteps = 4;
                    auto& events = engine.get<engine::UiEventSystem>();
                    events.pressAt(*from);
                    for (int i = 1; i <= kSteps; ++i)
                        events.moveTo(*from + by * (static_cast<float>(i) / static_cast<float>(kSteps)));
                    events.releaseAt(*from + by);
                    return CommandResult{kSteps + 2, 0.0};
                });
}

}  // namespace app
