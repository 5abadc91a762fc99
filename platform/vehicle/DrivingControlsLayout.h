#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/vehicle/OnScreenSteering.h"

namespace engine {

/// Where the kit's on-screen controls go, as data the game can change: which controls each steering
/// mode shows, each control's size, and the places it may take, best first. Positions are design pixels
/// on the UI canvas, the way a UiRect takes them: a control is pinned by its own `corner` (its pivot)
/// to the same corner of the safe area, moved by `position` (+x right, +y up).
///
/// Arranging never lets two controls overlap. Controls are placed in the order the description lists
/// them; one whose place is taken slides away from its screen edge (along the bottom towards the centre;
/// a centred one upwards) until it is clear by `gap`; when it would leave the safe area that way it slides
/// up from its place instead, and then tries its next place. Only when no place fits does it keep its
/// first, overlapping.
class DrivingControlsLayout {
public:
    struct Spot {
        glm::vec2 corner{
            0.0f};  ///< 0..1 on each axis: (0,0) lower left, (1,0) lower right, (0.5,0) bottom middle
        glm::vec2 position{0.0f};  ///< design pixels from that corner
    };
    struct Control {
        std::string name;  ///< the widget's object name under "OnScreenControls"
        glm::vec2 size{0.0f};
        std::vector<Spot> spots;
        bool touched = true;  ///< a finger works it (the speedometer only shows), so it obeys the minimum
    };
    /// The screen's unsafe margins (a notch, rounded corners, a home bar), design pixels.
    struct Insets {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };
    /// A control where arranging put it: its rectangle from the canvas's lower-left corner.
    struct Placed {
        std::string name;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 center() const { return (min + max) * 0.5f; }
        bool overlaps(const Placed& other) const;
    };

    /// The kit's own layout: pedals at the lower right, steering at the lower left, the speedometer at the
    /// bottom middle (its dial holds the gear).
    static DrivingControlsLayout standard();

    /// The controls a mode shows, in placing order.
    const std::vector<Control>& controls(OnScreenSteering mode) const;
    /// Replaces the places of one control in one mode (the HUD moves the brake to the corner for tilt
    /// steering, say). Throws std::invalid_argument when the mode has no such control or `spots` is empty.
    void place(OnScreenSteering mode, const std::string& control, std::vector<Spot> spots);
    /// The same for every mode that shows the control.
    void place(const std::string& control, const std::vector<Spot>& spots);

    const Insets& safeArea() const { return safeArea_; }
    void setSafeArea(const Insets& insets);
    /// The smallest side, in design pixels, of a control a finger works: smaller ones grow to it around
    /// their pivot when arranged, so a thumb can hit them on a dense screen. 0 leaves every size as given.
    float minimumTouchSize() const { return minimumTouchSize_; }
    void setMinimumTouchSize(float designPixels);
    /// Design pixels kept between two controls.
    float gap() const { return gap_; }

    /// Where the mode's controls go on a canvas of `canvasSize` design pixels.
    std::vector<Placed> arrange(OnScreenSteering mode, glm::vec2 canvasSize) const;
    /// Changes with every place(), so a user can tell when to arrange again.
    int revision() const { return revision_; }

private:
    std::optional<Placed> slideClear(Placed p, glm::vec2 away, const std::vector<Placed>& placed,
                                     const std::function<bool(const Placed&)>& inside) const;

    std::array<std::vector<Control>, 3> modes_;
    Insets safeArea_;
    float gap_ = 24.0f;
    float minimumTouchSize_ = 0.0f;
    int revision_ = 0;
};

}  // namespace engine
