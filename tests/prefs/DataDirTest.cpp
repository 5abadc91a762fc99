/*
 * Checks which directory is chosen for a game's data, that it gets created, and which game names
 * are refused. The choice depends on environment variables, so the tests point HOME and
 * XDG_DATA_HOME into a temporary directory and put the old values back when they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/prefs/DataDir.h"
#include "tests/prefs/TempDir.h"

namespace fs = std::filesystem;

namespace {

/// Sets (or, given nullopt, unsets) an environment variable for the test and puts it back afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string before apply runs, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        apply(value);
    }
    // A copy would restore the variable a second time, possibly over a later override.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;
    // If the variable did not exist before, old_ is empty and apply removes it again.
    ~EnvOverride() { apply(old_); }

private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class PrefsDataDir : public ::testing::Test {
protected:
    // Declared before home, whose value is built from it; on destruction HOME is restored before
    // the directory object goes.
    prefstest::TempDir dir;
    EnvOverride home{"HOME", (dir / "home").string()};
};

TEST_F(PrefsDataDir, UsesXdgDataHomeWhenItIsAbsolute) {
    EnvOverride xdg("XDG_DATA_HOME", (dir / "xdg").string());
    const fs::path data = engine::defaultDataDir("stuntpark");
    EXPECT_EQ(data, dir / "xdg" / "stuntpark");
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(PrefsDataDir, FallsBackToLocalShareInHomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    for (const std::optional<std::string>& value : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                    std::optional<std::string>{"relative/data"}}) {
        // Lives for one pass of the loop, so the next value starts from the original environment.
        EnvOverride xdg("XDG_DATA_HOME", value);
        const fs::path data = engine::defaultDataDir("stuntpark");
        EXPECT_EQ(data, dir / "home" / ".local" / "share" / "stuntpark") << "XDG_DATA_HOME=" << value.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(data));
    }
    // A relative value would be resolved against the working directory, and this catches a
    // directory left there.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(PrefsDataDir, RejectsGameNamesThatAreNotOneDirectory) {
    // Joined to a base path, an empty name or a dot would mean the base itself, two dots climb out
    // of it, and a leading slash replaces it altogether.
    for (const char* name : {"", ".", "..", "a/b", "../stuntpark", "/stuntpark"})
        EXPECT_THROW(engine::defaultDataDir(name), std::invalid_argument) << "game name '" << name << "'";
    // Home is created on demand, so its absence shows that the names were refused before anything
    // was made there.
    EXPECT_FALSE(fs::exists(dir / "home"));
}

}  // namespace
