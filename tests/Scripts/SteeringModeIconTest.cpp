/*
 * Checks that the steering mode button's icon and caption change together as clicks take it round
 * its modes, and that an unknown mode changes neither.
 */
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/SteeringModeIcon.h"
#include "tests/Scripts/HudFixture.h"

namespace gametest {
namespace {

using SteeringModeIconTest = HudFixture;

TEST_F(SteeringModeIconTest, TheSteeringModeButtonShowsTheIconOfTheModeItsCaptionNames) {
    prefs->setInt("SteeringControlType", 3);
    startLevel();
    auto& icons = *at("SteeringModeButton").getComponent<SteeringModeIcon>();
    // Joins the caption with the name of each icon that is active, so a second icon left on would
    // show up as "TILT: wheel tilt" and a missing one as "TILT: ".
    auto shownIcons = [&] {
        std::string shown;
        for (const auto& [name, icon] : {std::pair{"buttons", &icons.buttonsIcon}, std::pair{"wheel", &icons.wheelIcon},
                                        std::pair{"tilt", &icons.tiltIcon}})
            if ((*icon)->activeInHierarchy()) shown += shown.empty() ? name : std::string(" ") + name;
        return text("SteeringModeButton") + ": " + shown;
    };
    std::vector<std::string> seen{shownIcons()};
    // Three clicks come full circle from the stored mode 3, TILT, which makes four readings with
    // the one taken before the first click.
    for (int i = 0; i < 3; ++i) {
        click("SteeringModeButton");
        seen.push_back(shownIcons());
    }
    EXPECT_THAT(seen, testing::ElementsAre("TILT: tilt", "WHEEL: wheel", "BUTTONS: buttons", "TILT: tilt"));

    // A mode outside the three leaves icon and caption as they were.
    EventManager::SwitchSteerControlEvent.raise(static_cast<eSteerControlType>(7));
    frames(1);
    EXPECT_EQ(shownIcons(), "TILT: tilt");
}

}  // namespace
}  // namespace gametest
