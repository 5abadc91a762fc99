#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <istream>
#include <memory>

#include "app/Console.h"
#include "app/ConsoleOverlay.h"
#include "app/GameOptions.h"
#include "app/ScriptRunner.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageCommands.h"
#endif
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

struct ServiceSettings;
namespace engine {
class DeviceAudioBackend;
class SdlBackend;
class UiEventSystem;
}

namespace app {

/// The assembled game: the engine with every subsystem, the scenes, the console and its commands.
class GameApp {
public:
    explicit GameApp(const GameOptions& options);
    ~GameApp();

    engine::Engine& engine() { return *engine_; }
    Console& console() { return *console_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Runs until quit; returns the process exit status (non-zero when a console command failed).
    int run();

    /// The game's window, attached to the engine, with the sound device opened beside it and ready.
    /// Throws what SdlBackend throws when there is no window to be had.
    std::unique_ptr<engine::SdlBackend> openWindow();

private:
    void installServices();
    /// The store, and the triggers that sync it; returns whether it saves, for the notice.
    std::function<bool()> installPrefs();
    void installOnlineServices(engine::UiEventSystem& pointers);
    ServiceSettings loadServiceSettings();
    void installAudio();
    void registerCommands();
    int runHeadless(std::unique_ptr<std::istream> script);
    int runWindow(std::unique_ptr<std::istream> script);
    std::unique_ptr<std::istream> openScript() const;

    GameOptions options_;
    std::filesystem::path dataDir_;
    std::string dataDirProblem_;  ///< empty when the data folder is there to use
    engine::Log log_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Console> console_;
    std::unique_ptr<ConsoleOverlay> overlay_;
    engine::DeviceAudioBackend* soundDevice_ = nullptr;  ///< the audio service's, in a window build
    // The window's frame loop and what drives it (runWindow).
    std::unique_ptr<engine::SdlBackend> window_;
    std::unique_ptr<ScriptRunner> windowScript_;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<PageCommands> pageCommands_;
#endif
};

}  // namespace app
