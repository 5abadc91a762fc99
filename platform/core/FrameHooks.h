#pragma once

namespace engine {

class Engine;

/// A subsystem's places in the frame: platform events and input first, a fixed step after the
/// components' FixedUpdate, rendering after LateUpdate.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void frameBegin(Engine& /*engine*/) {}
    virtual void fixedStep(Engine& /*engine*/, double /*seconds*/) {}
    virtual void render(Engine& /*engine*/) {}
    virtual void frameEnd(Engine& /*engine*/) {}
};

}  // namespace engine
