#include "app/bot/LevelProver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "Scripts/Menu_UI_Controllers.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "scenes/content/ContentDir.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/ParTimes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kGameplayScene = 2;

std::string row(int level, const char* mode, const std::string& result, double used, double limit, double margin) {
    char line[128];
    std::snprintf(line, sizeof line, "%5d  %-5s  %-8s  %7.1f  %7.1f  %6.1f %%", level, mode, result.c_str(), used, limit,
                  margin * 100.0);
    return line;
}

}  // namespace

int LevelProver::run(engine::Engine& engine, std::ostream& out, const std::filesystem::path& parFile) {
    LevelCatalog catalog = LevelCatalog::load(ContentDir::current());
    // The thresholds are kept as they stand; only the times are the bot's.
    ParTimes par = ParTimes::load(ContentDir::current());
    par.par.assign(catalog.size(), {0.0, 0.0});
    auto& prefs = engine.get<engine::PrefsStore>();
    int failures = 0;
    out << "level  mode   result       used    limit  margin\n";
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        for (int mode : {1, 2}) {
            const char* modeName = mode == 1 ? "day" : "night";
            int number = static_cast<int>(i + 1);
            if (!catalog.levels[i]) {
                out << row(number, modeName, "broken", 0, 0, 0) << "\n";
                ++failures;
                continue;
            }
            prefs.clear();
            prefs.setInt("levelno", number);
            prefs.setInt("mode", mode);
            Menu_UI_Controllers::modeSelectionState = mode == 1 ? eModeState::Beginner : eModeState::Advanced;
            engine.time().setTimeScale(1.0);
            engine.loadSceneNow(kGameplayScene);
            engine.runFrame(kFrameSeconds);
            std::string why;
            LevelBot* bot = BotLauncher::launch(engine, nullptr, why);
            double limit = catalog.levels[i]->runOutSeconds();
            // The bot bounds its own drive: a stuck bot ends as such, a failed run.
            engine::Handle<LevelBot> handle(bot);
            while (handle && !handle->outcome()) engine.runFrame(kFrameSeconds);
            std::string result = handle && handle->outcome() ? LevelBot::name(*handle->outcome()) : "stuck";
            double used = handle ? handle->secondsUsed() : 0.0;
            double margin = (limit - used) / limit;
            bool passed = result == "complete" && margin >= kRequiredMargin;
            if (!passed) ++failures;
            if (result == "complete") par.par[i][mode == 1 ? 0 : 1] = std::round(used * 10.0) / 10.0;
            out << row(number, modeName, passed || result != "complete" ? result : "tight", used, limit, margin)
                << std::endl;
        }
    }
    out << (failures == 0 ? "all levels proved" : std::to_string(failures) + " run(s) not proved") << "\n";
    if (!parFile.empty()) {
        std::ofstream file(parFile, std::ios::trunc);
        par.write(file);
        if (!file) {
            out << "error: cannot write " << parFile.string() << "\n";
            return 1;
        }
        out << "par times written to " << parFile.string() << "\n";
    }
    return failures == 0 ? 0 : 1;
}
