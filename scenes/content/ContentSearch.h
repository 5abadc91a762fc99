#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

/// Thrown when none of the places searched holds the game's content; the message names every one.
class ContentNotFound : public std::runtime_error {
public:
    explicit ContentNotFound(const std::vector<std::filesystem::path>& tried);
};

/// Finds the folder of the game's content among the places a build knows of, in order.
class ContentSearch {
public:
    /// An installed desktop game's places: `../share/stuntpark/` beside the executable's folder, then
    /// `stuntpark/` in each absolute entry of `xdgDataDirs` (the XDG default when it names none), then
    /// the build tree's folder for developers running what they built.
    static std::vector<std::filesystem::path> desktopPlaces(const std::filesystem::path& executable,
                                                            std::string_view xdgDataDirs,
                                                            const std::filesystem::path& buildTree);

    /// The first place that holds the game's level index; throws ContentNotFound when none does.
    static std::filesystem::path first(const std::vector<std::filesystem::path>& places);
};
