/*
 * Appends one line per record to a file opened on first use and then kept open. A failure closes
 * it and warns once, and the next append tries to open it again.
 */
#include "platform/analytics/EventFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace engine::analytics {

EventFileSink::~EventFileSink() {
    if (fd_ >= 0) ::close(fd_);
}

void EventFileSink::dropped(const std::string& reason) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (dropReported_) return;
    dropReported_ = true;
    log_.warn("analytics: cannot write " + file_.string() + " (" + reason +
              "); events are dropped, and this is the only notice for this session");
}

bool EventFileSink::append(const std::string& line) {
    if (fd_ < 0) {
        fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            dropped(std::strerror(errno));
            return false;
        }
    }
    std::string record = line + "\n";
    ssize_t written = ::write(fd_, record.data(), record.size());
    if (written != static_cast<ssize_t>(record.size())) {
        // A short write sets no errno, so it is reported as a full disk.
        int error = written < 0 ? errno : ENOSPC;
        // A partial line would break the file for every reader; cut it back off.
        if (written > 0) {
            off_t end = ::lseek(fd_, 0, SEEK_END);
            // If 10 bytes of a record reached a 500-byte file, end is 510 and the cut restores
            // 500.
            if (end >= written && ::ftruncate(fd_, end - written) != 0) {
                // Nothing more can be done about a file that refuses to shrink.
            }
        }
        dropped(std::strerror(error));
        return false;
    }
    return true;
}

void EventFileSink::clear() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Without O_CREAT, a missing file stays missing; the next append creates it.
    int fd = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}

}  // namespace engine::analytics
