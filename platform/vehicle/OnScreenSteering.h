#pragma once

namespace engine {

/// How the player steers on screen, after KitSettings.
enum class OnScreenSteering { Buttons, Wheel, Tilt };

}  // namespace engine
