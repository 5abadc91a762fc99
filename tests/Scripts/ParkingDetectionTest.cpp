/*
 * Checks the parking detector by calling its trigger and collision handlers directly with tagged
 * objects, without driving a car. SetMode picks the course from the mode and the stored level
 * number; the rings then lead to the bay, and entries into the bay's volumes fill a counter that
 * ends in a completion. Collisions are counted apart from that, by the mode chosen in the menu.
 * Results are read from the detector's fields, the scene's objects and the recorder's ordered list
 * of events.
 */
#include <gtest/gtest.h>

#include "Scripts/ParkingDetectionScript.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiText.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

/// A vehicle with the parking detector and a mode-and-level hierarchy of two levels: level 1 with two
/// rings, level 2 with none. Each node holds "checkpoints" and a hidden "Parking"; the bay's volumes are
/// separate objects by tag.
class ParkingCourse : public LevelPlayFixture {
protected:
    ParkingDetectionScript* parking = nullptr;
    LevelEventRecorder* hub = nullptr;
    engine::SceneObject* courses = nullptr;
    engine::Material highlight{{1, 1, 0, 1}};

    // The level number must be stored before the scene loads and SetMode is called. Rings carry
    // their renderer on a child named Hoop, so marking a ring has to reach below the ring itself.
    void build(int levelno) {
        prefs.setInt("levelno", levelno);
        load([&](engine::Scene& s) {
            hub = &s.createObject("Hub").addComponent<LevelEventRecorder>();
            courses = &s.createObject("levelManager");
            for (const char* mode : {"Day", "Night"}) {
                engine::SceneObject& byMode = courses->createChild(mode);
                for (int level = 1; level <= 2; ++level) {
                    engine::SceneObject& node = byMode.createChild(std::string(mode) + std::to_string(level));
                    engine::SceneObject& rings = node.createChild("checkpoints");
                    if (level == 1)
                        for (const char* ring : {"RingA", "RingB"})
                            rings.createChild(ring).createChild("Hoop").addComponent<engine::MeshRenderer>();
                    node.createChild("Parking", false);
                }
            }
            engine::SceneObject& car = s.createObject("Car");
            parking = &car.addComponent<ParkingDetectionScript>();
            parking->levelManager = courses;
            parking->currentMaterial = highlight;
            parking->hitCountText = &s.createObject("Hits").addComponent<engine::UiText>();
            // Name and tag are the same word here: the detector goes by the tag, thing() by the
            // name.
            for (const char* tag : {"parking", "parkingenter", "directions", "hurdle", "road", "wall"})
                for (int i = 0; i < kAlike; ++i) s.createObject(tag).setTag(tag);
        });
    }
    /// Objects of each tag the scene holds, all alike.
    static constexpr int kAlike = 6;
    // Finds the object numbered `which`, from 0, among the root objects of that name. The counter
    // goes up on name matches alone, because && skips the right side for other names. Asking for
    // more than exist throws.
    engine::SceneObject& thing(const char* tag, int which = 0) {
        int seen = 0;
        for (std::size_t i = 0; i < scene().rootCount(); ++i)
            if (scene().root(i)->name() == tag && seen++ == which) return *scene().root(i);
        throw std::logic_error(std::string("no ") + tag);
    }
    // Levels count from 1 and children from 0, in the order build() created them.
    engine::SceneObject& node(const char* mode, int level) {
        return *courses->findChild(mode)->child(static_cast<std::size_t>(level - 1));
    }
    // The mode comes first because it selects the course; entering the approach then switches the
    // parking bar on.
    void enterBay() {
        parking->SetMode(eModeState::Beginner);
        parking->OnTriggerEnter(thing("parkingenter"));
    }
};

TEST_F(ParkingCourse, TheFirstRingIsMarkedAndEachPassedRingHandsOnToTheNext) {
    build(1);
    parking->SetMode(eModeState::Advanced);
    engine::SceneObject& rings = *node("Night", 1).findChild("checkpoints");
    EXPECT_EQ(rings.child(0)->tag(), "currentcheckpoint");
    // The highlight is expected on the hoop's renderer, while the tag sits on the ring.
    EXPECT_EQ(rings.child(0)->child(0)->getComponent<engine::MeshRenderer>()->material, highlight);
    EXPECT_NE(rings.child(1)->tag(), "currentcheckpoint");

    // Five entries into one ring must count as one pass; otherwise RingB would be used up as well
    // and the bay would open too early.
    for (int i = 0; i < 5; ++i) parking->OnTriggerEnter(*rings.child(0));  // every collider in one step
    frames(24);  // 0.4 s
    // The passed ring is gone from its parent by now, so RingB has moved up to index 0.
    ASSERT_EQ(rings.childCount(), 1u);
    EXPECT_EQ(rings.child(0)->name(), "RingB");
    EXPECT_EQ(rings.child(0)->tag(), "currentcheckpoint");
    EXPECT_FALSE(node("Night", 1).findChild("Parking")->activeSelf());

    // The last ring has no successor, so passing it shows the bay instead.
    parking->OnTriggerEnter(*rings.child(0));
    frames(24);
    EXPECT_TRUE(node("Night", 1).findChild("Parking")->activeSelf());
    EXPECT_TRUE(parking->isCheckPointsComplete);
}

