/*
 * Each line goes in turn to the echo stream, the open file and the in-memory tail, all under one
 * mutex so that lines from different threads do not interleave. The warn and error calls only add
 * a prefix and pass through write, which takes the lock itself; the mutex is not recursive, so a
 * caller must not already hold it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Log::Log(Echo echo, std::size_t tailCapacity) : echo_(echo), capacity_(tailCapacity) {}

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (echo_ != Echo::None) {
        std::FILE* out = echo_ == Echo::Stdout ? stdout : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    if (capacity_ == 0) return;
    if (tail_.size() < capacity_) {
        // Room for a usual line from the start, so that the lines written over it later seldom need more.
        tail_.emplace_back().reserve(std::max(line.size(), kLineRoom));
        tail_.back().assign(line);
    } else {
        tail_[oldest_].assign(line);
        // With capacity 3 and oldest_ at 0, a fourth line replaces slot 0 and oldest_ becomes 1,
        // so kept() then reads slots 1, 2, 0.
        oldest_ = (oldest_ + 1) % tail_.size();
    }
    // Capped at the tail's size, as unread lines already written over can no longer be returned.
    if (unread_ < tail_.size()) ++unread_;
}

void Log::warn(std::string_view line) { write("warning: " + std::string(line)); }
void Log::error(std::string_view line) { write("error: " + std::string(line)); }

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Opening a stream that already has a file fails, so the previous one is closed first.
    file_.close();
    file_.open(path, std::ios::app);
    return file_.is_open();
}

void Log::setEcho(Echo echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

std::vector<std::string> Log::tail() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.reserve(tail_.size());
    for (std::size_t i = 0; i < tail_.size(); ++i) lines.push_back(kept(i));
    return lines;
}

std::vector<std::string> Log::takeUnread() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.reserve(unread_);
    for (std::size_t i = tail_.size() - unread_; i < tail_.size(); ++i) lines.push_back(kept(i));
    unread_ = 0;
    return lines;
}

bool Log::contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    for (const auto& held : tail_)
        if (held.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
