/*
 * Turns a caught exception into text and logs it with the place it came from.
 */
#include "platform/core/CallbackGuard.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

std::string currentExceptionText() {
    try {
        // Rethrows the exception being handled to find its type; with none in flight, this would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void reportCallbackError(Log& log, const Component* component, std::string_view hook, std::string_view what) {
    // Without a component, the hook name alone identifies the source.
    std::string where = component ? component->typeName() + "." + std::string(hook) + " on '" +
                                        component->object().path() + "'"
                                  : std::string(hook);
    log.error("exception in " + where + ": " + std::string(what));
}

}  // namespace engine
