/*
 * Forwards button presses to the ad manager and logs granted rewards. The constructor binds the
 * names that buttons call, and each operation looks the manager up afresh through
 * AdsManager::instance, so no pointer to it is kept here. Rewards come back separately, through an
 * event heard while the component is enabled.
 */
#include "PluginExtras/Scripts/TestAds.h"

#include "PluginExtras/Scripts/AdsManager.h"
#include "platform/core/Engine.h"

TestAds::TestAds() {
    // The casts choose between overloads, which bind could not do from the bare name. The int
    // variants need bound names of their own.
    bind("showbanner", static_cast<void (TestAds::*)()>(&TestAds::showbanner));
    bind("showbannerAt", static_cast<void (TestAds::*)(int)>(&TestAds::showbanner));
    bind("hidebanner", &TestAds::hidebanner);
    bind("showmRecbanner", &TestAds::showmRecbanner);
    bind("hidemRecbanner", &TestAds::hidemRecbanner);
    bind("showInterstitial", static_cast<void (TestAds::*)()>(&TestAds::showInterstitial));
    bind("showInterstitialAt", static_cast<void (TestAds::*)(int)>(&TestAds::showInterstitial));
    bind("showrewardedVideo", &TestAds::showrewardedVideo);
    bind("showrewardedVideoWithparameter", &TestAds::showrewardedVideoWithparameter);
}

// Paired with OnDisable: a missing unsubscribe would leave the event holding a disabled or
// destroyed panel.
void TestAds::OnEnable() { AdsManager::RewardedVideoComplete.subscribe(this, &TestAds::rewardedVideoGrant); }
void TestAds::OnDisable() { AdsManager::RewardedVideoComplete.unsubscribe(this, &TestAds::rewardedVideoGrant); }

void TestAds::showbanner() { AdsManager::instance(engine()).ShowBanner(); }
void TestAds::showbanner(int index) { AdsManager::instance(engine()).ShowBanner(index); }
void TestAds::hidebanner() { AdsManager::instance(engine()).HideAllBanner(); }
void TestAds::showmRecbanner() { AdsManager::instance(engine()).Show_mRecBanner(); }
void TestAds::hidemRecbanner() { AdsManager::instance(engine()).Hide_mRecBanner(); }
void TestAds::showInterstitial() { AdsManager::instance(engine()).ShowInterstitial(); }
void TestAds::showInterstitial(int index) { AdsManager::instance(engine()).ShowInterstitial(index); }
void TestAds::showrewardedVideo() { AdsManager::instance(engine()).ShowRewardedVideo(); }
// Exercises the overload that takes a text, using a fixed one.
void TestAds::showrewardedVideoWithparameter() { AdsManager::instance(engine()).ShowRewardedVideo("giftbox"); }

void TestAds::rewardedVideoGrant(std::string placement) {
    engine().log().write("Reward granted with parameter : " + placement);
}
