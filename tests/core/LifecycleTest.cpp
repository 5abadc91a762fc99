/*
 * Checks when and in what order component hooks run as objects are activated, started, updated,
 * disabled and destroyed, and covers scene loads, templates, tag search and errors thrown by
 * callbacks. The tests build small scenes through load, step them with frames, and compare the
 * hooks that Recorder components wrote to the shared journal. Activation runs Awake and OnEnable
 * during the load, Start waits for the next frame, and destroys and requested loads take effect at
 * a frame's end. Clearing the journal between these points isolates one phase.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::SceneObject;

namespace {

class LifecycleTest : public EngineFixture {
protected:
    // Keeps the journal's order, so a result shows the sequence across objects as well as the
    // count. The dot is part of the match, so only("Enable") would not pick up "r.OnEnable".
    std::vector<std::string> only(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& entry : journal)
            if (entry.ends_with("." + hook)) out.push_back(entry);
        return out;
    }

    // root{a1,a2} -> child{b} -> grandchild{c}; sibling{d}
    void buildTree(engine::Scene& s) {
        // The letters follow the pre-order walk: a1 and a2 on the root, then b, then c below it,
        // and d last because the grandchild is reached before the sibling.
        SceneObject& root = s.createObject("root");
        root.addComponent<Recorder>(journal, "a1");
        root.addComponent<Recorder>(journal, "a2");
        SceneObject& child = root.createChild("child");
        child.addComponent<Recorder>(journal, "b");
        child.createChild("grandchild").addComponent<Recorder>(journal, "c");
        root.createChild("sibling").addComponent<Recorder>(journal, "d");
    }
};

TEST_F(LifecycleTest, SceneActivationRunsAwakeAndEnableInPreOrderThenStartOnFirstFrame) {
    load([this](engine::Scene& s) { buildTree(s); });
    // Awake and OnEnable are paired per component: a1 has been enabled before a2 is awoken, so an
    // Awake cannot count on later components having run theirs.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                                                  "b.OnEnable", "c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(only("Start"), (std::vector<std::string>{"a1.Start", "a2.Start", "b.Start", "c.Start", "d.Start"}));
    // Every Start of the frame precedes every Update.
    auto firstUpdate = std::find_if(journal.begin(), journal.end(), [](auto& e) { return e.ends_with("Update"); });
    auto lastStart = std::find_if(journal.rbegin(), journal.rend(), [](auto& e) { return e.ends_with("Start"); });
    // A reverse iterator is turned into a forward index here. With 5 Starts followed by 5 Updates,
    // the last Start gives rend - it = 5, less 1 is index 4, and the first Update is at index 5.
    EXPECT_LT(journal.rend() - lastStart - 1, firstUpdate - journal.begin());
}

TEST_F(LifecycleTest, DeactivatingAndReactivatingASubtreeWalksInPreOrderWithoutASecondAwake) {
    load([this](engine::Scene& s) { buildTree(s); });
    // Uses up the Starts, so the journal holds nothing but what the two setActive calls cause.
    frames(1);
    journal.clear();
    SceneObject& root = *scene().findRoot("root");
    // The hooks run inside the call, with no frame needed, and disabling walks in the same order
    // as enabling rather than in reverse.
    root.setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b.OnDisable", "c.OnDisable",
                                                  "d.OnDisable"}));
    journal.clear();
    root.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.OnEnable", "a2.OnEnable", "b.OnEnable", "c.OnEnable",
                                                  "d.OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveChildStaysOutWhenItsParentActivates) {
    load([this](engine::Scene& s) {
        // An inactive root keeps the load from running any hook, so Awake comes with the first
        // activation instead.
        SceneObject& root = s.createObject("root", false);
        root.addComponent<Recorder>(journal, "r");
        root.createChild("off", false).addComponent<Recorder>(journal, "off");
    });
    EXPECT_TRUE(journal.empty());
    scene().findRoot("root")->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // The child's own inactive flag outlasts its parent's activation; it is neither awoken nor
    // enabled until it is switched on itself.
    EXPECT_FALSE(scene().findPath("root/off")->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    load([this](engine::Scene& s) {
        auto& r = s.createObject("o").addComponent<Recorder>(journal, "r");
        // Takes effect before any hook, because the scene is activated after its builder returns.
        r.setEnabled(false);
    });
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    scene().findRoot("o")->getComponent<Recorder>()->setEnabled(true);
    frames(1);
    // OnEnable comes from the setEnabled call, Start and Update from the next frame. Awake is not
    // repeated, and the two frames spent disabled did not use up the Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdateInTheNextFrame) {
    load([this](engine::Scene& s) {
        auto& spawner = s.createObject("spawner").addComponent<Recorder>(journal, "spawner");
        // Capturing the component by reference works because the callback is stored in that same
        // component and cannot outlive it.
        spawner.onUpdate = [this, &spawner] {
            // Without this check every Update would add another child, and the second frame would
            // record a further one.
            if (spawner.object().childCount() == 0)
                spawner.object().createChild("made").addComponent<Recorder>(journal, "made");
        };
    });
    frames(1);
    EXPECT_EQ(only("Update"), (std::vector<std::string>{"spawner.Update"}));
    // The one Start belongs to the spawner; the new child was made after this frame's Start phase
    // and has to wait.
    EXPECT_TRUE(only("Start").size() == 1);
    journal.clear();
    frames(1);
    // The child's Start comes even before its maker's Update, since the Start phase runs for the
    // whole scene first.
    EXPECT_EQ(journal, (std::vector<std::string>{"made.Start", "spawner.Update", "made.Update"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringStartPhaseStartsInTheSamePhase) {
    load([this](engine::Scene& s) {
        SceneObject& o = s.createObject("o");
        auto& first = o.addComponent<Recorder>(journal, "first");
        auto& late = o.addComponent<Recorder>(journal, "late");
        late.setEnabled(false);
        // The recorder writes its own line before running onStart, so "first.Start" precedes the
        // "late.OnEnable" that setEnabled triggers from within it.
        first.onStart = [&late] { late.setEnabled(true); };
    });
    // Drops the hooks of the load, including late's Awake, which a disabled component still gets.
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Start", "late.OnEnable", "late.Start", "first.Update",
                                                  "late.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNone) {
    engine::ObjectRef child;
    engine::Handle<Recorder> recorder;
    load([&](engine::Scene& s) {
        SceneObject& root = s.createObject("root");
        auto& r = root.createChild("child").addComponent<Recorder>(journal, "c");
        child = r.object();
        recorder = &r;
        // The killer sits on the root and so updates ahead of the child, which means destroy() has
        // already been asked for when the child's own Update is due.
        root.addComponent<Recorder>(journal, "killer").onUpdate = [&] {
            if (child) child->destroy();
        };
    });
    frames(1);
    // Destroyed during Update, the child still ran its own Update in that frame.
    EXPECT_EQ(only("Update"), (std::vector<std::string>{"killer.Update", "c.Update"}));
    EXPECT_EQ(only("OnDisable"), (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(journal.back(), "c.OnDestroy");
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(scene().findPath("root/child"), nullptr);
    // Dereferencing a none handle throws instead of reaching freed memory, so callers can test the
    // handle first or rely on the exception.
    EXPECT_THROW(recorder->Update(), engine::NoneHandleError);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndTearsDownTheOldSceneExceptKeptObjects) {
    load([this](engine::Scene& s) {
        s.createObject("plain").addComponent<Recorder>(journal, "plain");
        s.createObject("kept").addComponent<Recorder>(journal, "kept");
    });
    // Held as a plain pointer on purpose: the comparison after the load shows that keeping an
    // object moves that very object and does not make a copy.
    SceneObject* kept = scene().findRoot("kept");
    engine.scenes().keepAcrossLoads(*kept);
    frames(1);
    journal.clear();

    ASSERT_TRUE(engine.scenes().requestLoad(1));
    EXPECT_EQ(scene().name(), "Test");  // not before the end of the frame
    frames(1);
    EXPECT_EQ(scene().name(), "Other");
    // Only "plain" is torn down. The kept object gets neither OnDisable nor OnDestroy, so the load
    // is invisible to its components.
    EXPECT_EQ(only("OnDisable"), (std::vector<std::string>{"plain.OnDisable"}));
    EXPECT_EQ(only("OnDestroy"), (std::vector<std::string>{"plain.OnDestroy"}));
    EXPECT_EQ(engine.scenes().findPath("kept"), kept);
    EXPECT_TRUE(kept->activeInHierarchy());
}

TEST_F(LifecycleTest, AnExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    struct Throws : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    load([this](engine::Scene& s) {
        // Created first, so its exception is thrown before "good" gets its Update in the same
        // frame.
        s.createObject("bad").addComponent<Throws>();
        s.createObject("good").addComponent<Recorder>(journal, "good");
    });
    frames(2);
    // Two frames give two Updates, so neither the frame that threw nor the one after it was cut
    // short.
    EXPECT_EQ(only("Update").size(), 2u);
    EXPECT_TRUE(log.contains("exception in Throws.Update on 'bad': boom"));
}

TEST_F(LifecycleTest, UsingANoneHandleInsideACallbackIsCaughtLikeAnyError) {
    engine::ObjectRef gone;
    load([&](engine::Scene& s) {
        gone = s.createObject("gone");
        // This runs in both frames. In the first, the handle still reaches the object, as the
        // destroy is pending; in the second it is none and the use throws.
        s.createObject("user").addComponent<Recorder>(journal, "user").onUpdate = [&] { gone->setActive(true); };
    });
    gone->destroy();
    frames(1);  // gone at the end of this frame
    EXPECT_FALSE(log.contains("none SceneObject"));
    frames(1);
    EXPECT_TRUE(log.contains("use of a none SceneObject handle"));
}

TEST_F(LifecycleTest, FindWithTagReturnsTheFirstActiveObjectInSceneOrder) {
    load([](engine::Scene& s) {
        s.createObject("hidden", false).setTag("Player");
        SceneObject& a = s.createObject("a");
        // In scene order "a/deep" comes before the root "b", because an earlier root's whole
        // subtree is walked first.
        a.createChild("deep").setTag("Player");
        s.createObject("b").setTag("Player");
    });
    SceneObject* found = engine.scenes().findWithTag("Player");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path(), "a/deep");
    EXPECT_EQ(engine.scenes().findWithTag("nothing"), nullptr);

    // Searches anew on each call, so every change below is checked against an answer already given
    // for the same tag.
    auto player = [&] {
        SceneObject* p = engine.scenes().findWithTag("Player");
        return p ? p->path() : std::string("none");
    };
    SceneObject& a = *scene().findRoot("a");
    SceneObject& b = *scene().findRoot("b");
    // "deep" is not switched off itself; it drops out because its parent is inactive.
    a.setActive(false);
    EXPECT_EQ(player(), "b") << "the one active holder left";
    b.setTag("road");
    EXPECT_EQ(player(), "none") << "a tag taken away";
    scene().findRoot("hidden")->setActive(true);
    EXPECT_EQ(player(), "hidden");
    a.setActive(true);
    EXPECT_EQ(player(), "hidden") << "first in scene order again";
    // Sets up four changes that leave one holder: b is tagged again and kept across loads,
    // "hidden" is destroyed, and "deep" loses the tag. The frame is needed for the destroy to take
    // effect.
    b.setTag("Player");
    engine.scenes().keepAcrossLoads(b);
    scene().findRoot("hidden")->destroy();
    a.findChild("deep")->setTag("Untagged");
    frames(1);
    EXPECT_EQ(player(), "b") << "kept across loads, in the persistent scene";
    // Both "a" and its child carry the default tag by now, and the parent is met first.
    EXPECT_EQ(engine.scenes().findWithTag("Untagged")->path(), "a") << "the default tag is searched for too";
}

TEST_F(LifecycleTest, TemplatesAreBuiltOffSceneAndActivatedInOneStep) {
    engine.templates().add("crate", [this](SceneObject& root) {
        root.addComponent<Recorder>(journal, "crate");
        root.createChild("lid").addComponent<Recorder>(journal, "lid");
    });
    load([](engine::Scene& s) { s.createObject("holder"); });
    SceneObject& made = engine.scenes().instantiate("crate", scene().findRoot("holder"));
    EXPECT_EQ(made.path(), "holder/crate");
    // The lid was attached before any hook ran, so crate.Awake can already find the complete
    // subtree. The hooks have all run by the time instantiate returns.
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable"}));
    EXPECT_THROW(engine.scenes().instantiate("missing"), std::invalid_argument);
}

TEST_F(LifecycleTest, ATemplateThatFailsToBuildLeavesNothingBehind) {
    engine::ObjectRef halfBuilt;
    engine.templates().add("broken", [&](SceneObject& root) {
        // Taken before the throw, so the test can tell afterwards that the partly built root was
        // freed.
        halfBuilt = root;
        root.addComponent<Recorder>(journal, "broken");
        throw std::runtime_error("missing part");
    });
    load([](engine::Scene&) {});
    EXPECT_THROW(engine.scenes().instantiate("broken"), std::runtime_error);
    EXPECT_FALSE(halfBuilt);
    EXPECT_TRUE(journal.empty());  // never awoken, so no OnDestroy either
}

/// Records its OnDestroy like any other, then runs `onDestroy`.
class DestroyHook : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> onDestroy;
    void OnDestroy() override {
        // Recording comes first, so the journal names this object ahead of whatever its callback
        // sets off.
        Recorder::OnDestroy();
        if (onDestroy) onDestroy();
    }
};

TEST_F(LifecycleTest, NothingLeavesOrJoinsASubtreeWhileItIsTornDown) {
    // The callbacks capture these by reference. Both teardowns that use them happen inside the
    // test, while the two are still alive.
    engine::ObjectRef doomedKid, bystanderKid;
    load([&](engine::Scene& s) {
        // An object made a root while the scene unloads is still torn down with it.
        s.createObject("early").addComponent<DestroyHook>(journal, "early").onDestroy = [&] {
            bystanderKid->setParent(nullptr);
        };
        SceneObject& doomed = s.createObject("doomed");
        doomedKid = doomed.createChild("kid");
        doomedKid->addComponent<Recorder>(journal, "doomed/kid");
        // A hierarchy change from inside a teardown is refused and logged; the kid goes with its parent.
        doomed.addComponent<DestroyHook>(journal, "doomed").onDestroy = [&] { doomedKid->setParent(nullptr); };
        SceneObject& later = s.createObject("later");
        bystanderKid = later.createChild("kid");
        bystanderKid->addComponent<Recorder>(journal, "later/kid");
    });
    scene().findRoot("doomed")->destroy();
    frames(1);
    // The parent's OnDestroy comes before its child's, so the kid still exists when the callback
    // tries to move it out.
    EXPECT_EQ(only("OnDestroy"), (std::vector<std::string>{"doomed.OnDestroy", "doomed/kid.OnDestroy"}));
    EXPECT_FALSE(doomedKid);
    EXPECT_TRUE(log.contains("cannot move 'doomed/kid' into or out of an object being destroyed"));

    journal.clear();
    ASSERT_TRUE(engine.scenes().requestLoad(1));
    frames(1);
    // "early" is torn down first and makes later's kid a root in the middle of the unload; the kid
    // must still get its OnDestroy once. "later" has no recorder and leaves no entry.
    EXPECT_EQ(only("OnDestroy"), (std::vector<std::string>{"early.OnDestroy", "later/kid.OnDestroy"}));
    EXPECT_FALSE(bystanderKid);
}

/// Asks for an immediate load from one of its hooks, then goes on using itself and its object.
class Loader : public engine::Component {
public:
    // Keeps a reference to the string, so the string has to outlive the component; in the test
    // both belong to one pass of the loop, whose frame unloads the scene.
    Loader(bool inAwake, std::string& seenFrom) : inAwake_(inAwake), seenFrom_(seenFrom) {}
    void Awake() override {
        if (inAwake_) loadFromHere();
    }
    void Update() override {
        if (!inAwake_) loadFromHere();
    }

private:
    void loadFromHere() {
        EXPECT_TRUE(engine().loadSceneNow(1));
        // Runs after the load was asked for, so "loader in Test" shows that the object is still
        // usable and that the current scene has not changed yet.
        seenFrom_ = object().name() + " in " + engine().scenes().current()->name();
    }
    bool inAwake_;
    std::string& seenFrom_;
};

TEST_F(LifecycleTest, AnImmediateLoadAskedForByACallbackWaitsForTheEndOfTheFrame) {
    for (bool inAwake : {true, false}) {
        SCOPED_TRACE(inAwake ? "from Awake while a scene loads" : "from Update");
        std::string seenFrom;
        load([&](engine::Scene& s) { s.createObject("loader").addComponent<Loader>(inAwake, seenFrom); });
        EXPECT_EQ(scene().name(), "Test");
        frames(1);
        EXPECT_EQ(seenFrom, "loader in Test");
        EXPECT_TRUE(log.contains("loadSceneNow(1) during a frame: the load waits for the end of the frame"));
        EXPECT_EQ(scene().name(), "Other");
        EXPECT_FALSE(engine.scenes().loadPending());
    }
}

TEST_F(LifecycleTest, ASceneThatFailsToBuildComesUpEmptyWhateverItThrows) {
    struct Case {
        std::function<void()> fail;
        const char* logged;
    };
    // The two cases take different paths: a std::exception supplies its own message, while a
    // thrown int carries none and is logged as "unknown exception".
    for (const Case& c : {Case{[] { throw std::runtime_error("no ground"); }, "scene Test failed to build: no ground"},
                          Case{[] { throw 3; }, "scene Test failed to build: unknown exception"}}) {
        // load asserts that loadSceneNow returns true, so a builder that throws does not count as
        // a failed load.
        load([&](engine::Scene& s) {
            // Made before the throw, so a root count of 0 shows that the partial build was
            // discarded.
            s.createObject("half");
            c.fail();
        });
        EXPECT_EQ(scene().name(), "Test");
        EXPECT_EQ(scene().rootCount(), 0u);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

}  // namespace
