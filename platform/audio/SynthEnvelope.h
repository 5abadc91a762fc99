#pragma once

namespace engine {

/// The loudness shape of a synthesised note: a linear rise, an exponential fall while held, a linear fade.
struct SynthEnvelope {
    double attack = 0.005;  ///< seconds from silence to full level; 0 starts at full level
    double decay = 0.0;     ///< fall while held, per second (8 = a bell, 0 = an organ)
    double release = 0.05;  ///< seconds of fade once the note's length is over; 0 ends it at once

    /// Gain, 0..1, `t` seconds into a note held for `length` seconds.
    double gainAt(double t, double length) const;
};

}  // namespace engine
