/*
 * Opens a path without blocking, then asks the descriptor what it reached and keeps it only for a
 * regular file. Failures are not thrown: open() returns an object with no descriptor and the
 * reason in problem(), and later calls report through their return values. Each descriptor has one
 * owner, which moves hand over and the destructor closes.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "something else";
}

int flagsFor(RegularFile::Mode mode) {
    switch (mode) {
        case RegularFile::Mode::Read:
            return O_RDONLY;
        case RegularFile::Mode::Append:
            return O_WRONLY | O_APPEND | O_CREAT;
        case RegularFile::Mode::Replace:
            return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

}  // namespace

RegularFile RegularFile::open(const std::filesystem::path& path, Mode mode) {
    RegularFile file;
    // Without O_NONBLOCK, opening a pipe waits for a writer (or a reader); with it, the open returns at
    // once and the check below turns the pipe away.
    int fd = ::open(path.c_str(), flagsFor(mode) | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Read before the stat() below can change errno.
        file.missing_ = errno == ENOENT;
        // A pipe opened for writing with nobody reading it refuses with ENXIO: it is still a pipe.
        struct stat info {};
        if (errno == ENXIO && ::stat(path.c_str(), &info) == 0)
            file.problem_ = std::string("not a regular file (") + kindOf(info.st_mode) + ")";
        else
            file.problem_ = std::strerror(errno);
        return file;
    }
    struct stat info {};
    // Asks about the descriptor, not the path, so the answer holds for the very file opened even
    // if the name now leads elsewhere.
    if (::fstat(fd, &info) != 0) {
        file.problem_ = std::strerror(errno);
        ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.problem_ = std::string("not a regular file (") + kindOf(info.st_mode) + ")";
        ::close(fd);
        return file;
    }
    // A regular file never blocks, but reads and writes on it should not see the flag either.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.fd_ = fd;
    return file;
}

// The source is left at -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), missing_(other.missing_), problem_(std::move(other.problem_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak if it were overwritten unclosed.
        close();
        fd_ = std::exchange(other.fd_, -1);
        missing_ = other.missing_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

RegularFile::~RegularFile() {
    close();
}

bool RegularFile::close() {
    if (fd_ < 0) return true;
    // The descriptor is forgotten even when closing fails, so a second close() cannot hit a number
    // the system has since given to another file.
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0) problem_ = std::strerror(errno);
    return closed == 0;
}

// Reads from the current position until a read returns 0, the end of the file. A failure part way
// discards what was gathered.
std::optional<std::string> RegularFile::readAll() {
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            problem_ = std::strerror(errno);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool RegularFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk instead of
            // being retried for ever.
            problem_ = wrote < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
            return false;
        }
        // If 4 of 10 bytes were taken, the next round offers the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

off_t RegularFile::size() const {
    struct stat info {};
    // A failed query also gives 0, the same as an empty file.
    return ::fstat(fd_, &info) == 0 ? info.st_size : 0;
}

}  // namespace engine
