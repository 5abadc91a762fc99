#pragma once

#include "tests/ui/ScreenBox.h"

namespace uitest {

/// A phone's screen as the platform reports it: its density and its size in pixels, landscape.
struct Phone {
    float dpi;
    int width, height;
};

/// Phones of common densities, each with its own screen: the ones the HUD and the menu are held to the
/// thumb rule on.
inline constexpr Phone kPhones[] = {
    {160.0f, 1280, 720}, {326.0f, 1334, 750}, {440.0f, 2340, 1080}, {560.0f, 3120, 1440}};

inline float millimetresPerPixel(const Phone& phone) { return 25.4f / phone.dpi; }

/// Within the phone's screen, give or take the half pixel a placed edge may round by.
inline bool onScreen(const ScreenBox& b, const Phone& phone) {
    return b.min.x >= -0.5f && b.min.y >= -0.5f && b.max.x <= static_cast<float>(phone.width) + 0.5f &&
           b.max.y <= static_cast<float>(phone.height) + 0.5f;
}

}  // namespace uitest
