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
///
/// A player's edits (move, resize, mirror) go through this class alone, so no screen that offers them can
/// leave a layout the HUD cannot use: an edit pins the mode's controls where they stand, then puts the
/// edited one at the legal place nearest to the wish (inside the safe area, a gap clear of every other,
/// no smaller than the minimum touch size), or refuses when there is none.
class DrivingControlsLayout {
public:
    struct Spot {
        glm::vec2 corner{
            0.0f};  ///< 0..1 on each axis: (0,0) lower left, (1,0) lower right, (0.5,0) bottom middle
        glm::vec2 position{0.0f};  ///< design pixels from that corner
        bool operator==(const Spot&) const = default;
    };
    struct Control {
        std::string name;  ///< the widget's object name under "OnScreenControls"
        glm::vec2 size{0.0f};
        std::vector<Spot> spots;
        bool touched = true;  ///< a finger works it (the speedometer only shows), so it obeys the minimum
        /// The player's resize of `size`: scaleOfStep of a whole step between the smallest and largest.
        float scale = 1.0f;
        glm::vec2 scaledSize() const { return size * scale; }
        bool operator==(const Control&) const = default;
    };
    /// What an edit did.
    enum class Edit {
        Done,     ///< as asked
        Clamped,  ///< to the nearest legal place or size
        Refused   ///< nothing changed: no legal place is left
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
        bool operator==(const Placed&) const = default;
    };

    /// The kit's own layout: pedals at the lower right, steering at the lower left, the speedometer at the
    /// bottom middle (its dial holds the gear), or beside the middle where that is kept in view.
    static DrivingControlsLayout standard();

    /// The controls a mode shows, in placing order.
    const std::vector<Control>& controls(OnScreenSteering mode) const;
    /// Replaces the places of one control in one mode (the HUD moves the brake to the corner for tilt
    /// steering, say). Throws std::invalid_argument when the mode has no such control or `spots` is empty.
    void place(OnScreenSteering mode, const std::string& control, std::vector<Spot> spots);
    /// Sets one control's places and size as given, unchecked (legal() tells whether they fit): for a
    /// layout read back from storage. Throws std::invalid_argument when the mode shows no such control.
    void replace(OnScreenSteering mode, const Control& control);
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
    /// Areas of the screen something else takes (a banner ad), design pixels from the canvas's lower-left
    /// corner: arranging counts them as placed before any control, and a control in the way of one slides
    /// up over it. A player's edits and legal() are not bound by them, as they come and go with the screen.
    const std::vector<Placed>& keptClear() const { return keptClear_; }
    void setKeptClear(std::vector<Placed> areas);
    /// Areas of the picture the player must see (the car in the chase view), design pixels as above: no
    /// control covers one or climbs over it; one whose place meets it takes its next place instead.
    const std::vector<Placed>& keptInView() const { return keptInView_; }
    void setKeptInView(std::vector<Placed> areas);

    /// Where the mode's controls go on a canvas of `canvasSize` design pixels.
    std::vector<Placed> arrange(OnScreenSteering mode, glm::vec2 canvasSize) const;
    /// Changes with every place(), so a user can tell when to arrange again.
    int revision() const { return revision_; }

    // The player's edits; `canvasSize` is the canvas the player sees them on.
    /// Resizing goes in whole steps of 5 % of the kit's size, from half to twice it.
    static constexpr int kScaleSteps = 30;
    static float scaleOfStep(int step);
    /// The nearest whole step, clamped to 0..kScaleSteps.
    static int stepOfScale(float scale);
    /// Moves a control's centre to `centre` (canvas design pixels), or as near to it as is legal.
    /// Throws std::invalid_argument when the mode shows no such control.
    Edit move(OnScreenSteering mode, const std::string& control, glm::vec2 centre, glm::vec2 canvasSize);
    /// Resizes a control about its centre to the step nearest `scale` (clamped to the steps and the
    /// minimum touch size), moving it as little as needed to stay legal; where that size has no room
    /// anywhere, to the nearest size towards the one it had that has.
    Edit resize(OnScreenSteering mode, const std::string& control, float scale, glm::vec2 canvasSize);
    /// Left for right in every mode, within the safe area: a layout for the left hand. The steering
    /// buttons trade places as well, so the left one stays on the left. It keeps a legal layout legal,
    /// and mirroring twice gives the layout back.
    void mirror();
    /// Every control of the mode at its first place, inside the safe area and a gap clear of every other:
    /// a layout as the player leaves it. (The kit's own need not be: arranging slides its controls apart.)
    bool legal(OnScreenSteering mode, glm::vec2 canvasSize) const;
    /// The other layout's controls, keeping this one's screen (safe area, minimum touch size).
    void takePlaces(const DrivingControlsLayout& other);
    bool samePlaces(const DrivingControlsLayout& other) const { return modes_ == other.modes_; }
    /// Every control of the mode to the one spot where it stands now, at a whole design pixel.
    void pin(OnScreenSteering mode, glm::vec2 canvasSize);
    /// The spot that puts a rectangle of this size where `place` is, pinned by the nearest bottom corner
    /// or the bottom middle.
    Spot spotFor(const Placed& place, glm::vec2 canvasSize) const;

private:
    struct Area {
        glm::vec2 low, high;
        bool contains(const Placed& p) const {
            return p.min.x >= low.x && p.min.y >= low.y && p.max.x <= high.x && p.max.y <= high.y;
        }
    };
    Area safeRect(glm::vec2 canvasSize) const;
    glm::vec2 shownSize(const Control& c) const;
    Placed at(const Control& c, const Spot& spot, glm::vec2 canvasSize) const;
    bool clear(const Placed& p, const std::vector<Placed>& others) const;
    Control& find(OnScreenSteering mode, const std::string& control);
    /// The control an edit changes, with every control of the mode pinned where it stands.
    Control& pinnedFor(OnScreenSteering mode, const std::string& control, glm::vec2 canvasSize);
    std::optional<Spot> nearestLegal(const Control& c, const Placed& wanted, glm::vec2 canvasSize,
                                     OnScreenSteering mode) const;

    std::optional<Placed> slideClear(Placed p, glm::vec2 away, const std::vector<Placed>& placed,
                                     const std::function<bool(const Placed&)>& inside) const;

    std::array<std::vector<Control>, 3> modes_;
    Insets safeArea_;
    std::vector<Placed> keptClear_;
    std::vector<Placed> keptInView_;
    float gap_ = 24.0f;
    float minimumTouchSize_ = 0.0f;
    int revision_ = 0;
};

}  // namespace engine
