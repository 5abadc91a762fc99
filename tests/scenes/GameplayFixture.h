#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Scripts/Constants.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "app/GameApp.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiText.h"
#include "scenes/content/ContentDir.h"
#include "tests/prefs/TempDir.h"

namespace gameplaytest {

/// The whole game headless, with a store in memory: the gameplay scene is loaded for the stored choices
/// and run frame by frame as the real game runs it.
class GameplayFixture : public ::testing::Test {
protected:
    prefstest::TempDir data;
    std::unique_ptr<app::GameApp> game;
    /// Off for tests of what the game keeps in its data folder between runs.
    bool inMemoryPrefs = true;
    /// On for tests of the developer's furniture (`--debug-ui`).
    bool debugUi = false;

    void SetUp() override {
        app::GameOptions options;
        options.headless = true;
        options.inMemoryPrefs = inMemoryPrefs;
        options.debugUi = debugUi;
        options.offline = true;
        options.dataDir = data.path();
        game = std::make_unique<app::GameApp>(options);
    }
    void TearDown() override {
        game.reset();
        Menu_UI_Controllers::modeSelectionState = static_cast<eModeState>(0);
        Constants::levelOver = false;
        Constants::lastCheckpoint = nullptr;
        LevelEndGate::reset();
        ContentDir::use(ContentDir::buildTree());
    }
    engine::Engine& engine() { return game->engine(); }
    engine::PrefsStore& prefs() { return engine().get<engine::PrefsStore>(); }
    void play() {
        ASSERT_TRUE(engine().loadSceneNow(2));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame(1.0 / 60.0);
    }
    engine::SceneObject* at(const std::string& path) { return engine().scenes().findPath(path); }
    /// The text of the label at `path`.
    std::string text(const std::string& path) {
        engine::SceneObject* o = at(path);
        return o ? o->getComponent<engine::UiText>()->text : "(nothing at " + path + ")";
    }
    engine::SceneObject& vehicles() { return *at("Vehicles"); }
    engine::SceneObject* player() { return engine().scenes().findWithTag("Player"); }
};

}  // namespace gameplaytest
