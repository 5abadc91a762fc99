#pragma once

#include <filesystem>
#include <string>

/// Where the best runs are kept: the data folder, beside the store. There is none when progress is not
/// saved (a store in memory or no usable data folder), and then no run is kept either.
class GhostFolder {
public:
    explicit GhostFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

    /// One file per level and mode: "ghost-level07-night.bin".
    std::filesystem::path fileFor(int levelNumber, bool night) const;

private:
    std::filesystem::path dir_;
};
