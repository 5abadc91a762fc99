#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/replay/PoseTrack.h"

namespace engine {

/// A finished run as kept on disk: its poses and the seconds it took.
///
/// The file is a 40-byte little-endian header (magic "SPGH", format version, sample rate, origin, the
/// run's seconds, the sample count and an FNV-1a checksum of the samples) followed by the packed
/// samples. It is written to a temporary file beside the target, flushed to the disk and renamed over
/// it, so a crash leaves the old run or the new one, never half of one.
struct RecordedRun {
    static constexpr std::uint16_t kFormatVersion = 1;

    PoseTrack poses;
    double seconds = 0.0;

    /// "" when saved, else a line that names the file and what went wrong.
    std::string save(const std::filesystem::path& file) const;
    /// The run in `file`, or none with `why` set: missing, truncated, damaged or of another format.
    static std::optional<RecordedRun> load(const std::filesystem::path& file, std::string& why);
};

}  // namespace engine
