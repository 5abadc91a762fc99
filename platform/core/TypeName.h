#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// Readable class name for logs and the console: "engine::RigidBody" reads "RigidBody".
std::string typeName(const std::type_info& type);

}  // namespace engine
