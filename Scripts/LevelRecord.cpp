/*
 * Counts fixed steps from the start and, on the first completion event, turns the count into
 * seconds, the seconds into stars, and both into a stored record whose answer fills the dialog.
 * The count also runs before a vehicle is chosen.
 */
#include "Scripts/LevelRecord.h"

#include <cstdio>

#include "Scripts/BestTimes.h"
#include "Scripts/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"

void LevelRecord::OnEnable() { EventManager::GameCompleteEvent.subscribe(this, &LevelRecord::completed); }

void LevelRecord::OnDisable() { EventManager::GameCompleteEvent.unsubscribe(this, &LevelRecord::completed); }

void LevelRecord::completed() {
    // A later completion event changes neither the record nor the dialog.
    if (done_) return;
    done_ = true;
    // At 120 steps a second, 4980 steps make 41.5 s.
    double seconds = static_cast<double>(steps_) * engine::Time::kFixedStep;
    earned_ = StarRating::stars(seconds, par, limit, thresholds);
    BestTimes::Result kept =
        BestTimes(engine().get<engine::PrefsStore>()).record(levelNumber, night, seconds, earned_);
    newBest_ = kept.newBest;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < earned_ ? kEarned : kUnearned;
    if (bestText) {
        char line[64];
        // The time shown is the one the record returns, not necessarily this attempt's.
        std::snprintf(line, sizeof line, newBest_ ? "NEW BEST  %.1f s" : "BEST  %.1f s", kept.best);
        bestText->text = line;
    }
}

void LevelRecord::inspect(engine::InspectFields& out) const {
    out.emplace_back("stars", std::to_string(earned_));
    out.emplace_back("newBest", newBest_ ? "1" : "0");
}
