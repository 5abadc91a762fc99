/*
 * Loads the level and vehicle content, settles which level and mode are played from stored
 * choices, and then builds the scene around them. Content problems that would spoil this run end
 * the build early with a notice. Otherwise the order of the steps matters: the parking courses
 * come before the vehicle list that takes them, the ghost and the vehicles before the HUD, and the
 * timer and the level record are connected last because they need parts of the HUD. Levels are
 * indexed from 0 here, while the scripts receive numbers from 1.
 */
#include "scenes/GameplayScene.h"

#include "Scripts/CameraControler.h"
#include "Scripts/Constants.h"
#include "Scripts/Game_EndStatus_Manager.h"
#include "Scripts/GhostRun.h"
#include "Scripts/LevelManager.h"
#include "Scripts/LevelNumber.h"
#include "Scripts/LevelRecord.h"
#include "Scripts/MapManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/ModeManager.h"
#include "Scripts/ParkingDetectionScript.h"
#include "Scripts/ParkingGuideLines.h"
#include "Scripts/StoredChoice.h"
#include "Scripts/Timer.h"
#include "Scripts/UIManager.h"
#include "Scripts/VehicleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/GameplayHud.h"
#include "scenes/SoundManagerBuilder.h"
#include "scenes/content/ContentDir.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/ParTimes.h"
#include "scenes/content/VehicleCatalog.h"
#include "scenes/gameplay/BrokenLevelNotice.h"
#include "scenes/gameplay/Confetti.h"
#include "scenes/gameplay/GhostCarBuilder.h"
#include "scenes/gameplay/LevelBuilder.h"
#include "scenes/gameplay/LevelRecordRow.h"
#include "scenes/gameplay/MiniMapBuilder.h"
#include "scenes/gameplay/ParkingCourseBuilder.h"
#include "scenes/gameplay/VehicleListBuilder.h"

using engine::SceneObject;

namespace {

// Index 0 gives "Level01". The levels container and the parking courses both name their nodes with
// this, so a level and its course carry the same name.
std::string levelName(std::size_t index) { return "Level" + LevelNumber::twoDigits(static_cast<int>(index + 1)); }

void addLighting(engine::Scene& scene) {
    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setLocalPosition({0, 60, 0});
    // The right-hand rotation applies first: the light is tilted 50 degrees about X, then that
    // tilted direction is turned 35 degrees about the vertical.
    sun.transform().setLocalRotation(engine::yawRotation(35.0f) *
                                     glm::angleAxis(glm::radians(-50.0f), glm::vec3(1, 0, 0)));
    sun.addComponent<engine::DirectionalLight>();
    auto& mode = scene.createObject("ModeManager").addComponent<ModeManager>();
    // Both the day and the night look are stored here whichever mode is played; this function does
    // not choose between them.
    mode.DayModeSkyBox = {{0.22f, 0.46f, 0.88f, 1.0f}, {0.78f, 0.87f, 0.96f, 1.0f}, {0.45f, 0.55f, 0.42f, 1.0f}};
    mode.NightModeSkyBox = {{0.01f, 0.02f, 0.07f, 1.0f}, {0.10f, 0.12f, 0.22f, 1.0f}, {0.04f, 0.05f, 0.06f, 1.0f}};
    mode.DaySkyColor = {0.52f, 0.56f, 0.62f, 1.0f};
    mode.NightSkyColor = {0.16f, 0.18f, 0.28f, 1.0f};
    mode.directionalLight = &sun;
}

// The two lists run parallel to the catalogue, one entry for each level, so the level index can be
// used on them directly. The timer is returned because its text and the controls it hides exist
// only once the HUD is built.
Timer& addTimer(engine::Scene& scene, const LevelCatalog& levels) {
    auto& timer = scene.createObject("Timer").addComponent<Timer>();
    for (const auto& level : levels.levels) {
        // A broken level is never played; its entry only keeps the others' numbers.
        timer.levelsMin.push_back(level ? level->timeMinutes : 1);
        timer.levelsSec.push_back(level ? level->timeSeconds : 0);
    }
    return timer;
}

/// Every level has its place in the container, but only the one played is furnished: the others would
/// cost their build at every restart and a walk over their objects every frame, and a scene load never
/// changes level (the next level is played by loading the scene again).
SceneObject& addLevels(engine::Scene& scene, const LevelCatalog& levels, std::size_t played) {
    SceneObject& container = scene.createObject("Levels");
    container.addComponent<LevelManager>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SceneObject& level = container.createChild(levelName(i), false);
        // The catalogue entry is dereferenced without a check. The caller has already turned back
        // if the played level is broken; the others may be empty and are not touched.
        if (i == played) LevelBuilder::build(level, *levels.levels[i]);
    }
    return container;
}

