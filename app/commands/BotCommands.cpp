#include "app/commands/BotCommands.h"

#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"

namespace app {

void addBotCommands(Console& console, engine::Engine& engine) {
    console.add("bot", "bot", [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        if (!args.empty()) throw CommandError("usage: bot");
        std::string why;
        LevelBot* bot = BotLauncher::launch(engine, out, why);
        if (!bot) throw CommandError(why);
        engine::Handle<LevelBot> handle(bot);
        CommandResult result;
        // Until the level ends; a bot whose scene went away has nothing left to wait for.
        result.until = [handle] { return !handle || handle->outcome().has_value(); };
        return result;
    });
}

}  // namespace app
