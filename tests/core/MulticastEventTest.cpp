#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MulticastEvent.h"

namespace {

using engine::MulticastEvent;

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
    event.subscribe(&b, &Listener::onInt);
    event.subscribe(&a, &Listener::onInt);
    event.subscribe(&b, &Listener::other);
    event.raise(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "b-other:7"}));
}

TEST(MulticastEvent, UnsubscribeRemovesTheLastEqualPairOnly) {
    std::vector<std::string> journal;
    MulticastEvent<int> event;
    Listener a{&journal, "a"}, b{&journal, "b"};
    event.subscribe(&a, &Listener::onInt);  // first a
    event.subscribe(&b, &Listener::onInt);
    event.subscribe(&a, &Listener::onInt);  // last a: this one goes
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
    event.subscribe(&mutator, &Mutator::onInt);
    event.subscribe(&victim, &Listener::onInt);

    event.raise(1);  // late is not called yet; victim still is
    EXPECT_EQ(journal, (std::vector<std::string>{"mutator:1", "victim:1"}));
    journal.clear();
    event.raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"mutator:2", "late:2"}));
}

struct Thrower {
    void onInt(int) { throw std::runtime_error("listener broke"); }
};

TEST(MulticastEvent, AFailingListenerIsLoggedAndTheOthersStillRun) {
    engine::Log log{engine::Log::Echo::None};
    engine::setEventErrorLog(&log);
    std::vector<std::string> journal;
    MulticastEvent<int> event("Test.Event");
    Thrower thrower;
    Listener after{&journal, "after"};
    event.subscribe(&thrower, &Thrower::onInt);
    event.subscribe(&after, &Listener::onInt);
    event.raise(3);
    engine::setEventErrorLog(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"after:3"}));
    EXPECT_TRUE(log.contains("Test.Event: listener broke"));
}

TEST(MulticastEvent, NamedEventsAreRaisedFromTextByShortOrQualifiedName) {
    std::vector<std::string> journal;
    MulticastEvent<int> event("Hub.CountEvent");
    Listener a{&journal, "a"};
    event.subscribe(&a, &Listener::onInt);
    auto* named = engine::EventRegistry::instance().find("CountEvent");
    ASSERT_EQ(named, &event);
    EXPECT_EQ(engine::EventRegistry::instance().find("Hub.CountEvent"), &event);
}

}  // namespace