/// Only the course of the level and mode being played is active: the others' rings would show and count.
/// The played level's course is built for both modes; the other levels' nodes hold their place.
SceneObject& addParkingCourses(engine::Scene& scene, const LevelCatalog& levels, std::size_t level,
                               std::size_t mode) {
    SceneObject& root = scene.createObject("levelManager");
    // Mode 0 is day and 1 is night, the same numbering that addGhostRun and addLevelRecord use for
    // their night flag. A course shows when both its mode node and its level node are active.
    for (std::size_t m = 0; m < kModeCount; ++m) {
        SceneObject& byMode = root.createChild(m == 0 ? "Day" : "Night", m == mode);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            SceneObject& node = byMode.createChild(levelName(i), i == level);
            if (i == level) ParkingCourseBuilder::build(node, *levels.levels[i], m);
        }
    }
    return root;
}

/// The chase camera and the controller that the camera button cycles through the views.
CameraControler& addCamera(engine::Scene& scene) {
    SceneObject& pivot = scene.createObject("VehicleCamera");
    auto& camera = pivot.addComponent<engine::VehicleCamera>();
    pivot.createChild("CameraRig").addComponent<engine::Camera>();
    auto& cameras = scene.createObject("CameraControler").addComponent<CameraControler>();
    // Must be set before the HUD is built, because buildGameplayHud copies this pointer.
    cameras.vehicleCamera = &camera;
    return cameras;
}

/// Before the vehicles: it hears which one is chosen.
void addGhostRun(engine::Scene& scene, const VehicleCatalog& vehicles, std::size_t level, std::size_t mode) {
    auto& prefs = scene.engine().get<engine::PrefsStore>();
    // The result indexes the vehicle list directly a few lines down, so it has to lie within that
    // list, which therefore must not be empty.
    std::size_t chosen = StoredChoice::vehicleIndex(prefs.getInt("vehicleno"), vehicles.vehicles.size());
    auto& ghost = scene.createObject("GhostRun").addComponent<GhostRun>();
    ghost.levelNumber = static_cast<int>(level + 1);
    ghost.night = mode == 1;
    ghost.ghostCar =
        &GhostCarBuilder::build(scene, engine::VehicleTunings::byName(vehicles.vehicles[chosen].tuning));
}

/// After the HUD: its row goes into the completion dialog.
void addLevelRecord(engine::Scene& scene, const LevelData& data, std::size_t level, std::size_t mode, UIManager& ui) {
    ParTimes par = ParTimes::load(ContentDir::current());
    // Faulty par times are logged and the level goes on, unlike level or vehicle problems, which
    // stop the scene from being built.
    for (const ContentError& e : par.problems) scene.engine().log().error("content: " + e.line());
    auto& record = scene.createObject("LevelRecord").addComponent<LevelRecord>();
    record.levelNumber = static_cast<int>(level + 1);
    record.night = mode == 1;
    // Reads the number and the night flag back from the record, so both have to be set before this
    // line.
    record.par = par.parOf(record.levelNumber, record.night);
    record.limit = data.runOutSeconds();
    record.thresholds = par.thresholds;
    if (engine::SceneObject* panel = ui.levelCompleteTime ? ui.levelCompleteTime->object().parent() : nullptr)
        LevelRecordRow::build(*panel, record);
}

