/*
 * Runs the gameplay scene headless and checks what a player would meet: vehicle, level, course,
 * light, camera, sound, dialogs and payout. A test writes the stored choices first and then calls
 * play(), because loading the scene is what reads them. After that it steers the game by raising
 * events, teleporting the vehicle or calling a component, and runs frames where an effect needs
 * time. Tests of broken content point the shared content folder at a damaged copy, and the
 * fixture's teardown points it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Scripts/BrokenLevelDialog.h"
#include "app/bot/BotLauncher.h"
#include "app/bot/LevelBot.h"
#include "Scripts/CameraControler.h"
#include "Scripts/CheckPointsScript.h"
#include "Scripts/EventManager.h"
#include "Scripts/ParkingDetectionScript.h"
#include "Scripts/UIManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehiclelook/SkidMarks.h"
#include "platform/vehiclelook/WheelDust.h"
#include "tests/scenes/GameplayFixture.h"

using namespace gameplaytest;

namespace {

// Goes by each child's own flag, whatever its parents are set to. Names come in child order, so
// comparing with a one-name list also proves that no sibling is active.
std::vector<std::string> activeChildren(const engine::SceneObject& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->activeSelf()) names.push_back(parent.child(i)->name());
    return names;
}

TEST_F(GameplayFixture, TheStoredVehicleIsActivatedTaggedAndPlacedOnTheStartMarker) {
    struct Case {
        int vehicleno;  // -99: absent
        bool owned;
        const char* expected;
    };
    // Vehicle 2 needs its ownership key, while vehicle 0 is playable without one. Numbers 5 and -1
    // lie outside the five vehicles and fall back to the first even though their ownership keys
    // are set.
    for (const Case& c : {Case{2, true, "Ranger"}, Case{2, false, "Comet"}, Case{0, false, "Comet"},
                          Case{-99, false, "Comet"}, Case{5, true, "Comet"}, Case{-1, true, "Comet"}}) {
        // Clears the keys of the case before. An ownership key left behind would make the next
        // vehicle count as owned.
        prefs().clear();
        prefs().setInt("levelno", 4);
        if (c.vehicleno != -99) prefs().setInt("vehicleno", c.vehicleno);
        // For vehicle 2 the key reads "vehicle2lock", and the value 1 means owned.
        if (c.owned) prefs().setInt("vehicle" + std::to_string(c.vehicleno) + "lock", 1);
        play();
        EXPECT_EQ(activeChildren(vehicles()), std::vector<std::string>{c.expected}) << c.vehicleno;
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(player()->name(), c.expected);
        engine::SceneObject* marker = at("Levels/Level04/vehiclepos");
        // Until a checkpoint is reached the start marker stands in for it, and this is where a
        // reset returns the vehicle.
        EXPECT_EQ(Constants::lastCheckpoint, engine::ObjectRef(marker));
        // The tolerance is there because play() has already run a frame of the scene.
        EXPECT_LT(glm::distance(player()->transform().position(), marker->transform().position()), 0.2f);
    }
}

TEST_F(GameplayFixture, AVehicleSwitchedToInPlayIsTheOnlyPlayerAndTheCameraAndTheControlsFollowIt) {
    play();
    auto* cameras = at("CameraControler")->getComponent<CameraControler>();
    auto* controls = at("DrivingControls")->getComponent<engine::DrivingControls>();
    // Two switches in a row, so the second starts from a vehicle that was itself switched to.
    for (std::size_t chosen : {1u, 2u}) {
        EventManager::SwitchVehicleEvent.raise(static_cast<int>(chosen));
        frames(2);
        engine::SceneObject* vehicle = vehicles().child(chosen);
        // Collects the tag from all vehicles, because player() returns a single object and could
        // not reveal a second one still tagged.
        std::vector<std::string> tagged;
        for (std::size_t i = 0; i < vehicles().childCount(); ++i)
            if (vehicles().child(i)->compareTag("Player")) tagged.push_back(vehicles().child(i)->name());
        EXPECT_EQ(tagged, std::vector<std::string>{vehicle->name()}) << "after switching to " << chosen;
        EXPECT_EQ(player(), vehicle);
        EXPECT_EQ(cameras->vehicleCamera->target(), engine::ObjectRef(vehicle));
        ASSERT_NE(controls->vehicle(), nullptr);
        EXPECT_EQ(&controls->vehicle()->object(), vehicle) << "the controls drive another vehicle";
    }
}

// Inactive vehicles are looked at as well, since a switch during play can activate them.
TEST_F(GameplayFixture, EveryVehicleOfTheListLaysSkidMarksAndThrowsWheelDust) {
    play();
    ASSERT_EQ(vehicles().childCount(), 5u);
    for (std::size_t i = 0; i < vehicles().childCount(); ++i) {
        engine::SceneObject& vehicle = *vehicles().child(i);
        EXPECT_NE(vehicle.getComponent<engine::SkidMarks>(), nullptr) << vehicle.name();
        EXPECT_NE(vehicle.getComponent<engine::WheelDust>(), nullptr) << vehicle.name();
    }
}

TEST_F(GameplayFixture, AnyStoredLevelNumberPlaysTheNearestLevelAndKeepsTheKey) {
    struct Case {
        int levelno;  // -99: absent
        const char* shown;
    };
    // Numbers below 1 play level 1 and numbers above 20 play level 20. The stored value must stay
    // as it was, 1000 included.
    for (const Case& c : {Case{7, "Level07"}, Case{-99, "Level01"}, Case{0, "Level01"}, Case{21, "Level20"},
                          Case{1000, "Level20"}, Case{-3, "Level01"}}) {
        prefs().clear();
        if (c.levelno != -99) prefs().setInt("levelno", c.levelno);
        play();
        EXPECT_EQ(activeChildren(*at("Levels")), std::vector<std::string>{c.shown}) << c.levelno;
        // With no stored number, playing level 1 must not write one either.
        EXPECT_EQ(prefs().hasKey("levelno"), c.levelno != -99);
        if (c.levelno != -99) {
            EXPECT_EQ(prefs().getInt("levelno"), c.levelno);
        }
    }
}

TEST_F(GameplayFixture, OnlyTheCourseOfTheLevelAndModeBeingPlayedIsLive) {
    struct Case {
        eModeState mode;
        const char* course;
    };
    // With no mode chosen the day course is live. The course follows this static state, while the
    // light follows the stored "mode" key, so the two are tested apart.
    for (const Case& c : {Case{eModeState::Beginner, "Day"}, Case{eModeState::Advanced, "Night"},
                          Case{static_cast<eModeState>(0), "Day"}}) {
        prefs().setInt("levelno", 2);
        Menu_UI_Controllers::modeSelectionState = c.mode;
        play();
        EXPECT_EQ(activeChildren(*at("levelManager")), std::vector<std::string>{c.course});
        EXPECT_EQ(activeChildren(*at(std::string("levelManager/") + c.course)), std::vector<std::string>{"Level02"});
        // The first checkpoint of the live course has to carry the tag of the current one from the
        // start.
        EXPECT_EQ(at(std::string("levelManager/") + c.course + "/Level02/checkpoints")->child(0)->tag(),
                  "currentcheckpoint");
    }
}

TEST_F(GameplayFixture, TheStoredModeLightsTheScene) {
    struct Case {
        int mode;  // -99: absent
        bool day;
    };
    // Day light needs a stored 1. Both 0 and an absent key give the night scene, unlike the
    // course, where no choice means day.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-99, false}}) {
        prefs().clear();
        if (c.mode != -99) prefs().setInt("mode", c.mode);
        play();
        auto* sun = at("Sun")->getComponent<engine::DirectionalLight>();
        EXPECT_EQ(sun->intensity, c.day ? 1.0f : 0.5f) << c.mode;
        EXPECT_EQ(sun->shadows, c.day ? engine::ShadowMode::Soft : engine::ShadowMode::None) << c.mode;
        const auto& sky = engine().get<engine::RenderSettings>().skyMaterial;
        // The sky is judged by the blue of its top colour, above one half by day, so shades can be
        // tuned without touching this test.
        EXPECT_EQ(sky.top.b > 0.5f, c.day) << c.mode;
    }
}

/// Hears the driver-view announcements.
class FpsListener : public engine::Component {
public:
    std::vector<bool> heard;
    // The event is static and outlives the scene, so the listener has to leave it again in
    // OnDisable. Otherwise a later announcement would reach a component that is gone.
    void OnEnable() override { CameraControler::FpsCameraEvent.subscribe(this, &FpsListener::hear); }
    void OnDisable() override { CameraControler::FpsCameraEvent.unsubscribe(this, &FpsListener::hear); }
    void hear(bool driver) { heard.push_back(driver); }
};

TEST_F(GameplayFixture, TheCameraButtonCyclesDriverOrbitAndChaseViews) {
    play();
    // Added after play(), so announcements made while the scene loads are not in the list and the
    // three entries match the three presses.
    auto& listener = engine().scenes().current()->createObject("Listener").addComponent<FpsListener>();
    auto* cameras = at("CameraControler")->getComponent<CameraControler>();
    engine::SceneObject* driverCam = player()->findChild("drivercam");
    engine::SceneObject* rig = at("VehicleCamera")->child(0);
    engine::SceneObject* driver = player()->getComponent<CheckPointsScript>()->character.get();
    std::vector<std::pair<bool, bool>> cams;  // driver camera, rig
    std::vector<bool> driverShown;
    for (int press = 0; press < 3; ++press) {
        cameras->ChangeCamera();
        cams.emplace_back(driverCam->activeSelf(), rig->activeSelf());
        driverShown.push_back(driver->activeSelf());
    }
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, false}));
    // Orbit and chase share the rig, so their rows look alike. Only the driver's view turns the
    // rig off, and it hides the driver figure, which would otherwise sit in front of the camera.
    EXPECT_EQ(cams, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, true}}));
    EXPECT_EQ(driverShown, (std::vector<bool>{false, true, true}));
}

TEST_F(GameplayFixture, ThePauseAndCameraButtonsWearTheSkinsIconsAndTheCameraButtonChangesTheView) {
    play();
    for (const char* name : {"HUD/PauseButton", "HUD/CameraButton"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* button = at(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getComponent<engine::UiText>(), nullptr) << "a text label, not an icon";
        EXPECT_NE(button->findChild("Icon"), nullptr);
    }
    engine::SceneObject* driverCam = player()->findChild("drivercam");
    ASSERT_FALSE(driverCam->activeSelf());
    // Clicks the middle of the button through the event system and does not call the camera code
    // directly, so the button's wiring is covered too.
    engine().get<engine::UiEventSystem>().clickAt(*engine::UiEventSystem::centreOf(*at("HUD/CameraButton")));
    frames(2);
    EXPECT_TRUE(driverCam->activeSelf()) << "the first press goes to the driver's view";
}

TEST_F(GameplayFixture, AResetBeforeAnyCheckpointReturnsTheVehicleToTheStartForASecondAtRest) {
    prefs().setInt("levelno", 1);
    play();
    engine::SceneObject& car = *player();
    glm::vec3 start = at("Levels/Level01/vehiclepos")->transform().position();
    // Moves the vehicle 40 m down the road without passing a checkpoint, which leaves the start
    // marker as the place to return to.
    car.getComponent<engine::RigidBody>()->teleport(start + glm::vec3(0, 0, -40), car.transform().rotation());
    frames(10);
    EventManager::ResetVehicleEvent.raise();
    frames(2);
    EXPECT_LT(glm::distance(car.transform().position(), start), 0.1f);
    // The body is kinematic during the hold, so physics cannot move it. Two frames after the reset
    // it still is; after 62 frames, just over a second, it must be released.
    EXPECT_TRUE(car.getComponent<engine::RigidBody>()->isKinematic());
    frames(60);
    EXPECT_FALSE(car.getComponent<engine::RigidBody>()->isKinematic());
}

TEST_F(GameplayFixture, TheVehiclesSoundFollowsTheSoundSettingPausesAndTheEnd) {
    // With the sound off, resuming from a pause must not switch it on. With the sound on, resuming
    // has to bring it back.
    for (int sound : {0, 1}) {
        prefs().setInt("sound", sound);
        play();
        engine::SceneObject* audio = player()->findChild("All Audio Sources");
        frames(10);
        EXPECT_EQ(audio->activeSelf(), sound == 1);
        EventManager::GamePauseEvent.raise(true);
        // No frame runs between the event and this line, so the sound has to stop within the event
        // itself.
        EXPECT_FALSE(audio->activeSelf());
        EventManager::GamePauseEvent.raise(false);
        EXPECT_EQ(audio->activeSelf(), sound == 1);
        EventManager::GameTimeUpEvent.raise();
        EXPECT_FALSE(audio->activeSelf());
    }
}

TEST_F(GameplayFixture, AVehicleThatLeavesTheLevelOrFallsOffItFailsTheLevel) {
    struct Case {
        int levelno;
        glm::vec3 offset;  // from the start marker
        const char* what;
    };
    // Offsets are in metres from the start marker, with the road running towards negative z. The
    // parking case drops 12 m straight down because a lot has no edge nearby to fall from.
    for (const Case& c : {Case{1, {20, 0, -30}, "off the side of a stunt route"},
                          Case{3, {0, -2, -178}, "into the gap of a jump"},
                          Case{1, {-60, 0, -30}, "over the fence of a stunt level"},
                          Case{2, {0, -12, 0}, "through the ground of a parking lot"}}) {
        prefs().setInt("levelno", c.levelno);
        play();
        glm::vec3 start = at("Levels/Level0" + std::to_string(c.levelno) + "/vehiclepos")->transform().position();
        player()->getComponent<engine::RigidBody>()->teleport(start + c.offset, player()->transform().rotation());
        // Gives four seconds to fall and be noticed. Once the level has failed the game time
        // stands still, and the remaining frames change nothing.
        frames(240);
        EXPECT_TRUE(Constants::levelOver) << c.what;
        EXPECT_EQ(engine().time().timeScale(), 0.0) << c.what;
        // A failed level must not move the player on to the next one.
        EXPECT_EQ(prefs().getInt("levelno"), c.levelno) << c.what;
        EXPECT_EQ(text("HUD/GameFailDialoge/Panel/Reason"), "You went off the course.") << c.what;
    }
}

TEST_F(GameplayFixture, ANightParkingCourseShowsItsHitsAndSaysTheyEndedIt) {
    struct Case {
        int mode;
        eModeState state;
    };
    for (const Case& c : {Case{1, eModeState::Beginner}, Case{2, eModeState::Advanced}}) {
        const bool night = c.state == eModeState::Advanced;
        // Both the stored mode and the static state are set, as they steer different parts of the
        // scene.
        prefs().setInt("mode", c.mode);
        prefs().setInt("levelno", 2);
        Menu_UI_Controllers::modeSelectionState = c.state;
        play();
        EXPECT_EQ(at("HUD/Hits")->activeInHierarchy(), night) << c.mode;
        EXPECT_EQ(at("HUD/Score")->activeInHierarchy(), !night) << c.mode << ": nothing scores on a parking course";
    }
    // The scene left over from the loop is that of the last case, the night course, so the order
    // of the cases matters from here on.
    EXPECT_EQ(text("HUD/Hits/HitCount"), "0");
    EXPECT_EQ(text("HUD/Hits/Limit"), "/ 3");
    std::vector<engine::SceneObject*> hurdles;
    engine().scenes().walk([&](engine::SceneObject& o) {
        // Filtering by the active hierarchy leaves out the hurdles of the course that is not being
        // played.
        if (o.compareTag("hurdle") && o.activeInHierarchy()) hurdles.push_back(&o);
        return true;
    });
    ASSERT_GE(hurdles.size(), 3u);
    auto* parking = player()->getComponent<ParkingDetectionScript>();
    for (int i = 0; i < 3; ++i) {
        // Calls the collision handler directly, with a different hurdle each time, so no driving
        // is needed. The count goes 1, 2, 3, and the third reaches the limit shown in the HUD.
        parking->OnCollisionEnter(*hurdles[static_cast<std::size_t>(i)]);
        frames(1);
        EXPECT_EQ(text("HUD/Hits/HitCount"), std::to_string(i + 1));
    }
    EXPECT_TRUE(at("HUD/GameFailDialoge")->activeInHierarchy());
    EXPECT_EQ(text("HUD/GameFailDialoge/Panel/Reason"), "You hit 3 obstacles.");
}

TEST_F(GameplayFixture, TheCompletionDialogShowsTheCashAfterEveryAddition) {
    prefs().setInt("levelno", 7);
    prefs().setInt("cash", 30);
    play();
    // The event pays the cash and fills the dialog before it returns; no frame is run before the
    // text is read.
    EventManager::GameCompleteEvent.raise();
    auto* ui = engine().scenes().current()->findRoot("HUD")->getComponentInChildren<UIManager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->levelCompleteCashText->text, std::to_string(prefs().getInt("cash")));
    // The completion bonus alone is 2500. The reward for the time left comes on top, so only the
    // lower limit is fixed.
    EXPECT_GE(prefs().getInt("cash"), 30 + 2500);
    EXPECT_EQ(prefs().getInt("levelno"), 8);
}

TEST_F(GameplayFixture, TheCompletionDialogsLinesAddUpToTheCashTheLevelPaid) {
    prefs().setInt("levelno", 1);
    prefs().setInt("cash", 100);
    play();
    frames(30);
    // Gives the run a known score without driving through any checkpoint.
    EventManager::SetScoreTextEvent.raise(200);
    EventManager::GameCompleteEvent.raise();
    auto* ui = engine().scenes().current()->findRoot("HUD")->getComponentInChildren<UIManager>();
    ASSERT_NE(ui, nullptr);
    int points = std::stoi(ui->levelCompletePointsText->text), reward = std::stoi(ui->levelCompleteRewardText->text),
        bonus = std::stoi(ui->levelCompleteBonusText->text);
    EXPECT_EQ(points, 200);
    // The reward is four times the points plus the seconds left. Only half a second has passed, so
    // it must exceed the 800 that the points bring by themselves.
    EXPECT_GT(reward, 4 * 200);
    EXPECT_EQ(bonus, 2500);
    // Taking off the starting 100 leaves what this level paid. An amount paid but not shown in the
    // dialog, or shown but not paid, breaks the sum.
    EXPECT_EQ(prefs().getInt("cash") - 100, points + reward + bonus);
    EXPECT_EQ(ui->levelCompleteCashText->text, std::to_string(prefs().getInt("cash")));
}

TEST_F(GameplayFixture, ABrokenLevelIsRefusedWithAMessageAndAWayToTheMenu) {
    // The damage is done to a copy in the test's own data folder, so the source tree stays as it
    // is.
    std::filesystem::path content = data.path() / "content";
    std::filesystem::copy(ContentDir::buildTree(), content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "levels" / "level03.json") << R"({"name": "Broken", "kind": "stunt", "time": {"min": -1, "sec": 0}})";
    // This setting is shared by the whole process, so it has to be made before play() and undone
    // in the teardown.
    ContentDir::use(content);
    prefs().setInt("levelno", 3);
    play();
    // A refused level builds no vehicles at all, only the dialog.
    EXPECT_EQ(at("Vehicles"), nullptr);
    engine::SceneObject* dialog = at("BrokenLevel/Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild("Problem0")->getComponent<engine::UiText>()->text,
              "levels/level03.json: /time/min: should be within 0..99, is -1");
    at("BrokenLevel")->getComponent<BrokenLevelDialog>()->ToMenu();
    frames(1);
    // Scene 1 is the menu; play() loads scene 2.
    EXPECT_EQ(engine().scenes().current()->buildIndex(), 1);

    prefs().setInt("levelno", 4);  // the other levels still play
    play();
    EXPECT_NE(player(), nullptr);
}

/// The game started with `--debug-ui`.
class GameplayWithDebugUi : public GameplayFixture {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which copies the flag into the options and builds the
        // game from them. Set afterwards it would have no effect.
        debugUi = true;
        GameplayFixture::SetUp();
    }
};

TEST_F(GameplayFixture, APlayerSeesNoFrameTimeReadOut) {
    play();
    frames(2);
    EXPECT_FALSE(at("HUD/FPSDisplay")->activeSelf());
}

TEST_F(GameplayWithDebugUi, TheDebugUiOptionShowsTheFrameTimeReadOut) {
    play();
    frames(2);
    EXPECT_TRUE(at("HUD/FPSDisplay")->activeSelf());
}

TEST_F(GameplayFixture, ANumberOutOfRangeInALevelOrInTheVehicleListIsRefusedLikeAnyBrokenContent) {
    struct Case {
        const char* file;
        const char* problem;  ///< the start of the notice's first line
    };
    const Case cases[] = {
        {"levels/level03.json", "levels/level03.json: /time/min: holds a number out of range"},
        {"vehicles.json", "vehicles.json: /vehicles/0/price: holds a number out of range"},
    };
    for (const Case& c : cases) {
        std::filesystem::path content = data.path() / "content";
        // The copy of the case before must go first: copying onto existing files is an error by
        // default, and its broken file would otherwise still be there.
        std::filesystem::remove_all(content);
        std::filesystem::copy(ContentDir::buildTree(), content, std::filesystem::copy_options::recursive);
        const char* broken = std::string_view(c.file) == "vehicles.json"
                                 ? R"({"vehicles": [{"name": "A", "tuning": "hatchback", "price": 1e999, "paint": [1, 0, 0]}]})"
                                 : R"({"name": "Broken", "kind": "stunt", "time": {"min": 1e999, "sec": 0}})";
        std::ofstream(content / c.file, std::ios::trunc) << broken;
        ContentDir::use(content);
        // Level 3 is the one whose file gets broken. A broken vehicle list stops any level, so the
        // same number serves both cases.
        prefs().setInt("levelno", 3);
        play();
        engine::SceneObject* dialog = at("BrokenLevel/Dialog");
        ASSERT_NE(dialog, nullptr) << c.file;
        EXPECT_TRUE(dialog->findChild("Problem0")->getComponent<engine::UiText>()->text.starts_with(c.problem)) << c.file;
        at("BrokenLevel")->getComponent<BrokenLevelDialog>()->ToMenu();
        frames(1);
        ASSERT_EQ(engine().scenes().current()->buildIndex(), 1) << c.file;
        // The menu has to build even while the vehicle list cannot be read, or the dialog would
        // lead nowhere.
        EXPECT_NE(engine().scenes().current()->findRoot("MenuCanvas"), nullptr) << "the menu builds over it: " << c.file;
    }
}

TEST_F(GameplayFixture, ABotWhoseDriveCannotEndStopsAsStuckWithinItsBudget) {
    prefs().setInt("levelno", 1);
    play();
    std::vector<std::string> said;
    std::string why;
    // A handle lets the test ask later whether the bot still exists, which a plain pointer could
    // not tell.
    engine::Handle<LevelBot> bot(BotLauncher::launch(engine(), [&](const std::string& line) { said.push_back(line); }, why));
    ASSERT_TRUE(bot) << why;
    frames(10);
    engine().time().setTimeScale(0.0);  // paused under the bot's wheels: game time stands still
    // The bot has to count frames for this to end, since no game time passes while the scale is 0.
    frames(static_cast<int>(LevelBot::frameBudget(42.0)));
    ASSERT_TRUE(bot);
    ASSERT_TRUE(bot->outcome().has_value());
    EXPECT_EQ(*bot->outcome(), LevelBot::Outcome::Stuck);
    // One line in all: the bot reports its outcome once and not again on each later frame.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].starts_with("bot: stuck after ")) << said[0];
}

}  // namespace
