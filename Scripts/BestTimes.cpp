/*
 * Stores the best time and star count per level, with separate keys for day and night. record
 * starts from what stored returns and writes back just the values that improve.
 */
#include "Scripts/BestTimes.h"

#include <algorithm>

#include "Scripts/LevelNumber.h"
#include "platform/prefs/PrefsStore.h"

namespace {
std::string suffix(int levelNumber, bool night) { return LevelNumber::twoDigits(levelNumber) + (night ? "Night" : "Day"); }
}  // namespace

std::string BestTimes::timeKey(int levelNumber, bool night) { return "BestTime" + suffix(levelNumber, night); }
std::string BestTimes::starsKey(int levelNumber, bool night) { return "Stars" + suffix(levelNumber, night); }

BestTimes::Result BestTimes::stored(int levelNumber, bool night) const {
    Result r;
    float best = prefs_.getFloat(timeKey(levelNumber, night), 0.0f);
    // A stored time that is no time (0, negative, hand-edited) counts as none, so any finish beats it.
    r.best = best > 0.0f ? best : 0.0;
    // Keeps an edited star count within range: 7 reads as 3 and -1 as 0.
    r.stars = std::clamp(prefs_.getInt(starsKey(levelNumber, night), 0), 0, 3);
    return r;
}

// Time and stars are judged separately. With 40 seconds and 3 stars stored, a finish in 38 seconds
// with 2 stars sets a new best time and keeps the 3 stars. An equal time is no new best.
BestTimes::Result BestTimes::record(int levelNumber, bool night, double seconds, int stars) {
    Result r = stored(levelNumber, night);
    if (r.best == 0.0 || seconds < r.best) {
        r.newBest = true;
        r.best = seconds;
        prefs_.setFloat(timeKey(levelNumber, night), static_cast<float>(seconds));
    }
    if (stars > r.stars) {
        r.stars = stars;
        prefs_.setInt(starsKey(levelNumber, night), stars);
    }
    return r;
}