TEST_F(ParkingCourse, ALevelWithoutRingsShowsTheBayAsSoonAsTheModeArrives) {
    build(2);
    // With no ring to pass, SetMode itself has to open the bay; no trigger would ever do it.
    parking->SetMode(eModeState::Beginner);
    EXPECT_TRUE(node("Day", 2).findChild("Parking")->activeSelf());
    EXPECT_FALSE(node("Night", 2).findChild("Parking")->activeSelf());
}

TEST_F(ParkingCourse, TheCourseFollowsTheModeAndAnyStoredLevelNumberFindsALevel) {
    struct Case {
        eModeState mode;
        int levelno;
        const char* course;  // the node whose bay is shown
    };
    // Level 0 falls back to level 1. That level has rings, so its bay stays hidden and the chosen
    // checkpoints node is compared instead.
    for (const Case& c : {Case{eModeState::Beginner, 2, "Day"}, Case{eModeState::Advanced, 2, "Night"},
                          // No mode chosen plays the day course; a level number past the last plays the last.
                          Case{static_cast<eModeState>(0), 2, "Day"}, Case{eModeState::Advanced, 3, "Night"},
                          Case{eModeState::Beginner, 0, nullptr}}) {
        build(c.levelno);
        EXPECT_NO_THROW(parking->SetMode(c.mode));
        if (c.course) {
            EXPECT_TRUE(node(c.course, 2).findChild("Parking")->activeSelf()) << c.course << " " << c.levelno;
        } else {
            EXPECT_EQ(parking->checkpoints, engine::ObjectRef(node("Day", 1).findChild("checkpoints")));
        }
        // The mode is kept as it was given, even the 0 that plays the day course.
        EXPECT_EQ(parking->localModeState, c.mode);
    }
}

TEST_F(ParkingCourse, TenEntriesParkTheVehicleAndLeavingOneVolumeCancelsTheCompletion) {
    build(2);
    enterBay();
    for (int i = 0; i < 10; ++i) parking->OnTriggerEnter(thing("parking"));
    // One second is too short for the completion to come, so leaving a volume now can still call
    // it off.
    frames(60);
    parking->OnTriggerExit(thing("parking"));
    frames(180);
    // The whole list is compared, so a GameCompleteEvent anywhere would fail the test. Each entry
    // adds a tenth; the exit lowers the counter from 10 to 9 and sends -0.9, where the minus sign
    // asks the bar to fall to 0.9.
    EXPECT_EQ(hub->heard,
              (std::vector<std::string>{"ParkingBarActiveEvent 1", "ParkingBarProgressEvent 0.1",
                                        "ParkingBarProgressEvent 0.2", "ParkingBarProgressEvent 0.3",
                                        "ParkingBarProgressEvent 0.4", "ParkingBarProgressEvent 0.5",
                                        "ParkingBarProgressEvent 0.6", "ParkingBarProgressEvent 0.7",
                                        "ParkingBarProgressEvent 0.8", "ParkingBarProgressEvent 0.9",
                                        "ParkingBarProgressEvent 1", "ParkingBarProgressEvent -0.9"}));
}

TEST_F(ParkingCourse, StayingParkedCompletesOnceHoweverManyEntriesFollow) {
    build(2);
    enterBay();
    // Two entries more than needed: neither may start a second completion.
    for (int i = 0; i < 12; ++i) parking->OnTriggerEnter(thing("parking"));
    // About 2.2 s, long enough for the delayed completion to arrive.
    frames(130);
    EXPECT_EQ(hub->count("GameCompleteEvent"), 1);
}

TEST_F(ParkingCourse, LeavingTheApproachZeroesTheCounterAndTheBar) {
    build(2);
    enterBay();
    for (int i = 0; i < 4; ++i) parking->OnTriggerEnter(thing("parking"));
    // Drops the events of the way in, so that the comparison holds just those of the exit.
    hub->heard.clear();
    parking->OnTriggerExit(thing("parkingenter"));
    EXPECT_EQ(parking->counter, 0.0f);
    EXPECT_EQ(hub->heard, (std::vector<std::string>{"ParkingBarActiveEvent 0", "ParkingBarProgressEvent 0"}));
}

