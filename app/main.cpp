#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "scenes/content/ContentCheck.h"
#include "scenes/content/ContentPlaces.h"
#include "scenes/content/ContentSearch.h"
#include "platform/core/NumberArgs.h"

int main(int argc, char** argv) {
    app::GameOptions options;
    // Named here, not from argv[0], so that --help (and the man page made from it) reads the same wherever
    // the binary is.
    CLI::App cli{"A stunt driving and parking game.", "stuntpark"};
    cli.set_version_flag("--version", STUNTPARK_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window (console commands from --script or stdin)");
    cli.add_option("--script", options.scriptPath, "Console commands to run, one a line");
    std::optional<std::string> scene;
    cli.add_option("--scene", scene, "Build index of the first scene (0 splash, 1 menu, 2 gameplay, 3 proving ground, 4 scenery showcase)")
        ->type_name("N");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress, logs and caches");
    cli.add_flag("--offline", options.offline, "Behave as if the internet is not reachable");
    cli.add_flag("--memory-prefs", options.inMemoryPrefs, "Keep progress in memory only; without --data-dir nothing is written to disk (tests, bots)");
    cli.add_option("--content-dir", options.contentDir, "Folder of the game's content files (levels, vehicles, services.json)");
    cli.add_option("--remote-config-url", options.remoteConfigUrl, "http or https URL of the remote configuration (empty: none)");
    cli.add_flag("--check-content", options.checkContent, "Validate every content file, one line per problem");
    cli.add_flag("--prove-levels", options.proveLevels,
                 "Run the bot on every level in both modes and print a table (with --headless)");
    cli.add_option("--par-file", options.parFile,
                   "With --prove-levels: write the bot's times there as the levels' par (content/levels/par.json)");
    cli.add_option("--screen-dpi", options.screenDpi,
                   "In the window, report this screen density instead of the display's (see a phone's layout)")
        ->check(CLI::Range(50.0f, 1000.0f));
    cli.add_flag("--debug-ui", options.debugUi,
                 "Show the developer's frame-time read-out and ad test button (the console's debug-ui)");
    CLI11_PARSE(cli, argc, argv);

    try {
        // An installed game finds its content where it was installed; --content-dir wins over the search.
        if (options.contentDir.empty()) options.contentDir = ContentSearch::first(contentPlaces());
        if (options.checkContent) {
            // Content is checked without starting the game: no window, no sound, no store.
            std::vector<ContentError> problems = ContentCheck::run(options.contentDir);
            for (const ContentError& problem : problems) std::cout << problem.line() << "\n";
            if (problems.empty()) std::cout << "content: no problems in " << options.contentDir.string() << "\n";
            return problems.empty() ? 0 : 1;
        }
        // The console's own number reader, so that the command line refuses what the console refuses.
        if (scene) options.scene = engine::parseInteger<int>(*scene, "--scene");
        app::GameApp game(options);
        return game.run();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 2;
    }
}
