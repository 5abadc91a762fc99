/*
 * Counts the level's time limit down frame by frame and reports the run-out. settime loads the
 * stored level's limit into the static min and sec, Update lowers them, and at zero timeUp asks
 * LevelEndGate whether the run-out counts. UIManager reads the same statics to work out the
 * completion reward.
 */
#include "Scripts/Timer.h"

#include <algorithm>

#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/StoredChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiText.h"

void Timer::Start() { settime(); }

void Timer::settime() {
    std::size_t entries = std::min(levelsMin.size(), levelsSec.size());
    // levelIndex gives 0 even for an empty list, so without this throw the reads below would run
    // past the end.
    if (entries == 0) throw std::logic_error("the timer has no time limits");
    std::size_t index = StoredChoice::levelIndex(engine().get<engine::PrefsStore>(), entries);
    min = levelsMin[index];
    sec = static_cast<float>(levelsSec[index]);
}

std::string Timer::display(int minutes, float seconds) {
    int whole = static_cast<int>(seconds);
    return "0" + std::to_string(minutes) + (whole <= 9 ? " : 0" : " : ") + std::to_string(whole);
}

void Timer::timeUp() {
    switch (LevelEndGate::claimTimeUp()) {
        case LevelEndGate::TimeUpClaim::Raise:
            if (controls) controls->setActive(false);
            EventManager::GameTimeUpEvent.raise();
            done = true;
            break;
        case LevelEndGate::TimeUpClaim::Absorbed:
            done = true;
            break;
        // Leaves done false, so Update asks again on the next frame.
        case LevelEndGate::TimeUpClaim::Refused:
            break;
    }
}

void Timer::Update() {
    sec -= static_cast<float>(engine().time().deltaTime());
    // Game time may run on after the run-out (a completion pending at the finish ends as a time-up two
    // seconds later); the clock under the dialog, and the reward, stay at zero.
    if (min == 0) sec = std::max(sec, 0.0f);
    if (min == 0 && static_cast<int>(sec) == 0 && !done) timeUp();
    // From 1 : 30, 29 s bring sec down to 1; just below that the clock jumps to 0 : 59 and runs
    // out 58 s later, 87 s in all.
    if (static_cast<int>(sec) == 0 && min >= 1) {
        min -= 1;
        sec = 59.0f;
    }
    if (time)
        if (auto* label = time->getComponent<engine::UiText>()) label->setText(display(min, sec));
}

void Timer::registerStatics(engine::StaticValues& statics) {
    statics.add("Timer.min", [] { return std::to_string(min); });
    statics.add("Timer.sec", [] { return engine::fixedDecimals(sec); });
}
