#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Where a game keeps its saved data: `$XDG_DATA_HOME/<game>` when that variable holds an absolute path,
/// else `$HOME/.local/share/<game>`. Creates the directory when missing; if that fails the path is
/// still returned and opening a file in it reports the problem. Throws std::invalid_argument when
/// `gameName` is not a single plain path component, std::runtime_error when no home directory is known.
std::filesystem::path defaultDataDir(std::string_view gameName);

/// Makes sure `dir` is a directory, creating it and its parents when missing. Returns "" when it is,
/// else a line that names the folder and says why not (a file in the way, no permission, read-only).
std::string prepareDataDir(const std::filesystem::path& dir);

}  // namespace engine
