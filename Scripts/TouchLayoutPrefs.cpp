/*
 * Packs each driving control of each steering mode into one int in the preference store and reads
 * it back. Saving pins a copy of the layout, packs every control before writing anything, and
 * writes the format key last. Loading starts from the default places, unpacks the stored values
 * over a copy, and returns that copy only if each mode is legal on the canvas; otherwise it logs a
 * warning and returns the defaults. The packing and unpacking share the bit constants below, so
 * changing a width or the corner table alters the meaning of layouts already stored and calls for
 * a new format number.
 */
#include "Scripts/TouchLayoutPrefs.h"

#include <array>
#include <cmath>
#include <optional>

#include "Scripts/DefaultTouchLayout.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

using engine::DrivingControlsLayout;
using engine::OnScreenSteering;

namespace {

constexpr std::array<OnScreenSteering, 3> kModes{OnScreenSteering::Buttons, OnScreenSteering::Wheel,
                                                 OnScreenSteering::Tilt};
constexpr int kStepBits = 5, kUpBits = 11, kAcrossBits = 12, kCornerBits = 2;
// Up starts at bit 5, across at bit 16 and the corner at bit 28. The whole takes 30 bits, so a
// packed value is not negative and -1 is free to mean an absent key.
constexpr int kUpShift = kStepBits, kAcrossShift = kUpShift + kUpBits, kCornerShift = kAcrossShift + kAcrossBits;
// Half of each range, so that signed offsets fit an unsigned field: up covers -1024 to 1023,
// across -2048 to 2047.
constexpr int kUpBias = 1 << (kUpBits - 1), kAcrossBias = 1 << (kAcrossBits - 1);
constexpr std::array<float, 3> kCorners{0.0f, 0.5f, 1.0f};

// These words are part of the stored keys as well as the log text, so renaming one orphans the
// values saved under it.
const char* modeName(OnScreenSteering mode) {
    switch (mode) {
        case OnScreenSteering::Wheel: return "Wheel";
        case OnScreenSteering::Tilt: return "Tilt";
        case OnScreenSteering::Buttons: break;
    }
    return "Buttons";
}

int field(int packed, int shift, int bits) {
    return (packed >> shift) & ((1 << bits) - 1);
}

std::optional<int> pack(const DrivingControlsLayout::Control& c) {
    const DrivingControlsLayout::Spot& spot = c.spots.front();
    int corner = 0;
    while (corner < 3 && kCorners[static_cast<std::size_t>(corner)] != spot.corner.x) ++corner;
    // Rounded to whole pixels, then biased: an x of -180 is stored as 1868, and an up of 150 as
    // 1174.
    long across = std::lround(spot.position.x) + kAcrossBias;
    long up = std::lround(spot.position.y) + kUpBias;
    if (c.spots.size() != 1 || corner == 3 || spot.corner.y != 0.0f || across < 0 || across >= (1 << kAcrossBits) ||
        up < 0 || up >= (1 << kUpBits))
        return std::nullopt;
    int step = DrivingControlsLayout::stepOfScale(c.scale);
    // Shifts bind tighter than |, so the unbracketed terms group correctly. The step is not masked
    // and must fit its five bits.
    return (corner << kCornerShift) | static_cast<int>(across) << kAcrossShift | static_cast<int>(up) << kUpShift |
           step;
}

/// The control's place from its stored value; none when the value cannot be one.
std::optional<DrivingControlsLayout::Control> unpack(DrivingControlsLayout::Control c, int packed) {
    int corner = field(packed, kCornerShift, kCornerBits);
    int step = field(packed, 0, kStepBits);
    // The sign test catches the -1 that load passes for an absent key. Two bits can hold corner 3
    // and five bits can hold step 31, so both need a range check of their own.
    if (packed < 0 || packed >> (kCornerShift + kCornerBits) != 0 || corner >= 3 ||
        step > DrivingControlsLayout::kScaleSteps)
        return std::nullopt;
    glm::vec2 position{static_cast<float>(field(packed, kAcrossShift, kAcrossBits) - kAcrossBias),
                       static_cast<float>(field(packed, kUpShift, kUpBits) - kUpBias)};
    c.spots = {DrivingControlsLayout::Spot{{kCorners[static_cast<std::size_t>(corner)], 0.0f}, position}};
    c.scale = DrivingControlsLayout::scaleOfStep(step);
    return c;
}

}  // namespace

std::string TouchLayoutPrefs::key(OnScreenSteering mode, const std::string& control) {
    return std::string(kFormatKey) + modeName(mode) + control;
}

bool TouchLayoutPrefs::save(engine::PrefsStore& prefs, const DrivingControlsLayout& layout, glm::vec2 canvasSize) {
    // Only the format is written here. Control values from an earlier save may remain, but load
    // returns at format 0 before reading them.
    if (layout.samePlaces(DefaultTouchLayout::build())) {
        prefs.setInt(kFormatKey, 0);
        return true;
    }
    DrivingControlsLayout pinned = layout;
    std::vector<std::pair<std::string, int>> values;
    for (OnScreenSteering mode : kModes) {
        pinned.pin(mode, canvasSize);
        for (const DrivingControlsLayout::Control& c : pinned.controls(mode)) {
            std::optional<int> packed = pack(c);
            // Nothing has been written yet, so a refusal leaves the previously stored layout
            // whole.
            if (!packed) return false;
            values.emplace_back(key(mode, c.name), *packed);
        }
    }
    for (const auto& [name, value] : values) prefs.setInt(name, value);
    // Last, so a layout half written is never taken for a whole one of the new form.
    prefs.setInt(kFormatKey, kFormat);
    return true;
}

DrivingControlsLayout TouchLayoutPrefs::load(const engine::PrefsStore& prefs, engine::Log& log,
                                             const DrivingControlsLayout& screen, glm::vec2 canvasSize) {
    DrivingControlsLayout layout = screen;
    layout.takePlaces(DefaultTouchLayout::build());
    if (!prefs.hasKey(kFormatKey)) return layout;
    // A float under the key reads as no int at all, which no format is.
    int format = prefs.getInt(kFormatKey, -1);
    if (format == 0) return layout;
    // Every edit below goes to a copy, so `layout` still holds the default places.
    auto fallBack = [&](const std::string& why) {
        log.warn("touch layout: " + why + "; the default layout is used");
        return layout;
    };
    if (format != kFormat) return fallBack("'" + std::string(kFormatKey) + "' holds " +
                        (format < 0 ? std::string("no format") : "format " + std::to_string(format)) +
                        ", which this game does not read");

    DrivingControlsLayout stored = layout;
    for (OnScreenSteering mode : kModes) {
        // Walks the default layout while replacing in the copy, so the list being iterated does
        // not change underneath the loop.
        for (const DrivingControlsLayout::Control& c : layout.controls(mode)) {
            std::string name = key(mode, c.name);
            std::optional<DrivingControlsLayout::Control> placed = unpack(c, prefs.getInt(name, -1));
            if (!placed) return fallBack("'" + name + "' is missing or malformed");
            stored.replace(mode, *placed);
        }
        // Checked once the whole mode is in place, since a half-replaced mix of stored and default
        // controls could overlap though the finished layout does not.
        if (!stored.legal(mode, canvasSize))
            return fallBack(std::string("the ") + modeName(mode) + " controls overlap or leave the screen");
    }
    return stored;
}
