/*
 * Arbitrates between failure, time-up and completion through one static state, so the first claim
 * to leave Open decides how the level ends. The claim methods only return a verdict and leave
 * raising to the caller, while a deferred completion has its event raised here, when it finishes
 * or is cancelled. Once Ended, the state stays so until reopen or reset.
 */
#include "Scripts/LevelEndGate.h"

#include <utility>

#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "platform/prefs/PrefsBatch.h"

bool LevelEndGate::claimFailure(std::string why) {
    if (Constants::levelOver || state_ != State::Open) return false;
    state_ = State::Ended;
    failure_ = std::move(why);
    return true;
}

LevelEndGate::TimeUpClaim LevelEndGate::claimTimeUp() {
    if (Constants::levelOver || state_ == State::Ended) return TimeUpClaim::Refused;
    if (state_ == State::CompletionPending) {
        timedOutWhilePending_ = true;
        return TimeUpClaim::Absorbed;
    }
    state_ = State::Ended;
    return TimeUpClaim::Raise;
}

bool LevelEndGate::beginCompletion() {
    if (Constants::levelOver || state_ != State::Open) return false;
    state_ = State::CompletionPending;
    return true;
}

void LevelEndGate::cancelCompletion() {
    if (state_ != State::CompletionPending) return;
    state_ = State::Open;
    if (timedOutWhilePending_) {
        // The clock ran out while the completion was pending: the time-up it held back ends the level now.
        state_ = State::Ended;
        timedOutWhilePending_ = false;
        EventManager::GameTimeUpEvent.raise();
    }
}

void LevelEndGate::finishCompletion(engine::PrefsStore& prefs) {
    if (state_ != State::CompletionPending) return;
    // Ended is set before any raise below, so a listener that claims another end during the event
    // is refused.
    state_ = State::Ended;
    bool timedOut = timedOutWhilePending_;
    timedOutWhilePending_ = false;
    if (Constants::levelOver) return;
    if (timedOut)
        EventManager::GameTimeUpEvent.raise();
    else {
        // Declared before the raise, so the batch is still open while the event is raised and
        // closes with this block.
        engine::PrefsBatch completion(prefs);
        EventManager::GameCompleteEvent.raise();
    }
}

bool LevelEndGate::completionPending() { return state_ == State::CompletionPending; }

void LevelEndGate::reopen() {
    state_ = State::Open;
    timedOutWhilePending_ = false;
    failure_.clear();
    Constants::levelOver = false;
}

// Unlike reopen, this leaves Constants::levelOver alone, and claims are refused for as long as
// that is true.
void LevelEndGate::reset() {
    state_ = State::Open;
    timedOutWhilePending_ = false;
    failure_.clear();
}
