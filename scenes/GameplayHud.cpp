/*
 * Assembles the driving screen on one inactive canvas and switches it on as the last step, when
 * the references between its parts are set. The scripts that react to presses are created first,
 * because the buttons made afterwards bind to them by component and method name, some with a
 * string argument. The kit's driving controls and the steering wheel come next, then the top bar,
 * then the dialogs. What those steps build is handed on through the TopBar struct, through fields
 * of the UI scripts and through lookups by child name, so the object names here are part of the
 * wiring.
 */
#include "scenes/GameplayHud.h"

#include <string>
#include <vector>

#include "Scripts/BannerClearance.h"
#include "Scripts/CameraControler.h"
#include "Scripts/ChaseViewClearance.h"
#include "Scripts/DebugFurniture.h"
#include "Scripts/DefaultTouchLayout.h"
#include "Scripts/FPSDisplay.h"
#include "Scripts/Generic_UI_Controllers.h"
#include "Scripts/HudTouchLayout.h"
#include "Scripts/ParkingDetectionScript.h"
#include "Scripts/SteeringModeIcon.h"
#include "Scripts/SteeringWheelScript.h"
#include "Scripts/UIManager.h"
#include "Scripts/Vehicle_UIController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiDefaultClip.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerTrigger.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "scenes/HudWidgets.h"
#include "scenes/PlayerNoticeBuilder.h"
#include "scenes/UiParts.h"

using engine::SceneObject;
using engine::UiShape;
using hud::Binding;

