/*
 * Puts up a line and starts the timer that hides it.
 */
#include "Scripts/PlayerNotice.h"

#include <utility>

#include "platform/ui/UiText.h"

void PlayerNotice::Show(std::string line) {
    if (text) text->setText(std::move(line));
    if (box) box->setActive(true);
    // An older timer would otherwise hide the new line early.
    stopAllRoutines();
    startRoutine(hideLater());
}

engine::Routine PlayerNotice::hideLater() {
    co_await engine::WaitRealtime{kShownSeconds};
    if (box) box->setActive(false);
}
