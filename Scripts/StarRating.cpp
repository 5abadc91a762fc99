/*
 * Grades a run by testing the strictest bound first: par 100 with margin 0.25 gives three stars up
 * to 125 seconds.
 */
#include "Scripts/StarRating.h"

#include <cmath>

int StarRating::stars(double seconds, double par, double limit, const StarThresholds& thresholds) {
    if (!std::isfinite(seconds) || seconds < 0.0) return 0;
    if (par > 0.0 && seconds <= par * (1.0 + thresholds.parMargin)) return 3;
    if (seconds <= limit * thresholds.limitShare) return 2;
    return 1;
}
