/*
 * Turns content problems into text, one line for each.
 */
#include "scenes/content/ContentError.h"

std::string ContentError::line() const {
    return file + ": " + (pointer.empty() ? std::string() : pointer + ": ") + message;
}

namespace {
std::string firstLine(const std::vector<ContentError>& problems) {
    return problems.empty() ? std::string("broken content") : problems.front().line();
}
}  // namespace

// The base class is initialised before the member, so `firstLine` reads the list before it is
// moved away.
ContentRejected::ContentRejected(std::vector<ContentError> problems)
    : std::runtime_error(firstLine(problems)), problems_(std::move(problems)) {}
