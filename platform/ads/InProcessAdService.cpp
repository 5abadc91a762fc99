/*
 * Simulates an ad network on the engine's real-time clock: requests change per-unit records in
 * units_, and their outcomes are queued as timed callbacks instead of being raised inside the
 * call. A load passes through load() and finishLoad(), which settles connectivity and fill and
 * marks the unit ready; show() then spends that readiness and fills showing_, the single
 * full-screen slot. frameBegin() drives delivery: it checks the reward countdown, then taps, then
 * runs the callbacks that have fallen due. Loads fail until initialize() has been called and its
 * delayed answer has run.
 */
#include "platform/ads/InProcessAdService.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiScreen.h"

namespace engine::ads {

InProcessAdService::InProcessAdService(Engine& engine, AdSettings settings)
    : engine_(engine), settings_(settings) {
    // The policy member starts with its own defaults, so the configured mode, rate and seed must
    // be handed over before the first load finishes.
    fill_.set(settings_.fill, settings_.fillRate, settings_.seed);
}

InProcessAdService::~InProcessAdService() = default;

double InProcessAdService::now() const { return engine_.time().realtime(); }

// With no Application registered the service counts as online, so loads can still fill.
bool InProcessAdService::online() const {
    const Application* app = engine_.find<Application>();
    return !app || app->reachability() != Reachability::NotReachable;
}

// Queues a callback; nothing runs inside the caller, even with a delay of 0. Negative delays count
// as 0. The sequence number records queueing order, which runDueAnswers() uses to separate answers
// with equal due times.
void InProcessAdService::later(double delaySeconds, std::function<void()> deliver) {
    answers_.push_back({now() + std::max(0.0, delaySeconds), nextSequence_++, std::move(deliver)});
}

// Creates the record on first use and otherwise changes just its format, keeping flags, position
// and background. The reference stays valid while other units are added, because map nodes do not
// move, but not after this unit is destroyed.
InProcessAdService::Unit& InProcessAdService::unit(const std::string& adUnitId, AdFormat format) {
    Unit& u = units_[adUnitId];
    u.format = format;
    return u;
}

// Revenue keeps its default of 0 here; the displayed answer in show() fills it in.
AdInfo InProcessAdService::info(const std::string& adUnitId, AdFormat format, const std::string& placement) const {
    AdInfo out;
    out.adUnitId = adUnitId;
    out.format = format;
    out.placement = placement;
    return out;
}

void InProcessAdService::setSdkKey(const std::string& key) {
    // The key is a credential: it is checked for presence only and never echoed.
    if (key.empty()) engine_.log().warn("ads: no SDK key configured; the test network serves test ads only");
}

void InProcessAdService::initialize() {
    // A repeated call, while waiting or afterwards, does nothing, so the notification is queued
    // once.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    engine_.log().write("ads: initialising the in-process test network");
    later(settings_.initializeSeconds, [this] {
        initializing_ = false;
        // Set before the notification goes out, so a listener can start loading from its handler.
        initialized_ = true;
        sdkInitialized.raise(SdkConfiguration{});
    });
}

void InProcessAdService::showMediationDebugger() {
    debuggerOpen_ = true;
    engine_.log().write("ads: mediation debugger opened (test network, every format available)");
}

void InProcessAdService::createBanner(const std::string& adUnitId, AdPosition position) {
    Unit& u = unit(adUnitId, AdFormat::Banner);
    u.position = position;
    // Creating does not put the banner on screen: onScreen() also needs shown, from showBanner(),
    // and ready, from a successful load. Creating an existing id again moves it and leaves shown
    // as it was.
    u.created = true;
    load(adUnitId, AdFormat::Banner);
}

void InProcessAdService::setBannerExtraParameter(const std::string&, const std::string&, const std::string&) {
    // Test banners always fit the screen's width class; the adaptive switch changes nothing here.
}

void InProcessAdService::setBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
    // Adds a record when the id is new, so a colour set before createBanner() is kept. Such a
    // record has created false and therefore stays off screen.
    units_[adUnitId].background = color;
}

void InProcessAdService::showBanner(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    // May be called before the ad has loaded; the banner then appears once finishLoad() sets
    // ready. An id that was not created is ignored.
    if (it != units_.end() && it->second.created) it->second.shown = true;
}

void InProcessAdService::hideBanner(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it != units_.end()) it->second.shown = false;
}

// Callbacks still queued for the unit look the id up again and give up when it is gone.
void InProcessAdService::destroyBanner(const std::string& adUnitId) { units_.erase(adUnitId); }

std::optional<AdRect> InProcessAdService::bannerLayout(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    // Being hidden or not yet loaded does not matter here: a created banner has a rectangle either
    // way. An MREC id gives none.
    if (it == units_.end() || it->second.format != AdFormat::Banner || !it->second.created) return std::nullopt;
    return layout().banner(it->second.position);
}

