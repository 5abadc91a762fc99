/*
 * Checks which components the engine calls for FixedUpdate, Update and LateUpdate and in what
 * order, and how a typed component view behaves while objects move and die. The components write
 * through a Journal into the fixture's journal, which the tests compare line by line. Each Journal
 * is a local of its test and is gone before the fixture's engine, so these components must not
 * write to it from teardown hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::Component;
using engine::FrameHook;
using engine::SceneObject;

namespace {

/// Writes "<name>.<hook>" for the three frame hooks, through classes shaped the ways a game writes them.
class Journal {
public:
    explicit Journal(std::vector<std::string>& lines) : lines_(lines) {}
    void note(const std::string& line) { lines_.push_back(line); }

private:
    std::vector<std::string>& lines_;
};

class UpdatesInTheBase : public Component {
public:
    explicit UpdatesInTheBase(Journal& j) : journal(j) {}
    void Update() override { journal.note(name() + ".Update"); }
    // Virtual, so the inherited Update writes the name of the derived class: one hook body yields
    // "base.Update" or "inherited.Update".
    virtual std::string name() const { return "base"; }
    Journal& journal;
};

// Overrides nothing itself; the hook it inherits must still run.
class InheritsItsUpdate : public UpdatesInTheBase {
public:
    using UpdatesInTheBase::UpdatesInTheBase;
    std::string name() const override { return "inherited"; }
};

class PrivateHooks : public Component {
public:
    explicit PrivateHooks(Journal& j) : journal_(j) {}

private:
    void FixedUpdate() override { journal_.note("private.FixedUpdate"); }
    void LateUpdate() override { journal_.note("private.LateUpdate"); }
    Journal& journal_;
};

class NoFrameHooks : public Component {
public:
    void Start() override {}
};

// Start is not one of the frame hooks, so overriding it alone leaves the result at 0.
static_assert(engine::overriddenFrameHooks<NoFrameHooks>() == 0);
static_assert(engine::overriddenFrameHooks<InheritsItsUpdate>() == static_cast<int>(FrameHook::Update));

class FrameHookListsTest : public EngineFixture {};

TEST_F(FrameHookListsTest, OnlyOverriddenHooksRunAndInheritedOrPrivateOverridesCount) {
    Journal j(journal);
    load([&](engine::Scene& s) {
        s.createObject("a").addComponent<InheritsItsUpdate>(j);
        s.createObject("b").addComponent<PrivateHooks>(j);
        s.createObject("c").addComponent<NoFrameHooks>();
    });
    frames(1);
    // The hooks run phase by phase across the scene, not object by object: b's FixedUpdate comes
    // ahead of a's Update although a was created first. The single 1/60 s frame is expected to
    // bring two fixed steps.
    EXPECT_EQ(journal, (std::vector<std::string>{"private.FixedUpdate", "private.FixedUpdate", "inherited.Update",
                                                 "private.LateUpdate"}));
    EXPECT_FALSE(scene().findPath("c")->component(0).overrides(FrameHook::Update));
}

TEST_F(FrameHookListsTest, TheListsFollowAddedMovedDisabledAndDestroyedComponentsInSceneOrder) {
    Journal j(journal);
    load([&](engine::Scene& s) {
        s.createObject("first").addComponent<UpdatesInTheBase>(j);
        s.createObject("second").createChild("tail");
    });
    frames(1);
    SceneObject& first = *scene().findPath("first");
    SceneObject& second = *scene().findPath("second");

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updates;
    };
    // The steps build on each other and must stay in this order. After the second, "first" sits at
    // second/tail/first, so destroying tail in the last step takes it along and leaves just the
    // component on "second". The reference `first` must not be used after that.
    const std::vector<Step> steps{
        {"a component added later runs after its Start", [&] { second.addComponent<InheritsItsUpdate>(j); },
         {"base.Update", "inherited.Update"}},
        {"moved under a later root, it runs in its new place",
         [&] { first.setParent(second.findChild("tail")); }, {"inherited.Update", "base.Update"}},
        {"disabled, it is skipped", [&] { first.component(0).setEnabled(false); }, {"inherited.Update"}},
        {"enabled again, it runs again", [&] { first.component(0).setEnabled(true); },
         {"inherited.Update", "base.Update"}},
        {"destroyed, it is gone", [&] { second.findChild("tail")->destroy(); }, {"inherited.Update"}},
    };
    for (const Step& step : steps) {
        step.change();
        frames(1);  // a fresh component starts here; destroys happen at its end
        journal.clear();
        frames(1);
        EXPECT_EQ(journal, step.updates) << step.what;
    }
}

TEST_F(FrameHookListsTest, AKindViewHeldAcrossHierarchyChangesStaysAsItWasAndReadsTheGoneAsNone) {
    Journal j(journal);
    load([&](engine::Scene& s) {
        s.createObject("a").addComponent<UpdatesInTheBase>(j);
        s.createObject("b").addComponent<InheritsItsUpdate>(j);
    });
    SceneObject& b = *scene().findPath("b");
    {
        // Lists a and b at this point, since a component of a derived class counts as its base
        // type too.
        engine::ComponentIndex::View held = engine.components().ofType<UpdatesInTheBase>();
        scene().createObject("c").addComponent<UpdatesInTheBase>(j);
        b.setParent(scene().findPath("c"));
        {
            // A view taken after the changes follows the new hierarchy: c was added as the last
            // root and b now sits below it, giving a, c, c/b.
            engine::ComponentIndex::View fresh = engine.components().ofType<UpdatesInTheBase>();
            std::vector<std::string> order;
            for (const auto& entry : fresh) order.push_back(entry->object().path());
            EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "c/b"}));
        }
        b.destroy();
        frames(1);  // frees b while `held` still lists it
        std::vector<std::string> seen;
        for (const auto& entry : held) seen.push_back(entry ? entry->object().path() : "none");
        // Still two entries: c came after the view was taken and does not appear, while b keeps
        // its slot but reads as none.
        EXPECT_EQ(seen, (std::vector<std::string>{"a", "none"}));
    }
    // Counted again once the held view has gone out of scope: a and c remain, and b is no longer
    // there.
    std::size_t now = 0;
    for (const auto& entry : engine.components().ofType<UpdatesInTheBase>()) now += entry ? 1 : 0;
    EXPECT_EQ(now, 2u);
}

}  // namespace
