/*
 * Executes console lines back to back until one leaves a wait behind, which frameElapsed then
 * counts down frame by frame.
 */
#include "app/ScriptRunner.h"

#include "platform/core/Time.h"

namespace app {

ScriptRunner::ScriptRunner(Console& console, std::unique_ptr<std::istream> input)
    : console_(console), input_(std::move(input)) {}

void ScriptRunner::runUntilWait() {
    std::string line;
    while (!waiting() && !finished_) {
        if (!std::getline(*input_, line)) {
            finished_ = true;
            break;
        }
        CommandResult result = console_.execute(line);
        // The new result replaces all three waits, so an old until_ condition never outlives its
        // line.
        framesLeft_ = result.frames;
        secondsLeft_ = result.seconds;
        until_ = std::move(result.until);
    }
}

void ScriptRunner::frameElapsed(double realSeconds) {
    if (framesLeft_ > 0) {
        // Frames go first: 2 frames plus 1 second waits 2 frames, then 1 second.
        --framesLeft_;
    } else if (secondsLeft_ > 0.0) {
        secondsLeft_ -= realSeconds;
        if (secondsLeft_ <= engine::Time::kTimeEpsilon) secondsLeft_ = 0.0;
    }
}

}  // namespace app
