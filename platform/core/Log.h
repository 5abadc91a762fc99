#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LogFile.h"

namespace engine {

/// The platform log: plain lines to an echo stream (stdout or stderr), an optional file, and an
/// in-memory tail that the console and tests read. Safe to write from worker threads.
///
/// Writing a line costs no system call: the echo and the file are written at flush(), which the engine
/// calls at the end of every frame, and at once for warnings and errors, so a line about a fault is out
/// before whatever comes next. A line written again and again in a row reaches the echo and the file
/// once, followed by a count of the repeats when another line comes; the tail keeps every line. Each
/// write is one line: a line break inside it is written as "\n", so a path holding one cannot make
/// a line that looks like another.
class Log {
public:
    enum class Echo { None, Stdout, Stderr };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit Log(Echo echo = Echo::Stdout, std::size_t tailCapacity = 4096);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);
    void warn(std::string_view line);   ///< prefixed "warning: "; flushed at once
    void error(std::string_view line);  ///< prefixed "error: "; flushed at once
    /// Writes out the lines gathered since the last flush.
    void flush();

    /// Also writes every line to this file (appending, rotated at `maxBytes`). "" when it is open, else
    /// why not.
    std::string openFile(const std::filesystem::path& path, std::size_t maxBytes = LogFile::kDefaultMaxBytes);
    void setEcho(Echo echo);
    /// Where the file's time stamps come from (tests); the system clock by default.
    void setClock(Clock clock);

    /// Every line still in the tail, oldest first.
    std::vector<std::string> tail() const;
    /// The lines written since the previous call (for the console's `log`).
    std::vector<std::string> takeUnread();
    /// True when some line of the tail contains `needle` (tests).
    bool contains(std::string_view needle) const;

private:
    static constexpr std::size_t kLineRoom = 80;
    static constexpr std::size_t kEchoRoom = 16u << 10;

    /// The line as it is written: line breaks made visible.
    std::string_view oneLine(std::string_view line);
    void keepInTail(std::string_view line);
    void send(std::string_view line);
    /// The count of repeats held back, as a line of its own.
    void sendRepeats();
    void flushLocked();

    mutable std::mutex mutex_;
    Echo echo_;
    std::size_t capacity_;
    Clock clock_;
    /// The `i`th line of the tail, oldest first.
    const std::string& kept(std::size_t i) const { return tail_[(oldest_ + i) % tail_.size()]; }

    // A ring once full: the newest line is written over the oldest, in that line's own storage, so steady
    // logging allocates nothing.
    std::vector<std::string> tail_;
    std::size_t oldest_ = 0;
    std::size_t unread_ = 0;
    std::string escaped_;
    std::string last_;
    bool anySent_ = false;
    long repeats_ = 0;
    std::string echoPending_;
    LogFile file_;
};

}  // namespace engine
