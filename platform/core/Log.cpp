#include "platform/core/Log.h"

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
    if (capacity_ > 0 && tail_.size() >= capacity_) {
        // A full tail hands its oldest line's storage to the new one, so steady logging allocates nothing.
        std::string reused = std::move(tail_.front());
        tail_.pop_front();
        reused.assign(line);
        tail_.push_back(std::move(reused));
    } else {
        tail_.emplace_back(line);
    }
    if (unread_ < tail_.size()) ++unread_;
    while (tail_.size() > capacity_) {
        tail_.pop_front();
        if (unread_ > tail_.size()) unread_ = tail_.size();
    }
}

void Log::warn(std::string_view line) { write("warning: " + std::string(line)); }
void Log::error(std::string_view line) { write("error: " + std::string(line)); }

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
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
    return {tail_.begin(), tail_.end()};
}

std::vector<std::string> Log::takeUnread() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines(tail_.end() - static_cast<std::ptrdiff_t>(unread_), tail_.end());
    unread_ = 0;
    return lines;
}

bool Log::contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : tail_)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
