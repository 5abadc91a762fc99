#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/RegularFile.h"

namespace engine {

/// The log's file. Each line starts with the UTC time it was written, to the millisecond
/// ("2027-01-05T01:46:22.123Z "), so a player's log tells when things happened. Lines gather in memory
/// and reach the file at flush(), one write for many lines. Once the file would pass its size cap it is
/// renamed to "<name>.1", replacing the one there, and a new file is started: a player's disk holds at
/// most two files' worth.
class LogFile {
public:
    static constexpr std::size_t kDefaultMaxBytes = 4u << 20;

    LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { close(); }

    /// Appends to the file at `path` from now on. "" when it is open, else why not.
    std::string open(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxBytes);
    bool isOpen() const { return file_.isOpen(); }

    void append(std::chrono::system_clock::time_point when, std::string_view line);
    /// Writes out what has gathered. "" when that worked (or nothing was open), else why not; the file is
    /// then closed, so a full disk is reported once.
    std::string flush();
    void close();

private:
    static constexpr std::size_t kPendingRoom = 64u << 10;

    /// Starts a new file, keeping the current one as "<name>.1".
    void rotate();

    std::filesystem::path path_;
    std::size_t maxBytes_ = kDefaultMaxBytes;
    RegularFile file_;
    std::size_t size_ = 0;
    std::string pending_;
};

}  // namespace engine
