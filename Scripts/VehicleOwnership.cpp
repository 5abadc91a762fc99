/*
 * Reads ownership from the preference store: vehicle 3 is owned once "vehicle3lock" holds 1.
 */
#include "Scripts/VehicleOwnership.h"

#include "platform/prefs/PrefsStore.h"

std::string VehicleOwnership::lockKey(int vehicle) { return "vehicle" + std::to_string(vehicle) + "lock"; }

bool VehicleOwnership::owned(const engine::PrefsStore& prefs, int vehicle) {
    return vehicle == 0 || prefs.getInt(lockKey(vehicle)) == 1;
}
