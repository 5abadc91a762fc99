/*
 * Serves a clip from its file when that file matches the requested shape, and otherwise
 * synthesises it and stores the result. Reading checks the size, then the header, and only then
 * copies samples; writing goes to a side file that is renamed into place. A failed read leads to
 * synthesis, and a failed write costs only a warning.
 */
#include "platform/audio/ClipCache.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'S', 'P', 'C', 'L', 'I', 'P', '0', '1'};
constexpr std::uint16_t kByteOrder = 0x0102;  // reads back swapped on a machine of the other order

// Stored as its raw bytes, so reordering, adding or resizing a field changes the file format. With
// 8-byte alignment for the sample count it takes 32 bytes, four of them padding before that field.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint16_t byteOrder = kByteOrder;
    std::uint16_t channels = 0;
    std::uint32_t recipeVersion = 0;
    std::uint32_t sampleRate = 0;
    std::uint64_t samples = 0;
};

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder, std::uint32_t recipeVersion)
    : folder_(std::move(folder)), recipeVersion_(recipeVersion) {}

std::filesystem::path ClipCache::fileOf(const ClipShape& shape) const {
    return folder_ / (std::string(shape.name) + ".pcm");
}

AudioClip ClipCache::get(const ClipShape& shape, AudioClip (*make)(), Log& log) const {
    // The silence of the shape says what a good file must hold, without synthesising anything, and its
    // buffer, already of that size, is where the file is read.
    if (folder_.empty()) return make();
    AudioClip clip = ClipSynth::silence(shape);
    if (readInto(shape, clip)) return clip;
    // The made clip's name, rate, channels and length must match the shape, or the stored file
    // will not be found or accepted next time.
    AudioClip made = make();
    if (!write(made)) log.warn("audio: cannot keep the clip '" + made.name + "' in " + folder_.string());
    return made;
}

bool ClipCache::readInto(const ClipShape& shape, AudioClip& clip) const {
    RegularFile in = RegularFile::open(fileOf(shape), RegularFile::Mode::Read);
    if (!in.isOpen()) return false;
    // One second of mono at 44100 Hz is 88200 bytes, so with a 32-byte header the file must be
    // 88232 bytes long.
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    // Exactly the header and the samples: not shorter, not longer than it says.
    if (in.size() != static_cast<off_t>(sizeof(Header) + bytes)) return false;
    const std::optional<std::string> read = in.readAll();
    if (!read || read->size() != sizeof(Header) + bytes) return false;
    Header header;
    std::memcpy(&header, read->data(), sizeof(header));
    if (header.magic != kMagic || header.byteOrder != kByteOrder || header.recipeVersion != recipeVersion_ ||
        header.sampleRate != static_cast<std::uint32_t>(clip.sampleRate) ||
        header.channels != static_cast<std::uint16_t>(clip.channels) || header.samples != clip.samples.size())
        return false;
    std::memcpy(clip.samples.data(), read->data() + sizeof(header), bytes);
    return true;
}

bool ClipCache::write(const AudioClip& clip) const {
    std::error_code error;
    // The error is not checked here: a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(folder_, error);
    std::filesystem::path file = folder_ / (clip.name + ".pcm");
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        RegularFile out = RegularFile::open(partial, RegularFile::Mode::Replace);
        if (!out.isOpen()) return false;
        Header header;
        header.channels = static_cast<std::uint16_t>(clip.channels);
        header.recipeVersion = recipeVersion_;
        header.sampleRate = static_cast<std::uint32_t>(clip.sampleRate);
        header.samples = clip.samples.size();
        const bool wrote =
            out.writeAll(std::string_view(reinterpret_cast<const char*>(&header), sizeof(header))) &&
            out.writeAll(std::string_view(reinterpret_cast<const char*>(clip.samples.data()),
                                          clip.samples.size() * sizeof(std::int16_t)));
        // Closing counts as part of writing, since an error may surface only then.
        if (!wrote || !out.close()) {
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    // A reader sees the old file or the whole new one, never half of it.
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    // The rename has its own error code, so this removal cannot overwrite the outcome that is
    // returned.
    if (renamed) std::filesystem::remove(partial, error);
    return !renamed;
}

}  // namespace engine
