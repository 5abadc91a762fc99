#include "platform/analytics/EventFileSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace engine::analytics {

void EventFileSink::dropped(const std::string& reason) {
    file_.close();
    if (dropReported_) return;
    dropReported_ = true;
    log_.warn("analytics: cannot write " + path_.string() + " (" + reason +
              "); events are dropped, and this is the only notice for this session");
}

bool EventFileSink::append(const std::string& line) {
    if (!file_.isOpen()) {
        file_ = RegularFile::open(path_, RegularFile::Mode::Append);
        if (!file_.isOpen()) {
            dropped(file_.problem());
            return false;
        }
    }
    const int fd = file_.fd();
    std::string record = line + "\n";
    ssize_t written = ::write(fd, record.data(), record.size());
    if (written != static_cast<ssize_t>(record.size())) {
        int error = written < 0 ? errno : ENOSPC;
        // A partial line would break the file for every reader; cut it back off.
        if (written > 0) {
            off_t end = ::lseek(fd, 0, SEEK_END);
            if (end >= written && ::ftruncate(fd, end - written) != 0) {
                // Nothing more can be done about a file that refuses to shrink.
            }
        }
        dropped(std::strerror(error));
        return false;
    }
    return true;
}

void EventFileSink::clear() {
    file_.close();
    // Emptied where it is; nothing is made where there was none.
    if (std::filesystem::is_regular_file(path_)) RegularFile::open(path_, RegularFile::Mode::Replace);
}

}  // namespace engine::analytics
