#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "app/Console.h"

namespace app {

/// Feeds console lines from a stream (a script file or standard input) and holds back the next line
/// while a command's frames or seconds are passing. The same runner drives the headless loop and the
/// window's frame loop.
class ScriptRunner {
public:
    ScriptRunner(Console& console, std::unique_ptr<std::istream> input);

    /// Runs lines until one asks for time to pass or the input ends.
    void runUntilWait();
    /// One frame of `realSeconds` has passed.
    void frameElapsed(double realSeconds);

    bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 0.0 || (until_ && !until_()); }
    bool finished() const { return finished_ && !waiting(); }

private:
    Console& console_;
    std::unique_ptr<std::istream> input_;
    int framesLeft_ = 0;
    double secondsLeft_ = 0.0;
    std::function<bool()> until_;
    bool finished_ = false;
};

}  // namespace app
