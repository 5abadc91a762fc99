/*
 * Feeds made-up SDL events through the real queue and checks what comes out at the other end: the
 * state of Input, the callbacks of the event pump, the window and the engine's quit flag. A test
 * pushes its events first; pumping then hands them over in the order they were pushed, and a run
 * of the engine follows before anything is checked. Several events pushed before one pump share a
 * frame, and some tests rely on their order within it. Each test starts with a flushed queue.
 */
#include <string>
#include <vector>

#include <SDL.h>

#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class SdlEventPumpTest : public rendertest::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on with a window that was never made.
        if (IsSkipped()) return;
        load([](Scene&) {});
        // Pumping gathers the system's pending events into the queue, where the flush can then
        // drop them; flushing alone would miss those not yet gathered.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    }

    // SDL copies the event into its queue, so callers may change and push the same struct again.
    // It returns 1 on success, 0 when a filter dropped the event and a negative number on failure.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is filled in, so a key has to be recognised by its place on the keyboard,
    // not by its symbol.
    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        push(e);
    }
    // Positions are fractions of the window from 0 to 1, as SDL reports touches.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void text(const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Cuts off text too long for the event's fixed buffer and keeps it terminated.
        SDL_strlcpy(e.text.text, typed, sizeof(e.text.text));
        push(e);
    }
    // Pumping comes first so that the frame already sees the events.
    void frame() {
        backend->pumpEvents(engine);
        engine.runFrame(1.0 / 60.0);
    }
};

TEST_F(SdlEventPumpTest, F11FillsTheDisplayAndBackAndTheGameIsToldTheSizeTheWindowReallyHas) {
    std::vector<glm::ivec2> told;
    backend->onScreenChanged([&](glm::ivec2 pixels, float) { told.push_back(pixels); });
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // Press and release arrive in the same pump. Unlike frame(), this goes through the backend's
    // own frame.
    auto f11 = [&] {
        key(SDL_SCANCODE_F11, true);
        key(SDL_SCANCODE_F11, false);
        backend->pumpEvents(engine);
        backend->frame(engine, 1.0 / 60.0);
    };
    f11();
    EXPECT_TRUE(backend->window().fullscreen());
    EXPECT_EQ(backend->window().windowSize(), glm::ivec2(display.w, display.h));
    f11();
    EXPECT_FALSE(backend->window().fullscreen());
    EXPECT_EQ(backend->window().windowSize(), glm::ivec2(kWidth, kHeight)) << "the second F11 gives the window back";
    // Comparing the whole list also rules out extra reports: one size per press of F11, in order.
    EXPECT_EQ(told, (std::vector<glm::ivec2>{{display.w, display.h}, {kWidth, kHeight}}));
}

TEST_F(SdlEventPumpTest, KeysMouseAndControllerReachInput) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_ESCAPE, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 30;
    click.button.y = 40;
    push(click);
    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // SDL's axis range is lopsided, from -32768 to 32767, yet both ends must come out as exactly 1
    // and -1. Dividing by 32767 alone would give slightly less than -1.
    trigger.caxis.value = 32767;
    push(trigger);
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    trigger.caxis.value = -32768;
    push(trigger);
    frame();

    EXPECT_TRUE(input->keyHeld(Key::W));
    EXPECT_TRUE(input->keyHeld(Key::Escape));
    const Pointer* mouse = input->pointer(0);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->down);
    EXPECT_EQ(mouse->position, glm::vec2(30, 40));  // this window's drawable is its own size
    // Axis 2 is the right trigger here and axis 1 the left stick's vertical.
    EXPECT_EQ(input->gamepadAxisValue(2), 1.0f);
    EXPECT_EQ(input->gamepadAxisValue(1), -1.0f);

    // A key stays held across frames until its release arrives.
    key(SDL_SCANCODE_W, false);
    frame();
    EXPECT_FALSE(input->keyHeld(Key::W));
}

TEST_F(SdlEventPumpTest, EachFingerIsItsOwnPointerInDrawablePixels) {
    // SDL's finger ids are arbitrary numbers; the pointers are numbered from 1 in the order the
    // fingers land, as 0 is the mouse.
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 502, 0.75f, 0.1f);
    frame();
    ASSERT_NE(input->pointer(1), nullptr);
    ASSERT_NE(input->pointer(2), nullptr);
    EXPECT_EQ(input->pointer(1)->position, glm::vec2(0.25f * kWidth, 0.5f * kHeight));
    EXPECT_EQ(input->pointer(2)->position, glm::vec2(0.75f * kWidth, 0.1f * kHeight));

    finger(SDL_FINGERMOTION, 502, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    frame();
    ASSERT_NE(input->pointer(2), nullptr);
    EXPECT_EQ(input->pointer(2)->position, glm::vec2(0.5f * kWidth, 0.5f * kHeight));
    EXPECT_EQ(input->pointer(1), nullptr) << "the lifted finger is gone after its last frame";

    finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f);
    frame();
    // The new finger takes the freed number 1, while the one still down keeps its 2 and is not
    // renumbered.
    ASSERT_NE(input->pointer(1), nullptr) << "a lifted finger's number is handed to the next one";
    EXPECT_EQ(input->pointer(1)->position, glm::vec2(0.1f * kWidth, 0.1f * kHeight));
    ASSERT_NE(input->pointer(2), nullptr);
    EXPECT_TRUE(input->pointer(2)->down);
}

