/*
 * Pins down what listeners may rely on when an event is raised: the order of calls, how an owner
 * and handler pair is matched, and what happens when a listener changes the list, raises again or
 * throws. Listeners append a line to a shared journal, so one comparison shows who ran, in what
 * order and with which payload. The last tests bring in a Log and an Engine, because error reports
 * go to a log and raising from text takes an engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/SceneObject.h"

namespace {

using engine::MulticastEvent;

// Two handlers with the same signature let a test tell subscriptions apart by handler as well as
// by owner. The journal is borrowed, so it must outlive the listener's last call.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void onInt(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    void other(int v) { journal->push_back(name + "-other:" + std::to_string(v)); }
};

TEST(MulticastEvent, CallsInSubscriptionOrderWithTheSamePayload) {
    std::vector<std::string> journal;
    MulticastEvent<int> event;
    Listener a{&journal, "a"}, b{&journal, "b"};
    // b goes first and returns with a second handler, so calls sorted by name or grouped by owner
    // would fail the comparison.
    event.subscribe(&b, &Listener::onInt);
    event.subscribe(&a, &Listener::onInt);
    event.subscribe(&b, &Listener::other);
    event.raise(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "b-other:7"}));
}

/// Subscribes from its constructor, before the derived part exists, to a handler the derived class overrides.
struct EarlySubscriber {
    explicit EarlySubscriber(MulticastEvent<const std::string&>& event, std::vector<std::string>& journal)
        : journal_(&journal) {
        // While this constructor runs, the object's dynamic type is still EarlySubscriber. The
        // event therefore has to resolve the virtual call at raise(); settling it here would pick
        // the base version and journal "base:go".
        event.subscribe(this, &EarlySubscriber::onText);
    }
    virtual ~EarlySubscriber() = default;
    virtual void onText(const std::string& text) { journal_->push_back("base:" + text); }
    std::vector<std::string>* journal_;
};
struct LateOverrider : EarlySubscriber {
    using EarlySubscriber::EarlySubscriber;
    void onText(const std::string& text) override { journal_->push_back("override:" + text); }
};
// Gives TwoBases some data ahead of its second base. With an empty first base both could share one
// address, and a missing pointer adjustment would go unnoticed.
struct FirstBase {
    std::string first = "first";
};
struct SecondBase {
    std::string label;
    std::vector<std::string>* journal;
    void onText(const std::string& text) { journal->push_back(label + ":" + text); }
};
struct TwoBases : FirstBase, SecondBase {};

TEST(MulticastEvent, VirtualAndInheritedHandlersReachTheRightCodeOnTheRightObject) {
    std::vector<std::string> journal;
    MulticastEvent<const std::string&> event;
    LateOverrider overrider(event, journal);
    TwoBases both;
    both.label = "second";
    both.journal = &journal;
    // The handler lives in the second base, so the owner's address must be moved to reach it.
    void (TwoBases::*inherited)(const std::string&) = &SecondBase::onText;
    event.subscribe(&both, inherited);
    std::string payload = "go";
    event.raise(payload);
    EXPECT_EQ(journal, (std::vector<std::string>{"override:go", "second:go"}));

    event.unsubscribe(&both, inherited);
    // The subscription was made in the base constructor, so it is removed with the same owner type
    // and the same member pointer as were used there.
    event.unsubscribe(static_cast<EarlySubscriber*>(&overrider), &EarlySubscriber::onText);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(MulticastEvent, UnsubscribeRemovesTheLastEqualPairOnly) {
    std::vector<std::string> journal;
    MulticastEvent<int> event;
    Listener a{&journal, "a"}, b{&journal, "b"};
    event.subscribe(&a, &Listener::onInt);  // first a
    event.subscribe(&b, &Listener::onInt);
    event.subscribe(&a, &Listener::onInt);  // last a: this one goes
    // Had the first equal pair been removed instead, the journal below would read b:1, a:1.
    event.unsubscribe(&a, &Listener::onInt);
    event.raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1"}));

    // Same owner, other handler, and a pair never added: nothing changes.
    event.unsubscribe(&a, &Listener::other);
    Listener stranger{&journal, "x"};
    event.unsubscribe(&stranger, &Listener::onInt);
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(MulticastEvent, RaisingAnEmptyEventDoesNothing) {
    MulticastEvent<> event;
    EXPECT_NO_THROW(event.raise());
    EXPECT_EQ(event.listenerCount(), 0u);
}

// Changes the event from inside one of its own calls. Both requests are cleared after use,
// otherwise the next raise would subscribe late a second time.
struct Mutator {
    MulticastEvent<int>* event;
    std::vector<std::string>* journal;
    Listener* late;
    bool subscribeLate = false;
    Listener* victim = nullptr;
    void onInt(int v) {
        journal->push_back("mutator:" + std::to_string(v));
        if (subscribeLate) event->subscribe(late, &Listener::onInt);
        if (victim) event->unsubscribe(victim, &Listener::onInt);
        subscribeLate = false;
        victim = nullptr;
    }
};

TEST(MulticastEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> journal;
    MulticastEvent<int> event;
    Listener late{&journal, "late"}, victim{&journal, "victim"};
    Mutator mutator{&event, &journal, &late, true, &victim};
    // The mutator comes ahead of victim, so the removal happens while victim's turn in the same
    // raise is still to come. In the other order victim would have run already, and the test would
    // say nothing about removal.
    event.subscribe(&mutator, &Mutator::onInt);
    event.subscribe(&victim, &Listener::onInt);

    event.raise(1);  // late is not called yet; victim still is
    EXPECT_EQ(journal, (std::vector<std::string>{"mutator:1", "victim:1"}));
    journal.clear();
    event.raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"mutator:2", "late:2"}));
}

// Takes the event through a nested raise. The v <= 0 return ends the recursion: raise(1) adds the
// joiners, raises 0 and then removes this listener, while the inner call only writes its journal
// line.
struct Reentrant {
    MulticastEvent<int>* event;
    std::vector<std::string>* journal;
    std::vector<Listener>* joiners;
    void onInt(int v) {
        journal->push_back("reentrant:" + std::to_string(v));
        if (v <= 0) return;
        // Enough new listeners that the list must grow while the outer raise still walks it.
        for (Listener& joiner : *joiners) event->subscribe(&joiner, &Listener::onInt);
        event->raise(v - 1);
        event->unsubscribe(this, &Reentrant::onInt);
    }
};

TEST(MulticastEvent, ARaiseInsideARaiseSeesTheChangesMadeBeforeItWhileTheOuterKeepsItsList) {
    std::vector<std::string> journal;
    MulticastEvent<int> event;
    std::vector<Listener> joiners{{&journal, "j1"}, {&journal, "j2"}, {&journal, "j3"}};
    Reentrant reentrant{&event, &journal, &joiners};
    Listener tail{&journal, "tail"};
    event.subscribe(&reentrant, &Reentrant::onInt);
    event.subscribe(&tail, &Listener::onInt);

    // The outer raise walks {reentrant, tail}. Its first call adds j1 to j3, so the inner raise(0)
    // walks all five and journals reentrant:0, tail:0, j1:0, j2:0, j3:0. Back in the outer walk
    // only tail:1 is left, because the joiners are not on its list.
    event.raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"reentrant:1", "reentrant:0", "tail:0", "j1:0", "j2:0", "j3:0",
                                                 "tail:1"}));
    journal.clear();
    // The removal made after the inner raise shows here: the reentrant listener is gone and the
    // other four keep their order.
    event.raise(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"tail:0", "j1:0", "j2:0", "j3:0"}));
}

// One handler throws a std::exception and the other a plain int, since a catch of std::exception
// alone would let the int escape.
struct Thrower {
    void throwStandard(int) { throw std::runtime_error("listener broke"); }
    void throwOther(int) { throw 42; }
};

TEST(MulticastEvent, AListenerThatThrowsAnythingIsLoggedAndTheOthersStillRun) {
    struct Case {
        void (Thrower::*handler)(int);
        bool engineRunning;  // without one, the line goes to standard error
        const char* logged;
    };
    for (const Case& c : {Case{&Thrower::throwStandard, true, "Test.Event: listener broke"},
                          Case{&Thrower::throwOther, true, "Test.Event: unknown exception"},
                          Case{&Thrower::throwStandard, false, "Test.Event: listener broke"}}) {
        engine::Log log{engine::Log::Echo::None};
        // Declared after log so that it is destroyed before the log it was given. It stays empty
        // in the case that runs without an engine.
        std::optional<engine::ListenerErrors::Scope> errors;
        if (c.engineRunning) errors.emplace(log);
        std::vector<std::string> journal;
        MulticastEvent<int> event("Test.Event");
        Thrower thrower;
        Listener after{&journal, "after"};
        // The thrower is subscribed first, so "after:3" in the journal proves that the walk goes
        // on past the exception.
        event.subscribe(&thrower, c.handler);
        event.subscribe(&after, &Listener::onInt);
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW(event.raise(3));
        // The capture is ended on each pass, even where its text goes unused, because GoogleTest
        // permits only one capture of standard error at a time.
        std::string errorOutput = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(journal, (std::vector<std::string>{"after:3"}));
        if (c.engineRunning)
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        else
            EXPECT_NE(errorOutput.find(c.logged), std::string::npos) << errorOutput;
    }
}

/// A component listener that fails.
class FailingComponent : public engine::Component {
public:
    void onInt(int) { throw std::runtime_error("component broke"); }
};

TEST(MulticastEvent, ListenerErrorsStillReachTheirEngineAfterAnotherEngineEnds) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine game(log);
    game.scenes().registerScene(0, "Game", [](engine::Scene& s) { s.createObject("failing").addComponent<FailingComponent>(); });
    ASSERT_TRUE(game.loadSceneNow(0));
    {
        // A second engine starts and ends while the first is alive. Its end must not leave the
        // first engine's listener errors without a log.
        engine::Log otherLog{engine::Log::Echo::None};
        engine::Engine other(otherLog);
    }
    MulticastEvent<int> event("Test.Event");
    Thrower thrower;
    event.subscribe(game.scenes().findPath("failing")->getComponent<FailingComponent>(), &FailingComponent::onInt);
    // One listener is a component, whose report names its type and object; this one is a plain
    // struct, so its report carries just the event's name.
    event.subscribe(&thrower, &Thrower::throwStandard);
    EXPECT_NO_THROW(event.raise(1));
    EXPECT_TRUE(log.contains("exception in a listener of Test.Event (FailingComponent on 'failing'): component broke"));
    EXPECT_TRUE(log.contains("exception in a listener of Test.Event: listener broke"));
}

TEST(MulticastEvent, NamedEventsAreRaisedFromTextByShortOrQualifiedNameUntilTheyAreDestroyed) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine game(log);
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    {
        MulticastEvent<int> event("Hub.CountEvent");
        // These two share the part after the dot, so the short name matches both and find()
        // answers null rather than picking one. CountEvent occurs once and can be found either
        // way.
        MulticastEvent<int> sameShortName("OtherHub.SharedEvent"), sharing("Hub.SharedEvent");
        event.subscribe(&a, &Listener::onInt);
        auto& registry = engine::EventRegistry::instance();
        // An ASSERT, because the lines below dereference what find() returns.
        ASSERT_EQ(registry.find("CountEvent"), &event);
        registry.find("CountEvent")->raiseFromText({"5"}, game);
        registry.find("Hub.CountEvent")->raiseFromText({"6"}, game);
        EXPECT_EQ(journal, (std::vector<std::string>{"a:5", "a:6"}));
        EXPECT_THROW(registry.find("CountEvent")->raiseFromText({"five"}, game), engine::BadArgument);
        EXPECT_EQ(registry.find("SharedEvent"), nullptr);  // ambiguous without its hub
        EXPECT_EQ(registry.find("Hub.SharedEvent"), &sharing);
    }
    // The events died with the block above. The registry holds their addresses and outlives them,
    // so each must have taken itself out under both of its names.
    for (const char* name : {"CountEvent", "Hub.CountEvent", "Hub.SharedEvent", "OtherHub.SharedEvent"})
        EXPECT_EQ(engine::EventRegistry::instance().find(name), nullptr) << name;
}

}  // namespace
