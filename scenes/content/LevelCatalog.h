#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "scenes/content/ContentError.h"
#include "scenes/content/LevelData.h"

/// Every level, in the order of `levels/levels.json`. A broken level keeps its place (so the numbers of
/// the others stay) but holds no data; its problems are listed.
struct LevelCatalog {
    static constexpr const char* kIndexFile = "levels/levels.json";

    std::vector<std::optional<LevelData>> levels;
    std::vector<ContentError> problems;

    static LevelCatalog load(const std::filesystem::path& contentDir);
    std::size_t size() const { return levels.size(); }
    /// The problems of the level at `index` (those of the index file are not among them).
    std::vector<ContentError> problemsOf(std::size_t index) const;

private:
    std::vector<std::string> files_;
};
