/*
 * Holds the shared materials that the scenery builders pass to showStatic, plus one made to
 * measure for roads. The constants are inline, so all files that include them use the same
 * objects, and changing one changes everything drawn with it. Entries that stop early leave the
 * remaining fields at Material's defaults.
 */
#pragma once

#include "platform/render/Material.h"

namespace engine::scenery_look {

// One palette for the whole kit, so levels built from it look like one game.
inline const Material kGrass{{0.33f, 0.55f, 0.25f, 1.0f}, {}, false, Surface::Grass};
inline const Material kAsphalt{{0.30f, 0.31f, 0.33f, 1.0f}, {}, false, Surface::Asphalt};
inline const Material kConcrete{{0.72f, 0.70f, 0.66f, 1.0f}, {}, false, Surface::Concrete};
// Worn by the driving surface of kickers and landings in place of road markings.
inline const Material kChevrons{{0.98f, 0.78f, 0.10f, 1.0f}, {}, false, Surface::Chevrons};
inline const Material kKerb{{0.85f, 0.12f, 0.10f, 1.0f}, {}, false, Surface::Kerb};
inline const Material kLinePaint{{0.96f, 0.96f, 0.92f, 1.0f}};
// Marks a highlighted bay; other bays and the arrows use kLinePaint.
inline const Material kBayPaint{{0.98f, 0.85f, 0.15f, 1.0f}};
inline const Material kRubber{{0.07f, 0.07f, 0.08f, 1.0f}, {}, false, Surface::Rubber};
inline const Material kTyreBand{{0.92f, 0.92f, 0.92f, 1.0f}};
inline const Material kConeOrange{{1.0f, 0.42f, 0.05f, 1.0f}, {}, false, Surface::Paint};
inline const Material kReflective{{0.95f, 0.95f, 0.95f, 1.0f}, {0.08f, 0.08f, 0.08f}};
inline const Material kPole{{0.35f, 0.37f, 0.40f, 1.0f}, {}, false, Surface::Metal};
inline const Material kLampGlow{{1.0f, 0.95f, 0.8f, 1.0f}, {1.6f, 1.3f, 0.8f}};
inline const Material kBark{{0.36f, 0.25f, 0.16f, 1.0f}};
inline const Material kLeaves{{0.20f, 0.48f, 0.18f, 1.0f}};
inline const Material kLeavesDark{{0.14f, 0.38f, 0.16f, 1.0f}};
inline const Material kWallPaint{{0.88f, 0.84f, 0.76f, 1.0f}};
inline const Material kRoof{{0.55f, 0.22f, 0.18f, 1.0f}};
inline const Material kWindow{{0.20f, 0.28f, 0.36f, 1.0f}, {}, false, Surface::Glass};
inline const Material kCheckpointGlow{{0.25f, 0.85f, 1.0f, 1.0f}, {0.15f, 0.9f, 1.2f}, false, Surface::Paint};
inline const Material kGateBanner{{0.10f, 0.55f, 0.95f, 1.0f}, {0.05f, 0.25f, 0.45f}};
inline const Material kFinishBanner{{0.95f, 0.95f, 0.95f, 1.0f}, {}, false, Surface::Checker};
inline const Material kArchPaint{{0.90f, 0.15f, 0.12f, 1.0f}, {}, false, Surface::Paint};

/// Asphalt with markings for a road of `width` metres.
inline Material road(float width) {
    // The colour repeats kAsphalt's, so change both together or roads and parking lots will
    // differ. The last value is half the width because RoadMesh's u runs in metres from the centre
    // line: an 8 m road gives 4, and its edges lie at u = -4 and 4.
    return {{0.30f, 0.31f, 0.33f, 1.0f}, {}, false, Surface::Road, width * 0.5f};
}

}  // namespace engine::scenery_look
