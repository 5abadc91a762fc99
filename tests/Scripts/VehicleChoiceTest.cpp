/*
 * Starts a level whose vehicle list holds three inactive entries and checks which one ends up
 * active, given the stored prefs. Prefs must be written before start(), which loads the scene and
 * runs the one frame after which driven() is read.
 */
#include <gtest/gtest.h>

#include "Scripts/VehicleManager.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// Three vehicles in the gameplay scene's list and the manager that activates the stored one.
class VehicleChoice : public LevelPlayFixture {
protected:
    engine::SceneObject* list = nullptr;

    void start() {
        load([&](engine::Scene& s) {
            list = &s.createObject("Vehicles");
            for (const char* name : {"Comet", "Stallion", "Ranger"})
                list->createChild(name, false).createChild("All Audio Sources");
            s.createObject("VehicleManager").addComponent<VehicleManager>().Vehicles = list;
        });
        frames(1);
    }
    // Returns the first active child with its tag, so the expected text also proves that the
    // driven vehicle was tagged "Player".
    std::string driven() const {
        for (std::size_t i = 0; i < list->childCount(); ++i)
            if (list->child(i)->activeSelf()) return list->child(i)->name() + " " + list->child(i)->tag();
        return "none";
    }
};

TEST_F(VehicleChoice, AStoredVehicleThatWasNeverBoughtIsNotDriven) {
    // The number counts from 0, so 2 means Ranger; with no vehicle2lock stored, the choice falls
    // back to Comet at index 0.
    prefs.setInt("vehicleno", 2);
    start();
    EXPECT_EQ(driven(), "Comet Player");
}

TEST_F(VehicleChoice, AStoredVehicleThatWasBoughtIsDriven) {
    prefs.setInt("vehicleno", 2);
    prefs.setInt("vehicle2lock", 1);
    start();
    EXPECT_EQ(driven(), "Ranger Player");
}

}  // namespace
