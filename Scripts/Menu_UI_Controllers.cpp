/*
 * Turns menu button presses and the back key into panel requests, stored choices and the vehicle
 * on show. Handlers raise CurrentPanelStateEvent through request or goTo; only the latter also
 * records the panel in lastActiveState, which closing settings or the exit prompt returns to. In
 * the garage, prevVehicleIndex ties browsing, buying and playing together, while ownership, cash,
 * mode, vehicle and level live in the prefs store. Showing a vehicle has to come before refreshing
 * its lock, because the lock code looks for the active one.
 */
#include "Scripts/Menu_UI_Controllers.h"

#include <string>

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "Scripts/EventManager.h"
#include "Scripts/MenuCash.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/VehicleOwnership.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"

namespace {
engine::PrefsStore& store(engine::Engine& e) { return e.get<engine::PrefsStore>(); }
}  // namespace

void Menu_UI_Controllers::registerStatics(engine::StaticValues& statics) {
    statics.add("Menu_UI_Controllers.modeSelectionState",
                [] { return std::to_string(static_cast<int>(modeSelectionState)); });
}

// The names "VehicleDisplayDelay" and "ShowAd" are also the strings given to invoke further down,
// so a renamed binding has to be changed in both places.
Menu_UI_Controllers::Menu_UI_Controllers() {
    bind("TapToPlay", &Menu_UI_Controllers::TapToPlay);
    bind("SettingBtn", &Menu_UI_Controllers::SettingBtn);
    bind("ExitBtn", &Menu_UI_Controllers::ExitBtn);
    bind("ExitBtnYes", &Menu_UI_Controllers::ExitBtnYes);
    bind("GarageBtn", &Menu_UI_Controllers::GarageBtn);
    bind("GarageBackBtn", &Menu_UI_Controllers::GarageBackBtn);
    bind("ModePanelBackBtn", &Menu_UI_Controllers::ModePanelBackBtn);
    bind("ModePanelButtonsCall", &Menu_UI_Controllers::ModePanelButtonsCall);
    bind("GaragePanelButtonsCall", &Menu_UI_Controllers::GaragePanelButtonsCall);
    bind("BuyBtn", &Menu_UI_Controllers::BuyBtn);
    bind("SelectLevel", &Menu_UI_Controllers::SelectLevel);
    bind("Play", &Menu_UI_Controllers::Play);
    bind("LevelPanelBackButtonCall", &Menu_UI_Controllers::LevelPanelBackButtonCall);
    bind("WatchVideoNow", &Menu_UI_Controllers::WatchVideoNow);
    bind("openprivacy", &Menu_UI_Controllers::openprivacy);
    bind("VehicleDisplayDelay", &Menu_UI_Controllers::VehicleDisplayDelay);
    bind("ShowAd", &Menu_UI_Controllers::ShowAd);
}

void Menu_UI_Controllers::Start() {
    request(eMenuPanelState::HeaderPanel);
    lastActiveState = eMenuPanelState::HeaderPanel;
    Menu_EventManager::SetScoreEvent.raise();
    // Seeds level 1 only when nothing is stored, so a level picked earlier survives a return to
    // the menu.
    if (!store(engine()).hasKey("levelno")) store(engine()).setInt("levelno", 1);
    ExitAdOnce = false;
    invoke("ShowAd", kBannerDelay);
}

// One back press does one thing, in this order: finish the layout editor if it is open, else close
// the exit prompt, else open it. Each of the first two cases returns early, so a single press
// cannot close something and open the prompt as well.
void Menu_UI_Controllers::Update() {
    const auto* input = engine().find<engine::Input>();
    if (!input || !input->backPressed()) return;
    if (layoutEditor && layoutEditor->object().activeSelf()) {
        layoutEditor->Done();
        return;
    }
    if (isExit) {
        isExit = false;
        request(lastActiveState);
        return;
    }
    isExit = true;
    request(eMenuPanelState::ExitPanel);
    // Limits the back key to one interstitial request per Start. The on-screen exit button does
    // not consult this flag.
    if (!ExitAdOnce) {
        ExitAdOnce = true;
        interstitial();
    }
}

void Menu_UI_Controllers::inspect(engine::InspectFields& out) const {
    out.emplace_back("lastActiveState", std::to_string(static_cast<int>(lastActiveState)));
    out.emplace_back("prevVehicleIndex", std::to_string(prevVehicleIndex));
    out.emplace_back("count", std::to_string(count));
    out.emplace_back("isExit", isExit ? "1" : "0");
}

