#pragma once

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}
class PlayerNotice;

/// The notice "PlayerNotice" over what `canvas` already holds (build it after the canvas's dialogs): a
/// dark box pinned at `anchor` (also its pivot), `position` away, hidden until a line is shown, that
/// takes no pointers.
PlayerNotice& buildPlayerNotice(engine::SceneObject& canvas, glm::vec2 anchor, glm::vec2 position);
