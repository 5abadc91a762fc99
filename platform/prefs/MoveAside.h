#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>

namespace engine {

/// Renames `file` (a file or a directory) to `<name>.corrupt-<UTC time as 20240131T235959Z>` in the same
/// directory, adding "-2", "-3", ... when that name is taken, so nothing already set aside is ever
/// overwritten. SQLite's companions (`-wal`, `-shm`, `-journal`) go along under the matching new name,
/// so the moved file still opens with its log. Returns the new path, or an empty path with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                                std::error_code& error);

}  // namespace engine