void Menu_UI_Controllers::TapToPlay() {
    goTo(eMenuPanelState::ModeSelectionPanel);
    click();
    interstitial();
}

// Settings open through request, not goTo, so lastActiveState still names the panel underneath and
// passing false brings that panel back.
void Menu_UI_Controllers::SettingBtn(bool temp) {
    request(temp ? eMenuPanelState::SettingPanel : lastActiveState);
    click();
}

void Menu_UI_Controllers::ExitBtn(bool temp) {
    // The same flag the back key reads: with the prompt opened by this button, the next back press
    // closes it.
    isExit = temp;
    if (temp) {
        request(eMenuPanelState::ExitPanel);
        interstitial();
    } else {
        request(lastActiveState);
    }
    click();
}

void Menu_UI_Controllers::ExitBtnYes() {
    engine().requestQuit();
    click();
}

void Menu_UI_Controllers::GarageBtn() {
    click();
    goTo(eMenuPanelState::GaragePanel);
    // The badge may have been hidden on the way out; the garage shows what the vehicle on show costs.
    SetVehicleLock(prevVehicleIndex);
}

void Menu_UI_Controllers::GarageBackBtn() {
    click();
    goTo(eMenuPanelState::ModeSelectionPanel);
    if (vehicleLock) vehicleLock->setActive(false);
}

void Menu_UI_Controllers::ModePanelBackBtn() {
    click();
    request(eMenuPanelState::HeaderPanel);
    lastActiveState = eMenuPanelState::ModeSelectionPanel;
}

// The button number is cast unchecked to the enum. A number that matches no case falls through the
// switch, leaving just the click sound.
void Menu_UI_Controllers::ModePanelButtonsCall(int btnno) {
    click();
    ModePanelButtons(static_cast<eModePanelButtons>(btnno));
}

void Menu_UI_Controllers::GaragePanelButtonsCall(int btnno) {
    click();
    GaragePanelButtons(static_cast<eGaragePanelButtons>(btnno));
}

// Buys the vehicle on show. Cash equal to the price is enough and leaves 0; with less, nothing is
// stored and the notice names the shortfall.
void Menu_UI_Controllers::BuyBtn() {
    click();
    engine::PrefsStore& prefs = store(engine());
    // A second tap on a vehicle already bought must not charge for it again.
    if (VehicleOwnership::owned(prefs, prevVehicleIndex)) return;
    // Throws if the price list is shorter than the index, so the scene needs one price per
    // vehicle.
    const int price = vehicleprices.at(static_cast<std::size_t>(prevVehicleIndex));
    const int cash = MenuCash::spendable(engine());
    if (cash < price) {
        explainLocked(false);
        return;
    }
    prefs.setInt("cash", cash - price);
    prefs.setInt(VehicleOwnership::lockKey(prevVehicleIndex), 1);
    // Raised after the new amount is stored, so a listener that reads the cash now finds the
    // reduced sum.
    setcash();
    SetVehicleLock(prevVehicleIndex);
}

void Menu_UI_Controllers::SelectLevel(int levelno) {
    click();
    store(engine()).setInt("levelno", levelno);
}

void Menu_UI_Controllers::Play() {
    click();
    goTo(eMenuPanelState::LoadingPanel);
    engine().time().setTimeScale(1.0);
    engine().scenes().requestLoad(kGameplayScene);
}

void Menu_UI_Controllers::LevelPanelBackButtonCall() {
    click();
    goTo(eMenuPanelState::GaragePanel);
    invoke("VehicleDisplayDelay", kVehicleDisplayDelay);
}

void Menu_UI_Controllers::WatchVideoNow() {
    AdsManager& ads = AdsManager::instance(engine());
    if (!ads.CheckRewardedVideoIsAvailable()) return;
    ads.ShowRewardedVideo();
    store(engine()).setInt("cash", MenuCash::spendable(engine()) + kVideoReward);
    Menu_EventManager::SetScoreEvent.raise();
}

void Menu_UI_Controllers::openprivacy() { AdsManager::instance(engine()).PrivacyPolicy(); }

