/*
 * Brings stored or passed numbers into range: levels and modes count from 1 and are clamped,
 * vehicles count from 0 and fall back to the first.
 */
#include "Scripts/StoredChoice.h"

#include <algorithm>

#include "platform/prefs/PrefsStore.h"

int StoredChoice::levelNumber(const engine::PrefsStore& prefs, std::size_t levelCount) {
    // At least 1, as std::clamp needs an upper bound not below the lower. An empty list therefore
    // still yields index 0, and callers must check for it.
    int last = std::max(1, static_cast<int>(levelCount));
    return std::clamp(prefs.getInt("levelno"), 1, last);
}

std::size_t StoredChoice::levelIndex(const engine::PrefsStore& prefs, std::size_t levelCount) {
    return static_cast<std::size_t>(levelNumber(prefs, levelCount) - 1);
}

std::size_t StoredChoice::vehicleIndex(int vehicleNumber, std::size_t vehicleCount) {
    if (vehicleNumber < 0 || static_cast<std::size_t>(vehicleNumber) >= vehicleCount) return 0;
    return static_cast<std::size_t>(vehicleNumber);
}

std::size_t StoredChoice::modeIndex(eModeState mode, std::size_t modeCount) {
    int last = std::max(1, static_cast<int>(modeCount));
    return static_cast<std::size_t>(std::clamp(static_cast<int>(mode), 1, last) - 1);
}
