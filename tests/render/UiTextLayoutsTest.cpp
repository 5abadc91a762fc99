/*
 * Builds the vertices of each UI frame twice, once with layouts that live through the whole
 * sequence and once with empty ones, and expects the same result. A layout wrongly reused from an
 * earlier frame shows up as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextMeasure.h"
#include "platform/render/UiGeometry.h"

namespace {

using engine::UiDrawItem;
using engine::UiDrawList;
using engine::UiVertex;

UiDrawItem label(const std::string& text, float pixels, glm::vec2 at) {
    UiDrawItem item = engine::uiBox(at, at + glm::vec2(300, 80), {1, 1, 1, 1});
    item.text = text;
    item.fontPixels = pixels;
    return item;
}

// `layouts` is read and filled on the way, so the instance passed in decides whether earlier
// frames can have an effect.
std::vector<UiVertex> verticesOf(const UiDrawList& items, engine::UiTextLayouts& layouts) {
    std::vector<UiVertex> out;
    engine::buildUiVertices(items, &engine::defaultFont(), layouts, out);
    return out;
}

// The size check returns before `b` could be read past its end. Positions are compared exactly,
// with no tolerance.
void expectSame(const std::vector<UiVertex>& a, const std::vector<UiVertex>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << what << " vertex " << i;
        EXPECT_EQ(a[i].uv, b[i].uv) << what << " vertex " << i;
    }
}

// Layouts are kept from frame to frame by the texts' order; each frame here changes what that order
// holds, and must draw exactly what layouts made from scratch would.
TEST(UiTextLayouts, KeptLayoutsDrawWhatFreshOnesWouldAsTextsChangeMoveAndResize) {
    // The order matters, as each frame is a change from the one before. Near the end "Gear 2"
    // takes the first place from a text of another size, then moves back behind a two-line and an
    // empty one.
    const std::vector<std::pair<const char*, UiDrawList>> frames{
        {"first frame", {label("48 km/h", 24, {0, 0}), label("Gear 1", 18, {0, 100})}},
        {"the same again", {label("48 km/h", 24, {0, 0}), label("Gear 1", 18, {0, 100})}},
        {"a text changes", {label("51 km/h", 24, {0, 0}), label("Gear 1", 18, {0, 100})}},
        {"a size changes", {label("51 km/h", 30, {0, 0}), label("Gear 1", 18, {0, 100})}},
        {"a label moves", {label("51 km/h", 30, {40, 10}), label("Gear 1", 18, {0, 100})}},
        {"one is gone, the other moves up", {label("Gear 2", 18, {0, 100})}},
        {"lines", {label("two\nlines", 18, {0, 0}), label("", 18, {0, 0}), label("Gear 2", 18, {0, 100})}},
    };
    engine::UiTextLayouts kept;
    for (const auto& [what, items] : frames) {
        engine::UiTextLayouts fresh;
        expectSame(verticesOf(items, kept), verticesOf(items, fresh), what);
    }
}

}  // namespace
