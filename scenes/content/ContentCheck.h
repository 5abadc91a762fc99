#pragma once

#include <filesystem>
#include <vector>

#include "scenes/content/ContentError.h"

/// Validates every content file the game reads (the level index and its levels, the vehicles, the par
/// times, which must cover every level).
struct ContentCheck {
    static std::vector<ContentError> run(const std::filesystem::path& contentDir);
};
