/*
 * Calls syncToDisk when focus is lost and when the time scale falls to 0. The subscription holds a
 * pointer to this object, so the destructor removes it, and the application must outlive it.
 */
#include "platform/prefs/PrefsSyncTriggers.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

PrefsSyncTriggers::PrefsSyncTriggers(Application& application, PrefsStore& store)
    : application_(application), store_(store) {
    application_.focusChanged.subscribe(this, &PrefsSyncTriggers::focusChanged);
}

PrefsSyncTriggers::~PrefsSyncTriggers() { application_.focusChanged.unsubscribe(this, &PrefsSyncTriggers::focusChanged); }

void PrefsSyncTriggers::frameEnd(Engine& engine) {
    const bool running = engine.time().timeScale() > 0.0;
    // Only the change from running to paused syncs, not each paused frame.
    if (running_ && !running) store_.syncToDisk();
    running_ = running;
}

void PrefsSyncTriggers::focusChanged(bool focused) {
    if (!focused) store_.syncToDisk();
}

}  // namespace engine
