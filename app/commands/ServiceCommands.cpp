#include "app/commands/ServiceCommands.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/core/NumberArgs.h"
#include "platform/core/TextFormat.h"
#include "platform/remoteconfig/HttpRemoteConfigService.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage = "settle [SECONDS]";
constexpr double kDefaultSeconds = 10.0;  // the remote fetch's own total timeout
constexpr double kMostSeconds = 600.0;
constexpr std::chrono::microseconds kFramePace{16667};

bool settled(engine::Engine& engine) {
    const auto* remote = engine.services().find<engine::remoteconfig::HttpRemoteConfigService>();
    const auto* analytics = engine.services().find<engine::analytics::JsonlAnalyticsService>();
    return (!remote || remote->idle()) && (!analytics || analytics->idle());
}

/// The wait, asked once or more a frame until it ends. Frames are paced to 60 a second of real time,
/// so that headless, where frames run as fast as they can, the game's clock does not race ahead of
/// the worker threads it is waiting for.
class Settling {
public:
    Settling(engine::Engine& engine, Console& console, double seconds)
        : engine_(engine),
          console_(console),
          seconds_(seconds),
          deadline_(Clock::now() +
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}

    bool over() {
        if (over_) return true;
        if (settled(engine_)) {
            console_.output()("settle: done");
            over_ = true;
        } else if (Clock::now() >= deadline_) {
            console_.fail("the services are still busy after " +
                          engine::formatShortest(static_cast<float>(seconds_)) + " s");
            over_ = true;
        } else if (engine_.time().frameCount() != frame_) {
            frame_ = engine_.time().frameCount();
            std::this_thread::sleep_until(lastFrame_ + kFramePace);
            lastFrame_ = Clock::now();
        }
        return over_;
    }

private:
    engine::Engine& engine_;
    Console& console_;
    double seconds_;
    Clock::time_point deadline_;
    Clock::time_point lastFrame_ = Clock::now();
    long long frame_ = -1;
    bool over_ = false;
};

}  // namespace

void addServiceCommands(Console& console, engine::Engine& engine) {
    console.add("settle", kUsage, [&engine, &console](const engine::TextArgs& args, const ConsoleOutput&) {
        if (args.size() > 1) throw CommandError(std::string("usage: ") + kUsage);
        double seconds =
            args.empty() ? kDefaultSeconds : engine::parseFinite(args[0], "SECONDS", 0.0, kMostSeconds);
        auto settling = std::make_shared<Settling>(engine, console, seconds);
        CommandResult result;
        result.until = [settling] { return settling->over(); };
        return result;
    });
}

}  // namespace app
