#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Scripts/StarRating.h"
#include "scenes/content/ContentError.h"

/// The par of every level and mode, as the bot drove them, and the star thresholds: `levels/par.json`.
/// Written by `stuntpark --headless --prove-levels --par-file content/levels/par.json`.
struct ParTimes {
    static constexpr const char* kFile = "levels/par.json";

    StarThresholds thresholds;
    /// Entry i: level i + 1's par by day and by night, seconds; 0 where there is none.
    std::vector<std::array<double, 2>> par;
    std::vector<ContentError> problems;

    double parOf(int levelNumber, bool night) const;

    /// A missing file is no problem (no level has a par: two stars at most); a broken one is, field by field.
    static ParTimes load(const std::filesystem::path& contentDir);
    static ParTimes parse(const std::string& text);
    void write(std::ostream& out) const;
};
