/*
 * Collects log lines and hands them to a bounded tail in memory, a buffered echo to a standard
 * stream and, when open, a file. Log::write escapes line breaks, stores the line in the tail, then
 * either counts it as a repeat of the last one or sends it on. The entry points take mutex_, while
 * oneLine, send, sendRepeats, keepInTail and flushLocked rely on the caller holding it.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

Log::Log(Echo echo, std::size_t tailCapacity)
    : echo_(echo), capacity_(tailCapacity), clock_([] { return std::chrono::system_clock::now(); }) {
    escaped_.reserve(kLineRoom);
    last_.reserve(kLineRoom);
    echoPending_.reserve(kEchoRoom);
}

Log::~Log() {
    std::lock_guard lock(mutex_);
    // A repeat count otherwise waits for a different line, so the last one would be lost here.
    sendRepeats();
    flushLocked();
}

// The result views either the argument or escaped_, so it holds only until the next call that
// escapes.
std::string_view Log::oneLine(std::string_view line) {
    if (line.find_first_of("\r\n") == std::string_view::npos) return line;
    escaped_.clear();
    for (const char c : line) {
        if (c == '\n')
            escaped_ += "\\n";
        else if (c == '\r')
            escaped_ += "\\r";
        else
            escaped_.push_back(c);
    }
    return escaped_;
}

void Log::write(std::string_view raw) {
    std::lock_guard lock(mutex_);
    const std::string_view line = oneLine(raw);
    // Comes before the repeat check, so the tail holds every repeat even though the echo and the
    // file get a count.
    keepInTail(line);
    // Without anySent_, an empty first line would equal the still empty last_ and never be sent.
    if (anySent_ && line == last_) {
        ++repeats_;
        return;
    }
    // The count must go out before the new line: x, x, x, y is sent as x, "(the line above came 2
    // more times)", y.
    sendRepeats();
    last_.assign(line);
    anySent_ = true;
    send(line);
}

void Log::send(std::string_view line) {
    if (echo_ != Echo::None) {
        echoPending_.append(line);
        echoPending_.push_back('\n');
        if (echoPending_.size() >= kEchoRoom) flushLocked();
    }
    if (file_.isOpen()) file_.append(clock_(), line);
}

void Log::sendRepeats() {
    if (repeats_ == 0) return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "(the line above came %ld more time%s)", repeats_,
                                     repeats_ == 1 ? "" : "s");
    repeats_ = 0;
    // Goes through send and not write, so the note enters neither the tail nor last_.
    send(std::string_view(line, length > 0 ? static_cast<std::size_t>(length) : 0));
}

void Log::keepInTail(std::string_view line) {
    if (capacity_ == 0) return;
    if (tail_.size() < capacity_) {
        // Room for a usual line from the start, so that the lines written over it later seldom need more.
        tail_.emplace_back().reserve(std::max(line.size(), kLineRoom));
        tail_.back().assign(line);
    } else {
        // A full tail is a ring: with capacity 3, a fourth line D replaces A in slot 0 and oldest_
        // moves to 1, where B is.
        tail_[oldest_].assign(line);
        oldest_ = (oldest_ + 1) % tail_.size();
    }
    // Stops at the tail's size, since unread lines that were overwritten can no longer be handed
    // out.
    if (unread_ < tail_.size()) ++unread_;
}

void Log::warn(std::string_view line) {
    write("warning: " + std::string(line));
    // Flushes at once, so the warning does not wait in the buffer; a repeated warning is still
    // only counted.
    flush();
}

void Log::error(std::string_view line) {
    write("error: " + std::string(line));
    flush();
}

void Log::flush() {
    std::lock_guard lock(mutex_);
    flushLocked();
}

void Log::flushLocked() {
    if (!echoPending_.empty()) {
        std::FILE* out = echo_ == Echo::Stdout ? stdout : stderr;
        std::fwrite(echoPending_.data(), 1, echoPending_.size(), out);
        std::fflush(out);
        echoPending_.clear();
    }
    if (const std::string problem = file_.flush(); !problem.empty()) {
        // The file is closed now; the tail and the echo still carry the news.
        std::string line =
            "warning: the log file cannot be written (" + problem + "); lines go to the console only";
        // Written directly, as write would lock mutex_ again while it is held.
        keepInTail(line);
        if (echo_ != Echo::None) {
            std::FILE* out = echo_ == Echo::Stdout ? stdout : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
    }
}

std::string Log::openFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::lock_guard lock(mutex_);
    return file_.open(path, maxBytes);
}

void Log::setEcho(Echo echo) {
    std::lock_guard lock(mutex_);
    // Lines already buffered must go to the stream that was set when they were logged.
    flushLocked();
    echo_ = echo;
}

void Log::setClock(Clock clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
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
    // The unread lines are the newest ones: with 5 held and 2 unread, indices 3 and 4 are taken.
    for (std::size_t i = tail_.size() - unread_; i < tail_.size(); ++i) lines.push_back(kept(i));
    unread_ = 0;
    return lines;
}

// Searches only the lines still held, in their escaped form; slot order does not matter for a yes
// or no.
bool Log::contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    for (const auto& held : tail_)
        if (held.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
