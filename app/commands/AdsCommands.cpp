/*
 * Adds one `ads` console command that reports on and steers the in-process ad network. The handler
 * looks the service up on every call, then picks a branch by the first word together with the
 * number of words. Without arguments, the helpers turn the service's state into a single line; the
 * other forms check their input, act on the service and return an empty result. Bad input and
 * actions the service turns down leave the handler as a CommandError.
 */
#include "app/commands/AdsCommands.h"

#include "platform/ads/InProcessAdService.h"
#include "platform/core/TextFormat.h"
#include "scenes/AdTestPanel.h"

namespace app {

namespace {

using engine::ads::AdFormat;
using engine::ads::FillMode;
using engine::ads::InProcessAdService;

constexpr const char* kUsage = "ads [fill always|never|RATE [SEED] | latency SECONDS | close | reward | panel]";

// The rate is shown only in Rate mode, so the text is either a fixed word or a number.
std::string fillText(const InProcessAdService& ads) {
    switch (ads.settings().fill) {
        case FillMode::Always: return "always";
        case FillMode::Never: return "never";
        case FillMode::Rate: return engine::fixedDecimals(ads.settings().fillRate);
    }
    // Reached only for a value outside the three modes; it gives every path a string to return.
    return "always";
}

// Commas without spaces keep a list in one piece within the space-separated line: two ids "a" and
// "b" give "a,b".
std::string joined(const std::vector<std::string>& ids) {
    if (ids.empty()) return "none";
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    return out;
}

// A rewarded ad gets a tail, either that the reward is earned or the seconds still to go; other
// formats stop after the unit id.
std::string showingText(const InProcessAdService& ads) {
    const auto& showing = ads.showing();
    if (!showing) return "none";
    std::string text = std::string(engine::ads::formatName(showing->format)) + ":" + showing->adUnitId;
    if (showing->format == AdFormat::Rewarded)
        text += showing->rewarded ? " rewarded" : " reward-in=" + engine::fixedDecimals(ads.rewardSecondsLeft());
    return text;
}

}  // namespace

// `ads` alone prints one stable line:
//   ads: initialised=<1|0> fill=<always|never|0.00..1.00> latency=<seconds> banners=<ids|none>
//        mrec=<ids|none> showing=<none|format:unit [reward-in=S|rewarded]>
// The other forms change the network and print nothing; `close` and `reward` are errors when there is
// nothing on screen to close or reward.
void addAdsCommands(Console& console, engine::Engine& engine) {
    console.add("ads", kUsage, [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        auto* ads = engine.find<InProcessAdService>();
        if (!ads) throw CommandError("the ad network is not set up in this game");
        if (args.empty()) {
            out("ads: initialised=" + std::string(ads->isInitialized() ? "1" : "0") + " fill=" + fillText(*ads) +
                " latency=" + engine::fixedDecimals(ads->settings().loadSeconds) +
                " banners=" + joined(ads->visible(AdFormat::Banner)) + " mrec=" + joined(ads->visible(AdFormat::MRec)) +
                " showing=" + showingText(*ads));
            return CommandResult{};
        }
        const std::string& verb = args[0];
        if (verb == "fill" && (args.size() == 2 || args.size() == 3)) {
            // A seed goes only with a rate. `fill always 5` skips this branch, fails the two-word
            // tests below and ends in the usage error.
            if (args.size() == 3 && args[1] != "always" && args[1] != "never") {
                auto seed = engine::parseTextArg<long long>(args[2], engine);
                // The seed is read as a 64-bit number so that 4294967296 is refused here instead
                // of wrapping to 0 in the 32-bit cast.
                if (seed < 0 || seed > 0xffffffffLL) throw CommandError("the seed is a whole number from 0 to 4294967295");
                double rate = engine::parseTextArg<double>(args[1], engine);
                // Written as a negated range because every comparison with NaN is false, so NaN is
                // refused too.
                if (!(rate >= 0.0 && rate <= 1.0)) throw CommandError("the fill rate is between 0 and 1");
                ads->setFill(FillMode::Rate, rate, static_cast<std::uint32_t>(seed));
            } else if (args.size() == 2 && args[1] == "always") {
                // The present seed is handed back in, so a change of mode without a seed does not
                // replace it.
                ads->setFill(FillMode::Always, 1.0, ads->settings().seed);
            } else if (args.size() == 2 && args[1] == "never") {
                ads->setFill(FillMode::Never, 0.0, ads->settings().seed);
            } else if (args.size() == 2) {
                double rate = engine::parseTextArg<double>(args[1], engine);
                if (!(rate >= 0.0 && rate <= 1.0)) throw CommandError("the fill rate is between 0 and 1");
                ads->setFill(FillMode::Rate, rate, ads->settings().seed);
            } else {
                throw CommandError(std::string("usage: ") + kUsage);
            }
            return CommandResult{};
        }
        if (verb == "latency" && args.size() == 2) {
            double seconds = engine::parseTextArg<double>(args[1], engine);
            if (!(seconds >= 0.0 && seconds <= 3600.0)) throw CommandError("latency is between 0 and 3600 seconds");
            ads->setLoadSeconds(seconds);
            return CommandResult{};
        }
        if (verb == "close" && args.size() == 1) {
            if (!ads->closeFullscreen()) throw CommandError("no full-screen ad is on screen");
            return CommandResult{};
        }
        if (verb == "reward" && args.size() == 1) {
            if (!ads->finishRewardCountdown()) throw CommandError("no rewarded video is on screen");
            return CommandResult{};
        }
        if (verb == "panel" && args.size() == 1) {
            if (!adtestpanel::toggle(engine)) throw CommandError("there is no ad manager, so no ad test panel");
            return CommandResult{};
        }
        // Also reached by a known verb with the wrong number of words, such as `close now`.
        throw CommandError(std::string("usage: ") + kUsage);
    });
}

}  // namespace app