void Menu_UI_Controllers::ModePanelButtons(eModePanelButtons eMdBtn) {
    switch (eMdBtn) {
        case eModePanelButtons::DayMode: chooseMode(1, eModeState::Beginner); break;
        case eModePanelButtons::NightMode: chooseMode(2, eModeState::Advanced); break;
        case eModePanelButtons::feedback: AdsManager::instance(engine()).RateUs(); break;
        case eModePanelButtons::moreapps: AdsManager::instance(engine()).MoreApps(); break;
    }
}

void Menu_UI_Controllers::GaragePanelButtons(eGaragePanelButtons eGBtn) {
    const int n = vehicleCount();
    switch (eGBtn) {
        case eGaragePanelButtons::nextVehicle:
            if (n == 0) return;
            // From the vehicle on show, whatever showed it (a mode choice shows vehicle 0).
            count = (prevVehicleIndex + 1) % n;
            showVehicleAt(count);
            break;
        case eGaragePanelButtons::prevVehicle:
            if (n == 0) return;
            // Adding n keeps the left side from going negative, since % in C++ keeps the sign of
            // its left operand. With 5 vehicles, previous from index 0 gives 4 % 5 = 4, where -1 %
            // 5 would give -1.
            count = (prevVehicleIndex - 1 + n) % n;
            showVehicleAt(count);
            break;
        case eGaragePanelButtons::Play:
            // The stored ownership decides, not the badge, which other buttons hide.
            if (!VehicleOwnership::owned(store(engine()), prevVehicleIndex)) {
                explainLocked(true);
                return;
            }
            goTo(eMenuPanelState::LevelSelectionPanel);
            SetLevelSelectionLock();
            interstitial();
            break;
        case eGaragePanelButtons::Back:
            if (vehicleLock) vehicleLock->setActive(false);
            goTo(eMenuPanelState::ModeSelectionPanel);
            break;
    }
}

// Picks the message by the shortfall. At a price of 800 with 500 in cash, shortBy is 300 and the
// player reads that $ 300 more is needed; at zero or below the vehicle is affordable, so the text
// points to BUY instead. pressedPlay only adds "Locked: " to the shortfall message.
void Menu_UI_Controllers::explainLocked(bool pressedPlay) {
    if (!notice) return;
    const int price = vehicleprices.at(static_cast<std::size_t>(prevVehicleIndex));
    const int shortBy = price - MenuCash::spendable(engine());
    const std::string prefix = pressedPlay ? "Locked: you need $ " : "You need $ ";
    if (shortBy > 0)
        notice->Show(prefix + std::to_string(shortBy) + " more to buy this car");
    else
        notice->Show("Locked: tap BUY to unlock this car");
}

// Swaps the vehicle on show and makes it the current one. Vehicles must be set and vehiclenum must
// be a valid child index, as the child is used without a check.
void Menu_UI_Controllers::SetVehicle(int vehiclenum) {
    // Hiding comes before showing: when the same vehicle is chosen again it goes off and back on,
    // whereas the reverse order would leave it hidden.
    if (prevSelectedVehicle) prevSelectedVehicle->setActive(false);
    invoke("VehicleDisplayDelay", kVehicleDisplayDelay);
    engine::SceneObject* shown = Vehicles->child(static_cast<std::size_t>(vehiclenum));
    shown->setActive(true);
    prevSelectedVehicle = shown;
    SetVehiclePropertiesValue(vehiclenum);
    // Stored while browsing, owned or not; it is the garage's Play button that holds back a
    // vehicle not yet bought.
    store(engine()).setInt("vehicleno", vehiclenum);
    // Despite its name this is the vehicle now on show, the one that buying, the lock badge and
    // next or previous work from.
    prevVehicleIndex = vehiclenum;
}

void Menu_UI_Controllers::SetVehicleLock(int vehiclenum) {
    engine::PrefsStore& prefs = store(engine());
    // Written on each call, so vehicle 0 counts as owned without a purchase, even on a fresh
    // store.
    prefs.setInt(VehicleOwnership::lockKey(0), 1);
    // Ownership is read for the active child, but the price comes from vehiclenum, so callers must
    // pass the index of the vehicle on show.
    for (std::size_t i = 0; i < Vehicles->childCount(); ++i) {
        if (!Vehicles->child(i)->activeSelf()) continue;
        const bool owned = prefs.getInt(VehicleOwnership::lockKey(static_cast<int>(i))) == 1;
        if (Buybtn) Buybtn->setActive(!owned);
        if (vehicleLock) vehicleLock->setActive(!owned);
        if (!owned && vehicleprice)
            vehicleprice->setText("$ " + std::to_string(vehicleprices.at(static_cast<std::size_t>(vehiclenum))));
    }
}

