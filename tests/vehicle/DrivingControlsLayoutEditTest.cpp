/*
 * Checks the editing of on-screen driving controls: moving, resizing and mirroring them inside a
 * safe area with uneven insets. An edit works on one steering mode and reports whether it was done
 * as asked, clamped to a legal place or refused. Tests read the outcome through arrange, which
 * gives the final boxes and may slide controls apart, while legal judges the places asked for. For
 * that reason pin comes first wherever arranged places are to be judged by legal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/vehicle/DrivingControlsLayout.h"

using namespace engine;
using Edit = DrivingControlsLayout::Edit;

namespace {

// Canvas units with y upwards: the bottom inset bounds min.y, the top inset bounds max.y, and a
// negative y is below the screen.
constexpr glm::vec2 kCanvas{1280.0f, 720.0f};
// A notch on the left, a home bar at the bottom and a reserved band at the top: no side is symmetric.
const DrivingControlsLayout::Insets kNotched{90.0f, 20.0f, 200.0f, 30.0f};
constexpr OnScreenSteering kModes[] = {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt};

// Returned by value, so each test edits its own copy and cannot affect another.
DrivingControlsLayout notchedStandard() {
    DrivingControlsLayout layout = DrivingControlsLayout::standard();
    layout.setSafeArea(kNotched);
    return layout;
}

// Finds a control's arranged box by name. An unknown name records a failure but does not stop the
// test: the caller goes on with an empty box, so further failures may follow the first.
DrivingControlsLayout::Placed placed(const DrivingControlsLayout& layout, OnScreenSteering mode,
                                     const std::string& name, glm::vec2 canvas = kCanvas) {
    for (const auto& p : layout.arrange(mode, canvas))
        if (p.name == name) return p;
    ADD_FAILURE() << "no " << name;
    return {};
}

/// The layout on a canvas whose safe area is the editor's: every control inside it and clear of the rest.
void expectLegal(const DrivingControlsLayout& layout, OnScreenSteering mode, const std::string& why) {
    // Pinning is done on a copy, since it turns the arranged places into the ones asked for and
    // would otherwise change the layout under test.
    DrivingControlsLayout pinned = layout;
    pinned.pin(mode, kCanvas);
    EXPECT_TRUE(pinned.legal(mode, kCanvas)) << why;
    // The corners of the safe area. Touching its border is allowed, which matters because clamped
    // controls end up exactly on it.
    glm::vec2 low{kNotched.left, kNotched.bottom}, high = kCanvas - glm::vec2(kNotched.right, kNotched.top);
    std::vector<DrivingControlsLayout::Placed> all = layout.arrange(mode, kCanvas);
    for (const auto& p : all) {
        EXPECT_TRUE(p.min.x >= low.x && p.min.y >= low.y && p.max.x <= high.x && p.max.y <= high.y)
            << why << ": " << p.name << " leaves the safe area";
        // The pair is compared by address, so a control is skipped only against itself, and each
        // pair is tried both ways round.
        for (const auto& q : all)
            if (&p != &q) {
                EXPECT_FALSE(p.overlaps(q)) << why << ": " << p.name << " overlaps " << q.name;
            }
    }
}

// Runs a table of single edits. Each row gives the edit, the result it must report and, where one
// is known, the exact place or size it must end with; every row also has to leave the whole mode
// legal.
TEST(DrivingControlsLayoutEdit, MovesAndResizesLandOnlyOnLegalPlaces) {
    struct Case {
        const char* what;
        OnScreenSteering mode;
        std::function<Edit(DrivingControlsLayout&)> edit;
        Edit expected;
        /// Where the edited control's centre must end, when the case says.
        std::function<void(const DrivingControlsLayout&)> check;
    };
    // Shared by the edits and the checks, which capture it by reference; both run while this
    // function is still active.
    auto centreOf = [](const DrivingControlsLayout& l, OnScreenSteering m, const char* n) { return placed(l, m, n).center(); };
    const Case cases[] = {
        {"into free space", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) { return l.move(OnScreenSteering::Buttons, "Gas", {700.0f, 350.0f}, kCanvas); },
         Edit::Done,
         [&](const DrivingControlsLayout& l) { EXPECT_EQ(centreOf(l, OnScreenSteering::Buttons, "Gas"), glm::vec2(700.0f, 350.0f)); }},
        {"off the right edge", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) { return l.move(OnScreenSteering::Buttons, "GearUp", {1400.0f, 420.0f}, kCanvas); },
         Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             // The asked centre of 1400 is beyond the canvas, so the control stops with its right
             // edge on the safe area's border. The height of 420 is not checked.
             EXPECT_FLOAT_EQ(placed(l, OnScreenSteering::Buttons, "GearUp").max.x, kCanvas.x - kNotched.right);
         }},
        {"below the screen", OnScreenSteering::Tilt,
         [](DrivingControlsLayout& l) { return l.move(OnScreenSteering::Tilt, "Speedometer", {640.0f, -300.0f}, kCanvas); },
         Edit::Clamped,
         [&](const DrivingControlsLayout& l) { EXPECT_FLOAT_EQ(placed(l, OnScreenSteering::Tilt, "Speedometer").min.y, kNotched.bottom); }},
        {"into the notch", OnScreenSteering::Wheel,
         [](DrivingControlsLayout& l) { return l.move(OnScreenSteering::Wheel, "Wheel", {60.0f, 250.0f}, kCanvas); },
         Edit::Clamped,
         [&](const DrivingControlsLayout& l) { EXPECT_FLOAT_EQ(placed(l, OnScreenSteering::Wheel, "Wheel").min.x, kNotched.left); }},
        {"into the reserved top band", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) { return l.move(OnScreenSteering::Buttons, "SteerLeft", {400.0f, 700.0f}, kCanvas); },
         Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             EXPECT_FLOAT_EQ(placed(l, OnScreenSteering::Buttons, "SteerLeft").max.y, kCanvas.y - kNotched.top);
         }},
        {"on top of the brake", OnScreenSteering::Buttons,
         [&](DrivingControlsLayout& l) {
             // The asked centre is the brake's own, a full overlap. Where the handbrake ends is
             // left open; the legality check after the edit proves that the two no longer touch.
             return l.move(OnScreenSteering::Buttons, "Handbrake", centreOf(l, OnScreenSteering::Buttons, "Brake"), kCanvas);
         },
         Edit::Clamped, {}},
        {"half over the left steering button", OnScreenSteering::Buttons,
         [&](DrivingControlsLayout& l) {
             // The steering button is 150 wide, so a shift of 40 across and 10 up still leaves the
             // two overlapping.
             return l.move(OnScreenSteering::Buttons, "SteerRight",
                           centreOf(l, OnScreenSteering::Buttons, "SteerLeft") + glm::vec2(40.0f, 10.0f), kCanvas);
         },
         Edit::Clamped, {}},
        {"twice the size in its corner", OnScreenSteering::Tilt,
         [](DrivingControlsLayout& l) { return l.resize(OnScreenSteering::Tilt, "Gas", 2.0f, kCanvas); }, Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             auto gas = placed(l, OnScreenSteering::Tilt, "Gas");
             // The full factor is granted, 170 x 2 = 340. The result is still Clamped because a
             // control that large cannot keep its centre so near the corner and has to shift.
             EXPECT_FLOAT_EQ(gas.max.x - gas.min.x, 340.0f);
         }},
        {"a size step in free space", OnScreenSteering::Tilt,
         [](DrivingControlsLayout& l) {
             // The move takes the handbrake into free space first, so the resize that follows has
             // room on all sides and can be reported as Done.
             l.move(OnScreenSteering::Tilt, "Handbrake", {640.0f, 350.0f}, kCanvas);
             return l.resize(OnScreenSteering::Tilt, "Handbrake", 1.05f, kCanvas);
         },
         Edit::Done,
         [&](const DrivingControlsLayout& l) {
             auto hb = placed(l, OnScreenSteering::Tilt, "Handbrake");
             // A width of 110 grows by one step to 115.5, and the centre may drift by no more than
             // one unit.
             EXPECT_NEAR(hb.max.x - hb.min.x, 110.0f * 1.05f, 1e-3f);
             EXPECT_NEAR(hb.center().x, 640.0f, 1.0f);
         }},
        {"below the smallest size", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) { return l.resize(OnScreenSteering::Buttons, "Brake", 0.1f, kCanvas); }, Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             auto brake = placed(l, OnScreenSteering::Buttons, "Brake");
             // A tenth of the size is not granted; the brake stops at 70 wide.
             EXPECT_FLOAT_EQ(brake.max.x - brake.min.x, 70.0f);
         }},
        {"below a thumb on a dense screen", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) {
             // Sets a floor in canvas units. Half of 150 would be 75, below that floor, so the
             // resize must stop early.
             l.setMinimumTouchSize(100.0f);
             return l.resize(OnScreenSteering::Buttons, "SteerLeft", 0.5f, kCanvas);
         },
         Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             const auto& c = l.controls(OnScreenSteering::Buttons);
             auto left = std::find_if(c.begin(), c.end(), [](const auto& x) { return x.name == "SteerLeft"; });
             EXPECT_GE(left->scaledSize().x, 100.0f);
             // The size must be the smallest step of 0.05 that still meets the floor: a scale of
             // 0.65 gives 97.5 and is too small, 0.7 gives 105 and lies under the bound of 107.5.
             EXPECT_LT(left->scaledSize().x, 100.0f + 150.0f * 0.05f);
         }},
        {"twice the size with no room for it", OnScreenSteering::Buttons,
         [](DrivingControlsLayout& l) { return l.resize(OnScreenSteering::Buttons, "Gas", 2.0f, kCanvas); }, Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             auto gas = placed(l, OnScreenSteering::Buttons, "Gas");
             // Unlike the same resize in Tilt mode, the neighbours here leave too little room for
             // 340, so the width must end strictly between the old size and the doubled one.
             EXPECT_GT(gas.max.x - gas.min.x, 170.0f) << "it grows as far as there is room";
             EXPECT_LT(gas.max.x - gas.min.x, 340.0f);
         }},
        {"larger than the safe area is tall", OnScreenSteering::Wheel,
         [](DrivingControlsLayout& l) { return l.resize(OnScreenSteering::Wheel, "Wheel", 2.0f, kCanvas); }, Edit::Clamped,
         [&](const DrivingControlsLayout& l) {
             auto wheel = placed(l, OnScreenSteering::Wheel, "Wheel");
             EXPECT_GT(wheel.max.x - wheel.min.x, 280.0f);
             // Doubling 280 gives 560, more than the 520 left after the inset of 200 alone, so
             // height is what limits the growth.
             EXPECT_LE(wheel.max.y - wheel.min.y, kCanvas.y - kNotched.top - kNotched.bottom);
         }},
    };
    for (const Case& c : cases) {
        // A fresh layout for every row, so neither an earlier move nor a raised minimum touch size
        // carries over.
        DrivingControlsLayout layout = notchedStandard();
        // Checking the start as well shows that a later failure comes from the edit and not from
        // the standard layout.
        expectLegal(layout, c.mode, std::string("before ") + c.what);
        EXPECT_EQ(c.edit(layout), c.expected) << c.what;
        expectLegal(layout, c.mode, c.what);
        // Rows without a check hold an empty function, and calling one would throw.
        if (c.check) c.check(layout);
    }
}

TEST(DrivingControlsLayoutEdit, AMoveLeavesTheOtherControlsWhereTheyStood) {
    for (OnScreenSteering mode : kModes) {
        DrivingControlsLayout layout = notchedStandard();
        // Taken before the move, as the boxes actually arranged and not as the places asked for;
        // the player judges by what was on the screen.
        std::vector<DrivingControlsLayout::Placed> before = layout.arrange(mode, kCanvas);
        // The gas leaves its corner: the brake slid beside it by default must not slide back.
        layout.move(mode, "Gas", {700.0f, 400.0f}, kCanvas);
        for (const auto& p : layout.arrange(mode, kCanvas)) {
            if (p.name == "Gas") continue;
            auto old = std::find_if(before.begin(), before.end(), [&](const auto& b) { return b.name == p.name; });
            // Half a unit of drift is allowed; sliding back to a default place would be far more.
            EXPECT_NEAR(p.min.x, old->min.x, 0.5f) << p.name;
            EXPECT_NEAR(p.min.y, old->min.y, 0.5f) << p.name;
        }
    }
}

TEST(DrivingControlsLayoutEdit, AControlNoPlaceCanHoldIsRefusedAndKeepsItsPlace) {
    DrivingControlsLayout layout = DrivingControlsLayout::standard();
    // A safe area lower than the wheel is tall.
    layout.setSafeArea({0.0f, 0.0f, 500.0f, 0.0f});
    // The wheel is 280 across, but an inset of 500 leaves only 220 of the canvas's 720 in height,
    // so no position can hold it.
    auto before = placed(layout, OnScreenSteering::Wheel, "Wheel");
    EXPECT_EQ(layout.move(OnScreenSteering::Wheel, "Wheel", {640.0f, 100.0f}, kCanvas), Edit::Refused);
    EXPECT_EQ(layout.resize(OnScreenSteering::Wheel, "Wheel", 1.5f, kCanvas), Edit::Refused);
    auto after = placed(layout, OnScreenSteering::Wheel, "Wheel");
    // Compared exactly, with no tolerance: a refused edit must not write anything, not even a
    // rounded copy of the old place.
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.max, before.max);
}

TEST(DrivingControlsLayoutEdit, RefusesEditsOfControlsTheModeDoesNotShow) {
    DrivingControlsLayout layout = notchedStandard();
    // Naming a control that the mode does not show is an error of the caller, so it throws instead
    // of returning Refused, which is kept for controls that exist but do not fit.
    EXPECT_THROW(layout.move(OnScreenSteering::Tilt, "Wheel", {600.0f, 300.0f}, kCanvas), std::invalid_argument);
    // The factor of 1 would change nothing, yet the name is still checked.
    EXPECT_THROW(layout.resize(OnScreenSteering::Buttons, "Horn", 1.0f, kCanvas), std::invalid_argument);
    // Comparing with a fresh layout shows that neither throwing call left a partial change behind.
    EXPECT_TRUE(layout.samePlaces(notchedStandard()));
}

/// The kit's layout and one the player moved about, to mirror.
std::vector<DrivingControlsLayout> layoutsToMirror() {
    // One edit or more in each mode, so that none is mirrored in its default state alone. The
    // results are ignored, because a clamped place serves as well as the asked one.
    DrivingControlsLayout edited = notchedStandard();
    edited.move(OnScreenSteering::Buttons, "SteerRight", {640.0f, 300.0f}, kCanvas);
    edited.resize(OnScreenSteering::Wheel, "Wheel", 0.8f, kCanvas);
    edited.move(OnScreenSteering::Tilt, "Brake", {300.0f, 150.0f}, kCanvas);
    edited.resize(OnScreenSteering::Tilt, "Speedometer", 1.3f, kCanvas);
    return {notchedStandard(), edited};
}

TEST(DrivingControlsLayoutEdit, TheMirrorOfTheMirrorIsTheOriginalInEveryMode) {
    for (const DrivingControlsLayout& original : layoutsToMirror()) {
        DrivingControlsLayout twice = original;
        twice.mirror();
        // Without this check a mirror that did nothing would pass the rest of the test.
        EXPECT_FALSE(twice.samePlaces(original));
        twice.mirror();
        EXPECT_TRUE(twice.samePlaces(original));
        for (OnScreenSteering mode : kModes) {
            std::vector<DrivingControlsLayout::Placed> a = original.arrange(mode, kCanvas), b = twice.arrange(mode, kCanvas);
            // Asserted, because the loop below indexes both lists by the size of the first.
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                // Exact equality is wanted here: if mirroring lost a little precision each time,
                // controls would creep as a player switched back and forth.
                EXPECT_EQ(a[i].min, b[i].min) << a[i].name;
                EXPECT_EQ(a[i].max, b[i].max) << a[i].name;
            }
        }
    }
}

TEST(DrivingControlsLayoutEdit, TheMirrorSwapsLeftForRightWithinTheSafeAreaAndStaysLegal) {
    // The mirror axis is the middle of the safe area, not of the canvas. The insets differ on the
    // two sides, so flipping about the canvas centre would put controls into the notch.
    const float left = kNotched.left, right = kCanvas.x - kNotched.right;
    for (const DrivingControlsLayout& original : layoutsToMirror()) {
        DrivingControlsLayout mirrored = original;
        mirrored.mirror();
        for (OnScreenSteering mode : kModes) {
            expectLegal(mirrored, mode, "mirrored");
            std::vector<DrivingControlsLayout::Placed> a = original.arrange(mode, kCanvas), b = mirrored.arrange(mode, kCanvas);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                // The steering buttons trade places: the picture flips, left still steers left.
                std::string partner = a[i].name == "SteerLeft" ? "SteerRight" : a[i].name == "SteerRight" ? "SteerLeft" : a[i].name;
                auto m = std::find_if(b.begin(), b.end(), [&](const auto& p) { return p.name == partner; });
                // The gap to one safe edge becomes the gap to the other: a box ending 50 short of
                // the right border must start 50 past the left one, at 90 + 50 = 140.
                EXPECT_NEAR(m->min.x - left, right - a[i].max.x, 1e-3f) << a[i].name;
                EXPECT_FLOAT_EQ(m->min.y, a[i].min.y) << a[i].name;
            }
        }
        // The steering is under the right thumb now, the gas under the left.
        EXPECT_LT(placed(mirrored, OnScreenSteering::Buttons, "Gas").center().x, kCanvas.x * 0.5f);
        // This is what trading the two buttons is for: a plain flip would put the left steering
        // button on the right.
        EXPECT_LT(placed(mirrored, OnScreenSteering::Buttons, "SteerLeft").center().x,
                  placed(mirrored, OnScreenSteering::Buttons, "SteerRight").center().x);
    }
}

TEST(DrivingControlsLayoutEdit, UncheckedPlacesAreToldIllegal) {
    DrivingControlsLayout layout = notchedStandard();
    // With every mode pinned, legal starts from fixed, valid places, so each failure below comes
    // from the one control replaced.
    for (OnScreenSteering mode : kModes) layout.pin(mode, kCanvas);
    const DrivingControlsLayout pinned = layout;
    DrivingControlsLayout::Control gas = layout.controls(OnScreenSteering::Buttons).front();
    gas.spots = {{{1.0f, 0.0f}, {300.0f, 0.0f}}};  // past the right edge
    // Unlike move, replace stores the place as given, without clamping, which is how an illegal
    // one can get in.
    layout.replace(OnScreenSteering::Buttons, gas);
    EXPECT_FALSE(layout.legal(OnScreenSteering::Buttons, kCanvas));
    // Modes are judged separately: the bad place in Buttons does not affect Tilt.
    EXPECT_TRUE(layout.legal(OnScreenSteering::Tilt, kCanvas));
    // On the brake: arranging would slide one of them away, but the places asked for overlap.
    gas.spots = pinned.controls(OnScreenSteering::Tilt)[1].spots;
    layout.replace(OnScreenSteering::Tilt, gas);
    EXPECT_FALSE(layout.legal(OnScreenSteering::Tilt, kCanvas));
}

}  // namespace
