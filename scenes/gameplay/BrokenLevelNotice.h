#pragma once

#include <vector>

#include "scenes/content/ContentError.h"

namespace engine {
class Scene;
}

/// The scene shown instead of a level that cannot be played: what is wrong, and a button to the menu.
struct BrokenLevelNotice {
    static constexpr std::size_t kLinesShown = 4;
    static void build(engine::Scene& scene, const std::vector<ContentError>& problems);
};
