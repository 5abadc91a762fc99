/*
 * Clears the shared level state together with the level-end gate, and registers text read-outs of
 * both static values by name.
 */
#include "Scripts/Constants.h"

#include "Scripts/LevelEndGate.h"

void Constants::Start() {
    lastCheckpoint = nullptr;
    levelOver = false;
    LevelEndGate::reset();
}

void Constants::registerStatics(engine::StaticValues& statics) {
    statics.add("Constants.levelOver", [] { return std::string(levelOver ? "1" : "0"); });
    statics.add("Constants.lastCheckpoint",
                [] { return lastCheckpoint ? lastCheckpoint->path() : std::string("none"); });
}
