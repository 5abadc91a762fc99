/*
 * Drives a UI image and a UI text through setters and by-name calls, then reads back the values
 * and the strings their inspection reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;

namespace {

class UiGraphicTest : public UiFixture {
protected:
    // Returns the first value under the key, or a marker that matches none of the expected strings
    // when the key is absent.
    static std::string field(const engine::Component& c, const std::string& key) {
        engine::InspectFields fields;
        c.inspect(fields);
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return "<missing>";
    }
};

TEST_F(UiGraphicTest, FillAmountIsKeptWithinZeroToOne) {
    load([](engine::Scene& s) {
        makeBox(makeCanvas(s), "Gauge", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    });
    auto& gauge = *at("Canvas/Gauge").getComponent<engine::UiImage>();
    struct Case {
        float given;
        float kept;
        const char* shown;
    };
    // NaN compares false with both limits, so a plain clamp could let it through; it must end as
    // 0. 0.125 is kept exactly but shows as 0.12, since the tie rounds to the even digit.
    const Case cases[] = {{0.5f, 0.5f, "0.50"},     {-0.2f, 0.0f, "0.00"}, {1.7f, 1.0f, "1.00"},
                          {0.125f, 0.125f, "0.12"}, {NAN, 0.0f, "0.00"},   {INFINITY, 1.0f, "1.00"}};
    for (const Case& c : cases) {
        gauge.setFillAmount(c.given);
        EXPECT_EQ(gauge.fillAmount(), c.kept) << c.given;
        EXPECT_EQ(field(gauge, "fill"), c.shown) << c.given;
    }
    gauge.call("SetFillAmount", {"2"});
    EXPECT_EQ(gauge.fillAmount(), 1.0f);
}

TEST_F(UiGraphicTest, TextIsInspectedQuotedOnOneLine) {
    load([](engine::Scene& s) { s.createObject("Label").addComponent<engine::UiText>("Best: 12"); });
    auto& label = *at("Label").getComponent<engine::UiText>();
    EXPECT_EQ(field(label, "text"), "\"Best: 12\"");
    label.call("SetText", {"say \"go\"\nnow"});
    // The raw string spells out the backslashes: inner quotes and the newline come back as two
    // characters each.
    EXPECT_EQ(field(label, "text"), R"("say \"go\"\nnow")");
}

}  // namespace
