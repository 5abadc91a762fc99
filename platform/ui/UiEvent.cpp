/*
 * Writes a float or a point as text arguments, added after those already in the list.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/TextFormat.h"

namespace engine {

void appendTextArgs(TextArgs& out, float value) {
    out.push_back(formatShortest(value));
}

void appendTextArgs(TextArgs& out, glm::vec2 point) {
    out.push_back(formatShortest(point.x));
    out.push_back(formatShortest(point.y));
}

}  // namespace engine
