/*
 * Plays levels with the bot by setting the preferences, loading the gameplay scene and stepping
 * the engine until the bot has an outcome. The normal runs come first and also yield the par
 * times; the speed windows of jumps and loops follow, using the same play() with a callback that
 * changes the route. Both parts add to one failure count, which decides the return value. The runs
 * share one engine and one preference store, so play() sets up its state anew each time.
 */
#include "app/bot/LevelProver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/VehicleOwnership.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "scenes/gameplay/LevelRoute.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "scenes/content/ContentDir.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/ParTimes.h"
#include "scenes/content/VehicleCatalog.h"

namespace {

// A fixed step keeps game time independent of how fast the machine runs the frames.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kGameplayScene = 2;

// `margin` is a fraction: 0.25 is printed as 25.0 %. A row longer than the buffer is cut, not
// overrun.
std::string row(int level, const char* mode, const std::string& vehicle, const std::string& result, double used,
                double limit, double margin) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d  %-5s  %-9s  %-8s  %7.1f  %7.1f  %6.1f %%", level, mode, vehicle.c_str(),
                  result.c_str(), used, limit, margin * 100.0);
    return line;
}

struct Run {
    std::string result;
    double used = 0.0;
};

/// One fresh gameplay scene of `level` in `mode` (1 day, 2 night) with garage vehicle `vehicle`, the
/// bot at the wheel until the level ends or the frames run out; `adjust` may change the route it follows.
Run play(engine::Engine& engine, int level, int mode, int vehicle,
         const std::function<void(LevelRoute&)>& adjust = {}) {
    // Clearing first keeps what an earlier run stored out of this one, so the values below must be
    // set after it, and before the scene is loaded.
    auto& prefs = engine.get<engine::PrefsStore>();
    prefs.clear();
    prefs.setInt("levelno", level);
    prefs.setInt("mode", mode);
    prefs.setInt("vehicleno", vehicle);
    prefs.setInt(VehicleOwnership::lockKey(vehicle), 1);
    Menu_UI_Controllers::modeSelectionState = mode == 1 ? eModeState::Beginner : eModeState::Advanced;
    // BotLauncher refuses to start at a time scale of 0, so a scale left by the run before must
    // not carry over.
    engine.time().setTimeScale(1.0);
    engine.loadSceneNow(kGameplayScene);
    engine.runFrame(kFrameSeconds);
    std::string why;
    // The route has to be changed before the launch: the bot gets its own copy of the waypoints
    // and would not see later changes.
    if (LevelRoute* route = BotLauncher::currentRoute(engine, why); route && adjust) adjust(*route);
    // The handle is tested on every turn of the loop because the bot may go away with its scene.
    // The null report means that no result line is printed; the outcome is read from the bot
    // instead.
    engine::Handle<LevelBot> bot(BotLauncher::launch(engine, nullptr, why));
    // The bot bounds its own drive: a stuck bot ends as such, a failed run.
    while (bot && !bot->outcome()) engine.runFrame(kFrameSeconds);
    Run run;
    // A bot that was refused or has gone away counts as "stuck" with no time used, so it fails
    // like any other run that was not completed.
    run.result = bot && bot->outcome() ? LevelBot::name(*bot->outcome()) : "stuck";
    run.used = bot ? bot->secondsUsed() : 0.0;
    return run;
}

/// The speeds of the window around `element`'s that fail with garage vehicle `vehicle` on day `level`:
/// the bot holds each on the run-up and through the element, and the level must still be completed.
std::vector<int> failedSpeeds(engine::Engine& engine, int level, int vehicle, std::size_t element) {
    std::vector<int> failed;
    // With a window of 8 and a step of 2 this makes nine runs: an element at 40 km/h is driven at
    // 32, 34 and so on up to 48.
    for (int offset = -LevelProver::kSpeedWindowKmh; offset <= LevelProver::kSpeedWindowKmh;
         offset += LevelProver::kSpeedStepKmh) {
        int kmh = 0;
        // The speed is worked out inside the callback because the route can be read only once
        // play() has loaded the scene; `kmh` brings it back out for the list of failures.
        Run run = play(engine, level, 1, vehicle, [&](LevelRoute& route) {
            const SpeedElement& e = route.elements[element];
            kmh = static_cast<int>(e.kmh) + offset;
            // The distance is taken straight between the two points, not along the route.
            for (Waypoint& w : route.route)
                if (glm::distance(w.at, e.at) <= LevelProver::kRunUpMetres) w.kmh = static_cast<float>(kmh);
        });
        if (run.result != "complete") failed.push_back(kmh);
    }
    return failed;
}

