/*
 * Runs the touch widgets against a real vehicle: a finger on a widget changes DrivingControls,
 * which writes the VehicleController's inputs on the next frame, and the dial reads the speed
 * back. The steering, gearbox and unit flags in the shared kit settings decide which widgets show.
 * Derived fixtures add a finger that winds the wheel, and screen boxes for checking the
 * arrangement. The last tests use DrivingControlsLayout alone, without a scene. Positions on the
 * canvas count y upwards from the bottom, whereas touches and screen boxes count it downwards in
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>

#include "platform/core/Application.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "platform/vehicle/OnScreenSteeringWheel.h"
#include "platform/vehicle/SpeedometerDial.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "tests/ui/Phones.h"
#include "tests/ui/ScreenBox.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

/// A hatchback tagged "Player" on flat ground, the kit's driving controls and its touch widgets on a canvas.
class OnScreenDrivingControlsTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PhysicsWorld::install(engine);
        load([this](Scene& s) {
            s.createObject("Ground").addComponent<BoxCollider>(glm::vec3(200, 1, 200),
                                                               glm::vec3(0, -0.5f, 0));
            SceneObject& vehicle = s.createObject("Vehicle");
            vehicle.setTag("Player");
            car = &assembleVehicle(vehicle, VehicleTunings::byName("hatchback"));
            // The controls must exist before the HUD, which is built around a reference to them.
            controls = &s.createObject("DrivingControls").addComponent<DrivingControls>();
            hud = &OnScreenDrivingControls::build(makeCanvas(s), *controls);
        });
        frames(2);
    }

    // The height in canvas units; dividing the screen's pixel height by it gives the scale between
    // the two.
    float canvasHeight() { return at("Canvas").getComponent<UiCanvas>()->size().y; }
    static std::string path(const std::string& widget) { return "Canvas/OnScreenControls/" + widget; }
    // A widget hidden through its parent counts as hidden too, not only one switched off itself.
    bool shown(const std::string& widget) { return at(path(widget)).activeInHierarchy(); }
    glm::vec2 centreOf(const std::string& widget) { return centre(path(widget)); }
    // Runs two frames after the click, so that the tests can read both the vehicle and the labels
    // straight away.
    void click(const std::string& widget) {
        events.clickAt(centreOf(widget));
        frames(2);
    }
    std::string textOf(const std::string& widget) { return at(path(widget)).getComponent<UiText>()->text; }

    // A reference to the engine's live settings: a test changes a flag here and the widgets react
    // on a later frame.
    KitSettings& kit = KitSettings::of(engine);
    VehicleController* car = nullptr;
    DrivingControls* controls = nullptr;
    OnScreenDrivingControls* hud = nullptr;
};

TEST_F(OnScreenDrivingControlsTest, SteeringWidgetsFollowTheKitFlagsFromTheNextFrame) {
    struct Case {
        bool wheel, tilt;
        OnScreenSteering steering;
        bool buttonsShown, wheelShown;
    };
    // When both flags are set the wheel wins over tilt, and with neither the buttons show. The
    // pedals and the dial stay in all four cases.
    for (const Case& c : {Case{true, false, OnScreenSteering::Wheel, false, true},
                          Case{false, true, OnScreenSteering::Tilt, false, false},
                          Case{true, true, OnScreenSteering::Wheel, false, true},
                          Case{false, false, OnScreenSteering::Buttons, true, false}}) {
        SCOPED_TRACE(testing::Message() << "wheel " << c.wheel << ", tilt " << c.tilt);
        kit.useSteeringWheel = c.wheel;
        kit.useTilt = c.tilt;
        frames(1);
        EXPECT_EQ(hud->steering(), c.steering);
        EXPECT_EQ(shown("SteerLeft"), c.buttonsShown);
        EXPECT_EQ(shown("SteerRight"), c.buttonsShown);
        EXPECT_EQ(shown("Wheel"), c.wheelShown);
        EXPECT_TRUE(shown("Gas") && shown("Brake") && shown("Handbrake") && shown("Speedometer"));
    }
}

TEST_F(OnScreenDrivingControlsTest, EachPedalDrivesItsOwnInputWhileHeld) {
    struct Case {
        const char* widget;
        float VehicleController::*input;
    };
    for (const Case& c :
         {Case{"Gas", &VehicleController::throttleInput}, Case{"Brake", &VehicleController::brakeInput},
          Case{"Handbrake", &VehicleController::handbrakeInput}}) {
        SCOPED_TRACE(c.widget);
        press(1, centreOf(c.widget));
        frames(1);
        // One input at 1.0 with a total of 1.0 leaves nothing for the other two, which catches a
        // pedal wired to a second input.
        float total = car->throttleInput + car->brakeInput + car->handbrakeInput;
        EXPECT_EQ(car->*c.input, 1.0f);
        EXPECT_EQ(total, 1.0f) << "another pedal moved too";
        release(1, centreOf(c.widget));
        frames(1);
        EXPECT_EQ(car->*c.input, 0.0f);
    }
}

TEST_F(OnScreenDrivingControlsTest, TwoFingersHoldGasAndSteeringTogetherAndLetGoOneAtATime) {
    press(1, centreOf("Gas"));
    press(2, centreOf("SteerLeft"));
    frames(6);
    EXPECT_EQ(car->throttleInput, 1.0f);
    float leaning = controls->steering();
    EXPECT_LT(leaning, -0.1f);

    release(2, centreOf("SteerLeft"));
    frames(30);  // the steering settles back to straight
    EXPECT_EQ(car->throttleInput, 1.0f);
    EXPECT_EQ(controls->steering(), 0.0f);

    // Finger 2 lands on the other side just before finger 1 lifts. Each release must end only what
    // its own finger held: the gas drops while the steering goes on.
    press(2, centreOf("SteerRight"));
    release(1, centreOf("Gas"));
    frames(1);
    EXPECT_EQ(car->throttleInput, 0.0f);
    EXPECT_GT(controls->steering(), 0.0f);
}

/// Drags a finger around the wheel, `radius` screen pixels from its centre, from `fromDegrees` to
/// `toDegrees` in 15 degree moves, measured clockwise on screen from twelve o'clock.
class OnScreenSteeringWheelTest : public OnScreenDrivingControlsTest {
protected:
    void SetUp() override {
        OnScreenDrivingControlsTest::SetUp();
        kit.useSteeringWheel = true;
        // The flag takes effect on the next frame, so the wheel is shown and laid out before its
        // centre is read into hub.
        frames(1);
        wheel = at(path("Wheel")).getComponent<OnScreenSteeringWheel>();
        rect = at(path("Wheel")).getComponent<UiRect>();
        hub = centreOf("Wheel");
    }
    // Screen y grows downwards, hence the minus before the cosine: 0 degrees lies above the hub
    // and 90 degrees at hub + (100, 0).
    glm::vec2 around(float degrees) const {
        float r = glm::radians(degrees);
        return hub + radius * glm::vec2(std::sin(r), -std::cos(r));
    }
    // Expects the finger to be at fromDegrees already, so the first move is one step on: wind(0,
    // 90) makes six moves, 15 to 90. Small steps matter, as two finger positions alone cannot tell
    // a turn from the same turn the other way round. The span should be a multiple of 15, or the
    // finger stops short of toDegrees.
    void wind(float fromDegrees, float toDegrees) {
        float step = toDegrees > fromDegrees ? 15.0f : -15.0f;
        for (float deg = fromDegrees + step; step > 0 ? deg <= toDegrees : deg >= toDegrees; deg += step)
            move(1, around(deg));
    }

    OnScreenSteeringWheel* wheel = nullptr;
    UiRect* rect = nullptr;
    glm::vec2 hub{0.0f};
    float radius = 100.0f;
};

TEST_F(OnScreenSteeringWheelTest, AQuarterTurnClockwiseSteersRightAndTheWheelShowsIt) {
    press(1, around(0.0f));
    wind(0.0f, 90.0f);
    frames(1);
    EXPECT_NEAR(wheel->angle(), 90.0f, 0.01f);
    EXPECT_NEAR(wheel->value(), 90.0f / OnScreenSteeringWheel::kMaxDegrees, 1e-4f);
    EXPECT_NEAR(rect->localRotation, -90.0f, 0.01f);  // counter-clockwise is positive for a UiRect
    EXPECT_NEAR(controls->steering(), wheel->value(), 1e-4f);
    EXPECT_GT(car->steerInput, 0.0f);
}

TEST_F(OnScreenSteeringWheelTest, WindsHandOverHandPastHalfATurnStopsAtTheLockAndComesBackAtOnce) {
    press(1, around(0.0f));
    wind(0.0f, 210.0f);
    // Past 180 degrees the finger's own direction would read as a left turn, so the wheel has to
    // add up the moves to show 210.
    EXPECT_NEAR(wheel->angle(), 210.0f, 0.01f);
    wind(210.0f, 360.0f);
    EXPECT_EQ(wheel->angle(), OnScreenSteeringWheel::kMaxDegrees);
    EXPECT_EQ(wheel->value(), 1.0f);
    // The turning beyond the lock is not stored: 30 degrees back comes straight off kMaxDegrees,
    // without first unwinding what was overrun.
    wind(360.0f, 330.0f);
    EXPECT_NEAR(wheel->angle(), OnScreenSteeringWheel::kMaxDegrees - 30.0f, 0.01f);

    // Through the middle, where a finger has no direction, nothing jumps.
    move(1, hub);
    // The finger left at 330 degrees and comes out of the hub at 150, half a turn away, yet the
    // wheel stays put: the move out of the hub only sets a new starting direction.
    move(1, around(150.0f));
    EXPECT_NEAR(wheel->angle(), OnScreenSteeringWheel::kMaxDegrees - 30.0f, 0.01f);
    // This winds 450 degrees to the left. From kMaxDegrees - 30 that reaches the other lock only
    // while kMaxDegrees is at most 240, and the 210 degree check above needs at least 210, so
    // another lock angle means new figures here.
    wind(150.0f, -300.0f);
    EXPECT_EQ(wheel->value(), -1.0f);
}

TEST_F(OnScreenSteeringWheelTest, LetGoItReturnsToCentreAtASteadyRateInRealTime) {
    press(1, around(0.0f));
    wind(0.0f, 180.0f);
    release(1, around(180.0f));  // that frame already returns a 60th of a second's worth
    const float rate = OnScreenSteeringWheel::kReturnDegreesPerSecond;
    EXPECT_NEAR(wheel->angle(), 180.0f - rate / 60.0f, 0.01f);

    // Slow motion does not slow it, and one long frame moves it as far as many short ones.
    engine.time().setTimeScale(0.25);
    // At a time scale of 0.25 this frame is worth only 0.025 s of game time, yet the wheel must
    // return by the full 0.1 s.
    engine.runFrame(0.1);
    EXPECT_NEAR(wheel->angle(), 180.0f - rate * (1.0f / 60.0f + 0.1f), 0.01f);
    // Six frames of 0.01 s bring the total to a 60th plus 0.16 s.
    for (int i = 0; i < 6; ++i) engine.runFrame(0.01);
    EXPECT_NEAR(wheel->angle(), 180.0f - rate * (1.0f / 60.0f + 0.16f), 0.01f);
    // For the wheel to be still turned before this frame and straight after it, the return rate
    // must lie between about 478 and 1018 degrees per second. A rate outside that range needs
    // other frame lengths.
    engine.runFrame(0.2);  // more than is left: it stops straight
    EXPECT_EQ(wheel->angle(), 0.0f);
    EXPECT_EQ(rect->localRotation, 0.0f);
}

TEST_F(OnScreenDrivingControlsTest, GearButtonsShowOnlyForTheSemiAutomaticGearboxAndShiftIt) {
    struct Case {
        bool kitAutomatic, vehicleSemiAutomatic, shown;
    };
    // The order of the rows matters: the last one leaves the semi-automatic on, which the clicks
    // below need for the gear buttons to be there.
    for (const Case& c : {Case{true, false, false}, Case{true, true, false}, Case{false, false, false},
                          Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "kit automatic " << c.kitAutomatic << ", semi-automatic " << c.vehicleSemiAutomatic);
        kit.automaticGear = c.kitAutomatic;
        car->semiAutomatic = c.vehicleSemiAutomatic;
        frames(1);
        EXPECT_EQ(shown("GearUp"), c.shown);
        EXPECT_EQ(shown("GearDown"), c.shown);
    }

    ASSERT_EQ(car->currentGear(), 1);
    click("GearUp");
    EXPECT_EQ(car->currentGear(), 2);
    EXPECT_EQ(textOf("Speedometer/Gear"), "2");
    // Three clicks go from second through first and 0 to reverse, which the label shows as a
    // letter.
    click("GearDown");
    click("GearDown");
    click("GearDown");
    EXPECT_EQ(car->currentGear(), -1);
    EXPECT_EQ(textOf("Speedometer/Gear"), "R");
}

TEST_F(OnScreenDrivingControlsTest, SpeedometerShowsTheSpeedInTheKitsUnit) {
    // Frozen game time keeps the physics from changing the speed under the test.
    engine.time().setTimeScale(0.0);
    // Forward is -z, so 25 m/s ahead is 25 * 3.6 = 90 km/h. In miles that is 55.9, shown rounded
    // as 56.
    car->object().getComponent<RigidBody>()->setLinearVelocity({0.0f, 0.0f, -25.0f});  // 90 km/h
    frames(1);
    EXPECT_EQ(textOf("Speedometer"), "90");
    EXPECT_EQ(textOf("Speedometer/Unit"), "km/h");
    kit.speedUnit = SpeedUnit::Mph;
    frames(1);
    EXPECT_EQ(textOf("Speedometer"), "56");
    EXPECT_EQ(textOf("Speedometer/Unit"), "mph");
}

TEST_F(OnScreenDrivingControlsTest, TheDialsArcAndNeedleFollowTheSpeedUpToTheLimiterInEitherUnit) {
    engine.time().setTimeScale(0.0);
    auto& dial = *at(path("Speedometer")).getComponent<SpeedometerDial>();
    float limiter = car->settings().topSpeedKmh;
    // Both helpers look the widget up at every call, so they read the value of the latest frame.
    auto arc = [&] { return at(path("Speedometer/Arc")).getComponent<UiImage>()->fillAmount(); };
    auto needle = [&] { return at(path("Speedometer/Needle")).getComponent<UiRect>()->localRotation; };
    frames(1);
    // The resting angle is measured, not written down, so the checks below compare only how far
    // the needle has turned.
    const float restingNeedle = needle();
    EXPECT_NEAR(arc(), 0.0f, 1e-3f) << "standing, the arc is dark";

    struct Case {
        float kmh;
        SpeedUnit unit;
        float share;
        bool red;
    };
    // The share is speed over topSpeedKmh, so the unit must not change it. Half the limit fills
    // half of the sweep, 0.375 of a circle, and turns the needle 135 degrees; 1.4 times the limit
    // stops at a share of 1.0, which is 270 degrees.
    for (const Case& c : {Case{limiter * 0.5f, SpeedUnit::Kmh, 0.5f, false},
                          Case{limiter * 0.5f, SpeedUnit::Mph, 0.5f, false},
                          Case{limiter * 1.4f, SpeedUnit::Kmh, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h");
        kit.speedUnit = c.unit;
        // The third row is faster than the car could drive by itself, so the velocity is set
        // directly; with game time frozen nothing slows it down again.
        car->object().getComponent<RigidBody>()->setLinearVelocity({0.0f, 0.0f, -c.kmh / 3.6f});
        frames(1);
        EXPECT_NEAR(dial.share(), c.share, 1e-3f);
        EXPECT_NEAR(arc(), c.share * SpeedometerDial::kSweep, 1e-3f);
        // Clockwise on screen is a turn of negative degrees: three quarters of a turn at the limiter.
        EXPECT_NEAR(restingNeedle - needle(), c.share * SpeedometerDial::kSweep * 360.0f, 0.1f);
        glm::vec4 arcColour = at(path("Speedometer/Arc")).getComponent<UiImage>()->color;
        EXPECT_EQ(arcColour == ui_palette::kStop, c.red) << "red only at the limiter";
    }
}

TEST_F(OnScreenDrivingControlsTest, AWheelTheGameHandsInSteersAndOutlastsTheKitsControls) {
    kit.useSteeringWheel = true;
    controls->setSteeringWheel([] { return 0.4f; });
    frames(1);
    EXPECT_NEAR(car->steerInput, 0.4f, 1e-6f);
    EXPECT_FALSE(shown("Wheel")) << "no second, dead wheel beside the game's";

    // Switching the kit's HUD off and on must not take the wheel away from the game: the callback
    // still gives 0.4 afterwards.
    hud->setEnabled(false);
    hud->setEnabled(true);
    frames(1);
    EXPECT_NEAR(car->steerInput, 0.4f, 1e-6f);

    // Handed back, the kit's own wheel shows and steers.
    controls->setSteeringWheel({});
    frames(1);
    EXPECT_TRUE(shown("Wheel"));
    EXPECT_EQ(car->steerInput, 0.0f);
    // From twelve to three o'clock is a quarter turn clockwise, so the steering goes to the right.
    press(1, centreOf("Wheel") + glm::vec2(0.0f, -100.0f));
    move(1, centreOf("Wheel") + glm::vec2(100.0f, 0.0f));
    frames(1);
    EXPECT_GT(car->steerInput, 0.1f);
}

using uitest::ScreenBox;

class ControlsLayoutTest : public OnScreenDrivingControlsTest {
protected:
    // The upright box around the widget's four corners in screen pixels, so it also covers a
    // widget that is turned. It starts from the first corner and grows over the others.
    ScreenBox box(const std::string& widget) {
        auto c = corners(path(widget));
        ScreenBox b{widget, c[0], c[0]};
        for (glm::vec2 p : c) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
    std::vector<ScreenBox> shownBoxes() {
        std::vector<ScreenBox> out;
        // Hidden widgets are left out, as they may share a place with shown ones. "Speedometer"
        // must stay ahead of "Speedometer/Gear": the overlap loops excuse that pair, one lying
        // inside the other, only in this order.
        for (const char* w : {"Gas", "Brake", "Handbrake", "GearUp", "GearDown", "SteerLeft", "SteerRight",
                              "Wheel", "Speedometer", "Speedometer/Gear"})
            if (shown(w)) out.push_back(box(w));
        return out;
    }
    // Sets both flags every time, so no mode is left over from the call before; Buttons means both
    // are off.
    void steerBy(OnScreenSteering mode) {
        kit.useSteeringWheel = mode == OnScreenSteering::Wheel;
        kit.useTilt = mode == OnScreenSteering::Tilt;
    }
    /// The gameplay HUD's brake: the lower-left corner for tilt steering, else next to the gas.
    void moveBrakeAsTheHudDoes() {
        // Each spot is a corner of the canvas as a 0 to 1 pair, then an offset in canvas units.
        // From (1, 0), -157 means 157 units in from the right edge, and 21 is the height above the
        // bottom.
        DrivingControlsLayout& layout = hud->layout();
        layout.place(OnScreenSteering::Tilt, "Brake", {{{0.0f, 0.0f}, {100.0f, 21.0f}}});
        for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel})
            layout.place(mode, "Brake", {{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
    }
};

TEST_F(ControlsLayoutTest, NoTwoControlsOverlapInAnySteeringModeOnAnyScreenShapeAndAllStayInTheSafeArea) {
    kit.automaticGear = false;
    car->semiAutomatic = true;  // the gear buttons show too
    struct Screen {
        const char* name;
        int width, height;
    };
    const Screen screens[] = {
        {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1024, 768}, {"portrait", 480, 720}};
    const DrivingControlsLayout::Insets notch{90.0f, 60.0f, 0.0f, 30.0f};
    // The HUD's brake comes in the outermost loop with false first, because the move is not
    // undone: every round after it keeps the moved brake.
    for (bool hudBrake : {false, true})
        for (bool notched : {false, true})
            for (const Screen& sc : screens)
                for (OnScreenSteering mode :
                     {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt}) {
                    SCOPED_TRACE(testing::Message() << sc.name << " mode " << static_cast<int>(mode)
                                                    << " hud brake " << hudBrake << " notch " << notched);
                    if (hudBrake) moveBrakeAsTheHudDoes();
                    // A default Insets clears the notch of the round before, as the layout is the
                    // same object throughout.
                    hud->layout().setSafeArea(notched ? notch : DrivingControlsLayout::Insets{});
                    screen.resize(sc.width, sc.height);
                    steerBy(mode);
                    frames(1);
                    // Pixels per canvas unit. The insets are in canvas units, the boxes in pixels,
                    // so each inset is multiplied by this before comparing.
                    float scale = static_cast<float>(sc.height) / canvasHeight();
                    std::vector<ScreenBox> boxes = shownBoxes();
                    // Tilt shows the fewest: three pedals, two gear buttons, the dial and its gear
                    // label. Fewer than seven would mean that widgets are gone and the overlap
                    // checks prove little.
                    ASSERT_GE(boxes.size(), 7u);
                    for (std::size_t i = 0; i < boxes.size(); ++i) {
                        const ScreenBox& b = boxes[i];
                        // Half a pixel of tolerance for rounding at the edges.
                        const float slack = 0.5f;
                        EXPECT_GE(b.min.x + slack, (notched ? notch.left : 0.0f) * scale) << b.name;
                        EXPECT_LE(b.max.x - slack, sc.width - (notched ? notch.right : 0.0f) * scale)
                            << b.name;
                        // Screen y runs downwards, so the bottom inset limits the box's largest y.
                        EXPECT_LE(b.max.y - slack, sc.height - (notched ? notch.bottom : 0.0f) * scale)
                            << b.name;
                        EXPECT_GE(b.min.y + slack, 0.0f) << b.name;
                        for (std::size_t j = i + 1; j < boxes.size(); ++j)
                            if (b.name != "Speedometer" || boxes[j].name != "Speedometer/Gear") {
                                EXPECT_FALSE(b.overlaps(boxes[j])) << b.name << " on " << boxes[j].name;
                            }
                    }
                }
}

TEST_F(ControlsLayoutTest, TheHudsBrakeNextToTheGasLeavesTheGasToItsFinger) {
    moveBrakeAsTheHudDoes();
    frames(1);
    press(1, centreOf("Gas"));
    frames(1);
    EXPECT_EQ(car->throttleInput, 1.0f);
    EXPECT_EQ(car->brakeInput, 0.0f);
    release(1, centreOf("Gas"));
    // The brake keeps the row the HUD asked for, just clear of the gas.
    float scale = static_cast<float>(screen.height()) / canvasHeight();
    // The brake was asked to stand 21 units above the bottom, so its lower edge must be there;
    // only its sideways position may give way to the gas.
    EXPECT_NEAR(box("Brake").max.y, static_cast<float>(screen.height()) - 21.0f * scale, 1.0f);
    EXPECT_LT(box("Brake").max.x, box("Gas").min.x);

    // Tilt steering puts it in the lower-left corner, where it was asked to go.
    steerBy(OnScreenSteering::Tilt);
    frames(1);
    // The scale from above still holds, since the screen did not change size with the mode.
    EXPECT_NEAR(box("Brake").min.x, 100.0f * scale, 1.0f);
}

TEST_F(ControlsLayoutTest, EveryControlIsAThumbWideAtThePhonesDensityAndNoneOverlap) {
    // The screen density is given to this service, which the base fixture did not register.
    Application& app = engine.services().add(std::make_unique<Application>(log));
    kit.automaticGear = false;
    car->semiAutomatic = true;
    moveBrakeAsTheHudDoes();
    const float thumbMillimetres = 9.0f;
    for (const uitest::Phone& phone : uitest::kPhones)
        for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt}) {
            SCOPED_TRACE(testing::Message() << phone.dpi << " dpi mode " << static_cast<int>(mode));
            app.setScreenDensity(phone.dpi);
            screen.resize(phone.width, phone.height);
            steerBy(mode);
            frames(1);
            // Turns box sizes into real lengths, since the same number of pixels is a different
            // width on each phone.
            float millimetresPerPixel = uitest::millimetresPerPixel(phone);
            std::vector<ScreenBox> boxes = shownBoxes();
            ASSERT_GE(boxes.size(), 7u);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const ScreenBox& b = boxes[i];
                // A prefix test, so the dial and its gear label are both left out: they are read,
                // not touched, and need not be a thumb wide.
                if (b.name.rfind("Speedometer", 0) != 0) {
                    glm::vec2 side = (b.max - b.min) * millimetresPerPixel;
                    EXPECT_GE(std::min(side.x, side.y), thumbMillimetres - 0.01f) << b.name;
                }
                EXPECT_TRUE(uitest::onScreen(b, phone)) << b.name << " leaves the screen";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    if (b.name != "Speedometer" || boxes[j].name != "Speedometer/Gear") {
                        EXPECT_FALSE(b.overlaps(boxes[j])) << b.name << " on " << boxes[j].name;
                    }
            }
            // Grown, a control still answers a finger anywhere on it, up to its rim.
            ScreenBox gear = box("GearUp");
            // A point four fifths of the way across and halfway up: on a box from x = 100 to 200
            // it lies at 180. A touch area left at the old size under a grown picture would miss
            // it.
            glm::vec2 nearRim{gear.max.x - (gear.max.x - gear.min.x) * 0.2f, (gear.min.y + gear.max.y) * 0.5f};
            if (mode == OnScreenSteering::Buttons) {
                int before = car->currentGear();
                events.clickAt(nearRim);
                frames(2);
                EXPECT_EQ(car->currentGear(), before + 1) << "the grown gear button missed a touch near its rim";
                // Shifts back directly, so the next phone starts in the same gear and the count
                // does not climb towards the top gear.
                car->gearDown();
            }
        }
}

TEST(DrivingControlsLayout, RefusesToPlaceWhatAModeDoesNotShow) {
    DrivingControlsLayout layout = DrivingControlsLayout::standard();
    int before = layout.revision();
    // The wheel is a known control but not one of tilt steering, "Horn" is known to no mode, and
    // the third call gives no spot at all.
    EXPECT_THROW(layout.place(OnScreenSteering::Tilt, "Wheel", {{{0.0f, 0.0f}, {10.0f, 10.0f}}}),
                 std::invalid_argument);
    EXPECT_THROW(layout.place("Horn", {{{0.0f, 0.0f}, {10.0f, 10.0f}}}), std::invalid_argument);
    EXPECT_THROW(layout.place(OnScreenSteering::Buttons, "Brake", {}), std::invalid_argument);
    // The revision tells whether the arrangement changed, so a refused call must leave it alone.
    EXPECT_EQ(layout.revision(), before);
    // Without a mode the placement goes to the modes that have the control; the wheel's entry is
    // read back as proof.
    layout.place("Brake", {{{0.0f, 0.0f}, {10.0f, 10.0f}}});
    for (const DrivingControlsLayout::Control& c : layout.controls(OnScreenSteering::Wheel)) {
        if (c.name == "Brake") {
            EXPECT_EQ(c.spots.front().position, glm::vec2(10.0f));
        }
    }
}

TEST(DrivingControlsLayout, ControlsInTheWayOfAKeptClearAreaRiseOverItAndTheDialKeepsTheMiddle) {
    // Banners from a desktop's to a dense phone's, on a 1280 x 720 canvas, with thumb-sized controls.
    const glm::vec2 canvas{1280.0f, 720.0f};
    for (glm::vec2 banner : {glm::vec2(320.0f, 50.0f), glm::vec2(626.0f, 98.0f), glm::vec2(700.0f, 110.0f)}) {
        DrivingControlsLayout layout = DrivingControlsLayout::standard();
        layout.setMinimumTouchSize(111.0f);
        layout.place(OnScreenSteering::Buttons, "Brake", {{{1.0f, 0.0f}, {-157.0f, 21.0f}}});
        // The banner stands centred on the bottom edge: at 320 wide it covers x from 480 to 800
        // and y from 0 to 50, with y counted upwards as elsewhere in the layout.
        const DrivingControlsLayout::Placed area{"Banner", {(canvas.x - banner.x) * 0.5f, 0.0f},
                                                 {(canvas.x + banner.x) * 0.5f, banner.y}};
        int before = layout.revision();
        layout.setKeptClear({area});
        EXPECT_NE(layout.revision(), before) << "the controls must be arranged again";
        for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt}) {
            SCOPED_TRACE(testing::Message() << banner.x << " wide, mode " << static_cast<int>(mode));
            std::vector<DrivingControlsLayout::Placed> placed = layout.arrange(mode, canvas);
            // One entry for each control of the mode, so the kept area only pushes controls about
            // and is not returned as one of them. It also stops the test before the loops if the
            // list is short.
            ASSERT_EQ(placed.size(), layout.controls(mode).size()) << "the kept area is not handed back";
            for (std::size_t i = 0; i < placed.size(); ++i) {
                EXPECT_FALSE(placed[i].overlaps(area)) << placed[i].name;
                EXPECT_GE(placed[i].min.y, 0.0f) << placed[i].name;
                EXPECT_LE(placed[i].max.y, canvas.y) << placed[i].name;
                for (std::size_t j = i + 1; j < placed.size(); ++j)
                    EXPECT_FALSE(placed[i].overlaps(placed[j])) << placed[i].name << " on " << placed[j].name;
                if (placed[i].name == "Speedometer") {
                    EXPECT_NEAR(placed[i].center().x, canvas.x * 0.5f, 0.5f);
                    // The dial stays centred and rises by the banner's height plus one gap: over
                    // the smallest banner its lower edge is at 50 + gap().
                    EXPECT_NEAR(placed[i].min.y, banner.y + layout.gap(), 0.5f) << "just over the banner";
                }
            }
        }
    }
    DrivingControlsLayout plain = DrivingControlsLayout::standard();
    // Starts as a copy with the same revision, so any difference afterwards comes from the empty
    // call alone.
    DrivingControlsLayout cleared = plain;
    cleared.setKeptClear({});
    EXPECT_EQ(cleared.revision(), plain.revision()) << "nothing kept clear is no change";
}

}  // namespace
