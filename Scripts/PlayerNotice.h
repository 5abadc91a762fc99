#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace engine {
class UiText;
}

/// A short line that tells the player why a press did nothing ("No video available right now"). It
/// stays for a few seconds of real time, so it also goes away over a frozen level, and it takes no
/// pointers: every button under it keeps working. A new line replaces the one shown.
class PlayerNotice : public engine::Component {
public:
    static constexpr double kShownSeconds = 2.5;

    // Scene settings: the box shown while a line is up, and the text in it.
    engine::ObjectRef box;
    engine::Handle<engine::UiText> text;

    void Show(std::string line);

private:
    engine::Routine hideLater();
};
