#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextArgs.h"

namespace app {

/// A command that could not do what it was asked; printed as "error: <what>".
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a command asks of whoever drives the frames: let this many frames or seconds pass before the
/// next command runs (headless: at once; window: in real time).
struct CommandResult {
    CommandResult() = default;
    CommandResult(int frameCount, double secondCount) : frames(frameCount), seconds(secondCount) {}

    int frames = 0;
    double seconds = 0.0;
    /// Frames pass until this says true (a command that finishes over many frames, like `bot`).
    std::function<bool()> until;
};

using ConsoleOutput = std::function<void(const std::string& line)>;

/// The developer console: one command a line, `#` starts a comment. Modules add their commands; the
/// headless runner and the window overlay feed it lines.
class Console {
public:
    using Handler = std::function<CommandResult(const engine::TextArgs& args, const ConsoleOutput& out)>;

    explicit Console(ConsoleOutput output) : output_(std::move(output)) {}

    void add(std::string name, std::string usage, Handler handler);

    /// Runs one line. Errors (CommandError, BadArgument, or any other exception) print "error: ..." and
    /// mark the session failed; the console goes on.
    CommandResult execute(std::string_view line);

    /// A command that runs over many frames and fails there: prints "error: <what>" and marks the session
    /// failed, as an error at its start would.
    void fail(const std::string& what);

    bool anyFailed() const { return failed_; }
    const ConsoleOutput& output() const { return output_; }
    std::vector<std::string> usages() const;

    /// Splits a line into words; double quotes group words, `#` outside quotes ends the line.
    static std::vector<std::string> split(std::string_view line);

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    ConsoleOutput output_;
    std::map<std::string, Command, std::less<>> commands_;
    bool failed_ = false;
};

}  // namespace app
