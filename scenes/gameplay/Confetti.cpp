/*
 * Tags the holder and gives it an inactive child with the burst script and forty thin, shadowless
 * boxes as that child's own children.
 */
#include "scenes/gameplay/Confetti.h"

#include "Scripts/ConfettiBurst.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

void Confetti::build(engine::SceneObject& holder) {
    holder.setTag("particles");
    engine::SceneObject& burst = holder.createChild("Confetti", false);
    burst.addComponent<ConfettiBurst>();
    const glm::vec4 colours[] = {{1.0f, 0.2f, 0.3f, 1.0f}, {1.0f, 0.85f, 0.1f, 1.0f}, {0.2f, 0.8f, 1.0f, 1.0f},
                                 {0.4f, 1.0f, 0.4f, 1.0f}, {0.9f, 0.4f, 1.0f, 1.0f}};
    for (int i = 0; i < 40; ++i) {
        engine::SceneObject& piece = burst.createChild("Piece" + std::to_string(i));
        // Five colours repeat over the pieces, eight of each: piece 7 takes colour 2. The
        // material's second colour is the same hue at 40 percent.
        engine::Material look{colours[i % 5], glm::vec3(colours[i % 5]) * 0.4f};
        piece.addComponent<engine::MeshRenderer>(engine::MeshDesc{engine::MeshShape::Box, {0.25f, 0.02f, 0.16f}}, look)
            .castShadows = false;
    }
}
