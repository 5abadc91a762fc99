#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

/// One finger on the screen, fed to the input as the window feeds a real one (a pointer id of 1 and up).
class TouchFinger {
public:
    explicit TouchFinger(int pointerId) : id_(pointerId) {}

    /// Puts the finger down at a screen point, or moves it there when it is down already.
    void touch(engine::Input& input, glm::vec2 screenPoint);
    void lift(engine::Input& input);
    bool down() const { return down_; }

private:
    int id_;
    bool down_ = false;
    glm::vec2 at_{0.0f};
};