bool InProcessAdService::isOnScreen(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.onScreen();
}

void InProcessAdService::createMRec(const std::string& adUnitId, AdPosition position) {
    Unit& u = unit(adUnitId, AdFormat::MRec);
    u.position = position;
    u.created = true;
    load(adUnitId, AdFormat::MRec);
}

// MRECs live in the same map and use the same flags as banners, so these calls can share the
// banner code.
void InProcessAdService::showMRec(const std::string& adUnitId) { showBanner(adUnitId); }
void InProcessAdService::hideMRec(const std::string& adUnitId) { hideBanner(adUnitId); }
void InProcessAdService::destroyMRec(const std::string& adUnitId) { destroyBanner(adUnitId); }

void InProcessAdService::loadInterstitial(const std::string& adUnitId) { load(adUnitId, AdFormat::Interstitial); }
void InProcessAdService::loadRewarded(const std::string& adUnitId) { load(adUnitId, AdFormat::Rewarded); }
void InProcessAdService::loadAppOpen(const std::string& adUnitId) { load(adUnitId, AdFormat::AppOpen); }

bool InProcessAdService::isInterstitialReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    // The format is compared too, so an id loaded as another format does not count as ready here.
    return it != units_.end() && it->second.format == AdFormat::Interstitial && it->second.ready;
}
bool InProcessAdService::isRewardedReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.format == AdFormat::Rewarded && it->second.ready;
}
bool InProcessAdService::isAppOpenReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.format == AdFormat::AppOpen && it->second.ready;
}

void InProcessAdService::showInterstitial(const std::string& adUnitId, const std::string& placement) {
    show(adUnitId, AdFormat::Interstitial, placement);
}
void InProcessAdService::showRewarded(const std::string& adUnitId, const std::string& placement) {
    show(adUnitId, AdFormat::Rewarded, placement);
}
void InProcessAdService::showAppOpen(const std::string& adUnitId, const std::string& placement) {
    show(adUnitId, AdFormat::AppOpen, placement);
}

void InProcessAdService::load(const std::string& adUnitId, AdFormat format) {
    if (adUnitId.empty()) {
        // Answered before unit() is reached, so no record is stored under an empty id.
        later(0.0, [this, format] { reportLoadFailure({}, format, {AdErrorCode::InvalidAdUnit, "empty ad unit id"}); });
        return;
    }
    Unit& u = unit(adUnitId, format);
    // One request per unit in flight, as a real network does; a second one would only be answered twice.
    if (u.loading) return;
    // The loading flag stays false on this path, so the unit can be requested again as soon as the
    // SDK is up.
    if (!initialized_) {
        later(0.0, [this, adUnitId, format] {
            reportLoadFailure(adUnitId, format, {AdErrorCode::Unspecified, "the ad SDK is not initialised"});
        });
        return;
    }
    // Blocks further requests until finishLoad() clears it. An ad that is already ready stays
    // ready and can be shown in the meantime.
    u.loading = true;
    later(settings_.loadSeconds, [this, adUnitId, format] { finishLoad(adUnitId, format); });
}

void InProcessAdService::finishLoad(const std::string& adUnitId, AdFormat format) {
    auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.format != format) return;  // destroyed meanwhile
    Unit& u = it->second;
    // Cleared before any report, so a listener that loads again from its handler is not turned
    // away as a duplicate.
    u.loading = false;
    // Connectivity is tested first, so an offline failure takes no draw from the fill sequence.
    if (!online()) {
        reportLoadFailure(adUnitId, format, {AdErrorCode::NoNetwork, "no internet connection"});
    } else if (!fill_.nextFills()) {
        reportLoadFailure(adUnitId, format, {AdErrorCode::NoFill, "No Fill"});
    } else {
        // Set before the report, so a listener can show the ad straight from its loaded handler.
        // The record is not touched after the report, since the listener may destroy it.
        u.ready = true;
        reportLoaded(adUnitId, format);
        return;
    }
    // Banners and MRECs refresh on their own, as the real network does; full-screen ads wait for the game.
    if (format == AdFormat::Banner || format == AdFormat::MRec) {
        // Reached after a failure only; a loaded banner schedules nothing. With a 1 s load and a
        // 30 s refresh, a banner requested at 10 s fails at about 11 s, is requested again at
        // about 41 s and answered at about 42 s. The unit is looked up afresh because it may have
        // been destroyed or filled by then.
        later(settings_.bannerRefreshSeconds, [this, adUnitId, format] {
            auto again = units_.find(adUnitId);
            if (again != units_.end() && again->second.created && !again->second.ready) load(adUnitId, format);
        });
    }
}

