#pragma once

namespace engine {

/// How small a difference the view can show: a surface moved by `gap` metres, seen from `distance`
/// metres, covers about gap / distance radians, which the screen turns into pixels.
class DetailDistance {
public:
    /// A difference that covers no more of the view's middle goes unseen, even while it switches (it
    /// grows to about twice that at the sides of a wide view, where the projection stretches).
    static constexpr float kUnseenPixels = 1.5f;

    /// A view `fieldOfViewDegrees` high shown on `viewportHeight` pixels.
    DetailDistance(float fieldOfViewDegrees, int viewportHeight);

    /// Whether a surface `gap` metres off, `distance` metres away, strays by kUnseenPixels or less.
    bool unseen(float gap, float distance) const { return gap * pixelsPerRadian_ <= kUnseenPixels * distance; }
    float pixelsPerRadian() const { return pixelsPerRadian_; }

private:
    float pixelsPerRadian_;
};

}  // namespace engine
