#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

/// The celebration at the finish: its children burst out above the player's vehicle when it is shown,
/// then flutter down. Runs on real time, so it plays on while the level's end has frozen the game.
class ConfettiBurst : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<glm::vec3> velocity_;
};
