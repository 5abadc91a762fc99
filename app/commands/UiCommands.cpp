#include "app/commands/UiCommands.h"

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
}

}  // namespace app
