/*
 * Measures the real HUD in screen pixels and checks that its controls, readouts, dialogs, minimap
 * and banner stay on screen, apart from each other and wide enough for a thumb. Screen shape,
 * density and steering mode (1 wheel, 2 buttons, 3 tilt) are varied in nested loops. A mode is
 * written to the store before startLevel() loads the scene, and frames must pass before positions
 * are read. Each load refills the fixture's hud, so objects and boxes taken from one level must
 * not be used after the next load.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "platform/vehicle/OnScreenDrivingControls.h"
#include "Scripts/LevelRecord.h"
#include "platform/ui/UiImage.h"
#include "scenes/gameplay/LevelRecordRow.h"
#include "scenes/gameplay/MiniMapBuilder.h"
#include "PluginExtras/Scripts/AdsManager.h"
#include "Scripts/DefaultTouchLayout.h"
#include "Scripts/TouchLayoutPrefs.h"
#include "tests/Scripts/HudFixture.h"
#include "tests/ui/Phones.h"
#include "tests/ui/ScreenBox.h"

namespace gametest {
namespace {

using Box = uitest::ScreenBox;
using uitest::kPhones;
using uitest::Phone;

// Adds the measuring helpers to the HUD fixture. Their boxes are in screen pixels with y growing
// downwards, so min is the top left corner.
class HudLayoutTest : public HudFixture {
protected:
    // The density is set before the size, so it is already in place when the screen is resized.
    // Both matter: the same number of pixels is a narrower button on a denser screen.
    void holdAt(const Phone& phone) {
        app->setScreenDensity(phone.dpi);
        engine.services().get<engine::UiScreen>().resize(phone.width, phone.height);
    }

    /// Everything a thumb can press or an eye must read while driving, as it is on screen now.
    std::vector<Box> controlsOnScreen() {
        // Gathers candidates first and filters them by visibility at the end, so the result
        // depends on the steering mode, the gearbox and any pressed buttons. The minimap is not
        // under this canvas, and callers who want it add minimap() themselves.
        std::vector<Box> boxes;
        std::vector<engine::SceneObject*> widgets;
        // Readouts are named by hand because the search below finds only objects that take
        // pointers. An object found both ways would be listed twice and reported as overlapping
        // itself.
        for (const char* panel : {"Timer", "Score", "FPSDisplay", "OnScreenControls/Speedometer"})
            widgets.push_back(&at(panel));
        for (auto* handler : hud.canvas->getComponentsInChildren<engine::UiPointerHandler>()) {
            engine::SceneObject& o = handler->object();
            // Dialogs cover the drive on purpose; the engine's two buttons are one control, one lit over the other.
            if (o.path().find("Dialoge") != std::string::npos || o.name() == "EngineOffButton") continue;
            widgets.push_back(&o);
        }
        // The handler search also returns hidden objects, such as the wheel in another steering
        // mode, which may share a place with a visible control. Only what is active up through its
        // parents counts.
        for (engine::SceneObject* o : widgets)
            if (o->activeInHierarchy()) boxes.push_back(boxOf(*o));
        return boxes;
    }
    // The object's name goes into the box so that a failed check can say which control it was.
    static Box boxOf(const engine::SceneObject& o) { return uitest::screenBoxOf(o, o.name()); }
    /// The minimap, drawn by a canvas of its own at the HUD's scale.
    Box minimap() { return boxOf(*minimapObject); }

    // Touching the screen's edge is allowed, crossing it is not. The inner loop starts at i + 1,
    // so each pair is compared once and no box is compared with itself.
    static void expectApartOnScreen(const std::vector<Box>& boxes, glm::vec2 screen) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].min.x, 0.0f) << boxes[i].name;
            EXPECT_GE(boxes[i].min.y, 0.0f) << boxes[i].name;
            EXPECT_LE(boxes[i].max.x, screen.x) << boxes[i].name;
            EXPECT_LE(boxes[i].max.y, screen.y) << boxes[i].name;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << boxes[i].name << " and " << boxes[j].name;
        }
    }
};

TEST_F(HudLayoutTest, NoTwoControlsOverlapInAnySteeringModeOnCommonPhoneShapes) {
    struct Shape {
        const char* name;
        int width, height;
    };
    // The height stays at 720 and only the width changes, from 960 (4:3) to 1560 (19.5:9), so the
    // narrowest shape leaves the controls the least room.
    for (const Shape& shape : {Shape{"16:9", 1280, 720}, Shape{"19.5:9", 1560, 720}, Shape{"4:3", 960, 720}}) {
        engine.services().get<engine::UiScreen>().resize(shape.width, shape.height);
        for (int steering : {1, 2, 3}) {
            for (bool manual : {false, true}) {
                SCOPED_TRACE(std::string(shape.name) + " steering " + std::to_string(steering) +
                             (manual ? " manual" : " automatic"));
                // Stored ahead of the load, so the HUD is built with this mode already in the
                // store.
                prefs->setInt("SteeringControlType", steering);
                startLevel();
                if (manual) {
                    // Two presses take a freshly loaded level to the manual gearbox; the Handbrake
                    // and GearUp counts below would fail if they did not.
                    click("TransmissionButton");
                    click("TransmissionButton");
                }
                frames(2);
                std::vector<Box> boxes = controlsOnScreen();
                std::vector<std::string> names;
                for (const Box& b : boxes) names.push_back(b.name);
                // These counts prove that the intended mode is really showing. Without them a HUD
                // that ignored the setting would pass the overlap check with the wrong set of
                // controls. The gear buttons and the handbrake exclude each other.
                EXPECT_EQ(std::count(names.begin(), names.end(), "SteeringWheel"), steering == 1 ? 1 : 0);
                EXPECT_EQ(std::count(names.begin(), names.end(), "Handbrake"), manual ? 0 : 1);
                EXPECT_EQ(std::count(names.begin(), names.end(), "GearUp"), manual ? 1 : 0);
                expectApartOnScreen(boxes, glm::vec2(static_cast<float>(shape.width), static_cast<float>(shape.height)));
            }
        }
    }
}

TEST_F(HudLayoutTest, EveryButtonIsAThumbWideAtThePhonesDensityClearOfTheRestAndOnScreen) {
    // A size in millimetres, since a thumb does not shrink with the pixels. At 400 dpi, 9 mm is 9
    // / 25.4 * 400, or about 142 pixels.
    const float thumbMillimetres = 9.0f;
    for (const Phone& phone : kPhones) {
        holdAt(phone);
        const float millimetresPerPixel = uitest::millimetresPerPixel(phone);
        // The shorter side decides, so a long thin button does not pass. The 0.01 mm allowance
        // absorbs rounding in the conversion from pixels.
        auto thumbWide = [&](const Box& b) {
            glm::vec2 side = (b.max - b.min) * millimetresPerPixel;
            return std::min(side.x, side.y) >= thumbMillimetres - 0.01f;
        };
        for (int steering : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << phone.dpi << " dpi, steering " << steering);
            prefs->setInt("SteeringControlType", steering);
            startLevel();
            // The manual gearbox shows the most controls: the gear buttons as well.
            click("TransmissionButton");
            click("TransmissionButton");
            frames(1);
            std::vector<Box> boxes = controlsOnScreen();
            // The minimap has its own canvas, so it has to join the list here to be checked
            // against the HUD's controls.
            boxes.push_back(minimap());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Box& b = boxes[i];
                EXPECT_TRUE(uitest::onScreen(b, phone)) << b.name << " leaves the screen";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(b.overlaps(boxes[j])) << b.name << " on " << boxes[j].name;
            }
            // A second pass for the sizes, wider than controlsOnScreen(): it also measures the
            // buttons of dialogs that are still closed, and the engine's off button when that is
            // active. Readouts are left out, as nobody presses them.
            for (auto* handler : hud.canvas->getComponentsInChildren<engine::UiPointerHandler>()) {
                const engine::SceneObject& o = handler->object();
                bool inDialog = o.path().find("Dialoge") != std::string::npos;
                // Only the scrims and panels of dialogs take pointers without being buttons.
                if ((inDialog && !o.getComponent<engine::UiButton>()) || (!inDialog && !o.activeInHierarchy()))
                    continue;
                Box b = boxOf(o);
                EXPECT_TRUE(thumbWide(b)) << o.path() << " is " << (b.max.x - b.min.x) * millimetresPerPixel
                                          << " by " << (b.max.y - b.min.y) * millimetresPerPixel << " mm";
                EXPECT_TRUE(uitest::onScreen(b, phone)) << o.path() << " leaves the screen";
            }
        }
    }
}

/// The car's body as the chase camera shows it now: its corners projected through the rig's view.
Box carOnScreen(const engine::SceneObject& car, const engine::SceneObject& rig, glm::vec2 screen) {
    // The body's bounds are in the car's own space, so they turn with the car. Position and
    // rotation are applied below but no scale, which means the car has to be unscaled.
    const auto bounds = car.getComponent<engine::RigidBody>()->localBounds();
    const float fov = rig.getComponent<engine::Camera>()->fieldOfViewDegrees;
    // The field of view is the vertical one: the tangent of its half serves y directly, and x is
    // widened by the aspect ratio.
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f), aspect = screen.x / screen.y;
    glm::quat toView = glm::inverse(rig.transform().rotation());
    // Starts inside out, with min huge and max hugely negative, so the first corner sets both.
    Box box{"Car", glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the counter pick the corner: 5 is binary 101, giving the largest
        // x, the smallest y and the largest z.
        glm::vec3 local{corner & 1 ? bounds->max.x : bounds->min.x, corner & 2 ? bounds->max.y : bounds->min.y,
                        corner & 4 ? bounds->max.z : bounds->min.z};
        glm::vec3 world = car.transform().position() + car.transform().rotation() * local;
        glm::vec3 v = toView * (world - rig.transform().position());
        // The camera looks along negative z, so -v.z is the distance ahead. All corners must lie
        // in front of the camera; one behind it would make the divisor negative and land mirrored.
        glm::vec2 ndc{v.x / (-v.z * tanHalf * aspect), v.y / (-v.z * tanHalf)};
        // Maps -1..1 to pixels and flips y, because view space points up and the screen counts
        // down. On a 1280 by 720 screen a point straight ahead has ndc (0, 0) and lands on (640,
        // 360).
        glm::vec2 p{(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y};
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

TEST_F(HudLayoutTest, TheCarInTheChaseViewStaysClearOfEveryControlOnEveryPhone) {
    // Copied so that one more phone can join for this test alone. At 400 dpi, 1280 by 720 pixels
    // is about 81 by 46 mm, so a 9 mm button takes a fifth of the height.
    std::vector<Phone> phones(std::begin(kPhones), std::end(kPhones));
    // A small phone of high density: its thumb-sized controls crowd round the car.
    phones.push_back({400.0f, 1280, 720});
    for (const Phone& phone : phones) {
        holdAt(phone);
        glm::vec2 screen{static_cast<float>(phone.width), static_cast<float>(phone.height)};
        for (int steering : {1, 2, 3}) {
            for (bool manual : {false, true}) {
                SCOPED_TRACE(testing::Message() << phone.dpi << " dpi " << phone.width << "x" << phone.height
                                                << ", steering " << steering << (manual ? ", manual" : ""));
                prefs->setInt("SteeringControlType", steering);
                startLevel();
                if (manual) {
                    click("TransmissionButton");
                    click("TransmissionButton");
                }
                // The camera and the car belong to the level just loaded, so the target is set
                // again after each load. The two seconds that follow give the camera time to take
                // its place behind the car.
                chaseCamera->setTarget(*playerCar);
                run(2.0);
                ASSERT_THAT(banners(), testing::ElementsAre("banner-0")) << "with the banner up, as in play";
                // The camera component sits on the pivot's child, so that child's position and
                // rotation give the view, not the pivot's.
                Box car = carOnScreen(*playerCar, *chaseCamera->object().child(0), screen);
                // Guards the overlap checks below, which a car out of view or shrunk to a speck
                // would pass for nothing. On a 1280 pixel wide screen it must span more than 128
                // pixels.
                ASSERT_GT(car.max.x - car.min.x, 0.1f * screen.x) << "the car is in view";
                std::vector<Box> boxes = controlsOnScreen();
                boxes.push_back(minimap());
                for (const Box& b : boxes) EXPECT_FALSE(b.overlaps(car)) << b.name << " covers the car";
            }
        }
    }
}

TEST_F(HudLayoutTest, BesideANotchEveryButtonAndReadoutStaysInTheSafeArea) {
    // The insets are in canvas units. All four differ, so if two sides were swapped, one of them
    // would get too little room.
    const engine::DrivingControlsLayout::Insets notch{90.0f, 40.0f, 30.0f, 20.0f};
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(testing::Message() << phone.dpi << " dpi");
        holdAt(phone);
        prefs->setInt("SteeringControlType", 2);
        startLevel();
        // Set after the load, because the layout belongs to the driving controls of the current
        // scene. The two frames let the HUD follow the change.
        ui().drivingControls->layout().setSafeArea(notch);
        frames(2);
        // Converts the insets to screen pixels: at a scale of 1.5, an inset of 90 becomes 135
        // pixels. The half pixel allowed in the checks covers rounding.
        float scale = hud.canvas->getComponent<engine::UiCanvas>()->scaleFactor();
        std::vector<Box> boxes = controlsOnScreen();
        boxes.push_back(minimap());
        for (const Box& b : boxes) {
            EXPECT_GE(b.min.x, notch.left * scale - 0.5f) << b.name;
            EXPECT_GE(b.min.y, notch.top * scale - 0.5f) << b.name;
            EXPECT_LE(b.max.x, static_cast<float>(phone.width) - notch.right * scale + 0.5f) << b.name;
            EXPECT_LE(b.max.y, static_cast<float>(phone.height) - notch.bottom * scale + 0.5f) << b.name;
        }
        expectApartOnScreen(boxes, {static_cast<float>(phone.width), static_cast<float>(phone.height)});
    }
}

TEST_F(HudLayoutTest, TheBannerAndItsBackdropStayClearOfTheDialThePedalsAndEveryControl) {
    for (const Phone& phone : kPhones) {
        holdAt(phone);
        for (int steering : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << phone.dpi << " dpi, steering " << steering);
            prefs->setInt("SteeringControlType", steering);
            startLevel();
            frames(2);
            ASSERT_THAT(banners(), testing::ElementsAre("banner-0")) << "the HUD shows the banner as play starts";
            std::optional<engine::ads::AdRect> reported = ads->bannerLayout("banner-0");
            // An ASSERT, since the optional is dereferenced on the next line.
            ASSERT_TRUE(reported);
            Box banner{"Banner", reported->origin, reported->origin + reported->size};
            engine::SceneObject& backdropObject = *AdsManager::Instance->bannerBack;
            ASSERT_TRUE(backdropObject.activeInHierarchy());
            Box backdrop = boxOf(backdropObject);
            // The backdrop may be smaller than the banner but must not show beyond it by more than
            // half a pixel on any side.
            EXPECT_TRUE(backdrop.min.x >= banner.min.x - 0.5f && backdrop.min.y >= banner.min.y - 0.5f &&
                        backdrop.max.x <= banner.max.x + 0.5f && backdrop.max.y <= banner.max.y + 0.5f)
                << "the backdrop reaches out from behind the banner";
            for (const Box& b : controlsOnScreen()) EXPECT_FALSE(b.overlaps(banner)) << b.name << " under the banner";
        }
    }
}

TEST_F(HudLayoutTest, EveryGameplayDialogShownOnAPhoneHasThumbWideButtonsOnScreenAndApart) {
    for (const Phone& phone : kPhones) {
        holdAt(phone);
        startLevel();
        for (const char* name : {"ObjectiveDialoge", "PauseDialoge", "GameCompleteDialoge", "GameFailDialoge",
                                 "CrashedDialoge", "TimeUpDialoge", "RateUsDialoge"}) {
            SCOPED_TRACE(testing::Message() << phone.dpi << " dpi, " << name);
            engine::SceneObject& dialog = at(name);
            // The dialogs are opened directly, without playing up to the event that would show
            // them, and one at a time. Each is hidden again at the end of its turn so the next is
            // measured alone.
            dialog.setActive(true);
            frames(1);
            std::vector<Box> buttons;
            for (auto* button : dialog.getComponentsInChildren<engine::UiButton>()) buttons.push_back(boxOf(button->object()));
            // A dialog without buttons would pass the loop below unchecked.
            ASSERT_FALSE(buttons.empty());
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                glm::vec2 side = (buttons[i].max - buttons[i].min) * uitest::millimetresPerPixel(phone);
                EXPECT_GE(std::min(side.x, side.y), 9.0f - 0.01f) << buttons[i].name;
                EXPECT_TRUE(uitest::onScreen(buttons[i], phone)) << buttons[i].name << " leaves the screen";
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].overlaps(buttons[j])) << buttons[i].name << " on " << buttons[j].name;
            }
            dialog.setActive(false);
        }
    }
}

TEST_F(HudLayoutTest, GrownDialogButtonsStayInTheirPanelsAndClearOfWhatElseTheyHold) {
    startLevel();
    // The scene adds the best time and stars under the completion's results.
    engine::SceneObject& record = engine.scenes().current()->createObject("Record", false);
    // Built into the completion panel before any measuring, so the row's parts are among the
    // children the buttons must keep clear of. The record object itself is created inactive.
    LevelRecordRow::build(at("GameCompleteDialoge/Panel"), record.addComponent<LevelRecord>());
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(testing::Message() << phone.dpi << " dpi");
        // The level is loaded once and the phone changes under it, so this also covers a HUD that
        // has to adapt while it is running.
        holdAt(phone);
        frames(1);
        for (auto* panelImage : hud.canvas->getComponentsInChildren<engine::UiImage>()) {
            const engine::SceneObject& panel = panelImage->object();
            if (panel.name() != "Panel") continue;
            Box inside = boxOf(panel);
            for (auto* button : panel.getComponentsInChildren<engine::UiButton>()) {
                Box b = boxOf(button->object());
                // No tolerance here: a button may touch the panel's edge but not pass it.
                EXPECT_TRUE(b.min.x >= inside.min.x && b.min.y >= inside.min.y && b.max.x <= inside.max.x &&
                            b.max.y <= inside.max.y)
                    << button->object().path() << " leaves its panel";
                // Looks at the panel's direct children only and skips buttons, whose spacing the
                // dialog test checks. A button nested inside a plain child would be reported as
                // lying on that child.
                for (std::size_t i = 0; i < panel.childCount(); ++i) {
                    const engine::SceneObject& o = *panel.child(i);
                    if (o.getComponent<engine::UiButton>()) continue;
                    EXPECT_FALSE(b.overlaps(boxOf(o))) << button->object().path() << " on " << o.name();
                }
            }
        }
    }
}

TEST_F(HudLayoutTest, TheBrakeGoesUnderTheLeftThumbOnlyWhenTiltSteers) {
    for (int steering : {1, 2, 3}) {
        prefs->setInt("SteeringControlType", steering);
        startLevel();
        frames(1);
        glm::vec2 brake = *engine::UiEventSystem::centreOf(at("OnScreenControls/Brake"));
        // Compared as two truths, so it fails both ways: the brake must be left of the middle of
        // the 1280 pixel wide screen in mode 3, and must not be in modes 1 and 2.
        EXPECT_EQ(brake.x < 640.0f, steering == 3) << steering;
    }
}

TEST_F(HudLayoutTest, AStoredLeftHandedLayoutDrivesTheHudInEverySteeringMode) {
    engine::DrivingControlsLayout leftHanded = DefaultTouchLayout::build();
    // Mirrors the default layout and shrinks its wheel to 0.8. One save serves all three modes,
    // because the store outlives the scene loads.
    leftHanded.mirror();
    leftHanded.resize(engine::OnScreenSteering::Wheel, "Wheel", 0.8f, {1280.0f, 720.0f});
    ASSERT_TRUE(TouchLayoutPrefs::save(*prefs, leftHanded, {1280.0f, 720.0f}));
    for (int steering : {1, 2, 3}) {
        SCOPED_TRACE("steering " + std::to_string(steering));
        prefs->setInt("SteeringControlType", steering);
        startLevel();
        frames(1);
        auto centreOf = [&](const char* path) { return engine::UiEventSystem::centreOf(at(path))->x; };
        EXPECT_LT(centreOf("OnScreenControls/Gas"), 640.0f);
        if (steering == 1) {
            EXPECT_GT(centreOf("OnScreenControls/SteeringWheel"), 640.0f) << "the HUD's wheel follows the layout";
            // The layout calls the entry "Wheel", yet the HUD's own SteeringWheel has to take its
            // size. Corners 1 and 2 are the ends of a horizontal edge, so their distance is the
            // width: 280 * 0.8 = 224 pixels.
            auto corners = at("OnScreenControls/SteeringWheel").getComponent<engine::UiRect>()->placement()->screenCorners();
            EXPECT_NEAR(corners[2].x - corners[1].x, 280.0f * 0.8f, 1.0f);
        }
        if (steering == 2) {
            EXPECT_GT(centreOf("OnScreenControls/SteerRight"), 640.0f);
        }
        std::vector<Box> boxes = controlsOnScreen();
        boxes.push_back(minimap());
        expectApartOnScreen(boxes, {1280.0f, 720.0f});
    }
    // Checked once after the three loads: none of them may have logged anything about the touch
    // layout.
    EXPECT_FALSE(engine.log().contains("touch layout"));
}

TEST_F(HudLayoutTest, InTheWheelModeTheHudsWheelSteersTheCar) {
    prefs->setInt("SteeringControlType", 1);
    startLevel();
    frames(1);
    glm::vec2 centre = *engine::UiEventSystem::centreOf(at("OnScreenControls/SteeringWheel"));
    engine::Input& input = engine.get<engine::Input>();
    // Presses 100 pixels above the wheel's centre, as y grows downwards, and gives the press a
    // frame of its own before the drag begins.
    input.pointerEvent(1, centre + glm::vec2(0.0f, -100.0f), true);
    frames(1);
    // Drags clockwise round the centre in ten-degree steps, one frame each. The pointer ends at
    // (100, 0) from the centre, directly to its right, and is not released, so the wheel is still
    // held when it is read.
    for (float a = 10.0f; a <= 90.0f; a += 10.0f) {
        input.pointerMove(1, centre + 100.0f * glm::vec2(std::sin(glm::radians(a)), -std::cos(glm::radians(a))));
        frames(1);
    }
    EXPECT_NEAR(SteeringWheelScript::wheelAngle, 90.0f, 0.1f);
    EXPECT_FALSE(at("OnScreenControls/Wheel").activeSelf()) << "the kit's own wheel stays away";
    // The axis is read one frame after the angle, which gives the driving controls a turn to pick
    // it up. 90 / 200 gives 0.45.
    frames(1);
    EXPECT_NEAR(input.axis("Horizontal"), 90.0f / 200.0f, 0.02f) << "the driving controls steer by it";
}

}  // namespace
}  // namespace gametest
