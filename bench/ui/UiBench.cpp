/*
 * Times two operations on a generated menu as it grows from 1 to 4 to 16 panels: collecting the
 * draw list and finding what lies under a press. Each benchmark builds its own engine and loads
 * the menu scene before the timed loop, so only the operation itself is measured. No window or
 * renderer is created.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTree.h"

namespace {

/// A menu-sized UI: `panels` panels, each with a background and eight labelled buttons.
class MenuEngine {
public:
    explicit MenuEngine(int panels) {
        // `panels` is captured by value because the engine keeps this builder beyond the
        // constructor's parameter.
        engine.scenes().registerScene(0, "Menu", [panels](engine::Scene& s) {
            engine::SceneObject& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::UiCanvas>();
            for (int p = 0; p < panels; ++p) {
                engine::SceneObject& panel = canvas.createChild("Panel" + std::to_string(p));
                // Each panel is shifted 10 units from the one before, so the 600-wide panels
                // overlap heavily.
                panel.addComponent<engine::UiRect>().pinTo({0.5f, 0.5f}, {p * 10.0f, 0.0f}, {600.0f, 500.0f});
                panel.addComponent<engine::UiImage>();
                for (int b = 0; b < 8; ++b) {
                    engine::SceneObject& button = panel.createChild("Button" + std::to_string(b));
                    button.addComponent<engine::UiRect>().pinTo({0.5f, 1.0f}, {0.0f, -60.0f * b},
                                                                {400.0f, 50.0f});
                    button.addComponent<engine::UiImage>();
                    button.addComponent<engine::UiButton>();
                    engine::SceneObject& label = button.createChild("Label");
                    label.addComponent<engine::UiRect>().stretchToParent();
                    label.addComponent<engine::UiText>("Option " + std::to_string(b));
                }
            }
        });
        engine.loadSceneNow(0);
    }

    // Declared before the engine, which is constructed with it and destroyed first.
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
};

void BM_CollectDrawList(benchmark::State& state) {
    MenuEngine menu(static_cast<int>(state.range(0)));
    // Kept outside the loop so the item count can be read after the last pass.
    engine::UiDrawList list;
    for (auto _ : state) {
        engine::UiSystem::collectDrawList(menu.engine, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_CollectDrawList)->Arg(1)->Arg(4)->Arg(16);

void BM_RaycastPress(benchmark::State& state) {
    MenuEngine menu(static_cast<int>(state.range(0)));
    // The point is the same for every menu size, so only the size of the tree varies between runs.
    for (auto _ : state) benchmark::DoNotOptimize(engine::UiTree::raycast(menu.engine, {640.0f, 200.0f}));
}
BENCHMARK(BM_RaycastPress)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
