#pragma once

#include "platform/core/Component.h"

/// Shown instead of a level whose content is broken; its button leads back to the menu.
class BrokenLevelDialog : public engine::Component {
public:
    static constexpr int kMenuScene = 1;

    BrokenLevelDialog();
    void ToMenu();
};