namespace {

namespace palette = engine::ui_palette;
using namespace uiparts::anchor;


// The edge and the button gap are also handed to HudTouchLayout at the end of buildGameplayHud, so
// a change here moves the round buttons as well as the middle column. The column's offsets are
// measured from the edge: the clock starts at 28 and is 70 high, ending at 98; the read-out starts
// at 106, the parking bar at 166 and the warning at 208.
constexpr float kEdge = 28.0f;
constexpr float kRoundButton = 84.0f;
constexpr float kButtonGap = 18.0f;
// Three buttons with their gaps take 3 * 160 + 2 * 18 = 516 of the panel's 600, so a row of three
// fits. A fourth would need 694 and run over the sides.
constexpr glm::vec2 kDialogButton{160.0f, 72.0f};
constexpr glm::vec2 kDialogPanel{600.0f, 430.0f};

/// The HUD's steering wheel: a disc that takes the finger, under rim, spokes, hub and a mark at the top,
/// where the kit would put its own wheel in the wheel mode.
SceneObject& steeringWheel(SceneObject& controlsRoot, const engine::OnScreenDrivingControls& kit, glm::vec2 canvas) {
    // The place used when the kit's layout has no "Wheel" entry: a disc 280 across, 36 in from the
    // left and the bottom, which puts its centre at 36 + 140 = 176 on both axes.
    glm::vec2 centre{36.0f + 140.0f}, size{280.0f};
    // The layout is asked for its wheel arrangement whatever steering mode is in use, since this
    // wheel is built once and shown later. Places moved by takePlaces count here, so that call has
    // to come first.
    for (const auto& placed : kit.layout().arrange(engine::OnScreenSteering::Wheel, canvas))
        if (placed.name == "Wheel") {
            centre = placed.center();
            size = placed.max - placed.min;
        }
    SceneObject& wheel = uiparts::pinned(controlsRoot, "SteeringWheel", {0.0f, 0.0f}, centre, size);
    // The position passed above is the disc's centre, so the pivot has to be the middle too. With
    // a corner pivot the disc would stand half its size away from its place, and would turn about
    // that corner.
    wheel.getComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    hud::paint(wheel, UiShape::Circle, {0.06f, 0.07f, 0.09f, 0.40f}, true);
    wheel.addComponent<engine::UiPointerTrigger>();
    // The parts below are sized as fractions of the diameter, so the drawing keeps its proportions
    // at the size the layout gives. With d = 280 the top mark is centred 119 above the middle and
    // is 42 high, reaching from 98 to 140, the disc's very edge.
    float d = size.x;
    auto part = [&](const char* name, UiShape shape, glm::vec2 at, glm::vec2 extent, glm::vec4 color) {
        hud::paint(uiparts::pinned(wheel, name, kCentre, at, extent), shape, color);
    };
    part("Rim", UiShape::Ring, {0.0f, 0.0f}, {d, d}, {0.92f, 0.93f, 0.96f, 0.90f});
    part("Spoke", UiShape::Rect, {0.0f, 0.0f}, {0.74f * d, 0.08f * d}, {0.92f, 0.93f, 0.96f, 0.65f});
    // Centred 0.18 d below the middle and 0.36 d long, so it runs from the exact centre downwards
    // and its upper end lies within the hub.
    part("LowerSpoke", UiShape::Rect, {0.0f, -0.18f * d}, {0.08f * d, 0.36f * d}, {0.92f, 0.93f, 0.96f, 0.65f});
    part("Hub", UiShape::Circle, {0.0f, 0.0f}, {0.28f * d, 0.28f * d}, {0.12f, 0.13f, 0.16f, 0.92f});
    part("TopMark", UiShape::Rect, {0.0f, 0.425f * d}, {0.07f * d, 0.15f * d}, palette::kAccent);
    return wheel;
}

/// A figure under the clock: its caption at the left, the gold figure `figureInset` from the right edge.
engine::UiText& readout(SceneObject& canvas, const char* name, const char* caption, const char* figureName,
                        float figureInset) {
    // Both read-outs, score and hits, are pinned to this same spot, so no more than one of them
    // may be active at a time. The function returns the figure, not the box; callers reach the box
    // as the figure's parent, to hide it or to add to it.
    SceneObject& box = uiparts::pinned(canvas, name, kTop, {0.0f, -(kEdge + 78.0f)}, {230.0f, 46.0f});
    hud::paint(box, UiShape::Rect, palette::kFace);
    hud::textLine(box, "Caption", {0.0f, 0.5f}, {14.0f, 0.0f}, {100.0f, 36.0f}, caption, 19.0f, palette::kSoftText,
                  engine::TextAlign::Left);
    // The anchor is the right edge, so the inset is negated to move the figure inwards. The score
    // uses 14; the hits use 64, which is 14 plus the 50 taken by the "/ limit" text at its right.
    return hud::textLine(box, figureName, {1.0f, 0.5f}, {-figureInset, 0.0f}, {110.0f, 40.0f}, "0", 32.0f,
                         palette::kGold, engine::TextAlign::Right);
}

// Carries what topBar built to the wiring in buildGameplayHud. The pointers refer to objects the
// canvas holds. topBar fills it by position, and neighbouring fields share a type (timer, score
// and hits, for instance), so reordering fields without reordering the return statement would
// compile and still swap them.
struct TopBar {
    SceneObject* engineOn;
    // One inner list for each place in the row. Objects listed together share that place, as the
    // two engine buttons do.
    std::vector<std::vector<engine::ObjectRef>> slots;
    SceneObject* fps;
    std::vector<engine::ObjectRef> middleColumn;
    engine::UiText* timer;
    engine::UiText* score;
    engine::UiText* hits;
    SceneObject* parkingBar;
    SceneObject* wrongWay;
    SceneObject* floatingScore;
};

// Builds the buttons and read-outs along the top, and the hidden items that gameplay brings up
// later. Creation order differs from row order in places; the slots list in the return statement
// is what sets the row's order.
TopBar topBar(SceneObject& canvas, Generic_UI_Controllers& buttons, Vehicle_UIController& bridge,
              engine::DrivingControls& controls, CameraControler& cameras) {
    // HudTouchLayout places the round buttons and the readout under them, a thumb wide at least.
    glm::vec2 round{kRoundButton}, placed{0.0f};
    hud::button(canvas, "PauseButton", kTopLeft, placed, round, UiShape::Circle, palette::kFace, engine::UiIcon::Pause,
                {&buttons, "GamePause", {"1"}});
    SceneObject& steering = hud::button(canvas, "SteeringModeButton", kTopLeft, placed, round, UiShape::Circle,
                                        palette::kFace, engine::UiIcon::SteerButtons, "BUTTONS",
                                        {&bridge, "SwitchSteerControl"})
                                .object();
    // One button carries three icons, one for each steering mode. The icon made with the button
    // serves the buttons mode, and the wheel and tilt icons are added beside it for
    // SteeringModeIcon to choose from.
    auto& modeIcon = steering.addComponent<SteeringModeIcon>();
    modeIcon.buttonsIcon = steering.findChild("Icon");
    modeIcon.wheelIcon = hud::addCaptionedIcon(steering, engine::UiIcon::SteeringWheel);
    modeIcon.tiltIcon = hud::addCaptionedIcon(steering, engine::UiIcon::Tilt);
    hud::button(canvas, "TransmissionButton", kTopLeft, placed, round, UiShape::Circle, palette::kFace,
                engine::UiIcon::GearLever, "AUTO", {&bridge, "ChangeVehicleTransmision"});
    // The lit button shows the engine running and stops it; under it, the dark one starts it again.
    auto& off = hud::button(canvas, "EngineOffButton", kTopLeft, placed, round, UiShape::Circle, palette::kFace,
                            engine::UiIcon::Power, {&bridge, "EngineStart", {"1"}});
    // The second binding on the same press: the UI bridge gets EngineStart with "1" and the
    // driving controls get startEngine. The button is named after the state it shows, so
    // EngineOffButton starts the engine and EngineOnButton stops it. Both bindings are needed on
    // each of the two buttons to keep the bridge and the controls in step.
    off.onClick.bind(controls, "startEngine");
    auto& on = hud::button(canvas, "EngineOnButton", kTopLeft, placed, round, UiShape::Circle, palette::kPlay,
                           engine::UiIcon::Power, {&bridge, "EngineStart", {"0"}});
    on.onClick.bind(controls, "stopEngine");

    SceneObject& timer = uiparts::pinned(canvas, "Timer", kTop, {0.0f, -kEdge}, {230.0f, 70.0f});
    hud::paint(timer, UiShape::Rect, palette::kPanel);
    engine::UiText& time = hud::label(timer, "00 : 00", 42.0f);

    // Under the clock, in the middle of the top edge; the minimap has the top right corner.
    engine::UiText& points = readout(canvas, "Score", "SCORE", "ScoreText", 14.0f);
    // In the score's place on a night parking course, where nothing scores and the third hit ends the level.
    engine::UiText& hits = readout(canvas, "Hits", "HITS", "HitCount", 64.0f);
    // The limit comes from the constant in ParkingDetectionScript, so the figure on screen follows
    // when that constant changes. It goes into the box as a sibling of the count.
    hud::textLine(*hits.object().parent(), "Limit", {1.0f, 0.5f}, {-14.0f, 0.0f}, {50.0f, 40.0f},
                  "/ " + std::to_string(ParkingDetectionScript::kHurdleHitsToFail), 24.0f, palette::kSoftText,
                  engine::TextAlign::Right);
    // Hides the whole box, so the caption and the limit go with the figure. The gameplay scene
    // turns it on, and the score off, for a night parking course.
    hits.object().parent()->setActive(false);

    SceneObject& fps = uiparts::pinned(canvas, "FPSDisplay", kTopLeft, placed, {190.0f, 26.0f}, false);
    hud::paint(fps, UiShape::Rect, palette::kFace);
    fps.addComponent<FPSDisplay>().text = hud::label(fps, "", 17.0f, palette::kSoftText);
    // Last in the top bar, so it comes under the pause button when the row is full, away from the clock
    // in the middle and the minimap at the right.
    hud::button(canvas, "CameraButton", kTopLeft, placed, round, UiShape::Circle, palette::kFace,
                engine::UiIcon::Camera, {&cameras, "ChangeCamera"});

    SceneObject& bar = canvas.createChild("ParkingBar", false);
    bar.addComponent<engine::UiRect>().pinTo(kTop, {0.0f, -(kEdge + 138.0f)}, {380.0f, 30.0f});
    hud::paint(bar, UiShape::Rect, palette::kPanel);
    // Four units smaller than the bar on each side (372 by 22 within 380 by 30), which leaves the
    // panel visible as a frame. The caption is created after the fill so that it is drawn on top
    // of it.
    SceneObject& fill = uiparts::pinned(bar, "Fill", kCentre, {0.0f, 0.0f}, {372.0f, 22.0f});
    auto& fillImage = fill.addComponent<engine::UiImage>();
    fillImage.color = palette::kPlay;
    fillImage.fill = engine::UiFill::Horizontal;
    fillImage.raycastTarget = false;
    // The bar starts empty. Progress is shown by the fill amount, so the rectangle keeps its full
    // width throughout.
    fillImage.setFillAmount(0.0f);
    hud::textLine(bar, "Caption", kCentre, {0.0f, 0.0f}, {372.0f, 22.0f}, "PARKING", 18.0f);

    SceneObject& wrongWay = canvas.createChild("WrongWayWarning", false);
    wrongWay.addComponent<engine::UiRect>().pinTo(kTop, {0.0f, -(kEdge + 180.0f)}, {440.0f, 70.0f});
    hud::paint(wrongWay, UiShape::Rect, palette::kDanger);
    hud::label(wrongWay, "WRONG WAY!", 40.0f);

    SceneObject& floating = canvas.createChild("AnimatedScoreText", false);
    floating.addComponent<engine::UiRect>().pinTo(kCentre, {0.0f, 110.0f}, {320.0f, 90.0f});
    hud::label(floating, "", 64.0f, palette::kGold);
    floating.addComponent<engine::UiDefaultClip>();

    // Looks objects up by the names given above, so a renamed button or read-out must be renamed
    // here as well. The lookup has to reach inactive children too: the hits, the parking bar and
    // the warning are hidden at this point.
    auto ref = [&](const char* name) { return engine::ObjectRef(canvas.findChild(name)); };
    return {&on.object(),
            {{ref("PauseButton")}, {ref("SteeringModeButton")}, {ref("TransmissionButton")},
             {ref("EngineOffButton"), ref("EngineOnButton")}, {ref("CameraButton")}},
            &fps,
            {ref("Timer"), ref("Score"), ref("Hits"), ref("ParkingBar"), ref("WrongWayWarning")},
            &time, &points, &hits, &bar, &wrongWay, &floating};
}

/// Buttons along the bottom of a dialog's panel, left to right.
void buttonRow(SceneObject& panel, std::initializer_list<std::pair<const char*, std::pair<const char*, Binding>>> row,
               glm::vec4 firstFace = palette::kCalm) {
    // Centres the row on the panel. For three buttons the width is 516, so the first centre is
    // -258 + 80 = -178 and the next two are at 0 and 178, each step being a button plus a gap.
    float width = static_cast<float>(row.size()) * kDialogButton.x + static_cast<float>(row.size() - 1) * kButtonGap;
    float x = -width * 0.5f + kDialogButton.x * 0.5f;
    bool first = true;
    for (const auto& [name, captionAndBinding] : row) {
        hud::button(panel, name, kBottom, {x, 30.0f}, kDialogButton, UiShape::Rect,
                    first ? firstFace : palette::kNeutral, captionAndBinding.first, 26.0f,
                    captionAndBinding.second);
        x += kDialogButton.x + kButtonGap;
        first = false;
    }
}

// The caption spans -220 to 0 and the figure 0 to 220, so they meet in the middle of the panel.
// The caption's object is the row's name plus "Caption", which keeps the two apart in lookups. The
// figure is returned for the caller to store; "0" stands there until it is written.
engine::UiText& resultRow(SceneObject& panel, const char* name, const char* caption, float y) {
    hud::textLine(panel, std::string(name) + "Caption", kCentre, {-110.0f, y}, {220.0f, 46.0f}, caption, 28.0f,
                  palette::kSoftText, engine::TextAlign::Left);
    return hud::textLine(panel, name, kCentre, {110.0f, y}, {220.0f, 46.0f}, "0", 34.0f, palette::kGold,
                         engine::TextAlign::Right);
}

// The object is named "Message" whatever the text, so a dialog with two lines has to rename one of
// them.
engine::UiText& message(SceneObject& panel, const char* text, float y = 40.0f) {
    return hud::textLine(panel, "Message", kCentre, {0.0f, y}, {540.0f, 44.0f}, text, 27.0f);
}

// Builds the seven dialogs and stores their texts and roots in the two scripts. The dialogs' names
// must go on ending in "Dialoge", because buildGameplayHud picks out their buttons by that part of
// the path.
void dialogs(SceneObject& canvas, UIManager& ui, Generic_UI_Controllers& buttons) {
    Binding menu{&buttons, "MainMenu"}, restart{&buttons, "GameRestart"};

    SceneObject& objective = hud::dialog(canvas, "ObjectiveDialoge", kDialogPanel, "OBJECTIVE", palette::kCalm);
    ui.objectiveDialogeText = message(objective, "");
    buttonRow(objective, {{"OkButton", {"OK", {&buttons, "ObjectiveOk"}}}}, palette::kPlay);

    SceneObject& pause = hud::dialog(canvas, "PauseDialoge", kDialogPanel, "PAUSED", palette::kCalm);
    message(pause, "Take a breath.");
    // Resuming calls the same method as the pause button in the top bar, with "0" where that one
    // passes "1".
    buttonRow(pause, {{"ResumeButton", {"RESUME", {&buttons, "GamePause", {"0"}}}},
                      {"RestartButton", {"RESTART", restart}},
                      {"MenuButton", {"MENU", menu}}},
              palette::kPlay);

    SceneObject& complete = hud::dialog(canvas, "GameCompleteDialoge", kDialogPanel, "LEVEL COMPLETE", palette::kPlay);
    // What the level paid, line by line, then what the player now has.
    ui.levelCompletePointsText = resultRow(complete, "PointsText", "POINTS", 122.0f);
    ui.levelCompleteRewardText = resultRow(complete, "RewardText", "REWARD", 88.0f);
    ui.levelCompleteBonusText = resultRow(complete, "BonusText", "BONUS", 54.0f);
    ui.levelCompleteCashText = resultRow(complete, "CashText", "CASH", 20.0f);
    ui.levelCompleteTime = resultRow(complete, "TimeText", "TIME LEFT", -14.0f);
    buttonRow(complete, {{"MenuButton", {"MENU", menu}},
                         {"ReplayButton", {"REPLAY", {&buttons, "GameRestartLevelComplete"}}},
                         {"NextLevelButton", {"NEXT", {&buttons, "NextLevel"}}}},
              palette::kNeutral);
    // buttonRow can give a colour of its own to the first button alone. Here the one to stand out
    // is the last, so the row is built neutral and NEXT is recoloured afterwards.
    complete.findChild("NextLevelButton")->getComponent<engine::UiImage>()->color = palette::kPlay;

    SceneObject& fail = hud::dialog(canvas, "GameFailDialoge", kDialogPanel, "LEVEL FAILED", palette::kDanger);
    ui.failReason = hud::textLine(fail, "Reason", kCentre, {0.0f, 110.0f}, {540.0f, 44.0f}, "", 30.0f, palette::kGold);
    message(fail, "Watch a video to go on", 60.0f);
    // Renamed because the line above is already called "Message", and a lookup by name could not
    // tell them apart.
    message(fail, "from the last checkpoint.", 20.0f).object().setName("Message2");
    buttonRow(fail, {{"ContinueButton", {"CONTINUE", {&buttons, "WatchVideoBtn"}}},
                     {"RestartButton", {"RESTART", restart}},
                     {"MenuButton", {"MENU", menu}}},
              palette::kPlay);

    SceneObject& crashed = hud::dialog(canvas, "CrashedDialoge", kDialogPanel, "CRASHED!", palette::kDanger);
    message(crashed, "Watch a video to go on?");
    buttonRow(crashed, {{"WatchVideoButton", {"WATCH VIDEO", {&buttons, "WatchVideoBtn"}}},
                        {"BackButton", {"BACK", {&buttons, "CrashedDialogeBack"}}}},
              palette::kPlay);

    SceneObject& timeUp = hud::dialog(canvas, "TimeUpDialoge", kDialogPanel, "TIME UP", palette::kAccent);
    message(timeUp, "The clock beat you this time.");
    buttonRow(timeUp, {{"RestartButton", {"RESTART", restart}}, {"MenuButton", {"MENU", menu}}}, palette::kPlay);

    SceneObject& rate = hud::dialog(canvas, "RateUsDialoge", kDialogPanel, "ENJOYING THE GAME?", palette::kGold);
    message(rate, "Tell others with a rating!");
    buttonRow(rate, {{"RateNowButton", {"RATE NOW", {&buttons, "RateUsOk"}}},
                     {"LaterButton", {"LATER", {&buttons, "RateUsLater"}}}},
              palette::kPlay);

    // hud::dialog returns the panel that holds the content. Its parent is the dialog as a whole,
    // and that is what the scripts must show and hide.
    ui.ObjectiveDialoge = objective.parent();
    ui.PauseDialoge = pause.parent();
    ui.GameCompleteDialoge = complete.parent();
    ui.GameFailDialoge = fail.parent();
    ui.CrashedDialoge = crashed.parent();
    ui.TimeUpDialoge = timeUp.parent();
    ui.RateUsDialoge = rate.parent();
    ui.NextLevelButton = complete.findChild("NextLevelButton");
    buttons.ObjectiveDialoge = objective.parent();
    buttons.CrashedDialoge = crashed.parent();
}

}  // namespace

