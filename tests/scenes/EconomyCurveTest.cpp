/*
 * Holds the car prices against what a player can have saved by a given level. Earnings are worked
 * out from the level catalog and the par times with the payout formula, one first completion per
 * level, and added up into a curve. Nothing is subtracted for cars bought on the way, so a price
 * is compared with everything earned so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Scripts/CheckPointsScript.h"
#include "Scripts/Game_EndStatus_Manager.h"
#include "scenes/content/ContentDir.h"
#include "scenes/content/LevelCatalog.h"
#include "scenes/content/ParTimes.h"
#include "scenes/content/VehicleCatalog.h"

namespace {

/// What a first completion of `level` pays a player taking `seconds` (the game's payout formula).
int firstCompletionPay(const LevelData& level, double seconds) {
    int points = 0;
    for (const TrackPiece& piece : level.track)
        if (piece.piece == "volume") points += CheckPointsScript::pointsOf(piece.tag);
    // Running over the limit counts as no time left, not as a deduction.
    double left = std::max(level.runOutSeconds() - seconds, 0.0);
    // Points pay twice, once as they are and once within the factor of four. With 40 seconds left
    // and 200 points that is 200 + 960 plus the bonus.
    return points + static_cast<int>(std::trunc((left + points) * 4.0)) + Game_EndStatus_Manager::kCompletionBonus;
}

/// The savings of a two-star player after each level's first completion, from the par of the bot's runs.
std::vector<long> savingsCurve() {
    LevelCatalog catalog = LevelCatalog::load(ContentDir::buildTree());
    ParTimes par = ParTimes::load(ContentDir::buildTree());
    std::vector<long> savings;
    long total = 0;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const LevelData& level = *catalog.levels[i];
        double slowestThree = par.par[i][0] * (1.0 + par.thresholds.parMargin);
        double slowestTwo = level.limitSeconds() * par.thresholds.limitShare;
        // The run is timed halfway between the slowest three-star and the slowest two-star finish:
        // 30 and 50 seconds would give 40.
        total += firstCompletionPay(level, (slowestThree + slowestTwo) * 0.5);
        savings.push_back(total);
    }
    return savings;
}

TEST(EconomyCurve, EachCarBecomesAffordableOnTheFirstCompletionOfLevelFourTimesItsPlace) {
    std::vector<long> savings = savingsCurve();
    VehicleCatalog garage = VehicleCatalog::load(ContentDir::buildTree());
    ASSERT_EQ(garage.vehicles.front().price, 0) << "the first car is the one a player starts with";
    for (std::size_t n = 1; n < garage.vehicles.size(); ++n) {
        // Car 1 belongs to level 4. The savings count from 0, so savings[3] is the total after
        // that level and savings[2] the total before it.
        std::size_t level = 4 * n;  // counted from 1
        ASSERT_LE(level, savings.size());
        const VehicleEntry& car = garage.vehicles[n];
        EXPECT_GT(car.price, savings[level - 2]) << car.name << " is affordable before level " << level;
        EXPECT_LE(car.price, savings[level - 1]) << car.name << " is not yet affordable after level " << level;
        if (n > 1) {
            EXPECT_GT(car.price, garage.vehicles[n - 1].price) << car.name;
        }
    }
}

}  // namespace
