/*
 * Animates the child objects as simple particles without a physics body. Enabling moves the holder
 * to the player, gathers the pieces at its centre and gives each a starting velocity by its index;
 * each update then applies gravity, drag and a tumble.
 */
#include "Scripts/ConfettiBurst.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void ConfettiBurst::OnEnable() {
    if (engine::SceneObject* player = engine().scenes().findWithTag("Player"))
        transform().setPosition(player->transform().position() + glm::vec3(0, 2.5f, 0));
    // Entry i belongs to child i, so the list is rebuilt on each enable.
    velocity_.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        // A fixed spread, the same burst every time: pieces fan out evenly round the vehicle.
        float angle = static_cast<float>(i) * 2.399963f;
        float out = 2.0f + static_cast<float>(i % 5);
        // Piece 7, for example, starts outward at 2 + 2 = 4 and upward at 6 + 0 = 6.
        velocity_.emplace_back(std::cos(angle) * out, 6.0f + static_cast<float>(i % 7), std::sin(angle) * out);
        object().child(i)->transform().setLocalPosition(glm::vec3(0.0f));
    }
}

void ConfettiBurst::Update() {
    float dt = static_cast<float>(engine().time().unscaledDeltaTime());
    for (std::size_t i = 0; i < velocity_.size() && i < object().childCount(); ++i) {
        engine::Transform& piece = object().child(i)->transform();
        // The fall is capped at 1.5 per second: a piece starting at 6 slows by 9 per second and
        // reaches the cap after about 0.83 s.
        velocity_[i].y = std::max(velocity_[i].y - 9.0f * dt, -1.5f);
        velocity_[i].x *= 1.0f - 0.8f * dt;
        velocity_[i].z *= 1.0f - 0.8f * dt;
        piece.setLocalPosition(piece.localPosition() + velocity_[i] * dt);
        // The tumble is computed from the height, so it needs no stored angle and turns as the
        // piece rises and falls.
        piece.setLocalEulerDegrees({static_cast<float>(i) * 40.0f + piece.localPosition().y * 90.0f, 0.0f,
                                    piece.localPosition().y * 60.0f});
    }
}
