/*
 * Turns a JSON settings text into a ServiceSettings value, one reader function per top-level
 * section. Each reader works through a Section, which leaves a default in place when a field or
 * the whole section is absent and throws ServiceSettingsError when a value is wrong. The first
 * error ends the parse, so a caller never receives half-filled settings. load() adds the file
 * reading and then lets the environment override the SDK key, which parse() alone does not do.
 */
#include "PluginExtras/Scripts/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/HttpUrl.h"
#include "platform/core/JsonText.h"

using nlohmann::json;

namespace {

/// Reads optional fields of one section, naming "file: section.field" in every error.
class Section {
public:
    // An absent section leaves node_ null, and every later read then keeps its default. node_
    // points into root, so the parsed document must outlive the Section.
    Section(const json& root, const char* name, const std::string& file) : file_(file), name_(name) {
        auto it = root.find(name);
        if (it == root.end()) return;
        if (!it->is_object()) fail("", "must be an object");
        node_ = &*it;
    }

    // A field that is present must convert, so an explicit null for a string or number is an error
    // and not a request for the default. Numbers convert between kinds: 2.7 read into an int gives
    // 2.
    template <class T>
    void read(const char* field, T& out) const {
        const json* value = find(field);
        if (!value) return;
        try {
            out = value->get<T>();
        } catch (const json::exception&) {
            fail(field, "has the wrong type");
        }
    }
    void readSeconds(const char* field, double& out) const {
        read(field, out);
        // Written as a negation so that NaN is refused too. The check also covers a default that
        // was left in place; 0 and 3600 themselves pass.
        if (!(out >= 0.0) || out > 3600.0) fail(field, "must be between 0 and 3600 seconds");
    }
    void readPosition(const char* field, engine::ads::AdPosition& out) const {
        // Starts from the current value, so an absent field passes through the range check and
        // comes back unchanged.
        int value = static_cast<int>(out);
        read(field, value);
        out = position(field, value);
    }
    void readPositions(const char* field, std::vector<engine::ads::AdPosition>& out) const {
        std::vector<int> values;
        read(field, values);
        // Tells an absent field, which keeps the defaults, from an empty list, which clears them.
        if (!find(field)) return;
        out.clear();
        for (int v : values) out.push_back(position(field, v));
    }
    // Without a field the message names the section alone, as in "file: adManager must be an
    // object".
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw ServiceSettingsError(file_ + ": " + name_ + (field.empty() ? "" : "." + field) + " " + what);
    }
    const json* find(const char* field) const {
        if (!node_) return nullptr;
        auto it = node_->find(field);
        return it == node_->end() ? nullptr : &*it;
    }

private:
    // The range is checked before the cast, so no enum value outside 0 to 8 gets into the
    // settings.
    engine::ads::AdPosition position(const char* field, int value) const {
        if (value < 0 || value > 8) fail(field, "must be a screen position from 0 to 8");
        return static_cast<engine::ads::AdPosition>(value);
    }

    std::string file_;
    std::string name_;
    const json* node_ = nullptr;
};

void readAdNetwork(const Section& s, engine::ads::AdSettings& out) {
    s.readSeconds("initializeSeconds", out.initializeSeconds);
    s.readSeconds("loadSeconds", out.loadSeconds);
    s.readSeconds("rewardSeconds", out.rewardSeconds);
    s.readSeconds("bannerRefreshSeconds", out.bannerRefreshSeconds);
    // An absent "fill" means always, whatever out held before. fillRate is checked in every mode,
    // so a rate of 2 is refused even with "never".
    std::string fill = "always";
    s.read("fill", fill);
    if (fill == "always") out.fill = engine::ads::FillMode::Always;
    else if (fill == "never") out.fill = engine::ads::FillMode::Never;
    else if (fill == "rate") out.fill = engine::ads::FillMode::Rate;
    else s.fail("fill", "must be \"always\", \"never\" or \"rate\"");
    s.read("fillRate", out.fillRate);
    if (!(out.fillRate >= 0.0 && out.fillRate <= 1.0)) s.fail("fillRate", "must be between 0 and 1");
    s.read("seed", out.seed);
}