void InProcessAdService::reportLoaded(const std::string& adUnitId, AdFormat format) {
    AdInfo ad = info(adUnitId, format);
    switch (format) {
        case AdFormat::Banner: bannerLoaded.raise(adUnitId, ad); break;
        case AdFormat::MRec: mrecLoaded.raise(adUnitId, ad); break;
        case AdFormat::Interstitial: interstitialLoaded.raise(adUnitId, ad); break;
        case AdFormat::Rewarded: rewardedLoaded.raise(adUnitId, ad); break;
        case AdFormat::AppOpen: appOpenLoaded.raise(adUnitId, ad); break;
    }
}

void InProcessAdService::reportLoadFailure(const std::string& adUnitId, AdFormat format, const AdError& error) {
    switch (format) {
        case AdFormat::Banner: bannerLoadFailed.raise(adUnitId, error); break;
        case AdFormat::MRec: mrecLoadFailed.raise(adUnitId, error); break;
        case AdFormat::Interstitial: interstitialLoadFailed.raise(adUnitId, error); break;
        case AdFormat::Rewarded: rewardedLoadFailed.raise(adUnitId, error); break;
        case AdFormat::AppOpen: appOpenLoadFailed.raise(adUnitId, error); break;
    }
}

void InProcessAdService::reportDisplayFailure(const std::string& adUnitId, AdFormat format, const AdError& error,
                                              const std::string& placement) {
    // The arguments are captured by value because the callback outlives the call. An app-open
    // failure raises no notification.
    later(0.0, [this, adUnitId, format, error, placement] {
        AdInfo ad = info(adUnitId, format, placement);
        if (format == AdFormat::Interstitial) interstitialDisplayFailed.raise(adUnitId, error, ad);
        if (format == AdFormat::Rewarded) rewardedDisplayFailed.raise(adUnitId, error, ad);
    });
}

void InProcessAdService::show(const std::string& adUnitId, AdFormat format, const std::string& placement) {
    // One full-screen ad at a time. A unit refused here keeps its ready flag and can be shown once
    // the current ad closes.
    if (showing_) {
        reportDisplayFailure(adUnitId, format, {AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen"},
                             placement);
        return;
    }
    auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.format != format || !it->second.ready) {
        reportDisplayFailure(adUnitId, format, {AdErrorCode::AdNotReady, "the ad is not ready"}, placement);
        return;
    }
    it->second.ready = false;  // a full-screen ad is shown once; the game loads the next one
    // The slot is taken at once, before the displayed notification, so a second show in the same
    // frame is refused. The reward time is filled in for every format but read for rewarded videos
    // alone: shown at 20 s with 5 s to watch, it falls due at 25 s.
    showing_ = Showing{adUnitId, format, placement, now() + settings_.rewardSeconds, false};
    later(0.0, [this, adUnitId, format, placement] {
        AdInfo ad = info(adUnitId, format, placement);
        ad.revenue = settings_.revenuePerImpression;
        if (format == AdFormat::Interstitial) interstitialDisplayed.raise(adUnitId, ad);
        if (format == AdFormat::Rewarded) {
            rewardedDisplayed.raise(adUnitId, ad);
            rewardedRevenuePaid.raise(adUnitId, ad);
        }
    });
}

bool InProcessAdService::closeFullscreen() {
    // An ad takes precedence over the debugger: with both up, the first call closes the ad and the
    // second the debugger.
    if (!showing_ && debuggerOpen_) {
        debuggerOpen_ = false;
        return true;
    }
    if (!showing_) return false;
    // Copied because the slot is emptied now while the hidden notification is raised later.
    // Closing a rewarded video before its reward time forfeits the reward, as frameBegin() looks
    // only at the slot.
    Showing closed = *showing_;
    showing_.reset();
    later(0.0, [this, closed] {
        AdInfo ad = info(closed.adUnitId, closed.format, closed.placement);
        if (closed.format == AdFormat::Interstitial) interstitialHidden.raise(closed.adUnitId, ad);
        if (closed.format == AdFormat::Rewarded) rewardedHidden.raise(closed.adUnitId, ad);
        if (closed.format == AdFormat::AppOpen) appOpenHidden.raise(closed.adUnitId, ad);
    });
    return true;
}

bool InProcessAdService::finishRewardCountdown() {
    if (!showing_ || showing_->format != AdFormat::Rewarded) return false;
    // The minimum keeps a deadline that has already passed from moving later. The reward itself is
    // granted by the next frameBegin(), and not a second time if it was already granted.
    showing_->rewardAt = std::min(showing_->rewardAt, now());
    return true;
}

bool InProcessAdService::clickFullscreen() {
    // The debugger alone does not count as an ad to click. A click leaves the ad on screen.
    if (!showing_) return false;
    Showing clicked = *showing_;
    later(0.0, [this, clicked] {
        AdInfo ad = info(clicked.adUnitId, clicked.format, clicked.placement);
        if (clicked.format == AdFormat::Interstitial) interstitialClicked.raise(clicked.adUnitId, ad);
        if (clicked.format == AdFormat::Rewarded) rewardedClicked.raise(clicked.adUnitId, ad);
    });
    return true;
}

