/*
 * Checks where the game looks for its content folder and which of those places it takes. One half
 * compares the ordered list of candidates built from the executable's path, the data dirs and the
 * build tree, purely as paths. The other half runs the choice among candidates over real temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/content/ContentSearch.h"
#include "scenes/content/LevelCatalog.h"
#include "tests/prefs/TempDir.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(ContentSearchTest, DesktopPlacesGoFromBesideTheExecutableThroughTheDataDirsToTheBuildTree) {
    struct Case {
        const char* what;
        std::string dataDirs;
        Paths dataPlaces;
    };
    // "relative:" splits into a relative entry and an empty one. Both are dropped, which leaves
    // nothing and brings the default back.
    const Case cases[] = {
        {"unset or empty: the XDG default", "", {"/usr/local/share/stuntpark", "/usr/share/stuntpark"}},
        {"in the order given", "/opt/games/:/usr/share", {"/opt/games/stuntpark", "/usr/share/stuntpark"}},
        {"relative and empty entries skipped", "relative/share::/srv/data", {"/srv/data/stuntpark"}},
        {"nothing usable: the XDG default", "relative:", {"/usr/local/share/stuntpark", "/usr/share/stuntpark"}},
    };
    for (const Case& c : cases) {
        // The place belonging to the executable comes first. With the default data dirs
        // /usr/share/stuntpark is then listed twice, and the expected list keeps both.
        Paths want{"/usr/share/stuntpark"};  // an executable in /usr/games
        want.insert(want.end(), c.dataPlaces.begin(), c.dataPlaces.end());
        want.push_back("/src/content");
        EXPECT_EQ(ContentSearch::desktopPlaces("/usr/games/stuntpark", c.dataDirs, "/src/content"), want) << c.what;
    }
    // Where the executable's path cannot be read, the search starts with the data dirs.
    EXPECT_EQ(ContentSearch::desktopPlaces("", "/a", "/src/content"), (Paths{"/a/stuntpark", "/src/content"}));
}

class ContentSearchFolders : public ::testing::Test {
protected:
    // The levels folder is made either way, so the index file alone makes the difference. Its
    // content is a bare [], which shows that the search goes by the file being there.
    std::filesystem::path folder(const std::string& name, bool withLevels) {
        std::filesystem::path dir = temp_.path() / name;
        std::filesystem::create_directories(dir / "levels");
        if (withLevels) std::ofstream(dir / LevelCatalog::kIndexFile) << "[]";
        return dir;
    }

    prefstest::TempDir temp_;
};

TEST_F(ContentSearchFolders, TheFirstPlaceHoldingTheLevelIndexIsUsed) {
    const auto empty = folder("empty", false);
    const auto installed = folder("installed", true);
    const auto tree = folder("tree", true);
    EXPECT_EQ(ContentSearch::first({temp_.path() / "missing", empty, installed, tree}), installed);
    EXPECT_EQ(ContentSearch::first({tree, installed}), tree);
}

TEST_F(ContentSearchFolders, NoneFoundIsAnErrorNamingEveryPlaceTried) {
    const Paths places{temp_.path() / "missing", folder("empty", false)};
    try {
        ContentSearch::first(places);
        // Reached only when nothing was thrown.
        FAIL() << "nothing holds content, yet a folder was returned";
    } catch (const ContentNotFound& e) {
        const std::string message = e.what();
        for (const auto& place : places) EXPECT_NE(message.find(place.string()), std::string::npos) << message;
        // The message must also point to the option that sets the folder by hand.
        EXPECT_NE(message.find("--content-dir"), std::string::npos) << message;
    }
}

}  // namespace
