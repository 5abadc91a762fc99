#pragma once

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

}  // namespace uitest
