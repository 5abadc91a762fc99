#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace engine {

class Input;

/// The phone's accelerometer in the browser, where SDL 2 has no sensor: the page's DeviceMotion
/// readings (granted once the page has asked on the first tap, where a browser wants that), turned
/// into the picture's axes by the screen's angle and fed into Input as the native sensor's are.
class BrowserMotion {
public:
    BrowserMotion();
    ~BrowserMotion();
    BrowserMotion(const BrowserMotion&) = delete;
    BrowserMotion& operator=(const BrowserMotion&) = delete;

    /// Hands Input the newest reading since the last call, if one came.
    void apply(Input* input);

private:
    std::optional<glm::vec3> latest_;  ///< m/s^2, the push holding the device up, in its own axes
};

}  // namespace engine
