#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/FillPolicy.h"
#include "platform/core/FrameHooks.h"
#include "platform/core/Trackable.h"

namespace engine {
class Engine;
}

namespace engine::ads {

/// The ad network of this build, inside the process: test ads that load after a delay of real time
/// and then fill or fail (by the fill policy; offline they fail with NoNetwork), drawn over the game
/// with a clear "Test Ad" label and a close control. Answers are queued and raised at the start of a
/// frame, in the order they fell due.
class InProcessAdService : public AdService, public FrameHooks, public Trackable {
public:
    /// A banner, MREC or full-screen unit as the network knows it.
    struct Unit {
        AdFormat format = AdFormat::Banner;
        AdPosition position = AdPosition::BottomCenter;
        AdColor background{0.0f};
        bool created = false;  ///< banners and MRECs: exists (until destroyed)
        bool shown = false;    ///< banners and MRECs: asked to be on screen
        bool loading = false;
        bool ready = false;  ///< loaded and not yet shown (full-screen) / has an ad (banners)

        /// A banner or MREC asked to show that has an ad to show.
        bool onScreen() const {
            return (format == AdFormat::Banner || format == AdFormat::MRec) && created && shown && ready;
        }
    };
    /// The full-screen ad on screen now.
    struct Showing {
        std::string adUnitId;
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        double rewardAt = 0.0;  ///< real time the reward falls due (rewarded only)
        bool rewarded = false;
    };

    InProcessAdService(Engine& engine, AdSettings settings);
    ~InProcessAdService() override;

    // AdService
    void setSdkKey(const std::string& key) override;
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void showMediationDebugger() override;
    void createBanner(const std::string& adUnitId, AdPosition position) override;
    void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
    void setBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;
    void destroyBanner(const std::string& adUnitId) override;
    std::optional<AdRect> bannerLayout(const std::string& adUnitId) const override;
    bool isOnScreen(const std::string& adUnitId) const override;
    void createMRec(const std::string& adUnitId, AdPosition position) override;
    void showMRec(const std::string& adUnitId) override;
    void hideMRec(const std::string& adUnitId) override;
    void destroyMRec(const std::string& adUnitId) override;
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void loadRewarded(const std::string& adUnitId) override;
    bool isRewardedReady(const std::string& adUnitId) const override;
    void showRewarded(const std::string& adUnitId, const std::string& placement) override;
    void loadAppOpen(const std::string& adUnitId) override;
    bool isAppOpenReady(const std::string& adUnitId) const override;
    void showAppOpen(const std::string& adUnitId, const std::string& placement) override;

    // FrameHooks: due answers, the reward countdown, the player's taps on an ad.
    void frameBegin(Engine& engine) override;

    // --- Driving the network (the console's `ads`, tests)
    void setFill(FillMode mode, double rate, std::uint32_t seed);
    void setLoadSeconds(double seconds);
    const AdSettings& settings() const { return settings_; }
    /// Closes the full-screen ad (or the mediation debugger) as the player's close control does; false
    /// when neither is up.
    bool closeFullscreen();
    /// Ends the rewarded video's countdown now; false when no rewarded video is up.
    bool finishRewardCountdown();
    /// A tap on the ad itself (not its close control); false when no full-screen ad is up.
    bool clickFullscreen();

    // --- What is on screen (drawing, tests)
    const std::optional<Showing>& showing() const { return showing_; }
    const std::map<std::string, Unit>& units() const { return units_; }
    /// The units of that format on screen now, in id order.
    std::vector<std::string> visible(AdFormat format) const;
    /// The mediation debugger: a list of every unit and its state, over everything, until closed.
    bool debuggerOpen() const { return debuggerOpen_; }
    /// Real seconds left before a rewarded video pays; 0 when none is counting.
    double rewardSecondsLeft() const;
    AdLayout layout() const;
    /// Whether a press at this screen point lands on an ad (so the game's UI below must not get it).
    bool coversPoint(glm::vec2 screenPoint) const;

private:
    struct Answer {
        double due;
        std::uint64_t sequence;
        std::function<void()> deliver;
    };

    double now() const;
    bool online() const;
    void later(double delaySeconds, std::function<void()> deliver);
    Unit& unit(const std::string& adUnitId, AdFormat format);
    AdInfo info(const std::string& adUnitId, AdFormat format, const std::string& placement = {}) const;
    void load(const std::string& adUnitId, AdFormat format);
    void finishLoad(const std::string& adUnitId, AdFormat format);
    void reportLoadFailure(const std::string& adUnitId, AdFormat format, const AdError& error);
    void reportLoaded(const std::string& adUnitId, AdFormat format);
    void show(const std::string& adUnitId, AdFormat format, const std::string& placement);
    void reportDisplayFailure(const std::string& adUnitId, AdFormat format, const AdError& error,
                              const std::string& placement);
    void handleTaps(Engine& engine);
    void runDueAnswers();

    Engine& engine_;
    AdSettings settings_;
    FillPolicy fill_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool debuggerOpen_ = false;
    std::map<std::string, Unit> units_;
    std::optional<Showing> showing_;
    std::vector<Answer> answers_;
    std::vector<Answer> due_;  // this frame's answers, kept so that delivering them allocates no list
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::ads
