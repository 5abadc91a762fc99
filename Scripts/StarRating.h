#pragma once

/// Where the stars of a finished level start. The numbers come from the content (`levels/par.json`).
struct StarThresholds {
    /// Three stars: finished within the par plus this share of it.
    double parMargin = 0.25;
    /// Two stars: finished within this share of the time limit.
    double limitShare = 0.5;
};

/// The stars a finished run earns: 3 within the par and its margin, 2 within the first part of the
/// limit, 1 for finishing at all; 0 for a time that is no finish (negative or not a number). A level
/// with no par (0) can earn two stars at most.
struct StarRating {
    static constexpr int kMaxStars = 3;
    static int stars(double seconds, double par, double limit, const StarThresholds& thresholds);
};
