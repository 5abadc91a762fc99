#pragma once

#include <string>

namespace engine {
class PrefsStore;
}

/// Every end of a level passes through here before its event is raised, so that a level ends once until a
/// continue resumes it. A vehicle is several colliders and each enters a volume on its own; without the
/// gate one pass through the finish would complete the level once per collider. The first end wins: while
/// an end has been raised, `Constants.levelOver` is set, or a completion is pending, nothing else ends the
/// level. The gate is checked at the raise because the level-end bookkeeper may run before the HUD sets
/// `Constants.levelOver`.
class LevelEndGate {
public:
    /// What a time-up may do.
    enum class TimeUpClaim {
        Raise,     ///< raise it now
        Absorbed,  ///< a completion is pending; when it falls due the level ends as a time-up instead
        Refused,   ///< the level has already ended
    };

    /// True when the caller may raise GameFailEvent now (the level is then over); `why` is kept for the
    /// failure dialog, in the player's words ("You went off the course.").
    static bool claimFailure(std::string why);
    /// Why the level failed, as the winning claim said; empty while it has not (or a continue reopened it).
    static const std::string& failure() { return failure_; }
    static TimeUpClaim claimTimeUp();
    /// True when the caller's completion is now the pending one and it may schedule it.
    static bool beginCompletion();
    /// The pending completion was called off (the vehicle left the bay); the level is open again.
    static void cancelCompletion();
    /// The pending completion falls due: raises GameCompleteEvent, or GameTimeUpEvent when the clock ran
    /// out meanwhile; nothing when no completion is pending or the level was ended another way. All that
    /// the listeners store for the completion (level, unlock, cash, best time, stars) is saved as one
    /// batch, so a game killed half-way through pays nothing rather than part.
    static void finishCompletion(engine::PrefsStore& prefs);

    static bool completionPending();
    /// A continue resumes the level: it may end again, and it is no longer over.
    static void reopen();
    /// A new level starts.
    static void reset();

private:
    enum class State { Open, CompletionPending, Ended };
    static inline State state_ = State::Open;
    static inline bool timedOutWhilePending_ = false;
    static inline std::string failure_;
};