// The canvas stays inactive until the end. `cameras` must already have its vehicleCamera, which is
// copied below for ChaseViewClearance, and a null `minimap` just leaves the top right corner
// unreserved.
GameplayHud buildGameplayHud(engine::Scene& scene, engine::DrivingControls& controls, CameraControler& cameras,
                             engine::SceneObject* minimap) {
    // Built inactive: every reference is in place before anything wakes.
    SceneObject& canvas = scene.createObject("HUD", false);
    auto& uiCanvas = canvas.addComponent<engine::UiCanvas>();
    // Above the minimap, so that a dialog covers it too.
    uiCanvas.sortOrder = 2;

    // Each script gets a child object of its own. They have to exist before the top bar and the
    // dialogs, whose buttons bind to them.
    auto& ui = canvas.createChild("UIManager").addComponent<UIManager>();
    auto& buttons = canvas.createChild("Generic_UI_Controllers").addComponent<Generic_UI_Controllers>();
    auto& bridge = canvas.createChild("Vehicle_UIController").addComponent<Vehicle_UIController>();
    auto& wheelScript = canvas.createChild("SteeringWheelScript").addComponent<SteeringWheelScript>();

    engine::OnScreenDrivingControls& kit = engine::OnScreenDrivingControls::build(canvas, controls);
    SceneObject& controlsRoot = kit.object();
    // Takes the default places before the wheel is built, since steeringWheel reads its centre and
    // size from this layout.
    kit.layout().takePlaces(DefaultTouchLayout::build());
    SceneObject& wheel = steeringWheel(controlsRoot, kit, uiCanvas.size());
    wheel.setActive(false);
    wheelScript.UI_Element = wheel.getComponent<engine::UiImage>();
    // The HUD's wheel steers the car in the wheel mode; the kit then keeps its own out of sight.
    controls.setSteeringWheel(&SteeringWheelScript::GetClampedValue);

    TopBar bar = topBar(canvas, buttons, bridge, controls, cameras);
    dialogs(canvas, ui, buttons);
    // Over the top bar, clear of the dialogs' panels below it.
    buttons.notice = &buildPlayerNotice(canvas, kTop, {0.0f, -40.0f});

    auto& touch = canvas.createChild("HudTouchLayout").addComponent<HudTouchLayout>();
    touch.slots = bar.slots;
    touch.underSlots = bar.fps;
    touch.middleColumn = bar.middleColumn;
    if (minimap) touch.topRightCorner.push_back(engine::ObjectRef(minimap));
    touch.drivingControls = kit;
    touch.edge = kEdge;
    touch.gap = kButtonGap;
    // Picks the dialogs' buttons by path, so it has to run after dialogs(). ResumeButton lies
    // under PauseDialoge and its path contains "Dialoge/"; PauseButton hangs straight from the
    // canvas and is passed over.
    for (engine::UiButton* button : canvas.getComponentsInChildren<engine::UiButton>())
        if (button->object().path().find("Dialoge/") != std::string::npos)
            touch.dialogButtons.push_back(button->object());
    canvas.createChild("BannerClearance").addComponent<BannerClearance>().drivingControls = kit;
    auto& chaseView = canvas.createChild("ChaseViewClearance").addComponent<ChaseViewClearance>();
    chaseView.drivingControls = kit;
    chaseView.vehicleCamera = cameras.vehicleCamera;
    // The frame time is for developers: shown with the debug UI only.
    canvas.createChild("DebugFurniture").addComponent<DebugFurniture>().pieces = {engine::ObjectRef(bar.fps)};

    ui.drivingControls = kit;
    ui.EngineOnButton = bar.engineOn;
    // These names are the kit's own, not ones given in this function, so they have to follow the
    // kit if it renames its controls. The wheel is the exception: it is the HUD's, not the kit's.
    ui.SteerButtons = controlsRoot.findChild("SteerLeft");
    ui.SteeringWheel = wheel;
    ui.BrakeButton = controlsRoot.findChild("Brake");
    ui.HandBrakeButton = controlsRoot.findChild("Handbrake");
    ui.gearBox = controlsRoot.findChild("GearUp");
    ui.VehicleControls = controlsRoot;
    ui.parkingBar = bar.parkingBar;
    ui.AnimatedScoreText = bar.floatingScore;
    ui.ScoreText = bar.score;
    ui.WrongWayWarning = bar.wrongWay;
    ui.steeringModeCaption = canvas.findChild("SteeringModeButton")->getComponentInChildren<engine::UiText>();
    ui.transmissionCaption = canvas.findChild("TransmissionButton")->getComponentInChildren<engine::UiText>();

    canvas.setActive(true);
    // Filled by position. The score is passed as its whole box, to be hidden at once, but the hits
    // as the figure itself, whose text gets written.
    return {&canvas, &ui, &controlsRoot, bar.timer, bar.score->object().parent(), bar.hits};
}