void readAdManager(const Section& s, ServiceSettings::AdManagerSettings& out) {
    s.read("sdkKey", out.sdkKey);
    s.read("isTestingAds", out.isTestingAds);
    s.read("debugLogEnable", out.debugLogEnable);
    s.read("sceneLoadDelayTime", out.sceneLoadDelayTime);
    // Unlike readSeconds, this sets no upper limit.
    if (!(out.sceneLoadDelayTime >= 0.0f)) s.fail("sceneLoadDelayTime", "must be 0 or more seconds");
    s.read("checkInternetConnection", out.checkInternetConnection);
    s.read("isShowLoadingAdSplash", out.isShowLoadingAdSplash);
    s.read("isShowBanner_mRec_BG", out.isShowBanner_mRec_BG);
    s.read("appOpenId", out.appOpenId);
    s.read("bannerIds", out.bannerIds);
    // The number of positions is not compared with the number of ids;
    // AdsManager::Initialize_Banner puts a banner without a position at the bottom.
    s.readPositions("bannerPositions", out.bannerPositions);
    s.read("mrecId", out.mrecId);
    s.readPosition("mrecPosition", out.mrecPosition);
    s.read("interstitialIds", out.interstitialIds);
    s.read("rewardedId", out.rewardedId);
    s.read("rateUsLink", out.rateUsLink);
    s.read("moreAppsLink", out.moreAppsLink);
    s.read("privacyPolicyUrl", out.privacyPolicyUrl);
}

void readAnalytics(const Section& s, engine::analytics::AnalyticsSettings& out) {
    // Seeded with the name of the current status, so an absent field parses back to the same value
    // and only an unknown name fails.
    std::string status = std::string(engine::analytics::statusName(out.dependencyStatus));
    s.read("dependencyStatus", status);
    if (!engine::analytics::parseStatus(status, out.dependencyStatus))
        s.fail("dependencyStatus", "names no dependency status (\"Available\", \"UnavailableMissing\", ...)");
    s.readSeconds("dependencyCheckSeconds", out.dependencyCheckSeconds);
}

void readRemoteConfig(const Section& s, engine::remoteconfig::RemoteConfigSettings& config,
                      ServiceSettings::RemoteSwitches& switches) {
    s.read("url", config.url);
    // An empty url is accepted and skips the format check.
    if (!config.url.empty() && !engine::isHttpUrl(config.url))
        s.fail("url", "must be an http or https URL");
    s.readSeconds("connectTimeoutSeconds", config.connectTimeoutSeconds);
    s.readSeconds("totalTimeoutSeconds", config.totalTimeoutSeconds);
    s.readSeconds("stallSeconds", config.stallSeconds);
    s.read("maxBodyBytes", config.maxBodyBytes);
    if (config.maxBodyBytes <= 0) s.fail("maxBodyBytes", "must be positive");
    s.read("caBundle", config.caBundle);
    s.read("showAd", switches.showAd);
    s.read("showCutScene", switches.showCutScene);
    s.read("skipSelectionScreens", switches.skipSelectionScreens);
    s.read("fetchData_SceneNames", switches.fetchSceneNames);
}

}  // namespace

// The error includes the parser's pointer only when there is one. Each Section is a temporary that
// refers to root, which stays alive in parsed until the function returns.
ServiceSettings ServiceSettings::parse(const std::string& text, const std::string& fileName) {
    engine::JsonText::Parsed parsed = engine::JsonText::parse(text);
    if (!parsed.value)
        throw ServiceSettingsError(fileName + ": " + (parsed.pointer.empty() ? "" : parsed.pointer + ": ") + parsed.error);
    const json& root = *parsed.value;
    if (!root.is_object()) throw ServiceSettingsError(fileName + ": the top level must be an object");
    ServiceSettings out;
    readAdNetwork(Section(root, "adNetwork", fileName), out.adNetwork);
    readAdManager(Section(root, "adManager", fileName), out.adManager);
    readAnalytics(Section(root, "analytics", fileName), out.analytics);
    readRemoteConfig(Section(root, "remoteConfig", fileName), out.remoteConfig, out.remoteSwitches);
    return out;
}

ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    // Opened in binary so the parser gets the bytes as stored, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ServiceSettingsError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    ServiceSettings out = parse(text.str(), file.string());
    // Must follow the parse, which would otherwise overwrite the key from the environment with the
    // one in the file.
    out.applyEnvironment();
    return out;
}

void ServiceSettings::applyEnvironment() {
    // A variable that is set but empty counts as unset, so it cannot blank out the key from the
    // file.
    if (const char* key = std::getenv(kSdkKeyVariable); key && *key) adManager.sdkKey = key;
}
