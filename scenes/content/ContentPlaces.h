#pragma once

#include <filesystem>
#include <vector>

/// Where this build of the game looks for its content, in order. Each target supplies its own
/// definition: the desktop build searches as an installed Linux game does; a build whose content is
/// packed into a file system of its own names that place.
std::vector<std::filesystem::path> contentPlaces();
