/*
 * Checks which control receives a pointer's press, drag and release, and when a button counts that
 * as a click. The control under the press holds that pointer until release, wherever it moves, and
 * each pointer id is tracked on its own. Most tests call buildPedals first, then drive pointers
 * through press, move and release, whose effect is visible on return; raw or scripted events need
 * a frames call. Listeners record what they hear in vectors, which the tests compare for content
 * and order.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiPointerTrigger.h"
#include "tests/ui/UiFixture.h"

using namespace uitest;
using engine::SceneObject;
using engine::UiButton;
using engine::UiPointerTrigger;

namespace {

class UiPointerRoutingTest : public UiFixture {
protected:
    // Gas lower-left, brake lower-right, a steering wheel in the middle; each counts its clicks.
    void buildPedals() {
        load([this](engine::Scene& s) {
            SceneObject& canvas = makeCanvas(s);
            // The offset runs from the box's own bottom corner. On the 1280 x 720 screen Gas spans
            // x 100..220 and Brake 1003..1123, well clear of the wheel at 540..740.
            for (auto [name, corner, x] : {std::tuple{"Gas", glm::vec2(0, 0), 100.0f},
                                           std::tuple{"Brake", glm::vec2(1, 0), -157.0f}}) {
                auto& button =
                    makeBox(canvas, name, corner, {x, 21.0f}, {120.0f, 120.0f}).addComponent<UiButton>();
                // The name is copied into the listener because the loop's binding is gone by the
                // time a click arrives.
                button.onClick.listen([this, n = std::string(name)] { clicks.push_back(n); });
            }
            makeBox(canvas, "Wheel", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f})
                .addComponent<UiPointerTrigger>();
        });
    }
    UiButton& button(const std::string& name) { return *at("Canvas/" + name).getComponent<UiButton>(); }

    std::vector<std::string> clicks;
};

TEST_F(UiPointerRoutingTest, TwoFingersHoldTwoButtonsAndEachReleaseClicksItsOwnOnce) {
    buildPedals();
    glm::vec2 gas = centre("Canvas/Gas");
    glm::vec2 brake = centre("Canvas/Brake");
    press(1, gas);
    press(2, brake);
    EXPECT_TRUE(button("Gas").isPressed());
    EXPECT_TRUE(button("Brake").isPressed());
    // A press alone is not a click; the click is raised on release.
    EXPECT_TRUE(clicks.empty());

    frames(3);  // held, not clicking again
    release(2, brake);
    EXPECT_EQ(clicks, std::vector<std::string>{"Brake"});
    EXPECT_TRUE(button("Gas").isPressed());
    EXPECT_FALSE(button("Brake").isPressed());
    release(1, gas);
    // The clicks come in the order of release, not of pressing: finger 2 went down last but let go
    // first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Brake", "Gas"}));
    EXPECT_FALSE(button("Gas").isPressed());
    frames(2);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiPointerRoutingTest, ReleasingOffTheButtonDoesNotClickButItWasHeldUntilThen) {
    buildPedals();
    press(1, centre("Canvas/Gas"));
    // This point is over nothing, as the wheel's upper edge is at y 260. Leaving the button does
    // not end the hold, it only means that the release will not click.
    move(1, {640.0f, 100.0f});
    EXPECT_TRUE(button("Gas").isPressed());
    release(1, {640.0f, 100.0f});
    EXPECT_FALSE(button("Gas").isPressed());
    // Pressed elsewhere and released on the button: still no click, the press belongs to where it began.
    press(1, {640.0f, 100.0f});
    release(1, centre("Canvas/Gas"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerRoutingTest, ADragOffThePointerTriggerKeepsReportingToItUntilRelease) {
    buildPedals();
    auto& wheel = *at("Canvas/Wheel").getComponent<UiPointerTrigger>();
    // The dashboard is bound by operation name while the lambdas listen directly, so both ways of
    // hearing the same drag are covered.
    auto& dashboard = at("Canvas").addComponent<Dashboard>();
    std::vector<std::string> seen;
    wheel.onPress.listen([&](glm::vec2 p) { seen.push_back("press " + std::to_string(int(p.x))); });
    wheel.onDrag.listen([&](glm::vec2 p) { seen.push_back("drag " + std::to_string(int(p.x))); });
    wheel.onRelease.listen([&](glm::vec2 p) { seen.push_back("release " + std::to_string(int(p.x))); });
    wheel.onDrag.bind(dashboard, "Steer");

    press(3, {640.0f, 360.0f});
    move(3, {700.0f, 360.0f});
    move(3, {1200.0f, 600.0f});       // far off the wheel, over nothing
    frames(1);                        // no movement, nothing new
    move(3, centre("Canvas/Brake"));  // over the brake: still the wheel's
    release(3, centre("Canvas/Brake"));
    // The centre's x is cut to an int just as the listeners do it, so the strings match exactly.
    int brakeX = int(centre("Canvas/Brake").x);
    EXPECT_EQ(seen, (std::vector<std::string>{"press 640", "drag 700", "drag 1200",
                                              "drag " + std::to_string(brakeX),
                                              "release " + std::to_string(brakeX)}));
    EXPECT_FALSE(button("Brake").isPressed());
    EXPECT_TRUE(clicks.empty());
    // Only drags are bound, so the press and release add nothing here. The count is asserted
    // because the next line indexes the vector.
    ASSERT_EQ(dashboard.steering.size(), 3u);
    EXPECT_EQ(dashboard.steering[1], glm::vec2(1200.0f, 600.0f));
}

TEST_F(UiPointerRoutingTest, PressAndReleaseInOneFrameStillClicks) {
    buildPedals();
    // Both events are queued before any frame runs. Looking only at the pointer's state at the end
    // of the frame would miss this tap, since the finger is already up.
    input.pointerEvent(1, centre("Canvas/Gas"), true);
    input.pointerEvent(1, centre("Canvas/Gas"), false);
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Gas"});
}

TEST_F(UiPointerRoutingTest, ANonInteractableButtonSwallowsThePressAndDoesNothing) {
    load([this](engine::Scene& s) {
        SceneObject& canvas = makeCanvas(s);
        makeBox(canvas, "Under", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f})
            .addComponent<UiButton>()
            .onClick.listen([this] { clicks.push_back("Under"); });
        // Locked is added after Under and so lies on top of it. Both cover the screen's centre,
        // and a press there must stop at Locked instead of falling through.
        auto& locked =
            makeBox(canvas, "Locked", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}).addComponent<UiButton>();
        locked.interactable = false;
        locked.onClick.listen([this] { clicks.push_back("Locked"); });
    });
    press(1, {640.0f, 360.0f});
    EXPECT_FALSE(at("Canvas/Locked").getComponent<UiButton>()->isPressed());
    release(1, {640.0f, 360.0f});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointerRoutingTest, ALabelOnAButtonPassesThePressToTheButton) {
    load([this](engine::Scene& s) {
        SceneObject& play = makeBox(makeCanvas(s), "Play", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
        play.addComponent<UiButton>().onClick.listen([this] { clicks.push_back("Play"); });
        // A raycast-target icon without a handler of its own, on top of the button.
        makeBox(play, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    });
    press(1, {640.0f, 360.0f});
    release(1, {640.0f, 360.0f});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UiPointerRoutingTest, HidingAHeldButtonLetsGoWithoutAClick) {
    buildPedals();
    press(1, centre("Canvas/Gas"));
    ASSERT_TRUE(button("Gas").isPressed());
    button("Gas").setEnabled(false);
    // Disabling lets go at once, with no frame in between. Enabling the button again does not
    // restore the hold, so the later release has no press to complete.
    EXPECT_FALSE(button("Gas").isPressed());
    button("Gas").setEnabled(true);
    release(1, centre("Canvas/Gas"));
    EXPECT_TRUE(clicks.empty());

    press(1, centre("Canvas/Brake"));
    // Unlike setEnabled, this is a plain field write, so the hold is dropped when the next frame
    // runs. The finger is still down then, but nothing holds it.
    button("Brake").interactable = false;
    frames(1);
    EXPECT_FALSE(button("Brake").isPressed());
    EXPECT_EQ(events.holderOf(1), nullptr);
}

TEST_F(UiPointerRoutingTest, HidingAHeldTriggerReportsTheReleaseWhereThePointerWasLast) {
    buildPedals();
    auto& wheel = *at("Canvas/Wheel").getComponent<UiPointerTrigger>();
    std::vector<glm::vec2> released;
    wheel.onRelease.listen([&](glm::vec2 p) { released.push_back(p); });
    press(1, {640.0f, 360.0f});
    move(1, {700.0f, 300.0f});
    // Deactivating the object ends the hold at once and reports the last point the pointer
    // reached. The trigger thus sees a release for its press, and the real one later must not be
    // reported a second time.
    at("Canvas/Wheel").setActive(false);
    EXPECT_EQ(released, std::vector<glm::vec2>{glm::vec2(700.0f, 300.0f)});
    at("Canvas/Wheel").setActive(true);
    release(1, {700.0f, 300.0f});
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(UiPointerRoutingTest, BoundOperationsGetTheirArgumentsAndAFailingOneIsLoggedAndSurvived) {
    buildPedals();
    auto& dashboard = at("Canvas").addComponent<Dashboard>();
    UiButton& gas = button("Gas");
    // The failing operation is bound first on purpose: the bindings after it must still run. Of
    // the four, only the one with argument 1 records a start.
    gas.onClick.bind(dashboard, "Explode");
    gas.onClick.bind(dashboard, "EngineStart", {"1"});
    gas.onClick.bind(dashboard, "EngineStart", {"first"});  // not a gear
    gas.onClick.bind(dashboard, "NoSuchOperation");
    press(1, centre("Canvas/Gas"));
    release(1, centre("Canvas/Gas"));
    EXPECT_EQ(dashboard.starts, std::vector<int>{1});
    EXPECT_EQ(clicks, std::vector<std::string>{"Gas"});
    // The message names the component, the event and the object's path before the error's own
    // text.
    EXPECT_TRUE(log.contains("UiButton.onClick on 'Canvas/Gas': dashboard exploded"));
    EXPECT_TRUE(log.contains("argument 1 must be an integer, got 'first'"));
    EXPECT_TRUE(log.contains("no operation 'NoSuchOperation'"));

    // The frame loop carries on and the button clicks again.
    press(1, centre("Canvas/Gas"));
    release(1, centre("Canvas/Gas"));
    EXPECT_EQ(dashboard.starts, (std::vector<int>{1, 1}));
    gas.call("Click");
    gas.interactable = false;
    gas.call("Click");
    // Calling Click by name starts the engine a third time. Once the button is not interactable
    // the same call does nothing, so the count stays at three.
    EXPECT_EQ(dashboard.starts, (std::vector<int>{1, 1, 1}));
}

TEST_F(UiPointerRoutingTest, ClickAtPressesInTheNextFrameAndReleasesInTheOneAfter) {
    buildPedals();
    // The click is spread over two frames so that the pressed state can be seen in between.
    events.clickAt(centre("Canvas/Brake"));
    frames(1);
    EXPECT_TRUE(button("Brake").isPressed());
    EXPECT_TRUE(clicks.empty());
    frames(1);
    EXPECT_FALSE(button("Brake").isPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Brake"});

    // The scripted pointer and a finger are routed independently.
    press(1, centre("Canvas/Gas"));
    events.pressAt(centre("Canvas/Brake"));
    frames(1);
    EXPECT_TRUE(button("Gas").isPressed());
    EXPECT_TRUE(button("Brake").isPressed());
    // The scripted pointer lets go over nothing, so Brake is released without a click and the
    // count stays at one from before.
    events.releaseAt({640.0f, 100.0f});
    frames(1);
    EXPECT_FALSE(button("Brake").isPressed());
    EXPECT_TRUE(button("Gas").isPressed());
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiPointerRoutingTest, AnEventSystemAddedBeforeInputIsReported) {
    engine::Log otherLog{engine::Log::Echo::None};
    engine::Engine other{otherLog};
    // The order is wrong on purpose, in an engine of its own with its own log, so that the
    // complaint can be told apart from the fixture's log, which must stay free of it.
    other.services().add(std::make_unique<engine::UiEventSystem>());
    other.services().add(std::make_unique<engine::Input>());
    other.runFrame(1.0 / 60.0);
    EXPECT_TRUE(otherLog.contains("UiEventSystem was added to the engine's services before Input"));
    EXPECT_FALSE(log.contains("before Input"));
    frames(1);
    EXPECT_FALSE(log.contains("before Input"));
}

}  // namespace