/// The jumps and loops of every stunt level, each driven at every speed of its window by every vehicle.
int proveSpeedWindows(engine::Engine& engine, std::ostream& out, const LevelCatalog& catalog,
                      const VehicleCatalog& garage) {
    int failures = 0;
    out << "level  element  vehicle    sign  window\n";
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (!catalog.levels[i] || catalog.levels[i]->kind != LevelKind::Stunt) continue;
        int number = static_cast<int>(i + 1);
        std::size_t index = 0;
        for (const TrackPiece& piece : catalog.levels[i]->track) {
            if (piece.piece != "kicker" && piece.piece != "loop") continue;
            // Only kickers and loops are counted, in track order, and those without a speed count
            // too. failedSpeeds uses this number as an index into the route's elements, so that
            // list must hold the same pieces in the same order.
            std::size_t element = index++;
            for (std::size_t v = 0; v < garage.vehicles.size(); ++v) {
                std::string verdict;
                // A piece without a speed fails for each vehicle without being driven.
                if (piece.kmh <= 0.0f) {
                    verdict = "no speed shown";
                } else {
                    std::vector<int> failed = failedSpeeds(engine, number, static_cast<int>(v), element);
                    for (int kmh : failed) verdict += (verdict.empty() ? "fails at " : ", ") + std::to_string(kmh);
                }
                // A row adds one failure however many of its speeds failed: "fails at 32, 34"
                // counts once.
                if (!verdict.empty()) ++failures;
                char line[200];
                std::snprintf(line, sizeof line, "%5d  %-7s  %-9s  %4d  %s", number,
                              piece.piece == "kicker" ? "jump" : "loop", garage.vehicles[v].name.c_str(),
                              static_cast<int>(piece.kmh), verdict.empty() ? "ok" : verdict.c_str());
                out << line << std::endl;
            }
        }
    }
    return failures;
}

}  // namespace

int LevelProver::run(engine::Engine& engine, std::ostream& out, const std::filesystem::path& parFile) {
    LevelCatalog catalog = LevelCatalog::load(ContentDir::current());
    VehicleCatalog garage = VehicleCatalog::load(ContentDir::current());
    // The thresholds are kept as they stand; only the times are the bot's, in the first car of the garage.
    ParTimes par = ParTimes::load(ContentDir::current());
    // One pair per level, day then night. A time stays 0 unless the first vehicle completes that
    // level in that mode.
    par.par.assign(catalog.size(), {0.0, 0.0});
    int failures = 0;
    out << "level  mode   vehicle    result       used    limit  margin\n";
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        for (int mode : {1, 2}) {
            const char* modeName = mode == 1 ? "day" : "night";
            int number = static_cast<int>(i + 1);
            // A level that did not load has no limit to measure against, so it gets a "broken" row
            // and a failure in each mode.
            if (!catalog.levels[i]) {
                out << row(number, modeName, "-", "broken", 0, 0, 0) << "\n";
                ++failures;
                continue;
            }
            double limit = catalog.levels[i]->runOutSeconds();
            for (std::size_t v = 0; v < garage.vehicles.size(); ++v) {
                Run run = play(engine, number, mode, static_cast<int>(v));
                // With a limit of 60 s, a run of 48 s leaves 12 / 60 = 0.2 and passes; one of 54 s
                // leaves 0.1, below the required 0.15, and is listed as "tight".
                double margin = (limit - run.used) / limit;
                bool passed = run.result == "complete" && margin >= kRequiredMargin;
                if (!passed) ++failures;
                // Par needs a completed run, not a passed one, so a tight run still sets it.
                // Rounding is to tenths: 41.26 becomes 41.3.
                if (run.result == "complete" && v == 0) par.par[i][mode == 1 ? 0 : 1] = std::round(run.used * 10.0) / 10.0;
                out << row(number, modeName, garage.vehicles[v].name,
                           passed || run.result != "complete" ? run.result : "tight", run.used, limit, margin)
                    << std::endl;
            }
        }
    }
    failures += proveSpeedWindows(engine, out, catalog, garage);
    out << (failures == 0 ? "all levels proved" : std::to_string(failures) + " run(s) not proved") << "\n";
    // The times are written even when runs have failed. A stream in a failed state gives 1
    // whatever the failure count.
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
