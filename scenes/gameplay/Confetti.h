#pragma once

namespace engine {
class SceneObject;
}

/// The "particles" object: tagged "particles", its first child the confetti burst, hidden until the finish.
struct Confetti {
    static void build(engine::SceneObject& holder);
};
