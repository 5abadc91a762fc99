#include "app/GameApp.h"

#include <SDL_misc.h>

#include <fstream>
#include <iostream>

#include "Scripts/Constants.h"
#include "Scripts/DebugUi.h"
// Hub events register their names when their definitions are initialised; including the hubs here
// guarantees that, so the console can raise every one of them.
#include "Scripts/EventManager.h"
#include "Scripts/GhostFolder.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/SteeringWheelScript.h"
#include "Scripts/Timer.h"
#include "Scripts/UIManager.h"
#include "app/ConsoleOverlay.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#ifdef __EMSCRIPTEN__
#include "app/web/PageCommands.h"
#endif
#include "PluginExtras/Scripts/ServiceSettings.h"
#include "app/commands/AdsCommands.h"
#include "app/bot/LevelProver.h"
#include "app/commands/AudioCommands.h"
#include "app/commands/BotCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/PrefsCommands.h"
#include "app/commands/ServiceCommands.h"
#include "app/commands/UiCommands.h"
#include "app/commands/VehicleCommands.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/InProcessAdService.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/DeviceAudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/StandardClips.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsSyncTriggers.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/remoteconfig/HttpRemoteConfigService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiScreen.h"
#include "scenes/AdsmanagerTemplate.h"
#include "scenes/GameScenes.h"
#include "scenes/content/ContentDir.h"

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
    // The prover plays every level from a clean slate and must leave the player's progress alone.
    if (options_.proveLevels) options_.inMemoryPrefs = true;
    // A throwaway store with no folder named for it leaves nothing on disk: no log file, no analytics,
    // no player id, no caches. The player's own folder is not even created.
    const bool diskless = options_.inMemoryPrefs && options_.dataDir.empty();
    try {
        if (!diskless) {
            dataDir_ = options_.dataDir.empty() ? engine::defaultDataDir(kGameName) : options_.dataDir;
            dataDirProblem_ = engine::prepareDataDir(dataDir_);
        }
    } catch (const std::runtime_error& e) {
        dataDirProblem_ = e.what();
    }
    // Without a folder the game still plays; only what it would keep there is lost, and it says so.
    if (!dataDirProblem_.empty())
        log_.error(dataDirProblem_ + "; progress will not be saved this session");
    else if (const auto file = dataDir_ / (std::string(kGameName) + ".log"); !dataDir_.empty())
        if (const std::string problem = log_.openFile(file); !problem.empty())
            log_.warn("cannot open the log file '" + file.string() + "' (" + problem + ")");
    if (!options_.contentDir.empty()) ContentDir::use(options_.contentDir);
    log_.write("content: " + ContentDir::current().string());
    engine_ = std::make_unique<engine::Engine>(log_);
    console_ = std::make_unique<Console>([this](const std::string& line) {
        // The log's lines so far come first, in the window where both go to the same stream.
        log_.flush();
        printLine(line);
        overlay_->appendOutput(line);
    });
    overlay_ = std::make_unique<ConsoleOverlay>(*console_);
    installServices();
    installAudio();
    registerGameScenes(engine_->scenes());
    Constants::registerStatics(engine_->statics());
    Menu_UI_Controllers::registerStatics(engine_->statics());
    SteeringWheelScript::registerStatics(engine_->statics());
    Timer::registerStatics(engine_->statics());
    UIManager::registerStatics(engine_->statics());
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
    auto& pointers = services.add(std::make_unique<engine::UiEventSystem>());  // routes the pointers Input has just applied
    installOnlineServices(pointers);
    services.add(std::make_unique<engine::PhysicsWorld>());
    services.add(std::make_unique<engine::RenderSettings>());
    services.add(std::make_unique<DebugUi>()).shown = options_.debugUi;
    auto& render = services.add(std::make_unique<engine::RenderSystem>(log_));
    // The game's canvases first, then the notice that progress is not saved; the console draws over all.
    render.addOverlayProvider(
        this, [this](engine::UiDrawList& out) { engine::UiSystem::collectDrawList(*engine_, out); },
        engine::RenderSystem::ProviderList::KeptFromLastFrame);
    auto& notice = services.add(std::make_unique<SaveNotice>(installPrefs()));
    render.addOverlayProvider(this, [this, &notice](engine::UiDrawList& out) {
        const auto& screen = engine::UiScreen::of(*engine_);
        notice.draw(out, {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    });
    // Ads cover the game; the developer console stays usable above them.
    render.addOverlayProvider(this, [this](engine::UiDrawList& out) {
        engine::ads::AdOverlay(engine_->get<engine::ads::InProcessAdService>()).draw(out);
    });
    render.addOverlayProvider(this, [this](engine::UiDrawList& out) {
        const auto& screen = engine::UiScreen::of(*engine_);
        overlay_->draw(out, {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    });
}

std::function<bool()> GameApp::installPrefs() {
    engine::Services& services = engine_->services();
    std::function<bool()> saving = [] { return true; };
    if (options_.inMemoryPrefs || !dataDirProblem_.empty()) {
        auto& store = services.add(std::make_unique<engine::MemoryPrefsStore>(!options_.inMemoryPrefs));
        services.alias<engine::PrefsStore>(store);
        if (!options_.inMemoryPrefs) saving = [] { return false; };
    } else {
        auto& store = services.add(
            std::make_unique<engine::SqlitePrefsStore>(dataDir_ / engine::SqlitePrefsStore::kFileName, log_));
        services.alias<engine::PrefsStore>(store);
        saving = [&store] { return store.persistent(); };
        // Best runs are progress too: kept only where the store is.
        services.add(std::make_unique<GhostFolder>(dataDir_));
    }
    services.add(std::make_unique<engine::PrefsSyncTriggers>(services.get<engine::Application>(),
                                                                 services.get<engine::PrefsStore>()));
    return saving;
}

ServiceSettings GameApp::loadServiceSettings() {
    ServiceSettings settings;
    try {
        settings = ServiceSettings::load(ContentDir::current() / "services.json");
    } catch (const ServiceSettingsError& e) {
        // Without its settings the game still plays: no ad units, no remote URL, analytics on.
        log_.error(std::string(e.what()) + "; the services run with built-in defaults");
        settings.applyEnvironment();
    }
    if (options_.remoteConfigUrl) settings.remoteConfig.url = *options_.remoteConfigUrl;
    return settings;
}

void GameApp::installOnlineServices(engine::UiEventSystem& pointers) {
    engine::Services& services = engine_->services();
    auto& settings = services.add(std::make_unique<ServiceSettings>(loadServiceSettings()));
    auto& ads = services.add(std::make_unique<engine::ads::InProcessAdService>(*engine_, settings.adNetwork));
    services.alias<engine::ads::AdService>(ads);
    pointers.setPressShield([&ads](glm::vec2 point) { return ads.coversPoint(point); });
    auto& analytics =
        services.add(std::make_unique<engine::analytics::JsonlAnalyticsService>(*engine_, settings.analytics, dataDir_));
    services.alias<engine::analytics::AnalyticsService>(analytics);
    auto& remote = services.add(
        std::make_unique<engine::remoteconfig::HttpRemoteConfigService>(*engine_, settings.remoteConfig, dataDir_));
    services.alias<engine::remoteconfig::RemoteConfigService>(remote);
    registerAdsmanagerTemplate(engine_->templates());
}

void GameApp::installAudio() {
    // Headless runs stay silent and deterministic; the window gets the sound device when there is one,
    // opened while the window comes up (openWindow).
    std::unique_ptr<engine::AudioBackend> backend;
    if (options_.headless) {
        backend = std::make_unique<engine::HeadlessAudioBackend>();
    } else {
        auto device = std::make_unique<engine::DeviceAudioBackend>(log_);
        soundDevice_ = device.get();
        backend = std::move(device);
    }
    auto& audio = engine::AudioSystem::install(*engine_, std::move(backend));
    // Headless, nobody hears them: silence of the same lengths keeps the same state. The window reads
    // them from the data folder, where the first start leaves them.
    if (options_.headless)
        engine::StandardClips::addSilentTo(audio);
    else if (dataDirProblem_.empty())
        engine::StandardClips::addTo(audio,
                                     engine::ClipCache(dataDir_.empty() ? dataDir_ : dataDir_ / "clips",
                                                       engine::StandardClips::kRecipeVersion),
                                     log_);
    else
        engine::StandardClips::addTo(audio);
}

void GameApp::registerCommands() {
    addCoreCommands(*console_, *engine_);
    addPrefsCommands(*console_, *engine_);
    addAudioCommands(*console_, *engine_);
    addUiCommands(*console_, *engine_);
    addVehicleCommands(*console_, *engine_);
    addAdsCommands(*console_, *engine_);
    addBotCommands(*console_, *engine_);
    addServiceCommands(*console_, *engine_);
    console_->add("screenshot", "screenshot FILE", [this](const engine::TextArgs& args, const ConsoleOutput&) {
        if (args.size() != 1) throw CommandError("usage: screenshot FILE");
        if (!engine_->get<engine::RenderSystem>().saveScreenshot(args[0]))
            throw CommandError("no screenshot written to " + args[0] + " (see the log)");
        return CommandResult{};
    });
}

int GameApp::run() {
    if (options_.proveLevels) return LevelProver::run(*engine_, std::cout, options_.parFile);
    // A player opens the game on its splash, which starts the services and then loads the menu.
    constexpr int kSplashScene = 0;
    std::optional<int> first = options_.scene;
    if (!first && !options_.headless) first = kSplashScene;
    // A script that cannot be read stops the run before anything starts.
    std::unique_ptr<std::istream> script = openScript();
    if (first && !engine_->loadSceneNow(*first)) return 2;
    const int status = options_.headless ? runHeadless(std::move(script)) : runWindow(std::move(script));
    engine_->get<engine::PrefsStore>().syncToDisk();
    return status;
}

std::unique_ptr<std::istream> GameApp::openScript() const {
    if (!options_.scriptPath) return nullptr;
    // A directory opens as a stream that reads nothing, and the run would pass having done nothing.
    std::error_code ignored;
    if (std::filesystem::is_directory(*options_.scriptPath, ignored))
        throw std::runtime_error("cannot read script " + *options_.scriptPath + ": it is a directory");
    auto file = std::make_unique<std::ifstream>(*options_.scriptPath);
    if (!*file) throw std::runtime_error("cannot read script " + *options_.scriptPath);
    return file;
}

int GameApp::runHeadless(std::unique_ptr<std::istream> input) {
    if (!input) input = std::make_unique<std::istream>(std::cin.rdbuf());
    ScriptRunner runner(*console_, std::move(input));
    while (!engine_->quitRequested()) {
        runner.runUntilWait();
        if (runner.finished() || engine_->quitRequested()) break;
        engine_->runFrame(kHeadlessFrameSeconds);
        runner.frameElapsed(kHeadlessFrameSeconds);
    }
    return console_->anyFailed() ? 1 : 0;
}

std::unique_ptr<engine::SdlBackend> GameApp::openWindow() {
    engine::SdlBackendOptions options;
    options.screenshotDir = dataDir_;
    if (soundDevice_) {
        options.session.started = [this] { soundDevice_->startOpening(); };
        // Should the window fail, the device's worker still ends before SDL does.
        options.session.stopping = [this] { soundDevice_->settle(); };
    }
    auto backend = std::make_unique<engine::SdlBackend>(log_, options);
    backend->onScreenChanged([this](glm::ivec2 pixels, float displayDpi) {
        float dpi = options_.screenDpi.value_or(displayDpi);
        engine_->get<engine::UiScreen>().resize(pixels.x, pixels.y);
        engine_->get<engine::UiScreen>().setDensity(dpi);
        engine_->get<engine::Application>().setScreenDensity(dpi);
    });
    backend->attach(*engine_);
    // Joined before the first frame can play a sound; by now the device has had the window's start.
    if (soundDevice_) soundDevice_->settle();
    return backend;
}

int GameApp::runWindow(std::unique_ptr<std::istream> input) {
    // What the frames use lives in the GameApp rather than on this call's stack: in the browser this
    // call never returns, and its stack is given back to the page once the frames are set going.
    try {
        window_ = openWindow();
    } catch (const std::exception& e) {
        log_.error(std::string("cannot open the game window: ") + e.what() + " (try --headless)");
        return 2;
    }
    window_->events().onFocusChanged([this](bool focused) { engine_->get<engine::Application>().setFocus(focused); });
    window_->events().onConsoleToggled([this](bool open) { overlay_->setOpen(open); });
    window_->events().onTextInput([this](const std::string& text) { overlay_->typed(text); });
    window_->events().onConsoleScroll([this](int steps, engine::SdlEventPump::ScrollUnit unit) {
        unit == engine::SdlEventPump::ScrollUnit::Page ? overlay_->scrollPages(steps) : overlay_->scrollLines(steps);
    });
    engine_->get<engine::Application>().setLinkOpener(
        [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

    // A script drives the real window too: its waits pass in real frames.
    if (input) windowScript_ = std::make_unique<ScriptRunner>(*console_, std::move(input));
#ifdef __EMSCRIPTEN__
    // In the browser the page is the script: it hands in lines whenever it likes.
    pageCommands_ = std::make_unique<PageCommands>(*console_);
#endif
    auto runScript = [this] {
        if (windowScript_ && !windowScript_->waiting()) windowScript_->runUntilWait();
#ifdef __EMSCRIPTEN__
        pageCommands_->runUntilWait();
#endif
    };
    auto countFrame = [this](double seconds) {
        if (windowScript_) windowScript_->frameElapsed(seconds);
#ifdef __EMSCRIPTEN__
        pageCommands_->frameElapsed(seconds);
#endif
    };
    window_->run(*engine_, runScript, countFrame);
    window_.reset();
    return console_->anyFailed() ? 1 : 0;
}

}  // namespace app
