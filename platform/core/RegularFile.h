#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A file opened only when it is a regular file. The data folder is the player's: a named pipe, a
/// device or a socket can sit under any of our names, and opening a pipe the usual way waits for ever
/// for its other end. So the open never blocks, and whatever it reaches that is not a regular file is
/// closed again at once and reported as not a file. Closed on destruction.
class RegularFile {
public:
    enum class Mode {
        Read,
        Append,   ///< writes go to the end; created when missing
        Replace,  ///< emptied, or created when missing
    };

    static RegularFile open(const std::filesystem::path& path, Mode mode);

    RegularFile() = default;  ///< none open

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    bool isOpen() const { return fd_ >= 0; }
    /// Opening failed because nothing is at the path.
    bool missing() const { return missing_; }
    /// Why it is not open: the system's reason, or "not a regular file (a named pipe)".
    const std::string& problem() const { return problem_; }
    int fd() const { return fd_; }

    /// The rest of the file; nothing when reading fails (problem() says why).
    std::optional<std::string> readAll();
    /// Writes every byte, retrying short writes; false when the file refuses (problem() says why).
    bool writeAll(std::string_view bytes);
    /// The file's size now, in bytes.
    off_t size() const;
    /// False (problem() says why) when the system reports an error closing it.
    bool close();

private:
    int fd_ = -1;
    bool missing_ = false;
    std::string problem_;
};

}  // namespace engine
