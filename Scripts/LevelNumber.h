#pragma once

#include <string>

/// How a level's number is written wherever it names something: object names ("Level07"), stored keys
/// ("BestTime07Night") and files ("ghost-level07-day.bin"). Stored keys and files already carry this
/// form, so it must not change.
struct LevelNumber {
    /// "01".."99": a 0 before a single digit; any other number as it is.
    static std::string twoDigits(int number);
};
