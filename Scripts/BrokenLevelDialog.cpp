/*
 * Its button handler puts time back to full speed, then requests the menu scene.
 */
#include "Scripts/BrokenLevelDialog.h"

#include "platform/core/Engine.h"

BrokenLevelDialog::BrokenLevelDialog() { bind("ToMenu", &BrokenLevelDialog::ToMenu); }

void BrokenLevelDialog::ToMenu() {
    engine().time().setTimeScale(1.0);
    engine().scenes().requestLoad(kMenuScene);
}
