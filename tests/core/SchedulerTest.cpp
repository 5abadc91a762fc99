/*
 * Checks everything that runs on the engine's clock: delayed and repeating calls, coroutines that
 * wait in game time or real time, and fixed physics steps. A final test covers bound operations
 * called with text arguments. Each test starts with a scene holding one Clockwork component and
 * one frame already run. From there frames(n) advances n frames of 1/60 s, so the expected counts
 * follow from arithmetic on the time scale.
 */
#include <gtest/gtest.h>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::Routine;

namespace {

/// Counts its bound operations and runs routines that note their progress.
class Clockwork : public engine::Component {
public:
    // bind() ties a text name to a member function. The tests then schedule, query and cancel the
    // operation by that name.
    Clockwork() {
        bind("Tick", &Clockwork::Tick);
        bind("Other", &Clockwork::Other);
    }
    void Tick() { ticks.push_back(engine().time().time()); }
    void Other() { ++others; }

    // The suspended coroutine keeps only a reference to out, so the caller's vector must outlive
    // the routine.
    Routine gameTimeSteps(std::vector<std::string>& out) {
        out.push_back("begin");
        co_await engine::WaitSeconds{0.5};
        out.push_back("half");
        co_await engine::NextFrame{};
        out.push_back("next");
    }
    Routine realTimeWait(bool& done) {
        co_await engine::WaitRealtime{0.25};
        done = true;
    }
    // Has no end of its own, so it runs until something outside stops it. It counts once when
    // started and once for each frame after that.
    Routine forever(int& count) {
        for (;;) {
            ++count;
            co_await engine::NextFrame{};
        }
    }

    std::vector<double> ticks;
    int others = 0;
};

class SchedulerTest : public EngineFixture {
protected:
    Clockwork* clock = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        load([this](engine::Scene& s) { clock = &s.createObject("clock").addComponent<Clockwork>(); });
        frames(1);
    }
};

