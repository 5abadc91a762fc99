#pragma once

#include <memory>
#include <string>

#include "app/ScriptRunner.h"

namespace app {

/// Console lines handed in by the page (`Module.ccall('stuntpark_command', ...)`): the browser's way of
/// driving the game that a script file is on the desktop. One line at a time, in the order given, each
/// holding back the next while the time its command asks for passes; output goes where the console's
/// does (the page's console log).
class PageCommands {
public:
    explicit PageCommands(Console& console) : console_(console) {}

    /// Before a frame: runs what is due.
    void runUntilWait();
    void frameElapsed(double realSeconds);

    /// From the page, at any time between frames.
    static void push(std::string line);

private:
    Console& console_;
    std::unique_ptr<ScriptRunner> current_;
};

}  // namespace app
