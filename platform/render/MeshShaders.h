#pragma once

#include <string>

#include "platform/render/Material.h"

namespace engine {

/// One compiled form of the lit mesh program: what a draw needs decides it, so no fragment pays for
/// patterns, shadows or lights it does not use (a software renderer runs every branch otherwise).
struct LitVariant {
    Surface surface = Surface::Plain;
    bool unlit = false;
    bool sun = false;
    bool shadows = false;
    bool nearShadows = false;  ///< the sharp map of what moves reaches it
    bool localLights = false;
    bool fog = false;

    static constexpr int kCount = 12 * 64;
    int index() const {
        return static_cast<int>(surface) * 64 + (unlit ? 32 : 0) + (sun ? 16 : 0) + (shadows ? 8 : 0) +
               (nearShadows ? 4 : 0) + (localLights ? 2 : 0) + (fog ? 1 : 0);
    }
};

std::string litMeshVertexShader(const LitVariant& variant);
std::string litMeshFragmentShader(const LitVariant& variant);

}  // namespace engine
