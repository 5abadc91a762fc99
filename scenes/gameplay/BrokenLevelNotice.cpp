/*
 * Builds a small dialog out of UI objects: a canvas holding the dialog script, a dark box on it,
 * then the title, the problem lines and a button inside the box. Two helpers make the parts, both
 * pinned by the middle of their parent, so positions are offsets from that middle.
 */
#include "scenes/gameplay/BrokenLevelNotice.h"

#include "Scripts/BrokenLevelDialog.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

using engine::SceneObject;

namespace {
SceneObject& panel(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().pinTo({0.5f, 0.5f}, at, size);
    o.addComponent<engine::UiImage>().color = colour;
    return o;
}
SceneObject& label(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, std::string text,
                   float fontSize) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<engine::UiRect>().pinTo({0.5f, 0.5f}, at, size);
    auto& t = o.addComponent<engine::UiText>(std::move(text));
    t.fontSize = fontSize;
    return o;
}
}  // namespace

void BrokenLevelNotice::build(engine::Scene& scene, const std::vector<ContentError>& problems) {
    SceneObject& canvas = scene.createObject("BrokenLevel");
    canvas.addComponent<engine::UiCanvas>();
    auto& dialog = canvas.addComponent<BrokenLevelDialog>();
    SceneObject& box = panel(canvas, "Dialog", {0, 0}, {1000, 460}, {0.08f, 0.09f, 0.12f, 0.92f});
    label(box, "Title", {0, 170}, {960, 60}, "This level cannot be played", 40.0f);
    // Rows sit 44 apart and are 40 high, at 90, 46, 2 and -42. The last ends at -62, clear of the
    // button, whose top edge is at -125. Raising kLinesShown past five would run into it.
    for (std::size_t i = 0; i < problems.size() && i < kLinesShown; ++i)
        label(box, "Problem" + std::to_string(i), {0, 90.0f - 44.0f * static_cast<float>(i)}, {960, 40},
              problems[i].line(), 20.0f);
    SceneObject& button = panel(box, "MenuButton", {0, -170}, {320, 90}, {0.95f, 0.55f, 0.1f, 1.0f});
    // The handler is given as text, so renaming ToMenu in BrokenLevelDialog means changing this
    // string too.
    button.addComponent<engine::UiButton>().onClick.bind(&dialog, "ToMenu");
    label(button, "Label", {0, 0}, {300, 80}, "Back to the menu", 30.0f);
}
