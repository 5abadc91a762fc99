/*
 * Answers from navigator.onLine, which can be true without the internet being reachable.
 */
#include "platform/core/NetworkLink.h"

#include <emscripten.h>

namespace engine {

namespace {
EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });
}

bool networkLinkUp() {
    return browserOnline() != 0;
}

}  // namespace engine