void InProcessAdService::setFill(FillMode mode, double rate, std::uint32_t seed) {
    settings_.fill = mode;
    settings_.fillRate = rate;
    settings_.seed = seed;
    // Loads already in flight follow the new policy too, because the fill is decided when they
    // finish.
    fill_.set(mode, rate, seed);
}

// Affects later loads; a request in flight keeps the due time it was queued with.
void InProcessAdService::setLoadSeconds(double seconds) { settings_.loadSeconds = std::max(0.0, seconds); }

std::vector<std::string> InProcessAdService::visible(AdFormat format) const {
    std::vector<std::string> ids;
    for (const auto& [id, u] : units_)
        if (u.format == format && u.onScreen()) ids.push_back(id);
    return ids;
}

double InProcessAdService::rewardSecondsLeft() const {
    // Also 0 once the reward has been granted, even though the video may still be up.
    if (!showing_ || showing_->format != AdFormat::Rewarded || showing_->rewarded) return 0.0;
    return std::max(0.0, showing_->rewardAt - now());
}

// Built afresh on each call from the current screen size, so rectangles are not kept across a
// resize. Without an Application the density falls back to 160.
AdLayout InProcessAdService::layout() const {
    const UiScreen& screen = UiScreen::of(engine_);
    const Application* app = engine_.find<Application>();
    return AdLayout({static_cast<float>(screen.width()), static_cast<float>(screen.height())},
                    app ? app->screenDensity() : 160.0f);
}

bool InProcessAdService::coversPoint(glm::vec2 screenPoint) const {
    // A full-screen ad or the debugger claims every point, whatever its drawn size.
    if (showing_ || debuggerOpen_) return true;
    AdLayout place = layout();
    for (const auto& [id, u] : units_) {
        if (!u.onScreen()) continue;
        AdRect rect = u.format == AdFormat::MRec ? place.mrec(u.position) : place.banner(u.position);
        if (rect.contains(screenPoint)) return true;
    }
    return false;
}

void InProcessAdService::handleTaps(Engine& engine) {
    const Input* input = engine.find<Input>();
    if (!input || (!showing_ && !debuggerOpen_)) return;
    AdLayout place = layout();
    for (const Pointer& p : input->pointers()) {
        // Once a press has closed the ad, the frame's later presses must not act on what lay behind it.
        if (!p.pressedThisFrame || (!showing_ && !debuggerOpen_)) continue;
        // With just the debugger open, a press outside the close control reaches
        // clickFullscreen(), which does nothing.
        if (place.closeButton().contains(p.position))
            closeFullscreen();
        else
            clickFullscreen();
    }
}

void InProcessAdService::runDueAnswers() {
    // The small slack lets an answer run in this frame when rounding puts its due time a hair past
    // the clock.
    double t = now() + 1e-9;
    // Taken out while it is delivered from: a delivery that runs the answers again gets a list of its own.
    std::vector<Answer> due = std::move(due_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before use.
    due.clear();
    // Due answers are moved out before any is run, because a delivery may append to answers_ and
    // would invalidate this iteration.
    for (auto it = answers_.begin(); it != answers_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    // Sorting by time alone could swap equal entries, as std::sort is not stable. Due times 2.0,
    // 2.0 and 1.5 with sequences 7, 5 and 9 are delivered as 9, 5, 7.
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Answers queued while these are delivered wait for the next frame, so a listener that loads again
    // from its handler cannot loop within one frame.
    for (Answer& answer : due) answer.deliver();
    // Destroys the delivered callbacks with what they captured but keeps the capacity, which the
    // next line hands back for the following frame.
    due.clear();
    due_ = std::move(due);
}

void InProcessAdService::frameBegin(Engine& engine) {
    // Checked before taps, so a video closed in the very frame its reward falls due still pays,
    // and the reward is queued ahead of the hidden notification.
    if (showing_ && showing_->format == AdFormat::Rewarded && !showing_->rewarded && now() + 1e-9 >= showing_->rewardAt) {
        // Marked at once, so later frames do not pay again while the video stays up.
        showing_->rewarded = true;
        // A copy, since a tap handled below may empty the slot before the callback runs.
        Showing paid = *showing_;
        later(0.0, [this, paid] {
            rewardedRewardReceived.raise(paid.adUnitId, AdReward{}, info(paid.adUnitId, paid.format, paid.placement));
        });
    }
    handleTaps(engine);
    // Runs last, so zero-delay answers queued by the reward check and the taps above go out in
    // this same frame.
    runDueAnswers();
}

}  // namespace engine::ads
