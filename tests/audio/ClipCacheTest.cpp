/*
 * Checks that a synthesized clip is kept in a file, read back on later starts, and made again when
 * the file does not fit. Every call builds a new ClipCache on the same folder, so only the disk
 * carries anything from one to the next. The maker function raises a global counter and puts it
 * into the samples, which shows both how often a clip was made and which making a result comes
 * from.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"

namespace {

using engine::AudioClip;
using engine::ClipCache;
using engine::ClipShape;

constexpr ClipShape kShape{"tone", 0.01, 2, false};

// Each synthesis sounds a little different, so a test can tell a clip read back from one made again.
int generation = 0;
// The first clip holds the values 100 to 106, the second 200 to 206, so two makings never share a
// sample. The values fit 16 bits up to a count of 327.
std::vector<std::int16_t> toneOf(int made) {
    std::vector<std::int16_t> samples = engine::ClipSynth::silence(kShape).samples;
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(made * 100 + i % 7);
    return samples;
}
AudioClip makeTone() {
    AudioClip clip = engine::ClipSynth::silence(kShape);
    clip.samples = toneOf(++generation);
    return clip;
}

class ClipCacheTest : public ::testing::Test {
protected:
    // The test's name keeps the folders of different tests apart. Leftovers of an aborted run are
    // removed, and the counter, being global, has to start again at zero.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("clip-cache-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        generation = 0;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    engine::Log log{engine::Log::Echo::None};
};

TEST_F(ClipCacheTest, AClipIsMadeOnceAndReadBackOnEveryLaterStart) {
    AudioClip first = ClipCache(folder, 1).get(kShape, &makeTone, log);
    AudioClip again = ClipCache(folder, 1).get(kShape, &makeTone, log);
    EXPECT_EQ(generation, 1) << "the second start made the clip again";
    EXPECT_EQ(again.name, "tone");
    EXPECT_EQ(again.channels, 2);
    EXPECT_EQ(again.sampleRate, first.sampleRate);
    EXPECT_EQ(again.samples, first.samples);
}

TEST_F(ClipCacheTest, AFileThatDoesNotHoldExactlyThisClipIsMadeAgainAndReplaced) {
    struct Damage {
        const char* what;
        std::function<void(const std::filesystem::path&)> apply;
        // The version used to read the file, which is always written with 1. Only the recipe case
        // differs, and it leaves the file itself untouched.
        std::uint32_t version = 1;
    };
    const std::vector<Damage> damages{
        {"cut short", [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 2); }},
        {"longer than it says", [](const auto& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }},
        {"not a clip file", [](const auto& f) { std::ofstream(f, std::ios::trunc) << "hello"; }},
        {"empty", [](const auto& f) { std::ofstream(f, std::ios::trunc); }},
        {"a named pipe, which would block a reader",
         [](const auto& f) {
             // mkfifo fails when the path already exists.
             std::filesystem::remove(f);
             mkfifo(f.c_str(), 0600);
         }},
        {"made by another recipe", [](const auto&) {}, 2},
        {"a header of other channels",
         [](const auto& f) {
             // Opened for reading and writing so that the file is not truncated. One byte changes
             // while length and samples stay the same, so a check of the size alone would miss it.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(10);  // after the mark and the byte order
             io.put(1);
         }},
    };
    for (const Damage& damage : damages) {
        // Each case starts without a file, so the next line writes an intact one for the damage to
        // work on.
        std::filesystem::remove_all(folder);
        ClipCache(folder, 1).get(kShape, &makeTone, log);
        damage.apply(ClipCache(folder, 1).fileOf(kShape));
        int before = generation;
        AudioClip got = ClipCache(folder, damage.version).get(kShape, &makeTone, log);
        EXPECT_EQ(generation, before + 1) << damage.what << ": the damaged file was used";
        EXPECT_EQ(got.samples, toneOf(generation)) << damage.what;
        AudioClip reread = ClipCache(folder, damage.version).get(kShape, &makeTone, log);
        // A clip made yet again would have samples 100 higher, so equality shows that this one was
        // read from the new file.
        EXPECT_EQ(reread.samples, got.samples) << damage.what << ": the file was not replaced";
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesTheClipAndSaysSo) {
    std::filesystem::create_directories(folder.parent_path());
    // A regular file in the folder's place makes every attempt to store the clip fail, yet the
    // caller must still get a clip of full length.
    std::ofstream(folder) << "a file where the folder should be";
    AudioClip got = ClipCache(folder, 1).get(kShape, &makeTone, log);
    EXPECT_EQ(got.samples.size(), engine::ClipSynth::silence(kShape).samples.size());
    EXPECT_TRUE(log.contains("cannot keep the clip 'tone'"));
    std::filesystem::remove(folder);
}

}  // namespace
