#pragma once

#include "platform/core/Component.h"

/// The bookkeeper of a level's end: a completion freezes the game, advances "levelno", unlocks the next
/// level and pays the completion bonus; a failure or a time-up only freezes the game.
class Game_EndStatus_Manager : public engine::Component {
public:
    static constexpr int kCompletionBonus = 2500;
    /// The number of levels, so that a stored "levelno" outside them is booked as the level played.
    int levelCount = 0;

    void OnEnable() override;
    void OnDisable() override;

    void LevelComplete();
    void LevelFail();
    void TimesUp();
};
