/*
 * Checks that a recorded run survives being written to disk and read back, and that a bad file is
 * refused with a usable message. Each test starts from a synthetic run built by aRun, saves it
 * inside a temporary folder and loads it again. The damage test works on raw bytes instead: it
 * saves one good file, copies its contents, spoils a copy for each case and writes that back
 * before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/replay/RecordedRun.h"
#include "tests/prefs/TempDir.h"

namespace {

using engine::Pose;
using engine::PoseTrack;
using engine::RecordedRun;

std::vector<char> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The iterator pair reads unformatted bytes, so whitespace and zero bytes are kept.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // load that follows sees all the bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RecordedRun aRun(int samples, float x0) {
    RecordedRun run;
    run.poses.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        run.poses.record({{x0 + i * 1.37f, 6.0f + 0.01f * i, -3.3f * i}, glm::angleAxis(0.05f * i, glm::vec3(0, 1, 0))});
    // Ten samples make a second, so 600 samples last 60.0 seconds.
    run.seconds = samples / 10.0;
    return run;
}

class RecordedRunFile : public ::testing::Test {
protected:
    prefstest::TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path file = dir / "ghost-01-day.bin";
};

TEST_F(RecordedRunFile, ASavedRunReadsBackSampleForSampleInAFewKilobytesAMinute) {
    RecordedRun run = aRun(600, 120.5f);
    ASSERT_EQ(run.save(file), "");
    // At 600 samples this allows about 17 bytes each, while seven plain floats for position and
    // rotation would take 28.
    EXPECT_LT(std::filesystem::file_size(file), 10u * 1024u);
    EXPECT_FALSE(std::filesystem::exists(dir / "ghost-01-day.bin.tmp"));

    std::string why;
    auto back = RecordedRun::load(file, why);
    ASSERT_TRUE(back) << why;
    EXPECT_DOUBLE_EQ(back->seconds, 60.0);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    EXPECT_EQ(back->poses.samplesPerSecond(), 10.0f);
    for (std::size_t i = 0; i < run.poses.size(); ++i) {
        // Compares with what the track hands out, not with the numbers given to record, so any
        // rounding while recording does not count.
        EXPECT_EQ(back->poses.sample(i).position, run.poses.sample(i).position) << i;
        EXPECT_EQ(back->poses.sample(i).rotation, run.poses.sample(i).rotation) << i;
    }
}

TEST_F(RecordedRunFile, SavingAgainReplacesTheRunWhole) {
    ASSERT_EQ(aRun(600, 0.0f).save(file), "");
    ASSERT_EQ(aRun(50, 7.0f).save(file), "");
    std::string why;
    auto back = RecordedRun::load(file, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->poses.size(), 50u);
    EXPECT_NEAR(back->poses.sample(0).position.x, 7.0f, 1e-4f);
}

TEST_F(RecordedRunFile, AFolderThatCannotTakeItIsAnErrorNamingTheFile) {
    std::string error = aRun(10, 0.0f).save(dir / "missing" / "ghost.bin");
    EXPECT_NE(error.find("missing/ghost.bin"), std::string::npos) << error;
    // Saving must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(RecordedRunFile, MissingForeignTruncatedOrDamagedFilesAreRefusedWithAReason) {
    ASSERT_EQ(aRun(30, 0.0f).save(file), "");
    const std::vector<char> good = bytesOf(file);
    struct Case {
        const char* name;
        // Changes a copy of the good bytes in place; an empty function means that no file is
        // written at all.
        std::function<void(std::vector<char>&)> spoil;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "none yet"},
        {"empty", [](std::vector<char>& b) { b.clear(); }, "not a ghost file"},
        {"foreign", [](std::vector<char>& b) { b[0] = 'P'; }, "not a ghost file"},
        {"later format", [](std::vector<char>& b) { b[4] = 2; }, "format 2"},
        {"cut inside the header", [](std::vector<char>& b) { b.resize(20); }, "not a ghost file"},
        {"cut by one byte", [](std::vector<char>& b) { b.pop_back(); }, "truncated"},
        {"a longer tail", [](std::vector<char>& b) { b.push_back(0); }, "truncated"},
        {"a changed sample", [](std::vector<char>& b) { b[100] ^= 0x10; }, "damaged"},
    };
    for (const Case& c : cases) {
        // Removed first, so the missing case finds nothing and no case sees the bytes of the one
        // before.
        std::filesystem::remove(file);
        if (c.spoil) {
            std::vector<char> bytes = good;
            c.spoil(bytes);
            writeBytes(file, bytes);
        }
        std::string why;
        EXPECT_FALSE(RecordedRun::load(file, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(file.string()), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
