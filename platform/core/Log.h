#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The platform log: plain lines to an echo stream (stdout or stderr), an optional file, and an
/// in-memory tail that the console and tests read. Safe to write from worker threads.
class Log {
public:
    enum class Echo { None, Stdout, Stderr };

    explicit Log(Echo echo = Echo::Stdout, std::size_t tailCapacity = 4096);

    /// Appends one line. Embedded newlines are kept as they are; callers write one line a call.
    void write(std::string_view line);
    void warn(std::string_view line);   ///< prefixed "warning: "
    void error(std::string_view line);  ///< prefixed "error: "

    /// Also writes every line to this file (appending). Returns false when it cannot be opened.
    bool openFile(const std::string& path);
    void setEcho(Echo echo);

    /// Every line still in the tail, oldest first.
    std::vector<std::string> tail() const;
    /// The lines written since the previous call (for the console's `log`).
    std::vector<std::string> takeUnread();
    /// True when some line of the tail contains `needle` (tests).
    bool contains(std::string_view needle) const;

private:
    static constexpr std::size_t kLineRoom = 80;

    mutable std::mutex mutex_;
    Echo echo_;
    std::size_t capacity_;
    /// The `i`th line of the tail, oldest first.
    const std::string& kept(std::size_t i) const { return tail_[(oldest_ + i) % tail_.size()]; }

    // A ring once full: the newest line is written over the oldest, in that line's own storage, so steady
    // logging allocates nothing.
    std::vector<std::string> tail_;
    std::size_t oldest_ = 0;
    std::size_t unread_ = 0;
    std::ofstream file_;
};

}  // namespace engine
