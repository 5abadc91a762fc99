#include "platform/backend/sdl/BrowserMotion.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/input/DisplayOrientation.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr double kStandardGravity = 9.80665;

// JavaScript, which a C++ formatter would break apart.
// clang-format off
EM_JS(int, screenAngle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
});
// clang-format on

EM_BOOL onMotion(int /*eventType*/, const EmscriptenDeviceMotionEvent* event, void* user) {
    if (event->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)
        *static_cast<std::optional<glm::vec3>*>(user) =
            glm::vec3(event->accelerationIncludingGravityX, event->accelerationIncludingGravityY,
                      event->accelerationIncludingGravityZ);
    return EM_FALSE;
}

}  // namespace

BrowserMotion::BrowserMotion() {
    emscripten_set_devicemotion_callback(&latest_, EM_FALSE, onMotion);
}

BrowserMotion::~BrowserMotion() {
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

void BrowserMotion::apply(Input* input) {
    if (!latest_ || !input) return;
    // The same reading as SDL's sensor on a phone: the game reads gravity itself, in g.
    input->setAcceleration(toScreenAxes(-*latest_ / static_cast<float>(kStandardGravity),
                                        displayOrientationAtAngle(screenAngle())));
    latest_.reset();
}

}  // namespace engine
