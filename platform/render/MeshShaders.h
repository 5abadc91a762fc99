#pragma once

#include <string>

namespace engine {

/// The lit mesh program's stages; the surface numbers follow the Surface enumeration.
const char* litMeshVertexShader();
const std::string& litMeshFragmentShader();

}  // namespace engine
