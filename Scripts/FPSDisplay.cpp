#include "Scripts/FPSDisplay.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/UiText.h"

void FPSDisplay::Update() {
    float frameTime = static_cast<float>(engine().time().deltaTime());
    deltaTime += (frameTime - deltaTime) * 0.1f;
    msec = deltaTime * 1000.0f;
    // A first frame at time scale 0 has no frame time to divide by.
    fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    if (msec == shownMsec_ && fps == shownFps_ && text.get() == shownOn_) return;
    shownMsec_ = msec;
    shownFps_ = fps;
    shownOn_ = text.get();
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", static_cast<double>(msec), static_cast<double>(fps));
    text->text = line;
}
