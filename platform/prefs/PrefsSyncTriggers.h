#pragma once

#include "platform/core/FrameHooks.h"

namespace engine {

class Application;
class PrefsStore;

/// Asks the store to sync to disk at the moments a player may walk away: when the game loses focus and
/// when it pauses (the time scale drops to 0, as the pause and end-of-level dialogs do). Writes are not
/// synced one by one; these moments bound what a power cut can take. An engine service, added after the
/// Application and the store.
class PrefsSyncTriggers final : public FrameHooks {
public:
    PrefsSyncTriggers(Application& application, PrefsStore& store);
    ~PrefsSyncTriggers() override;
    PrefsSyncTriggers(const PrefsSyncTriggers&) = delete;
    PrefsSyncTriggers& operator=(const PrefsSyncTriggers&) = delete;

    void frameEnd(Engine& engine) override;

private:
    void focusChanged(bool focused);

    Application& application_;
    PrefsStore& store_;
    bool running_ = true;
};

}  // namespace engine
