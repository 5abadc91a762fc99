#include "Scripts/SplashProgress.h"

#include <algorithm>

#include "PluginExtras/Scripts/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

void SplashProgress::Update() {
    if (!ads || !bar || !ads->isInvoking("LoadNextScene")) return;
    // The delayed call counts game time, and so does the bar.
    waited_ += engine().time().deltaTime();
    const double delay = std::max(static_cast<double>(ads->sceneLoadDelayTime), 1e-3);
    bar->setFillAmount(static_cast<float>(std::min(waited_ / delay, 1.0)));
}
