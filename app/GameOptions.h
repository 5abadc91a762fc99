#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// What the command line chose.
struct GameOptions {
    bool headless = false;
    std::optional<std::string> scriptPath;  ///< console commands to run; headless without one reads stdin
    std::optional<int> scene;               ///< first scene; unset: none headless, the first playable one in a window
    std::filesystem::path dataDir;          ///< empty: the user's data folder
    bool offline = false;
    bool inMemoryPrefs = false;             ///< a throwaway store (tests, bots)
    std::filesystem::path contentDir;       ///< empty: the build tree's (main searches first)
    std::optional<std::string> remoteConfigUrl;  ///< overrides the URL in content/services.json
    bool checkContent = false;              ///< validate every content file, print each problem, exit
    bool proveLevels = false;               ///< run the bot on every level in both modes (in memory), exit
    std::filesystem::path parFile;          ///< with proveLevels: write the bot's times there as the par
    std::optional<float> screenDpi;         ///< window: reported in place of the display's (a phone's layout)
    bool debugUi = false;                   ///< the developer's read-outs and test controls on screen
};

}  // namespace app
