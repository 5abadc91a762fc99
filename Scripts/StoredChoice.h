#pragma once

#include <cstddef>

#include "Scripts/eModeState.h"

namespace engine {
class PrefsStore;
}

/// Turns the menu's hand-over ("levelno", "vehicleno", the mode) into indices that exist. The store is
/// read, never rewritten: a key outside the range plays the nearest valid entry and keeps its value.
struct StoredChoice {
    /// The level number to play, 1..levelCount: "levelno" held within range (absent or 0 plays level 1,
    /// one past the last plays the last). 1 when there are no levels.
    static int levelNumber(const engine::PrefsStore& prefs, std::size_t levelCount);
    /// levelNumber − 1.
    static std::size_t levelIndex(const engine::PrefsStore& prefs, std::size_t levelCount);
    /// `vehicleNumber` when it names one of `vehicleCount` vehicles, else vehicle 0.
    static std::size_t vehicleIndex(int vehicleNumber, std::size_t vehicleCount);
    /// Which child of the mode-and-level hierarchy a mode resolves to: no mode chosen (0) plays the day
    /// mode, a mode beyond the hierarchy plays its last one.
    static std::size_t modeIndex(eModeState mode, std::size_t modeCount);
};
