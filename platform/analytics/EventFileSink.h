#pragma once

#include <filesystem>
#include <string>

#include "platform/core/RegularFile.h"

namespace engine {
class Log;
}

namespace engine::analytics {

/// Appends lines to one file, each in a single write. A line that cannot be written (a full disk, a
/// read-only folder, a directory in the way) is dropped; the first such drop of a session writes one
/// log line, the later ones stay quiet, and every new line tries again, so space that comes back is used.
/// Used from one thread at a time.
class EventFileSink {
public:
    EventFileSink(std::filesystem::path file, Log& log) : path_(std::move(file)), log_(log) {}
    EventFileSink(const EventFileSink&) = delete;
    EventFileSink& operator=(const EventFileSink&) = delete;

    /// False when the line was dropped.
    bool append(const std::string& line);
    /// Empties the file.
    void clear();

private:
    void dropped(const std::string& reason);

    std::filesystem::path path_;
    Log& log_;
    RegularFile file_;
    bool dropReported_ = false;
};

}  // namespace engine::analytics
