/*
 * Keeps the open controllers and accelerometers and translates their SDL events into Input calls.
 * Accelerometers are opened once, in the constructor; controllers open and close as SDL reports
 * them, keyed by joystick instance id. handle() also tracks the display's orientation, which later
 * accelerometer readings use to turn the device's axes into the picture's. The SDL handles are
 * owned here and closed in the destructor, so this object must go before SDL shuts down.
 */
#include "platform/backend/sdl/SdlDevices.h"

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

DisplayOrientation SdlDevices::fromSdl(SDL_DisplayOrientation orientation) {
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:
            return DisplayOrientation::Landscape;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return DisplayOrientation::LandscapeFlipped;
        case SDL_ORIENTATION_PORTRAIT:
            return DisplayOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return DisplayOrientation::PortraitFlipped;
        default:
            return DisplayOrientation::Unknown;
    }
}

namespace {

// Keeps the numbering Input sees independent of SDL's enum, where the right stick comes before the
// triggers. -1 marks an axis that handle() drops.
int axisIndex(Uint8 sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return 0;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return 1;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return 2;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return 3;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return 4;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return 5;
        default:
            return -1;
    }
}

}  // namespace

// The starting orientation is read from display 0, because later events report only changes.
SdlDevices::SdlDevices(Log& log) : log_(log), orientation_(fromSdl(SDL_GetDisplayOrientation(0))) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // An accelerometer that will not open is logged and left out; the others still work.
        if (SDL_Sensor* sensor = SDL_SensorOpen(i))
            accelerometers_.push_back(sensor);
        else
            log_.warn(std::string("cannot open the accelerometer: ") + SDL_GetError());
    }
}

SdlDevices::~SdlDevices() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    for (SDL_Sensor* sensor : accelerometers_) SDL_SensorClose(sensor);
}

// Takes the device index that an added event carries. Removal events carry the instance id
// instead, which is why the map is keyed by that.
void SdlDevices::openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log_.warn(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same controller, so closing the duplicate leaves the stored handle
    // usable.
    if (!controllers_.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);  // already open: SDL reports connected pads at start-up too
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    log_.write(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

bool SdlDevices::handle(const SDL_Event& event, Input* input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The id is absent when the controller could not be opened; the event still counts as
            // handled.
            if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                log_.write("game controller disconnected");
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's range is -32768 to 32767. Dividing by 32767 makes the positive end exactly 1,
            // and the clamp brings the negative end, about -1.00003, back to -1.
            if (int axis = axisIndex(event.caxis.axis); input && axis >= 0)
                input->gamepadAxis(axis, std::max(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (input) input->gamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_SENSORUPDATE: {
            // Readings from sensors not opened here are consumed but not passed on. For one of
            // ours, a device lying face up at rest reads about (0, 0, 9.8), which becomes (0, 0,
            // -1) before the turn to screen axes.
            bool ours = std::any_of(accelerometers_.begin(), accelerometers_.end(), [&](SDL_Sensor* s) {
                return SDL_SensorGetInstanceID(s) == event.sensor.which;
            });
            // SDL reports the push holding the device up, in m/s^2; the game reads gravity itself, in g.
            // Turned into the picture's axes, so tilting steers the same way in either landscape.
            if (ours && input)
                input->setAcceleration(toScreenAxes(
                    -glm::vec3(event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]) /
                        SDL_STANDARD_GRAVITY,
                    orientation_));
            return true;
        }
        case SDL_DISPLAYEVENT:
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                orientation_ = fromSdl(static_cast<SDL_DisplayOrientation>(event.display.data1));
            return false;  // the window may want it too
        default:
            return false;
    }
}

}  // namespace engine
