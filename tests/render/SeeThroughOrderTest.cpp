/*
 * Draws two overlapping half-transparent panes before a black backdrop and reads back the middle
 * pixel to see which colour leads. Each case loads its own scene, makes the panes in one order or
 * the other, draws a frame and compares the red and blue channels. It needs the fixture's window,
 * so without a display the test is skipped.
 */
#include "platform/render/Gl.h"

#include "platform/render/MeshRenderer.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class SeeThroughOrder : public rendertest::WindowFixture {};

// Half-transparent panes blend right only when the farther one is drawn first, whatever order the
// scene made them in: the nearer pane's colour then leads where they overlap.
TEST_F(SeeThroughOrder, TheNearerPaneIsBlendedOverTheFartherWhicheverWasMadeFirst) {
    struct Case {
        const char* name;
        bool nearMadeFirst;
        glm::vec4 nearColor, farColor;
    };
    const glm::vec4 red{1, 0, 0, 0.5f}, blue{0, 0, 1, 0.5f};
    for (const Case& c : {Case{"near red made first", true, red, blue}, Case{"near blue made last", false, blue, red}}) {
        load([&](Scene& s) {
            placeCamera(s, {0, 0, 10}, {0, 0, 0});
            MeshDesc pane;
            pane.shape = MeshShape::Box;
            pane.size = {40, 40, 0.1f};
            Material backdrop{{0, 0, 0, 1}};
            backdrop.unlit = true;
            s.createObject("Backdrop").addComponent<MeshRenderer>(pane, backdrop);
            pane.size = {6, 6, 0.1f};
            auto make = [&](const char* name, float z, glm::vec4 color) {
                Material m{color};
                m.unlit = true;
                SceneObject& o = s.createObject(name);
                o.transform().setLocalPosition({0, 0, z});
                o.addComponent<MeshRenderer>(pane, m);
            };
            if (c.nearMadeFirst) make("Near", 3, c.nearColor);
            make("Far", 0, c.farColor);
            if (!c.nearMadeFirst) make("Near", 3, c.nearColor);
            // Keeps the backdrop behind the far pane at z = 0, so both panes blend over opaque
            // black.
            s.findRoot("Backdrop")->transform().setLocalPosition({0, 0, -3});
        });
        glm::u8vec4 middle = drawFrame().pixel(kWidth / 2, kHeight / 2);
        int nearChannel = c.nearColor.r > 0 ? middle.r : middle.b;
        int farChannel = c.nearColor.r > 0 ? middle.b : middle.r;
        // Plain blending over black leaves the far colour at 0.5, then halves it to 0.25 under the
        // near pane's 0.5: about 64 against 128. Drawn in the wrong order, the two would swap.
        EXPECT_GT(nearChannel, farChannel + 20) << c.name;
        EXPECT_GT(farChannel, 10) << c.name << ": the farther pane shows through";
    }
}

}  // namespace
