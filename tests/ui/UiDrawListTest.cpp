/*
 * Collects the draw list from small scenes and checks its order, its contents and its reuse.
 * Canvases and their graphics go in, and a flat list comes out in which later items are drawn over
 * earlier ones. `labels` reduces that list to strings for the order checks, while other checks
 * compare item fields. No frame is run between a change and the next collection, so the call must
 * read the scene as it stands.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiDrawList;

namespace {

class UiDrawListTest : public UiFixture {
protected:
    UiDrawList collect() {
        UiDrawList list{engine::UiDrawItem{}};  // stale content is replaced
        engine::UiSystem::collectDrawList(engine, list);
        return list;
    }
    static std::vector<std::string> labels(const UiDrawList& list) {
        std::vector<std::string> out;
        // A graphic without text appears as "shape", so an empty label that slipped into the list
        // would show up in a comparison too.
        for (const auto& item : list) out.push_back(item.text.empty() ? "shape" : item.text);
        return out;
    }
    static engine::UiText& addLabel(SceneObject& parent, const std::string& text) {
        // The object takes the label as its name, so its path keeps the first text even after
        // setText.
        SceneObject& object = parent.createChild(text);
        object.addComponent<engine::UiRect>().pinTo({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 50.0f});
        return object.addComponent<engine::UiText>(text);
    }
};

TEST_F(UiDrawListTest, ItemsComeBackToFrontAndHiddenOnesAreLeftOut) {
    load([](engine::Scene& s) {
        // Made first but drawn last: sort order 2 outranks creation order.
        SceneObject& top = makeCanvas(s, "Top", 2);
        addLabel(top, "paused");
        SceneObject& hud = makeCanvas(s, "Hud", 0);
        SceneObject& panel = hud.createChild("Panel");  // no rectangle or graphic of its own
        addLabel(panel, "score");
        addLabel(panel, "off").object().setActive(false);
        addLabel(panel, "disabled").setEnabled(false);
        addLabel(panel, "");
        addLabel(hud, "speed");
        SceneObject& hidden = makeCanvas(s, "Hidden", 1);
        addLabel(hidden, "never");
        hidden.setActive(false);
    });
    EXPECT_EQ(labels(collect()), (std::vector<std::string>{"score", "speed", "paused"}));
    at("Hidden").setActive(true);
    EXPECT_EQ(labels(collect()), (std::vector<std::string>{"score", "speed", "never", "paused"}));
}

TEST_F(UiDrawListTest, ItemsCarryTheirQuadLookAndScaledFont) {
    ASSERT_TRUE(screen.resize(1920, 1080));
    load([](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        SceneObject& ring = makeBox(canvas, "Timer", {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 100.0f});
        auto& image = *ring.getComponent<engine::UiImage>();
        image.shape = engine::UiShape::Ring;
        image.fill = engine::UiFill::Radial;
        image.setFillAmount(0.25f);
        image.color = {1.0f, 0.5f, 0.0f, 0.8f};
        image.opacity = 0.5f;
        engine::UiText& text = addLabel(canvas, "GO");
        text.fontSize = 40.0f;
        text.align = engine::TextAlign::Right;
        text.object().getComponent<engine::UiRect>()->localScale = {0.5f, 0.5f};
    });
    UiDrawList list = collect();
    ASSERT_EQ(list.size(), 2u);
    const engine::UiDrawItem& timer = list[0];
    EXPECT_EQ(timer.shape, engine::UiShape::Ring);
    EXPECT_EQ(timer.fill, engine::UiFill::Radial);
    EXPECT_FLOAT_EQ(timer.fillAmount, 0.25f);
    // Opacity multiplies the colour's own alpha: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(timer.color.a, 0.4f);
    EXPECT_TRUE(timer.text.empty());
    EXPECT_EQ(timer.corners, at("Canvas/Timer").getComponent<engine::UiRect>()->placement()->screenCorners());
    // The screen is 1.5 times the 1280 by 720 design size, so the inset of 10 becomes 15 pixels
    // from the top right corner.
    EXPECT_NEAR(timer.corners[2].x, 1920.0f - 15.0f, 1e-3f);
    EXPECT_NEAR(timer.corners[2].y, 15.0f, 1e-3f);

    const engine::UiDrawItem& go = list[1];
    EXPECT_EQ(go.text, "GO");
    EXPECT_EQ(go.align, engine::TextAlign::Right);
    // Canvas scale and the object's own scale both apply, giving 30 pixels.
    EXPECT_FLOAT_EQ(go.fontPixels, 40.0f * 1.5f * 0.5f);
}

// The window hands the list back every frame; whatever an item held last frame must not show through.
TEST_F(UiDrawListTest, AListHandedBackFrameAfterFrameComesOutAsAFreshOne) {
    load([](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        auto& ring = *makeBox(canvas, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}).getComponent<engine::UiImage>();
        ring.shape = engine::UiShape::Ring;
        ring.fill = engine::UiFill::Radial;
        ring.setFillAmount(0.3f);
        addLabel(canvas, "a label long enough to live on the heap");
        addLabel(canvas, "tail");
    });
    UiDrawList handedBack;
    engine::UiSystem::collectDrawList(engine, handedBack);

    at("Canvas/Ring").setActive(false);  // every item after it moves up into a slot that held something else
    at("Canvas/a label long enough to live on the heap").getComponent<engine::UiText>()->setText("short");
    // The list held ring, long label and tail; now slot 0 goes from a radial ring to "short" and
    // slot 1 from the long text to "tail". A leftover ring shape or fill of 0.3 would differ from
    // the fresh list.
    engine::UiSystem::collectDrawList(engine, handedBack);

    UiDrawList fresh;
    engine::UiSystem::collectDrawList(engine, fresh);
    // Sizes must match before the loop indexes both lists.
    ASSERT_EQ(handedBack.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(handedBack[i].text, fresh[i].text) << i;
        EXPECT_EQ(handedBack[i].shape, fresh[i].shape) << i;
        EXPECT_EQ(handedBack[i].fill, fresh[i].fill) << i;
        EXPECT_EQ(handedBack[i].fillAmount, fresh[i].fillAmount) << i;
        EXPECT_EQ(handedBack[i].corners, fresh[i].corners) << i;
    }
    // Two equal lists could both be wrong, so the expected contents are pinned as well.
    EXPECT_EQ(labels(handedBack), (std::vector<std::string>{"short", "tail"}));
}

}  // namespace
