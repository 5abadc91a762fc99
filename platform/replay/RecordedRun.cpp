/*
 * Turns a run into the bytes of its file and back. save() builds the whole file in memory through
 * ByteWriter, fills in the checksum last and hands the bytes to writeDurably(), which puts them in
 * place by a rename. load() reads the whole file and decodes samples only after magic, version,
 * exact length, checksum and value ranges have passed, in that order. Both sides must list the
 * fields in the same order and widths. A failure comes back as a line of text made by problem().
 */
#include "platform/replay/RecordedRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/RegularFile.h"

namespace engine {

namespace {

constexpr std::array<char, 4> kMagic{'S', 'P', 'G', 'H'};
// 4 magic + 2 version + 2 zero + 4 rate + 12 origin + 8 seconds + 4 count + 4 checksum = 40; a
// field added or widened must change this too.
constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kSampleBytes = 14;

// Appends numbers lowest byte first by shifting, so the file does not depend on the machine's byte
// order: u16(0x0102) appends 02, then 01.
class ByteWriter {
public:
    void raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    void u16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void f32(float v) {
        std::uint32_t bits;
        // Copying the bits is the defined way to see a float as an integer; reading it through a
        // cast pointer would break the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    std::vector<unsigned char> bytes;
};

// Reads what ByteWriter wrote, moving `at_` on with each call. It keeps a reference, so the vector
// must outlive it, and it checks no bounds: the caller compares the size first.
class ByteReader {
public:
    explicit ByteReader(const std::vector<unsigned char>& b, std::size_t at = 0) : bytes_(b), at_(at) {}
    std::uint16_t u16() {
        std::uint16_t v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // Widened before the shift, since a byte promotes to a signed int, where a top byte of 128
        // or more shifted by 24 would reach the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    float f32() {
        std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    double f64() {
        // Two statements fix the order, low half first; inside one expression the two u32() calls
        // could run either way round.
        std::uint64_t bits = u32();
        bits |= static_cast<std::uint64_t>(u32()) << 32;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t at_;
};

std::uint32_t fnv1a(const unsigned char* data, std::size_t n) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

std::string problem(const std::filesystem::path& file, const std::string& what) {
    return "ghost " + file.string() + ": " + what;
}

/// Writes, flushes to the disk and renames; the folder is flushed too so that the rename lasts.
std::string writeDurably(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    RegularFile out = RegularFile::open(temp, RegularFile::Mode::Replace);
    if (!out.isOpen()) return problem(file, "cannot write: " + out.problem());
    if (!out.writeAll(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        // Taken before close(), which can leave a problem of its own.
        std::string why = out.problem();
        out.close();
        ::unlink(temp.c_str());
        return problem(file, "cannot write: " + why);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on a
    // file whose contents were never written.
    bool synced = ::fsync(out.fd()) == 0;
    std::string why = synced ? "" : std::strerror(errno);
    // The file is closed in either case, but a failed close is reported only when the flush
    // worked, so the first cause is the one told.
    if (!out.close() && synced) {
        synced = false;
        why = out.problem();
    }
    if (!synced || std::rename(temp.c_str(), file.c_str()) != 0) {
        // Nothing noted so far points to the rename, so errno is read here, before unlink can
        // overwrite it.
        if (why.empty()) why = std::strerror(errno);
        ::unlink(temp.c_str());
        return problem(file, "cannot write: " + why);
    }
    // A bare file name has an empty parent path, which stands for the current folder.
    int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

}  // namespace

std::string RecordedRun::save(const std::filesystem::path& file) const {
    ByteWriter out;
    out.raw(kMagic.data(), kMagic.size());
    out.u16(kFormatVersion);
    // Two spare bytes, skipped by load(); they put the rate at offset 8.
    out.u16(0);
    out.f32(poses.samplesPerSecond());
    out.f32(poses.origin().x);
    out.f32(poses.origin().y);
    out.f32(poses.origin().z);
    out.f64(seconds);
    out.u32(static_cast<std::uint32_t>(poses.size()));
    // Offset 36, held by a zero until the samples are written and can be summed.
    std::size_t checksumAt = out.bytes.size();
    out.u32(0);
    for (const PackedPose& p : poses.packed())
        for (std::int16_t v : {p.x, p.y, p.z, p.qx, p.qy, p.qz, p.qw}) out.i16(v);
    std::uint32_t sum = fnv1a(out.bytes.data() + kHeaderBytes, out.bytes.size() - kHeaderBytes);
    for (int i = 0; i < 4; ++i) out.bytes[checksumAt + i] = static_cast<unsigned char>(sum >> (8 * i));
    return writeDurably(file, out.bytes);
}

std::optional<RecordedRun> RecordedRun::load(const std::filesystem::path& file, std::string& why) {
    RegularFile in = RegularFile::open(file, RegularFile::Mode::Read);
    if (!in.isOpen()) {
        why = problem(file, in.missing() ? "none yet" : "cannot read: " + in.problem() + "; ignored");
        return std::nullopt;
    }
    const std::optional<std::string> read = in.readAll();
    if (!read) {
        why = problem(file, "cannot read: " + in.problem() + "; ignored");
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes(read->begin(), read->end());
    // The size is tested first, so a file shorter than the magic is never compared beyond its end.
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        why = problem(file, "not a ghost file, ignored");
        return std::nullopt;
    }
    ByteReader header(bytes, kMagic.size());
    std::uint16_t version = header.u16();
    header.u16();
    // Checked before the remaining fields are read, since another format may lay them out
    // differently.
    if (version != kFormatVersion) {
        why = problem(file, "format " + std::to_string(version) + ", this game reads " +
                                std::to_string(kFormatVersion) + "; ignored");
        return std::nullopt;
    }
    float rate = header.f32();
    glm::vec3 origin;
    origin.x = header.f32();
    origin.y = header.f32();
    origin.z = header.f32();
    double seconds = header.f64();
    std::uint32_t count = header.u32();
    std::uint32_t checksum = header.u32();
    // The count comes from the file, so it must match the length exactly before it sizes an
    // allocation: 600 samples need 40 + 600 * 14 = 8440 bytes. Extra bytes at the end are refused
    // as well.
    if (bytes.size() != kHeaderBytes + static_cast<std::size_t>(count) * kSampleBytes) {
        why = problem(file, "truncated, ignored");
        return std::nullopt;
    }
    if (fnv1a(bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes) != checksum) {
        why = problem(file, "damaged, ignored");
        return std::nullopt;
    }
    // The comparisons are negated so that NaN, which fails every comparison, is turned away too. A
    // zero rate would otherwise be a divisor in PoseTrack::duration().
    if (count == 0 || !(rate > 0.0f && rate <= 1000.0f) || !(seconds > 0.0) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        why = problem(file, "holds no usable run, ignored");
        return std::nullopt;
    }
    std::vector<PackedPose> samples(count);
    ByteReader body(bytes, kHeaderBytes);
    for (PackedPose& p : samples) {
        p.x = body.i16();
        p.y = body.i16();
        p.z = body.i16();
        p.qx = body.i16();
        p.qy = body.i16();
        p.qz = body.i16();
        p.qw = body.i16();
    }
    return RecordedRun{PoseTrack::fromPacked(rate, origin, std::move(samples)), seconds};
}

}  // namespace engine
