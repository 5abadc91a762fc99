#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticValues.h"

/// The level's countdown in game time, shown as "0M : SS". A minute is left as soon as fewer than 1 s
/// remain in it, so M minutes and S seconds run out after (S − 1) + 58 × M seconds. The clock stops at
/// 00 : 00, also should game time run on after the run-out.
class Timer : public engine::Component {
public:
    static inline int min = 0;
    static inline float sec = 0.0f;

    /// Scene setting: carries the label showing the countdown (the HUD's; none until the HUD is built).
    engine::ObjectRef time;
    /// Scene setting: the driving controls, hidden at time-up (the HUD's).
    engine::ObjectRef controls;
    /// Scene settings: entry i is the limit of level i + 1.
    std::vector<int> levelsMin;
    std::vector<int> levelsSec;
    bool done = false;

    void Start() override;
    void Update() override;
    void settime();

    /// "0" + minutes + " : " + seconds, with a 0 before single-digit seconds.
    static std::string display(int minutes, float seconds);
    static void registerStatics(engine::StaticValues& statics);

private:
    void timeUp();
};
