#include "app/GameApp.h"

#include <fstream>
#include <iostream>

#include "Scripts/Constants.h"
// Hub events register their names when their definitions are initialised; including the hubs here
// guarantees that, so the console can raise every one of them.
#include "Scripts/EventManager.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "app/ScriptRunner.h"
#include "app/commands/AudioCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/PrefsCommands.h"
#include "app/commands/UiCommands.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/StandardClips.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {
constexpr const char* kGameName = "stuntpark";
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

void printLine(const std::string& line) { std::cout << line << std::endl; }
}  // namespace

GameApp::GameApp(const GameOptions& options)
    : options_(options),
      // Headless output is compared by scripts: log lines go to stderr so stdout holds command output only.
      log_(options.headless ? engine::Log::Echo::Stderr : engine::Log::Echo::Stdout) {
    dataDir_ = options_.dataDir.empty() ? engine::defaultDataDir(kGameName) : options_.dataDir;
    std::filesystem::create_directories(dataDir_);
    if (!log_.openFile((dataDir_ / (std::string(kGameName) + ".log")).string()))
        log_.warn("cannot open the log file in " + dataDir_.string());
    engine_ = std::make_unique<engine::Engine>(log_);
    console_ = std::make_unique<Console>(printLine);
    installServices();
    installAudio();
    registerGameScenes(engine_->scenes());
    Constants::registerStatics(engine_->statics());
    Menu_UI_Controllers::registerStatics(engine_->statics());
    registerCommands();
}

GameApp::~GameApp() {
    // Scenes tear down while the console and the log still exist.
    engine_.reset();
}

void GameApp::installServices() {
    engine::Services& services = engine_->services();
    services.add(std::make_unique<engine::Input>());
    services.add(std::make_unique<engine::Application>(log_)).setOffline(options_.offline);
    services.add(std::make_unique<engine::UiScreen>());
    services.add(std::make_unique<engine::UiEventSystem>());  // routes the pointers Input has just applied
    if (options_.inMemoryPrefs) {
        auto& store = services.add(std::make_unique<engine::MemoryPrefsStore>());
        services.alias<engine::PrefsStore>(store);
    } else {
        auto& store = services.add(
            std::make_unique<engine::SqlitePrefsStore>(dataDir_ / engine::SqlitePrefsStore::kFileName, log_));
        services.alias<engine::PrefsStore>(store);
    }
}

void GameApp::installAudio() {
    // Headless runs stay silent and deterministic; the window gets the sound device when there is one.
    auto& audio = engine::AudioSystem::install(*engine_, options_.headless ? engine::AudioOutput::Headless
                                                                           : engine::AudioOutput::Device);
    engine::StandardClips::addTo(audio);
}

void GameApp::registerCommands() {
    addCoreCommands(*console_, *engine_);
    addPrefsCommands(*console_, *engine_);
    addAudioCommands(*console_, *engine_);
    addUiCommands(*console_, *engine_);
}

int GameApp::run() {
    if (options_.scene && !engine_->loadSceneNow(*options_.scene)) return 2;
    return options_.headless ? runHeadless() : runWindow();
}

int GameApp::runHeadless() {
    std::unique_ptr<std::istream> input;
    if (options_.scriptPath) {
        auto file = std::make_unique<std::ifstream>(*options_.scriptPath);
        if (!*file) {
            std::cerr << "error: cannot read script " << *options_.scriptPath << "\n";
            return 2;
        }
        input = std::move(file);
    } else {
        input = std::make_unique<std::istream>(std::cin.rdbuf());
    }
    ScriptRunner runner(*console_, std::move(input));
    while (!engine_->quitRequested()) {
        runner.runUntilWait();
        if (runner.finished() || engine_->quitRequested()) break;
        engine_->runFrame(kHeadlessFrameSeconds);
        runner.frameElapsed(kHeadlessFrameSeconds);
    }
    return console_->anyFailed() ? 1 : 0;
}

int GameApp::runWindow() {
    log_.warn("no window backend in this build; running headless");
    return runHeadless();
}

}  // namespace app
