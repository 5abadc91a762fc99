#pragma once

#include <string_view>

namespace engine {

/// Whether `url` is an http or https URL. A scheme is compared without case ("HTTP://" is http), as
/// URLs define it and as the transport reads it.
bool isHttpUrl(std::string_view url);

}  // namespace engine
