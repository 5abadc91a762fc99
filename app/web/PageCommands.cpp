#include "app/web/PageCommands.h"

#include <emscripten.h>

#include <deque>
#include <sstream>

namespace app {

namespace {
// The page calls in through a plain C function, so the lines wait here for the game's loop.
std::deque<std::string>& waiting() {
    static std::deque<std::string> lines;
    return lines;
}
}  // namespace

void PageCommands::push(std::string line) {
    waiting().push_back(std::move(line));
}

void PageCommands::runUntilWait() {
    for (;;) {
        if (current_) {
            current_->runUntilWait();
            if (!current_->finished()) return;
            current_.reset();
        }
        if (waiting().empty()) return;
        current_ =
            std::make_unique<ScriptRunner>(console_, std::make_unique<std::istringstream>(waiting().front()));
        waiting().pop_front();
    }
}

void PageCommands::frameElapsed(double realSeconds) {
    if (current_) current_->frameElapsed(realSeconds);
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void stuntpark_command(const char* line) {
    app::PageCommands::push(line ? line : "");
}
