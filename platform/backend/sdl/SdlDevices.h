#pragma once

#include <map>
#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_sensor.h>
#include <SDL_video.h>

#include "platform/input/DisplayOrientation.h"

namespace engine {

class Input;
class Log;

/// Game controllers as they come and go, and the device's accelerometer where there is one, fed into
/// Input. Controller axes: 0 left x, 1 left y, 2 right trigger, 3 left trigger, 4 right x, 5 right y;
/// buttons keep SDL's numbering (0 A, 1 B, 2 X, 3 Y, 4 back, 5 guide, 6 start, ...).
class SdlDevices {
public:
    explicit SdlDevices(Log& log);
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    /// True when the event was a controller or sensor event (handled here, `input` may be null). A
    /// display's change of orientation is noted here and still returns false.
    bool handle(const SDL_Event& event, Input* input);
    /// How the accelerometer's axes are turned to the picture's.
    DisplayOrientation orientation() const { return orientation_; }

    static DisplayOrientation fromSdl(SDL_DisplayOrientation orientation);

private:
    void openController(int deviceIndex);

    Log& log_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::vector<SDL_Sensor*> accelerometers_;
    DisplayOrientation orientation_ = DisplayOrientation::Unknown;
};

}  // namespace engine