TEST_F(SchedulerTest, DelayedCallRunsOnceAfterItsGameTimeDelay) {
    clock->invoke("Tick", 0.5);
    EXPECT_TRUE(clock->isInvoking("Tick"));
    // 29 frames reach 0.483 s, short of the delay. Two more reach 0.517 s, a frame past it, so
    // rounding in the summed time cannot decide the result.
    frames(29);  // 29/60 s
    EXPECT_TRUE(clock->ticks.empty());
    frames(2);
    ASSERT_EQ(clock->ticks.size(), 1u);
    EXPECT_FALSE(clock->isInvoking());
    frames(60);
    EXPECT_EQ(clock->ticks.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsRateUntilCancelled) {
    // The first number is the delay and the second the interval. A fifth call would be due at 1.1
    // s, after the 60 frames have ended.
    clock->invokeRepeating("Tick", 0.1, 0.25);
    frames(60);  // due at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(clock->ticks.size(), 4u);
    clock->cancelInvoke("Tick");
    frames(60);
    EXPECT_EQ(clock->ticks.size(), 4u);
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherCallsAndCancelAllClearsEverything) {
    clock->invoke("Tick", 0.1);
    clock->invoke("Other", 0.1);
    clock->cancelInvoke("Tick");
    EXPECT_FALSE(clock->isInvoking("Tick"));
    EXPECT_TRUE(clock->isInvoking("Other"));
    frames(10);
    EXPECT_TRUE(clock->ticks.empty());
    EXPECT_EQ(clock->others, 1);

    clock->invoke("Tick", 0.1);
    clock->invoke("Other", 0.1);
    clock->cancelInvoke();
    frames(10);
    EXPECT_TRUE(clock->ticks.empty());
    EXPECT_EQ(clock->others, 1);
}

TEST_F(SchedulerTest, DelayedCallsFreezeAtTimeScaleZeroAndGoOnWhileDisabled) {
    clock->invoke("Tick", 0.1);
    engine.time().setTimeScale(0.0);
    frames(120);
    EXPECT_TRUE(clock->ticks.empty());
    // Disabled before time starts again, so that the call comes due while the component is off and
    // still has to run.
    clock->setEnabled(false);
    engine.time().setTimeScale(1.0);
    frames(10);
    EXPECT_EQ(clock->ticks.size(), 1u);
}

TEST_F(SchedulerTest, DelayedCallsEndWithTheComponent) {
    clock->invoke("Tick", 0.1);
    clock->object().destroy();
    // One frame is allowed to pass, so the test asks that the call be gone by then, not the moment
    // destroy() returns.
    frames(1);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenFollowsGameTime) {
    std::vector<std::string> steps;
    clock->startRoutine(clock->gameTimeSteps(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    frames(29);
    EXPECT_EQ(steps.size(), 1u);
    // The 30th frame reaches 0.5 s and resumes the routine. NextFrame then holds it for another
    // frame, so "half" and "next" cannot appear together.
    frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "half"}));
    frames(1);
    EXPECT_EQ(steps.back(), "next");
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(SchedulerTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    std::vector<std::string> steps;
    bool realDone = false;
    engine.time().setTimeScale(0.0);
    clock->startRoutine(clock->gameTimeSteps(steps));
    clock->startRoutine(clock->realTimeWait(realDone));
    // One second of real time covers the 0.25 s wait, while game time adds nothing towards the 0.5
    // s one.
    frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    engine.time().setTimeScale(1.0);
    // Thirty frames complete the untouched 0.5 s wait and the 31st completes NextFrame, which
    // makes three steps.
    frames(31);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(SchedulerTest, SlowMotionStretchesGameTimeWaits) {
    std::vector<std::string> steps;
    engine.time().setTimeScale(0.4);
    clock->startRoutine(clock->gameTimeSteps(steps));
    frames(74);  // 74/60 * 0.4 = 0.493 game seconds; the 75th frame reaches 0.5
    EXPECT_EQ(steps.size(), 1u);
    frames(1);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(SchedulerTest, RoutinesStopWhenTheObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
    int count = 0;
    clock->startRoutine(clock->forever(count));
    frames(3);
    // One count comes from startRoutine(), which runs up to the first wait at once, and three from
    // the frames.
    EXPECT_EQ(count, 4);
    clock->setEnabled(false);
    frames(2);
    EXPECT_EQ(count, 6);
    clock->object().setActive(false);
    frames(3);
    EXPECT_EQ(count, 6);
    // Activating the object again does not revive the routine: the count stays at 6 and the
    // scheduler's list is empty. A component that needs its routine back has to start it again.
    clock->object().setActive(true);
    frames(3);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(SchedulerTest, StopAllRoutinesEndsThemAtOnce) {
    int count = 0;
    clock->startRoutine(clock->forever(count));
    clock->stopAllRoutines();
    frames(3);
    // The single count was made inside startRoutine(), before the stop.
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, PhysicsStepsFollowGameTime) {
    struct StepCounter : engine::FrameHooks {
        int steps = 0;
        void fixedStep(engine::Engine&, double) override { ++steps; }
    };
    // The services own the counter from here on; being registered as a FrameHooks service is
    // enough for the engine to call fixedStep().
    auto& counter = engine.services().add(std::make_unique<StepCounter>());
    frames(60);
    // One game second gives 120 steps, so a step is 1/120 s. At scale 0.5 the last 60 frames hold
    // half a game second and add 60 steps, hence 180.
    EXPECT_EQ(counter.steps, 120);
    engine.time().setTimeScale(0.0);
    frames(60);
    EXPECT_EQ(counter.steps, 120);
    engine.time().setTimeScale(0.5);
    frames(60);
    EXPECT_EQ(counter.steps, 180);
}

TEST_F(SchedulerTest, BoundOperationsTakeConvertedTextArgumentsAndRejectBadOnes) {
    struct Target : engine::Component {
        Target() { bind("Set", &Target::Set); }
        void Set(int n, float f, bool b, std::string s) { got = std::to_string(n) + "/" + std::to_string(f) + "/" +
                                                                  (b ? "T" : "F") + "/" + s; }
        std::string got;
    };
    auto& target = scene().createObject("t").addComponent<Target>();
    target.call("Set", {"3", "0.5", "true", "hi"});
    // std::to_string prints a float with six decimals, which gives 0.500000.
    EXPECT_EQ(target.got, "3/0.500000/T/hi");
    EXPECT_THROW(target.call("Set", {"x", "0.5", "1", "s"}), engine::BadArgument);
    // Too few arguments and an unknown name raise the same BadArgument as text that does not
    // convert.
    EXPECT_THROW(target.call("Set", {"1"}), engine::BadArgument);
    EXPECT_THROW(target.call("Missing"), engine::BadArgument);
}

}  // namespace
