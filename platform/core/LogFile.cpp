/*
 * Gathers stamped lines in memory and hands them to the file in one write per flush, first moving
 * the file aside when that batch would pass the cap. append() flushes on its own once the buffer
 * fills its reserved room. After a failed write or reopening the file stays closed, and append()
 * drops lines until open() succeeds. Nothing here locks, so callers must take turns.
 */
#include "platform/core/LogFile.h"

#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

/// "2027-01-05T01:46:22.123Z ", without allocating.
std::size_t formatStamp(std::chrono::system_clock::time_point when, char (&out)[32]) {
    const auto sinceEpoch = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    // Only the part below a whole second is left: 5.123 s gives 5 and 123.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    const int length = std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ",
                                     utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                     utc.tm_sec, static_cast<int>(millis));
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

LogFile::LogFile() {
    pending_.reserve(kPendingRoom);
}

std::string LogFile::open(const std::filesystem::path& path, std::size_t maxBytes) {
    // Lines still pending belong to the previous file, so they go out before the path and cap
    // change.
    close();
    path_ = path;
    maxBytes_ = maxBytes;
    file_ = RegularFile::open(path, RegularFile::Mode::Append);
    if (!file_.isOpen()) return file_.problem();
    // What the file already holds counts towards the cap.
    size_ = static_cast<std::size_t>(file_.size());
    return {};
}

void LogFile::append(std::chrono::system_clock::time_point when, std::string_view line) {
    if (!file_.isOpen()) return;
    char stamp[32];
    pending_.append(stamp, formatStamp(when, stamp));
    pending_.append(line);
    pending_.push_back('\n');
    // A burst between frames (a worker thread's, a load's) is written out before it grows without bound.
    if (pending_.size() >= kPendingRoom) flush();
}

std::string LogFile::flush() {
    if (!file_.isOpen() || pending_.empty()) return {};
    // With a cap of 100, 90 + 10 stays and 90 + 11 rotates. An empty file is not rotated, so a
    // batch larger than the cap is written whole.
    if (size_ > 0 && size_ + pending_.size() > maxBytes_) rotate();
    if (!file_.isOpen()) return file_.problem();
    const bool wrote = file_.writeAll(pending_);
    size_ += pending_.size();
    pending_.clear();
    if (wrote) return {};
    // Copied first, since a failing close() overwrites the reason.
    std::string problem = file_.problem();
    file_.close();
    return problem;
}

void LogFile::rotate() {
    file_.close();
    std::filesystem::path older = path_;
    older += ".1";
    std::error_code error;
    std::filesystem::rename(path_, older, error);
    // Where the old file cannot be kept, the cap still holds: the file starts over.
    file_ = RegularFile::open(path_, error ? RegularFile::Mode::Replace : RegularFile::Mode::Append);
    size_ = 0;
}

void LogFile::close() {
    flush();
    file_.close();
}

}  // namespace engine