TEST_F(SdlEventPumpTest, ConsoleTakesTypingAndKeepsKeysFromTheGame) {
    std::vector<bool> toggles;
    std::string typed;
    backend->events().onConsoleToggled([&](bool open) { toggles.push_back(open); });
    backend->events().onTextInput([&](const std::string& t) { typed += t; });

    // All of this lands in one frame, so each event must be judged by whether the console is open
    // at that point in the queue. D goes down in the game, the grave key opens the console and its
    // own "`" is dropped, W is kept from the game, and D's release is let through; otherwise D
    // would stay held for good.
    key(SDL_SCANCODE_D, true);  // held before the console opens
    key(SDL_SCANCODE_GRAVE, true);
    text("`");
    key(SDL_SCANCODE_W, true);
    text("load 2");
    key(SDL_SCANCODE_BACKSPACE, true);
    key(SDL_SCANCODE_RETURN, true);
    key(SDL_SCANCODE_D, false);
    frame();
    EXPECT_TRUE(backend->events().consoleOpen());
    // Backspace and Return reach the listener as the characters \b and \n; removing the 2 is left
    // to whoever receives them.
    EXPECT_EQ(typed, "load 2\b\n");
    EXPECT_FALSE(input->keyHeld(Key::W)) << "keys go to the console while it is open";
    EXPECT_FALSE(input->keyHeld(Key::D)) << "a release still reaches the game";
    EXPECT_FALSE(input->keyHeld(Key::Backquote));

    key(SDL_SCANCODE_ESCAPE, true);
    // Follows the Escape in the same frame, so the closing must take effect before the next event
    // is handled.
    text("x");
    frame();
    EXPECT_FALSE(backend->events().consoleOpen());
    EXPECT_FALSE(input->keyHeld(Key::Escape)) << "Escape closed the console instead of going back";
    EXPECT_EQ(typed, "load 2\b\n") << "typing with the console closed goes nowhere";
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(SdlEventPumpTest, PageKeysAndTheWheelScrollTheOpenConsoleOnly) {
    using Unit = SdlEventPump::ScrollUnit;
    std::vector<std::pair<int, Unit>> scrolls;
    backend->events().onConsoleScroll([&](int steps, Unit unit) { scrolls.emplace_back(steps, unit); });
    auto wheel = [](int y, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        push(e);
    };
    // The same kinds of input as below, sent first while the console is closed.
    key(SDL_SCANCODE_PAGEUP, true);
    wheel(1, false);
    frame();
    EXPECT_TRUE(scrolls.empty()) << "the closed console does not scroll";

    backend->events().setConsoleOpen(true);
    key(SDL_SCANCODE_PAGEUP, true);
    key(SDL_SCANCODE_PAGEDOWN, true);
    wheel(2, false);
    wheel(-1, false);
    wheel(1, true);
    frame();
    // A page key scrolls one page, a wheel notch three lines: 2 notches give 6 and -1 gives -3.
    // The flipped wheel turns its sign, so 1 becomes -3 as well. Events are passed on one by one,
    // not summed over the frame.
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, Unit>>{
                           {1, Unit::Page}, {-1, Unit::Page}, {6, Unit::Line}, {-3, Unit::Line}, {-3, Unit::Line}}));
}

TEST_F(SdlEventPumpTest, FocusAndQuitAreReported) {
    std::vector<bool> focus;
    backend->events().onFocusChanged([&](bool focused) { focus.push_back(focused); });
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(window);
    // A frame of its own, so that the lost focus can be checked before the gain is pushed.
    frame();
    EXPECT_FALSE(backend->events().focused());
    window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(window);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(backend->events().focused());
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlEventPumpTest, AHiddenWindowHasLostTheFocusUntilShownWithTheFocusStillItsOwn) {
    std::vector<bool> focus;
    backend->events().onFocusChanged([&](bool focused) { focus.push_back(focused); });
    // Pushes the whole list before running a single frame, so events given together are handled in
    // one pump.
    auto send = [&](std::initializer_list<SDL_WindowEventID> events) {
        for (SDL_WindowEventID id : events) {
            SDL_Event window{};
            window.type = SDL_WINDOWEVENT;
            window.window.event = id;
            push(window);
        }
        frame();
    };
    send({SDL_WINDOWEVENT_HIDDEN});
    EXPECT_FALSE(backend->events().focused()) << "a tab put in the background";
    send({SDL_WINDOWEVENT_SHOWN});
    EXPECT_TRUE(backend->events().focused());
    // Hidden, then the keyboard focus goes too: shown again, the game waits for the focus.
    send({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN});
    // Being shown is not enough, since the keyboard focus went while the window was hidden; both
    // are needed.
    EXPECT_FALSE(backend->events().focused());
    send({SDL_WINDOWEVENT_FOCUS_GAINED});
    // Only changes are reported: hidden, focus lost and shown, sent together, add a single false.
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
