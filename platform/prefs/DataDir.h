#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Where a game keeps its saved data: `$XDG_DATA_HOME/<game>` when that variable holds an absolute path,
/// else `$HOME/.local/share/<game>`. Creates the directory when missing; if that fails the path is
/// still returned and opening a file in it reports the problem. Throws std::invalid_argument when
/// `gameName` is not a single plain path component, std::runtime_error when no home directory is known.
std::filesystem::path defaultDataDir(std::string_view gameName);

}  // namespace engine
