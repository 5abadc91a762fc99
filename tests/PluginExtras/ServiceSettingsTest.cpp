/*
 * Checks how the services settings are read: the shipped file loads with the values the game
 * needs, malformed text is refused with an error naming the source and the field, and an
 * environment variable takes precedence over the key in the file. load() reads from a path, while
 * parse() takes the text and a name to use in its errors, so the malformed cases need no files.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "PluginExtras/Scripts/ServiceSettings.h"
#include "tests/prefs/TempDir.h"

namespace servicestest {
namespace {

using ::testing::HasSubstr;

TEST(ServiceSettings, TheShippedFileReadsWithAKeyUnitsAndNoRemoteUrl) {
    // The path starts from the source folder fixed at build time, so the test does not depend on
    // the working directory.
    ServiceSettings s = ServiceSettings::load(std::filesystem::path(STUNTPARK_SOURCE_DIR) / "content/services.json");
    EXPECT_EQ(s.adManager.sdkKey.size(), 86u);
    EXPECT_FALSE(s.adManager.bannerIds.empty());
    EXPECT_FALSE(s.adManager.interstitialIds.empty());
    EXPECT_FALSE(s.adManager.rewardedId.empty());
    EXPECT_TRUE(s.remoteConfig.url.empty()) << "no fetch can succeed until a server is configured";
}

struct BadFile {
    const char* text;
    const char* names;  ///< what the error must name
};

class MalformedServices : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedServices, AreRefusedNamingTheFileAndTheField) {
    try {
        // Has to throw ServiceSettingsError. Returning normally reaches FAIL, and an exception of
        // another type leaves the try block and fails the test as well.
        ServiceSettings::parse(GetParam().text, "services.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const ServiceSettingsError& e) {
        EXPECT_THAT(e.what(), HasSubstr("services.json"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().names));
    }
}

// The cases run from text that is not JSON, through JSON of the wrong shape, to single fields with
// a wrong type or value. Field errors use a dotted name such as adNetwork.fillRate, whereas a
// number too large for a double, 1e999, is reported by its slash path.
INSTANTIATE_TEST_SUITE_P(
    ServicesFiles, MalformedServices,
    ::testing::Values(BadFile{"{", "not valid JSON"}, BadFile{"[]", "top level"},
                      BadFile{R"({"adNetwork": {"fill": "sometimes"}})", "adNetwork.fill"},
                      BadFile{R"({"adNetwork": {"fillRate": 2}})", "adNetwork.fillRate"},
                      BadFile{R"({"adNetwork": {"loadSeconds": -1}})", "adNetwork.loadSeconds"},
                      BadFile{R"({"adManager": {"bannerPositions": [7, 9]}})", "adManager.bannerPositions"},
                      BadFile{R"({"adManager": {"bannerIds": "one"}})", "adManager.bannerIds"},
                      BadFile{R"({"adManager": 3})", "adManager"},
                      BadFile{R"({"analytics": {"dependencyStatus": "Fine"}})", "analytics.dependencyStatus"},
                      BadFile{R"({"remoteConfig": {"url": "ftp://example.org/c"}})", "remoteConfig.url"},
                      BadFile{R"({"remoteConfig": {"maxBodyBytes": 0}})", "remoteConfig.maxBodyBytes"},
                      BadFile{R"({"adNetwork": {"loadSeconds": 1e999}})", "/adNetwork/loadSeconds"},
                      BadFile{R"({"adNetwork": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
                              "nested deeper"}));

TEST(ServiceSettings, AnUpperCaseSchemeIsAnHttpUrl) {
    ServiceSettings s = ServiceSettings::parse(R"({"remoteConfig": {"url": "HTTPS://example.org/c"}})", "services.json");
    // The scheme is matched without regard to case, but the URL is kept as written and not turned
    // into lower case.
    EXPECT_EQ(s.remoteConfig.url, "HTTPS://example.org/c");
}

TEST(ServiceSettings, TheEnvironmentOverridesTheSdkKey) {
    prefstest::TempDir folder;
    std::ofstream(folder / "services.json") << R"({"adManager": {"sdkKey": "from-the-file"}})";
    ::setenv(ServiceSettings::kSdkKeyVariable, "from-the-environment", 1);
    // Only this load sees the variable. It is removed before the expectations run, so a failure
    // cannot leave it set for later tests in the same process.
    ServiceSettings overridden = ServiceSettings::load(folder / "services.json");
    ::unsetenv(ServiceSettings::kSdkKeyVariable);
    EXPECT_EQ(overridden.adManager.sdkKey, "from-the-environment");
    // Loading again gives the file's key, so the override is looked up at each load and not
    // remembered.
    EXPECT_EQ(ServiceSettings::load(folder / "services.json").adManager.sdkKey, "from-the-file");
}

}  // namespace
}  // namespace servicestest