void Menu_UI_Controllers::SetVehiclePropertiesValue(int Vno) {
    // The three bars are shared by all vehicles. Without this stop, fills started for the previous
    // vehicle would go on raising them towards its values.
    stopAllRoutines();
    std::vector<engine::Handle<engine::UiImage>> bars;
    // Needs at least three children, each with a UiImage, in the order speed, handling, brake.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Handle<engine::UiImage> bar = vehiclePropertiesUi->child(i)->getComponent<engine::UiImage>();
        bar->setFillAmount(0.0f);
        bars.push_back(bar);
    }
    const VehicleProperties& p = vehicleProperties.at(static_cast<std::size_t>(Vno));
    startRoutine(FilledBars(bars[0], p.speed));
    startRoutine(FilledBars(bars[1], p.handling));
    startRoutine(FilledBars(bars[2], p.BRAKE));
}

// Raises the bar by kBarStep after each wait until it reaches value. The test comes before the
// step, so the bar can end up to one step past the target: a step of 0.2 towards 0.5 would go 0.2,
// 0.4, 0.6 and stop.
engine::Routine Menu_UI_Controllers::FilledBars(engine::Handle<engine::UiImage> img, float value) {
    for (;;) {
        co_await engine::WaitSeconds{kBarStepSeconds};
        // The handle is tested after every wait, because the image may have gone while the routine
        // was suspended.
        if (!img || img->fillAmount() >= value) co_return;
        img->setFillAmount(img->fillAmount() + kBarStep);
    }
}

void Menu_UI_Controllers::setcash() { Menu_EventManager::SetScoreEvent.raise(); }

// A stored 1 means unlocked and hides child i's lock; other values show it. Key 0 is forced to 1
// first, so the first level is open from the start.
void Menu_UI_Controllers::SetLevelSelectionLock() {
    engine::PrefsStore& prefs = store(engine());
    prefs.setInt("LevelLock0", 1);
    for (std::size_t i = 0; i < levelsLock->childCount(); ++i)
        levelsLock->child(i)->setActive(prefs.getInt("LevelLock" + std::to_string(i)) != 1);
}

// Activates the container of all vehicles, not a single one; which vehicle appears was settled by
// SetVehicle.
void Menu_UI_Controllers::VehicleDisplayDelay() {
    if (Vehicles) Vehicles->setActive(true);
}

void Menu_UI_Controllers::ShowAd() { AdsManager::instance(engine()).ShowBanner(); }

void Menu_UI_Controllers::request(eMenuPanelState state) { Menu_EventManager::CurrentPanelStateEvent.raise(state); }

// For panels the player can come back to. Settings and the exit prompt use request alone, since
// recording them here would make closing them reopen them.
void Menu_UI_Controllers::goTo(eMenuPanelState state) {
    request(state);
    lastActiveState = state;
}

void Menu_UI_Controllers::click() { EventManager::ClickSoundEvent.raise(); }

// Without a remote config instance, or with its showAd off, no interstitial is requested.
void Menu_UI_Controllers::interstitial() {
    auto remote = RemoteConfigManager::Instance();
    if (remote && remote->showAd) AdsManager::instance(engine()).ShowInterstitial();
}

// Stores 1 for day or 2 for night and also keeps the mode in the static modeSelectionState. Each
// choice puts vehicle 0 back on show, replacing the stored vehicle number.
void Menu_UI_Controllers::chooseMode(int stored, eModeState mode) {
    store(engine()).setInt("mode", stored);
    goTo(eMenuPanelState::GaragePanel);
    modeSelectionState = mode;
    showVehicleAt(0);
    interstitial();
}

// The order matters: SetVehicleLock reads ownership from whichever child is active, so run first
// it would judge the previous vehicle.
void Menu_UI_Controllers::showVehicleAt(int index) {
    SetVehicle(index);
    SetVehicleLock(index);
}

// Gives 0 when there is no container, which the next and previous buttons check before using the
// count as a divisor.
int Menu_UI_Controllers::vehicleCount() const { return Vehicles ? static_cast<int>(Vehicles->childCount()) : 0; }
