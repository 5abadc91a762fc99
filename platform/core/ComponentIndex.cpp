/*
 * Builds and hands out lists of components by frame hook or by type. take finds or creates the
 * slot for a list, rebuilds it when the hierarchy version has moved on, and returns a View that
 * counts itself as a reader. A rebuild during a read sets the old list aside, and the last View to
 * go frees what was set aside.
 */
#include "platform/core/ComponentIndex.h"

#include <utility>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {
template <FrameHook hook>
int overrides(const Component& c) {
    return c.overrides(hook) ? 0 : -1;
}

std::size_t hookSlot(FrameHook hook) {
    switch (hook) {
        case FrameHook::FixedUpdate: return 0;
        case FrameHook::Update: return 1;
        case FrameHook::LateUpdate: return 2;
    }
    return 0;
}

int (*hookTest(FrameHook hook))(const Component&) {
    switch (hook) {
        case FrameHook::FixedUpdate: return &overrides<FrameHook::FixedUpdate>;
        case FrameHook::Update: return &overrides<FrameHook::Update>;
        case FrameHook::LateUpdate: return &overrides<FrameHook::LateUpdate>;
    }
    return nullptr;
}
}  // namespace

// begin_ and end_ point into the buffer of the vector. Moving that vector into `retired` keeps the
// buffer, so both stay valid.
ComponentIndex::View::View(Kind& kind)
    : kind_(kind), begin_(kind.entries.data()), end_(kind.entries.data() + kind.entries.size()) {
    ++kind_.held;
}

ComponentIndex::View::~View() {
    if (--kind_.held == 0) kind_.retired.clear();
}

ComponentIndex::View ComponentIndex::withHook(FrameHook hook) { return take(hookSlot(hook), hookTest(hook)); }

ComponentIndex::View ComponentIndex::take(std::size_t slot, Test test) {
    if (slot >= kinds_.size()) kinds_.resize(slot + 1);
    if (!kinds_[slot]) {
        kinds_[slot] = std::make_unique<Kind>();
        kinds_[slot]->test = test;
    }
    Kind& kind = *kinds_[slot];
    // At version 0 the builtAt of a new kind already matches, so only `built` tells that its empty
    // list was never filled.
    if (!kind.built || kind.builtAt != version_) rebuild(kind);
    return View(kind);
}

void ComponentIndex::rebuild(Kind& kind) const {
    // A list someone is still reading is kept aside, untouched, until they are done.
    if (kind.held > 0) kind.retired.push_back(std::exchange(kind.entries, {}));
    kind.entries.clear();
    scenes_.walk([&](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.component(i);
            if (int which = kind.test(c); which >= 0) kind.entries.push_back({Handle<Component>(c), which});
        }
        return true;
    });
    kind.built = true;
    kind.builtAt = version_;
}

}  // namespace engine
