#pragma once

#include <stdexcept>

namespace engine {

/// A console, command-line or button argument that does not fit the parameter it is meant for.
class BadArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace engine
