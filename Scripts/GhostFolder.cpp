#include "Scripts/GhostFolder.h"

std::filesystem::path GhostFolder::fileFor(int levelNumber, bool night) const {
    std::string name = levelNumber < 10 && levelNumber >= 0 ? "ghost-level0" : "ghost-level";
    name += std::to_string(levelNumber);
    name += night ? "-night.bin" : "-day.bin";
    return dir_ / name;
}
