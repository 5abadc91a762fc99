#pragma once

#include <string>

namespace engine {
class PrefsStore;
}

/// The best time and stars of each level and mode, in keys of their own: "BestTime07Night" (seconds,
/// float) and "Stars07Night" (int). Absent until the level is first finished in that mode.
class BestTimes {
public:
    struct Result {
        bool newBest = false;
        double best = 0.0;  ///< seconds, after this run
        int stars = 0;      ///< the most earned, after this run
    };

    explicit BestTimes(engine::PrefsStore& prefs) : prefs_(prefs) {}

    /// Keeps `seconds` when it beats the stored best (or there is none) and the stars when more.
    Result record(int levelNumber, bool night, double seconds, int stars);
    /// The stored best, or none (0 seconds, 0 stars).
    Result stored(int levelNumber, bool night) const;

    static std::string timeKey(int levelNumber, bool night);
    static std::string starsKey(int levelNumber, bool night);

private:
    engine::PrefsStore& prefs_;
};
