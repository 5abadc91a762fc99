/*
 * Feeds hand-made SDL display events to the device layer and checks the orientation it reports. No
 * window is needed, because the events go straight to handle().
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/backend/sdl/SdlDevices.h"
#include "platform/core/Log.h"

namespace {

using engine::DisplayOrientation;

TEST(SdlDevices, FollowTheDisplaysOrientationAndLeaveTheEventToTheWindowToo) {
    engine::Log log{engine::Log::Echo::None};
    engine::SdlDevices devices(log);
    struct Case {
        SDL_DisplayOrientation sdl;
        DisplayOrientation expected;
    };
    // Each case expects a different value from the one before, so an orientation left over from
    // the previous event can't pass.
    for (const Case& c : {Case{SDL_ORIENTATION_LANDSCAPE_FLIPPED, DisplayOrientation::LandscapeFlipped},
                          Case{SDL_ORIENTATION_LANDSCAPE, DisplayOrientation::Landscape},
                          Case{SDL_ORIENTATION_PORTRAIT_FLIPPED, DisplayOrientation::PortraitFlipped},
                          Case{SDL_ORIENTATION_UNKNOWN, DisplayOrientation::Unknown}}) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = SDL_DISPLAYEVENT_ORIENTATION;
        e.display.data1 = c.sdl;
        // False means the event is not consumed, so other handlers can still receive it.
        EXPECT_FALSE(devices.handle(e, nullptr));
        EXPECT_EQ(devices.orientation(), c.expected) << c.sdl;
    }
}

}  // namespace
