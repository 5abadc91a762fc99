#pragma once

#include <memory>

namespace engine {

/// Base of everything a weak handle can point at. The token dies with the object (or earlier, when the
/// object is destroyed but its storage is still being torn down), and every handle then reads as none.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return token_; }
    bool expired() const { return !token_; }

protected:
    void expire() { token_.reset(); }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

}  // namespace engine
