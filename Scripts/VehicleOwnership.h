#pragma once

#include <string>

namespace engine {
class PrefsStore;
}

/// Which garage vehicles the player owns: vehicle 0 always, any other once "vehicle" + i + "lock" is 1.
struct VehicleOwnership {
    static std::string lockKey(int vehicle);
    static bool owned(const engine::PrefsStore& prefs, int vehicle);
};
