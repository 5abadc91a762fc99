#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/CameraControler.h"
#include "Scripts/Constants.h"
#include "Scripts/Generic_UI_Controllers.h"
#include "Scripts/SteeringWheelScript.h"
#include "Scripts/Timer.h"
#include "Scripts/UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiText.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleTunings.h"
#include "scenes/GameplayHud.h"
#include "scenes/content/LevelData.h"
#include "scenes/gameplay/MiniMapBuilder.h"
#include "tests/PluginExtras/ServicesFixture.h"
#include "tests/Scripts/HubRecorder.h"

namespace gametest {

/// Announces the player's vehicle from its start, as the level setup does before the HUD starts.
class PlayerAnnouncer : public engine::Component {
public:
    engine::ObjectRef vehicle;
    void Start() override { EventManager::SwitchVehicleControlsEvent.raise(vehicle); }
};

/// The services of the game with the ads settled (the start-up's app-open ad closed), a store in memory,
/// and a gameplay scene (2) holding the level state, a car on flat ground announced as the player's, the
/// kit's driving controls, the minimap of a plain level and the real HUD.
class HudFixture : public servicestest::ServicesFixture {
protected:
    engine::MemoryPrefsStore* prefs = nullptr;
    engine::UiEventSystem* pointers = nullptr;
    GameplayHud hud{};
    engine::SceneObject* minimapObject = nullptr;
    HubRecorder* hub = nullptr;
    engine::VehicleCamera* chaseCamera = nullptr;
    engine::SceneObject* playerCar = nullptr;
    std::vector<std::string> openedLinks;

    void SetUp() override {
        ServicesFixture::SetUp();
        prefs = &engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
        engine.services().alias<engine::PrefsStore>(*prefs);
        pointers = &engine.services().add(std::make_unique<engine::UiEventSystem>());
        app->setLinkOpener([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        UIManager::failCount = 0;
        startAndSettle();
        ads->closeFullscreen();
        run(1.0);
        engine.scenes().registerScene(2, "Gameplay", [this](engine::Scene& scene) {
            hub = &scene.createObject("Recorder").addComponent<HubRecorder>();
            scene.createObject("Constants").addComponent<Constants>();
            engine::PhysicsWorld::install(engine);
            scene.createObject("Ground").addComponent<engine::BoxCollider>(glm::vec3(200, 1, 200), glm::vec3(0, -0.5f, 0));
            engine::SceneObject& car = scene.createObject("Vehicle");
            car.setTag("Player");
            engine::assembleVehicle(car, engine::VehicleTunings::byName("hatchback"));
            scene.createObject("VehicleManager").addComponent<PlayerAnnouncer>().vehicle = car;
            auto& controls = scene.createObject("DrivingControls").addComponent<engine::DrivingControls>();
            // The chase camera, following nothing until a test points it at the car.
            engine::SceneObject& pivot = scene.createObject("VehicleCamera");
            chaseCamera = &pivot.addComponent<engine::VehicleCamera>();
            pivot.createChild("CameraRig").addComponent<engine::Camera>();
            playerCar = &car;
            // Asleep: these tests cycle no views.
            auto& cameras = scene.createObject("CameraControler", false).addComponent<CameraControler>();
            cameras.vehicleCamera = chaseCamera;
            minimapObject = &MiniMapBuilder::build(scene, LevelData{}, 0);
            hud = buildGameplayHud(scene, controls, cameras, minimapObject);
        });
    }
    void TearDown() override {
        Constants::levelOver = false;
        UIManager::failCount = 0;
        SteeringWheelScript::wheelAngle = 0.0f;
        engine.time().setTimeScale(1.0);
    }

    /// Loads the gameplay scene and runs its first frame.
    void startLevel() {
        engine.scenes().requestLoad(2);
        frames(2);
        hub->take();
    }
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* found = hud.canvas->findPath(path);
        if (!found) throw std::logic_error("no HUD object at " + path);
        return *found;
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string text(const std::string& path) { return at(path).getComponentInChildren<engine::UiText>()->text; }
    UIManager& ui() { return *hud.ui; }
    Generic_UI_Controllers& buttons() { return *at("Generic_UI_Controllers").getComponent<Generic_UI_Controllers>(); }
    void click(const std::string& path) {
        pointers->clickAt(*engine::UiEventSystem::centreOf(at(path)));
        frames(2);
    }
    void backKey() {
        engine.get<engine::Input>().keyEvent(engine::Key::Escape, true);
        frames(1);
        engine.get<engine::Input>().keyEvent(engine::Key::Escape, false);
        frames(1);
    }
    /// The ad manager puts an interstitial up a second after it is asked for.
    bool interstitialAppears() {
        run(1.2);
        return fullscreenShowing(engine::ads::AdFormat::Interstitial);
    }
    /// Closes what is on screen and lets the closed unit load again.
    void dismiss() {
        ads->closeFullscreen();
        run(4.0);
    }
};

}  // namespace gametest
