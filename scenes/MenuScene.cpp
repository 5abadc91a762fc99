#include "scenes/MenuScene.h"

#include "Scripts/BannerClearance.h"
#include "Scripts/DebugFurniture.h"
#include "Scripts/GameSettings.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/Menu_UI_Manager.h"
#include "Scripts/SoundManager.h"
#include "Scripts/TouchLayoutEditor.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/AdTestPanel.h"
#include "scenes/PlayerNoticeBuilder.h"
#include "scenes/SoundManagerBuilder.h"
#include "scenes/content/ContentDir.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/VehicleCatalog.h"
#include "scenes/menu/MenuPanels.h"
#include "scenes/menu/TouchLayoutPanel.h"
#include "scenes/menu/MenuShowroom.h"

namespace {

/// Prices and bars of the garage's vehicles: prices from the content, bars from the kit's tunings.
void stockGarage(Menu_UI_Controllers& controllers, const VehicleCatalog& catalog) {
    for (const VehicleEntry& entry : catalog.vehicles) {
        controllers.vehicleprices.push_back(entry.price);
        const engine::VehicleBars bars = engine::VehicleTunings::bars(engine::VehicleTunings::byName(entry.tuning));
        controllers.vehicleProperties.push_back({bars.speed, bars.handling, bars.brake});
    }
}

}  // namespace

void buildMenuScene(engine::Scene& scene) {
    const VehicleCatalog vehicles = VehicleCatalog::load(ContentDir::current());
    // The garage stands empty; the gameplay scene refuses the same list with a notice the player sees.
    for (const ContentError& e : vehicles.problems) scene.engine().log().error("content: " + e.line());
    const std::size_t levelCount = LevelCatalog::load(ContentDir::current()).size();

    SoundManager& sound = buildSoundManager(scene);
    auto& manager = scene.createObject("MenuManager").addComponent<Menu_UI_Manager>();
    auto& controllers = scene.createObject("MenuControllers").addComponent<Menu_UI_Controllers>();
    // Always active, so that the stored settings (sound and music above all) apply from the first screen.
    auto& settings = scene.createObject("GameSettings").addComponent<GameSettings>();
    settings.checksound = &sound;

    engine::SceneObject& canvas = scene.createObject("MenuCanvas");
    canvas.addComponent<engine::UiCanvas>();
    MenuPanels panels{canvas, manager, controllers};
    panels.header();
    panels.modeSelection();
    panels.garage();
    panels.levelSelection(levelCount);
    TouchLayoutEditor& layoutEditor = buildTouchLayoutPanel(scene);
    controllers.layoutEditor = layoutEditor;
    panels.settings(settings, layoutEditor);
    panels.exitConfirmation();
    panels.loading();
    // Over the garage's turntable, between the car and the BUY button it speaks of.
    controllers.notice = &buildPlayerNotice(canvas, {0.5f, 0.0f}, {0.0f, 200.0f});
    // The small "ADS" control that opens the ad test panel is for developers: shown with the debug UI only.
    canvas.createChild("DebugFurniture").addComponent<DebugFurniture>().pieces = {
        engine::ObjectRef(adtestpanel::addToggleButton(canvas))};
    // The way forward stands over the banner at the bottom centre, however tall the screen's density makes it.
    auto& clearance = scene.createObject("BannerClearance").addComponent<BannerClearance>();
    clearance.bottomPieces = {engine::ObjectRef(canvas.findPath("HeaderPanel/TapToPlayButton")),
                              engine::ObjectRef(canvas.findPath("GaragePanel/BuyButton"))};

    engine::SceneObject& list = MenuShowroom::build(scene, vehicles, *panels.vehicleNameLabel().getComponent<engine::UiText>());
    controllers.Vehicles = &list;
    if (list.childCount() > 0) controllers.prevSelectedVehicle = list.child(0);
    stockGarage(controllers, vehicles);
}
