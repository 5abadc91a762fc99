/*
 * Checks that a touch layout can be stored in the preferences and read back unchanged, and that a
 * stored layout which cannot be used gives way to the default with one log line. A test saves a
 * layout, in some cases alters what was stored, and loads it with a layout that carries the
 * reader's screen. The result is compared by `samePlaces` or by arranging both layouts on the
 * canvas. The "TouchLayout" key says what is stored: 1 for a layout of the player's, 0 for the
 * default.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/DefaultTouchLayout.h"
#include "Scripts/TouchLayoutPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

namespace {

constexpr glm::vec2 kCanvas{1280.0f, 720.0f};

/// A layout the player made: moved, resized and mirrored.
DrivingControlsLayout playersLayout() {
    // All three modes are changed, each in a different way, so that modes swapped or skipped in
    // the store would show.
    DrivingControlsLayout layout = DefaultTouchLayout::build();
    layout.move(OnScreenSteering::Buttons, "SteerRight", {640.0f, 320.0f}, kCanvas);
    layout.resize(OnScreenSteering::Wheel, "Wheel", 0.85f, kCanvas);
    layout.move(OnScreenSteering::Tilt, "Speedometer", {900.0f, 500.0f}, kCanvas);
    layout.resize(OnScreenSteering::Tilt, "Speedometer", 1.25f, kCanvas);
    layout.mirror();
    return layout;
}

// Compares the rectangles with exact equality, control by control, and so relies on both layouts
// listing their controls in the same order. The size check is an ASSERT because the loop indexes
// `y` by the length of `x`; when it fails it leaves this function, not the calling test.
void expectSameArrangement(const DrivingControlsLayout& a, const DrivingControlsLayout& b) {
    for (OnScreenSteering mode : {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt}) {
        auto x = a.arrange(mode, kCanvas), y = b.arrange(mode, kCanvas);
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].min, y[i].min) << x[i].name;
            EXPECT_EQ(x[i].max, y[i].max) << x[i].name;
        }
    }
}

TEST(TouchLayoutPrefs, APlayersLayoutComesBackAsItWasStored) {
    engine::MemoryPrefsStore prefs;
    engine::Log log(engine::Log::Echo::None);
    DrivingControlsLayout stored = playersLayout();
    ASSERT_TRUE(TouchLayoutPrefs::save(prefs, stored, kCanvas));
    EXPECT_EQ(prefs.getInt("TouchLayout"), 1);
    // The key is made of the prefix, the mode and the control's name, here the control Wheel in
    // the mode Wheel.
    EXPECT_TRUE(prefs.hasKey("TouchLayoutWheelWheel"));

    DrivingControlsLayout read = TouchLayoutPrefs::load(prefs, log, DrivingControlsLayout{}, kCanvas);
    expectSameArrangement(read, stored);
    // Stored again, it reads the same: nothing drifts a pixel a round.
    ASSERT_TRUE(TouchLayoutPrefs::save(prefs, read, kCanvas));
    EXPECT_TRUE(TouchLayoutPrefs::load(prefs, log, DrivingControlsLayout{}, kCanvas).samePlaces(read));
    EXPECT_TRUE(log.tail().empty());
}

TEST(TouchLayoutPrefs, TheDefaultIsStoredAsNoLayoutOfThePlayers) {
    engine::MemoryPrefsStore prefs;
    engine::Log log(engine::Log::Echo::None);
    // A player's layout is stored first, so that saving the default has something to undo. The
    // fallback of -1 below tells a stored 0 from an absent key.
    ASSERT_TRUE(TouchLayoutPrefs::save(prefs, playersLayout(), kCanvas));
    ASSERT_TRUE(TouchLayoutPrefs::save(prefs, DefaultTouchLayout::build(), kCanvas));
    EXPECT_EQ(prefs.getInt("TouchLayout", -1), 0);
    EXPECT_TRUE(TouchLayoutPrefs::load(prefs, log, DrivingControlsLayout{}, kCanvas).samePlaces(DefaultTouchLayout::build()));
    EXPECT_TRUE(log.tail().empty());
}

TEST(TouchLayoutPrefs, ABrokenStoredLayoutIsIgnoredWithOneLineAndTheDefaultUsed) {
    const std::string gas = TouchLayoutPrefs::key(OnScreenSteering::Buttons, "Gas");
    // `spoil` breaks one thing in a store that already holds a good layout, so a case has a single
    // cause for being refused.
    struct Case {
        const char* what;
        std::function<void(engine::MemoryPrefsStore&)> spoil;
    };
    // A control is one packed integer, and the masks pick out its fields: the size step in the low
    // 5 bits, the vertical offset in the next 11, the horizontal one in 12 bits from 16 and the
    // corner in 2 bits from 28. The offsets are stored with 1024 and 2048 added, so that negative
    // ones fit: 2048 + 1500 means 1500 across, beyond the canvas's 1280, and 1024 - 90 means 90
    // below the edge.
    const Case cases[] = {
        {"a format from elsewhere", [](auto& p) { p.setInt("TouchLayout", 7); }},
        {"the format as a float", [](auto& p) { p.setFloat("TouchLayout", 1.0f); }},
        {"a control missing", [](auto& p) { p.setFloat(TouchLayoutPrefs::key(OnScreenSteering::Tilt, "Brake"), 3.0f); }},
        {"a negative value", [&](auto& p) { p.setInt(gas, -5); }},
        {"bits above the form", [&](auto& p) { p.setInt(gas, p.getInt(gas) | 1 << 30); }},
        {"a fourth corner", [&](auto& p) { p.setInt(gas, p.getInt(gas) | 3 << 28); }},
        {"a size step past the largest", [&](auto& p) { p.setInt(gas, (p.getInt(gas) & ~31) | 31); }},
        {"off the right edge", [&](auto& p) { p.setInt(gas, (p.getInt(gas) & ~(0xFFF << 16)) | (2048 + 1500) << 16); }},
        {"below the screen", [&](auto& p) { p.setInt(gas, (p.getInt(gas) & ~(0x7FF << 5)) | (1024 - 90) << 5); }},
        {"over another control",
         [&](auto& p) { p.setInt(gas, p.getInt(TouchLayoutPrefs::key(OnScreenSteering::Buttons, "Brake"))); }},
    };
    for (const Case& c : cases) {
        // A new store and log for each case, so that the one line counted below belongs to this
        // case.
        engine::MemoryPrefsStore prefs;
        engine::Log log(engine::Log::Echo::None);
        ASSERT_TRUE(TouchLayoutPrefs::save(prefs, playersLayout(), kCanvas));
        c.spoil(prefs);
        DrivingControlsLayout read = TouchLayoutPrefs::load(prefs, log, DrivingControlsLayout{}, kCanvas);
        // One bad control discards the whole stored layout, the changes in the other modes
        // included; nothing is patched together from both.
        EXPECT_TRUE(read.samePlaces(DefaultTouchLayout::build())) << c.what;
        ASSERT_EQ(log.tail().size(), 1u) << c.what;
        EXPECT_NE(log.tail().front().find("touch layout"), std::string::npos) << log.tail().front();
    }
}

TEST(TouchLayoutPrefs, ALayoutIsCheckedOnTheScreenItIsReadFor) {
    engine::MemoryPrefsStore prefs;
    engine::Log log(engine::Log::Echo::None);
    DrivingControlsLayout stored = DefaultTouchLayout::build();
    // Heights count from the bottom: 650 fits on the full canvas of 720, but with the top 200
    // taken the free part ends at 520.
    stored.move(OnScreenSteering::Buttons, "GearUp", {1200.0f, 650.0f}, kCanvas);
    ASSERT_TRUE(TouchLayoutPrefs::save(prefs, stored, kCanvas));
    // A screen whose top 200 pixels are taken has no room where the gear button was put.
    DrivingControlsLayout banded;
    banded.setSafeArea({0.0f, 0.0f, 200.0f, 0.0f});
    DrivingControlsLayout read = TouchLayoutPrefs::load(prefs, log, banded, kCanvas);
    EXPECT_TRUE(read.samePlaces(DefaultTouchLayout::build()));
    EXPECT_EQ(read.safeArea().top, 200.0f) << "the screen is the reader's";
    EXPECT_EQ(log.tail().size(), 1u);
}

}  // namespace