TEST_F(ParkingCourse, EnteringAgainstTheDirectionFreezesTheCounterUntilTheVehicleBacksOut) {
    build(2);
    enterBay();
    // The car keeps its own rotation; turning the marker by half a turn makes the car face the
    // wrong way.
    thing("directions").transform().setLocalRotation(engine::yawRotation(180.0f));
    parking->OnTriggerEnter(thing("directions"));
    parking->OnTriggerEnter(thing("parking"));
    // While the direction is wrong, neither an entry nor an exit may move the counter, so it is
    // still 0 and not -1.
    parking->OnTriggerExit(thing("parking"));
    EXPECT_EQ(parking->counter, 0.0f);
    parking->OnTriggerExit(thing("directions"));
    parking->OnTriggerEnter(thing("parking"));
    // Leaving the direction volume lifts the freeze, and the next entry counts from 0 again.
    EXPECT_EQ(parking->counter, 1.0f);
    EXPECT_EQ(hub->count("SetWrongWayParking 1"), 1);
    EXPECT_EQ(hub->count("SetWrongWayParking 0"), 1);

    // Roughly along the marked way nothing is wrong.
    thing("directions").transform().setLocalRotation(engine::yawRotation(60.0f));
    parking->OnTriggerEnter(thing("directions"));
    EXPECT_FALSE(parking->isWrongWayDirection);
}

TEST_F(ParkingCourse, HurdleHitsCountByMode) {
    struct Case {
        eModeState mode;
        const char* hit;
        int times;
        int hits;
        long fails;
    };
    // Advanced fails on the third hurdle and ignores walls. Challenge fails on the first wall but
    // not on the road. Beginner and an unset mode count nothing.
    for (const Case& c : {Case{eModeState::Beginner, "hurdle", 5, 0, 0}, Case{eModeState::Advanced, "hurdle", 2, 2, 0},
                          Case{eModeState::Advanced, "hurdle", 3, 3, 1}, Case{eModeState::Advanced, "wall", 3, 0, 0},
                          Case{eModeState::Challenge, "road", 3, 0, 0}, Case{eModeState::Challenge, "wall", 1, 0, 1},
                          Case{static_cast<eModeState>(0), "hurdle", 3, 0, 0}}) {
        build(2);
        // The mode selection and the end gate belong to no scene, so build() does not renew them;
        // both are set for each case.
        Menu_UI_Controllers::modeSelectionState = c.mode;
        LevelEndGate::reset();
        // A new object for each hit, since one hurdle counts once. The highest count here, 5,
        // stays within the six objects of each tag.
        for (int i = 0; i < c.times; ++i) parking->OnCollisionEnter(thing(c.hit, i));
        EXPECT_EQ(parking->hitCounts, c.hits) << static_cast<int>(c.mode) << " " << c.hit;
        EXPECT_EQ(hub->count("GameFailEvent"), c.fails) << static_cast<int>(c.mode) << " " << c.hit;
        if (c.hits) {
            EXPECT_EQ(thing("Hits").getComponent<engine::UiText>()->text, std::to_string(c.hits));
        }
    }
}

TEST_F(ParkingCourse, AfterAContinueHurdleHitsKeepCountingButNeverFailAgain) {
    build(2);
    Menu_UI_Controllers::modeSelectionState = eModeState::Advanced;
    for (int i = 0; i < 3; ++i) parking->OnCollisionEnter(thing("hurdle", i));
    // Opens the level again after the failure of the third hurdle. Hits four to six use fresh
    // hurdles, so they raise the count, yet the failure may not be raised a second time.
    LevelEndGate::reopen();
    for (int i = 3; i < 6; ++i) parking->OnCollisionEnter(thing("hurdle", i));
    EXPECT_EQ(parking->hitCounts, 6);
    EXPECT_EQ(hub->count("GameFailEvent"), 1);
}

TEST_F(ParkingCourse, AHurdleCountsOnceHoweverOftenItIsHit) {
    build(2);
    Menu_UI_Controllers::modeSelectionState = eModeState::Advanced;
    for (int i = 0; i < 4; ++i) parking->OnCollisionEnter(thing("hurdle", 0));
    parking->OnCollisionEnter(thing("hurdle", 1));
    // Returning to the first hurdle after another one must not count either, so remembering just
    // the latest hurdle would not do. The total stays at 2, one short of a failure.
    for (int i = 0; i < 4; ++i) parking->OnCollisionEnter(thing("hurdle", 0));
    EXPECT_EQ(parking->hitCounts, 2);
    EXPECT_EQ(hub->count("GameFailEvent"), 0);
}

}  // namespace
