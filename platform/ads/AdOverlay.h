#pragma once

#include "platform/ui/UiDrawList.h"

namespace engine::ads {

class AdLayout;
class InProcessAdService;

/// Draws what the in-process ad network has on screen, over everything else: banners and the medium
/// rectangle where they are anchored, and a full-screen ad with its close control. Every ad carries
/// a "TEST AD" label, so no player mistakes it for a real advertisement. The mediation debugger lists
/// every unit and its state.
class AdOverlay {
public:
    explicit AdOverlay(const InProcessAdService& ads) : ads_(ads) {}
    void draw(UiDrawList& out) const;

private:
    void drawDebugger(UiDrawList& out, const AdLayout& place) const;

    const InProcessAdService& ads_;
};

}  // namespace engine::ads
