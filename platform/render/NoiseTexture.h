#pragma once

#include <cstdint>

#include "platform/render/Image.h"

namespace engine {

/// The procedural texture every patterned surface samples, made once at start: `size` square (a power
/// of two), tiling seamlessly in both directions. Channels: red fine grain, green medium blotches, blue
/// broad patches, alpha sparse speckles (stones in asphalt, flecks in concrete). Needs no GL context.
Image makeNoiseTexture(int size, std::uint32_t seed);

}  // namespace engine
