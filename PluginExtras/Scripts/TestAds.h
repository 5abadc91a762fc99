#pragma once

#include <string>

#include "platform/core/Component.h"

/// A panel for trying every ad operation by hand: each operation is bound to a button and forwards to
/// the ad manager. It also logs each granted reward it hears of. The index variants are bound as
/// "showbannerAt" and "showInterstitialAt".
class TestAds : public engine::Component {
public:
    TestAds();

    void OnEnable() override;
    void OnDisable() override;

    void showbanner();
    void showbanner(int index);
    void hidebanner();
    void showmRecbanner();
    void hidemRecbanner();
    void showInterstitial();
    void showInterstitial(int index);
    void showrewardedVideo();
    void showrewardedVideoWithparameter();

private:
    void rewardedVideoGrant(std::string placement);
};
