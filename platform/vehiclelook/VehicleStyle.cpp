#include "platform/vehiclelook/VehicleStyle.h"

#include <array>

namespace engine {

namespace {

// clang-format off
constexpr std::array<VehicleStyle, 5> kStyles{{
    // name        nose  belt  screen roofF roofR rear  tail  roofW round  glass  spoiler rails  mirrors
    {"hatchback",  0.55, 0.50, 0.30,  0.46, 0.90, 0.97, 1.00, 0.80, 4.0f, true,  false,  false, true},
    {"muscle",     0.70, 0.56, 0.42,  0.55, 0.70, 0.88, 0.95, 0.78, 5.0f, true,  true,   false, true},
    {"suv",        0.75, 0.52, 0.27,  0.38, 0.96, 0.99, 1.00, 0.88, 6.0f, true,  false,  true,  true},
    {"sports",     0.45, 0.58, 0.38,  0.52, 0.64, 0.86, 0.90, 0.70, 3.2f, true,  true,   false, true},
    {"buggy",      0.80, 0.62, 0.30,  0.40, 0.85, 0.90, 1.00, 0.85, 5.0f, false, false,  false, false},
}};
// clang-format on

}  // namespace

std::optional<VehicleStyle> vehicleStyleByName(std::string_view type) {
    for (const VehicleStyle& style : kStyles)
        if (type == style.name) return style;
    return std::nullopt;
}

}  // namespace engine
