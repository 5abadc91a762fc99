/*
 * Joins folder, two-digit level and mode into one path, so level 3 by day gives
 * ghost-level03-day.bin.
 */
#include "Scripts/GhostFolder.h"

#include "Scripts/LevelNumber.h"

std::filesystem::path GhostFolder::fileFor(int levelNumber, bool night) const {
    return dir_ / ("ghost-level" + LevelNumber::twoDigits(levelNumber) + (night ? "-night.bin" : "-day.bin"));
}
