/*
 * Registers the `bot` command, which launches a LevelBot with touch or override hands and gives it
 * the console's output for its result line. The command's `until` condition holds once the bot has
 * an outcome.
 */
#include "app/commands/BotCommands.h"

#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "app/bot/TouchHands.h"

namespace app {

void addBotCommands(Console& console, engine::Engine& engine) {
    console.add("bot", "bot [touch]", [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        bool byTouch = args.size() == 1 && args[0] == "touch";
        if (args.size() > 1 || (args.size() == 1 && !byTouch)) throw CommandError("usage: bot [touch]");
        std::string why;
        std::unique_ptr<BotHands> hands;
        if (byTouch)
            hands = std::make_unique<TouchHands>();
        else
            hands = std::make_unique<OverrideHands>();
        LevelBot* bot = BotLauncher::launch(engine, out, why, std::move(hands));
        // `why` was filled in by the launcher when it refused.
        if (!bot) throw CommandError(why);
        // The condition is tested in later frames, when a plain pointer could outlive the bot.
        engine::Handle<LevelBot> handle(bot);
        CommandResult result;
        // Until the level ends; a bot whose scene went away has nothing left to wait for.
        result.until = [handle] { return !handle || handle->outcome().has_value(); };
        return result;
    });
}

}  // namespace app
