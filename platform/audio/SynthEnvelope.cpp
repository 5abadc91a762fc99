/*
 * Evaluates a note's gain at one moment from its age and held length.
 */
#include "platform/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

double SynthEnvelope::gainAt(double t, double length) const {
    if (t < 0.0) return 0.0;
    // Time stops at the note's end, so the release fades from the level actually reached.
    double held = std::min(t, length);
    double gain = attack > 0.0 && held < attack ? held / attack : 1.0;
    gain *= std::exp(-decay * std::max(0.0, held - attack));
    if (t <= length) return gain;
    if (release <= 0.0) return 0.0;
    return gain * std::max(0.0, 1.0 - (t - length) / release);
}

}  // namespace engine
