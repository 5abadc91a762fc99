#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace engine {

/// Which file a path names right now (device and inode, links followed): a file moved over the path
/// by a backup restore or a sync tool has another identity, even with the same name and size.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;

    /// Nothing when no file can be found at `path`.
    static std::optional<FileIdentity> of(const std::filesystem::path& path);
};

}  // namespace engine
