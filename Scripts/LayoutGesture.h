#pragma once

#include <vector>

#include <glm/vec2.hpp>

/// One or two fingers on a control being laid out: one drags it; two pinch it, their spread scaling it
/// and their midpoint moving it. Both are measured from where the fingers stood when the last one came
/// or went, so the control does not jump when a second finger lands or one lifts.
class LayoutGesture {
public:
    /// False (and ignored) when two fingers hold it already or this one does.
    bool press(int pointer, glm::vec2 at);
    void move(int pointer, glm::vec2 at);
    void release(int pointer);
    bool holds(int pointer) const;
    bool active() const { return !fingers_.empty(); }
    /// How far the fingers' middle has moved since the fingers last changed.
    glm::vec2 offset() const;
    /// Their spread now over their spread then; 1 for one finger (or two on one spot).
    float spread() const;

private:
    struct Finger {
        int id;
        glm::vec2 from, now;
    };
    void restart();

    std::vector<Finger> fingers_;
};