/// On a night parking course the third hurdle hit fails the level: the HUD counts them where the score
/// would stand, for whichever vehicle is played.
void showHurdleHits(const GameplayHud& hud, SceneObject& vehicles) {
    // Swaps the two read-outs that share one place under the clock. The score arrives as its box,
    // the hits as the figure, so the second needs a step up to the parent.
    hud.score->setActive(false);
    hud.hitCount->object().parent()->setActive(true);
    for (ParkingDetectionScript* parking : vehicles.getComponentsInChildren<ParkingDetectionScript>())
        parking->hitCountText = hud.hitCount;
}

}  // namespace

void buildGameplayScene(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    engine::PhysicsWorld::install(engine);
    const auto& content = ContentDir::current();
    LevelCatalog levels = LevelCatalog::load(content);
    VehicleCatalog vehicles = VehicleCatalog::load(content);
    auto& prefs = engine.get<engine::PrefsStore>();
    std::size_t level = StoredChoice::levelIndex(prefs, levels.size());

    // Any vehicle problem stops the build, but a level problem does so only if it concerns the
    // chosen level or if there are no levels at all. With the third level broken and the first
    // chosen, the game still starts. The empty case is tested first, so the list is not indexed
    // when it has no entries.
    std::vector<ContentError> problems = vehicles.problems;
    if (levels.size() == 0)
        problems.insert(problems.end(), levels.problems.begin(), levels.problems.end());
    else if (!levels.levels[level])
        for (const ContentError& e : levels.problemsOf(level)) problems.push_back(e);
    if (!problems.empty()) {
        for (const ContentError& e : problems) engine.log().error("content: " + e.line());
        BrokenLevelNotice::build(scene, problems);
        // Everything below relies on this return: from here on the played level is present and is
        // dereferenced freely.
        return;
    }

    scene.createObject("Constants").addComponent<Constants>();
    buildSoundManager(scene);
    addLighting(scene);
    Timer& timer = addTimer(scene, levels);
    addLevels(scene, levels, level);
    std::size_t mode = StoredChoice::modeIndex(Menu_UI_Controllers::modeSelectionState, kModeCount);
    // Kept for the vehicle list, which is built against these courses further down.
    SceneObject& courses = addParkingCourses(scene, levels, level, mode);
    scene.createObject("Game_EndStatus_Manager").addComponent<Game_EndStatus_Manager>().levelCount =
        static_cast<int>(levels.size());
    Confetti::build(scene.createObject("particles"));
    SceneObject& finishCam = scene.createObject("LevelCompleteCamera");
    finishCam.setTag("levelcompcam");
    CameraControler& cameras = addCamera(scene);
    scene.createObject("MapManager").addComponent<MapManager>();
    addGhostRun(scene, vehicles, level, mode);
    if (levels.levels[level]->kind == LevelKind::Parking)
        scene.createObject("ParkingGuideLines").addComponent<ParkingGuideLines>();
    SceneObject& minimap = MiniMapBuilder::build(scene, *levels.levels[level], mode);
    auto* controls = &scene.createObject("DrivingControls").addComponent<engine::DrivingControls>();
    auto& vehicleManager = scene.createObject("VehicleManager").addComponent<VehicleManager>();
    SceneObject& list = scene.createObject("Vehicles");
    VehicleListBuilder::build(list, vehicles, courses);
    vehicleManager.Vehicles = &list;
    // The HUD and its input bridge start after the vehicle is announced.
    GameplayHud hud = buildGameplayHud(scene, *controls, cameras, &minimap);
    // The count doubles as the number of the last level, since levels are numbered from 1: with
    // ten levels, this is 10.
    hud.ui->lastLevel = static_cast<int>(levels.size());
    if (levels.levels[level]->kind == LevelKind::Parking && Menu_UI_Controllers::modeSelectionState == eModeState::Advanced)
        showHurdleHits(hud, list);
    // Completes the timer made earlier, now that its clock text and the controls group exist.
    timer.time = hud.timerText->object();
    timer.controls = hud.vehicleControls;
    addLevelRecord(scene, *levels.levels[level], level, mode, *hud.ui);
}
