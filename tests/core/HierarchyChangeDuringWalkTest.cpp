#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::SceneObject;

namespace {

enum class Hook { Awake, OnEnable, Start, Update, OnDisable };
enum class Change { KeepAcrossLoads, Reparent, DeactivateSibling, DestroySibling, CreateSibling };

const char* hookName(Hook h) {
    switch (h) {
        case Hook::Awake: return "Awake";
        case Hook::OnEnable: return "OnEnable";
        case Hook::Start: return "Start";
        case Hook::Update: return "Update";
        case Hook::OnDisable: return "OnDisable";
    }
    return "?";
}

const char* changeName(Change c) {
    switch (c) {
        case Change::KeepAcrossLoads: return "KeepAcrossLoads";
        case Change::Reparent: return "Reparent";
        case Change::DeactivateSibling: return "DeactivateSibling";
        case Change::DestroySibling: return "DestroySibling";
        case Change::CreateSibling: return "CreateSibling";
    }
    return "?";
}

void PrintTo(Hook h, std::ostream* os) { *os << hookName(h); }
void PrintTo(Change c, std::ostream* os) { *os << changeName(c); }

/// Records its hooks like any other object and, the first time `trigger` runs, changes the hierarchy.
class Mover : public Recorder {
public:
    Mover(std::vector<std::string>& journal, Hook trigger, Change change)
        : Recorder(journal, "actor"), journal_(journal), trigger_(trigger), change_(change) {}
    void Awake() override {
        Recorder::Awake();
        act(Hook::Awake);
    }
    void OnEnable() override {
        Recorder::OnEnable();
        act(Hook::OnEnable);
    }
    void Start() override {
        Recorder::Start();
        act(Hook::Start);
    }
    void Update() override {
        Recorder::Update();
        act(Hook::Update);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        act(Hook::OnDisable);
    }

private:
    void act(Hook now) {
        if (now != trigger_ || done_) return;
        done_ = true;
        engine::SceneManager& scenes = engine().scenes();
        switch (change_) {
            case Change::KeepAcrossLoads: scenes.keepAcrossLoads(object()); break;
            // Under a root that comes later in the walk, so a walk by index would meet it again.
            case Change::Reparent: object().setParent(scenes.findPath("third")); break;
            case Change::DeactivateSibling: scenes.findPath("second")->setActive(false); break;
            case Change::DestroySibling: scenes.findPath("second")->destroy(); break;
            case Change::CreateSibling:
                object().scene().createObject("made").addComponent<Recorder>(journal_, "made");
                break;
        }
    }

    std::vector<std::string>& journal_;
    Hook trigger_;
    Change change_;
    bool done_ = false;
};

class HierarchyChangeDuringWalk : public EngineFixture, public ::testing::WithParamInterface<std::tuple<Hook, Change>> {
protected:
    // Roots in scene order: first{kid} actor{kid} second{kid} third{kid} fourth.
    void buildScene(engine::Scene& s, Hook hook, Change change) {
        for (const char* name : {"first", "actor", "second", "third", "fourth"}) {
            SceneObject& root = s.createObject(name);
            if (std::string(name) == "actor")
                root.addComponent<Mover>(journal, hook, change);
            else
                root.addComponent<Recorder>(journal, name);
            if (std::string(name) != "fourth")
                root.createChild("kid").addComponent<Recorder>(journal, std::string(name) + "/kid");
        }
    }

    /// Each recorder's hooks, in the order it got them.
    std::map<std::string, std::vector<std::string>> hooksByObject() const {
        std::map<std::string, std::vector<std::string>> out;
        for (const std::string& entry : journal) {
            auto dot = entry.rfind('.');
            out[entry.substr(0, dot)].push_back(entry.substr(dot + 1));
        }
        return out;
    }
};

TEST_P(HierarchyChangeDuringWalk, EveryOtherObjectGetsEachOfItsHooksOnce) {
    auto [hook, change] = GetParam();
    // Awake and OnEnable come with the scene's activation, Start and Update with the frames, OnDisable
    // with the unload that the next load brings at the end of the third frame.
    load([&](engine::Scene& s) { buildScene(s, hook, change); });
    frames(2);
    ASSERT_TRUE(engine.scenes().requestLoad(1));
    frames(1);
    ASSERT_EQ(scene().name(), "Other");

    auto got = hooksByObject();
    bool siblingChanged = change == Change::DeactivateSibling || change == Change::DestroySibling;
    std::vector<std::string> bystanders{"first", "first/kid", "third", "third/kid", "fourth"};
    if (!siblingChanged) bystanders.insert(bystanders.end(), {"second", "second/kid"});
    const std::vector<std::string> everyHook{"Awake",  "OnEnable", "Start",     "Update",
                                             "Update", "Update",   "OnDisable", "OnDestroy"};
    for (const std::string& name : bystanders) EXPECT_EQ(got[name], everyHook) << name;
    // The unload disables the whole scene before it destroys anything.
    auto isBystander = [&](const std::string& entry, const char* hookSuffix) {
        auto dot = entry.rfind('.');
        return entry.substr(dot + 1) == hookSuffix &&
               std::find(bystanders.begin(), bystanders.end(), entry.substr(0, dot)) != bystanders.end();
    };
    auto lastDisable = std::find_if(journal.rbegin(), journal.rend(), [&](auto& e) { return isBystander(e, "OnDisable"); });
    auto firstDestroy = std::find_if(journal.begin(), journal.end(), [&](auto& e) { return isBystander(e, "OnDestroy"); });
    EXPECT_LT(journal.rend() - lastDisable - 1, firstDestroy - journal.begin());

    // The object that made the change, and the child it took along, still get one Update a frame.
    for (const std::string name : {"actor", "actor/kid"}) {
        const auto& hooks = got[name];
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Awake"), 1) << name;
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Start"), 1) << name;
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Update"), 3) << name;
    }
    // A sibling that was switched off or destroyed gets nothing twice, and nothing after it left play.
    for (const std::string name : {"second", "second/kid", "made"}) {
        const auto& hooks = got[name];
        for (const char* once : {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"})
            EXPECT_LE(std::count(hooks.begin(), hooks.end(), once), 1) << name << " " << once;
        EXPECT_LE(std::count(hooks.begin(), hooks.end(), "Update"), 3) << name;
        if (siblingChanged && !hooks.empty() && hooks.back() != "OnDestroy") {
            EXPECT_EQ(hooks.back(), "OnDisable") << name;
        }
    }
    // Whatever was made while the scene was in play is awoken once and leaves with the scene.
    if (change == Change::CreateSibling && hook != Hook::OnDisable) {
        const auto& made = got["made"];
        EXPECT_EQ(std::count(made.begin(), made.end(), "Awake"), 1);
        EXPECT_EQ(made.back(), "OnDestroy");
    }
    // An object kept across loads stays in play in the scene that outlives loads.
    if (change == Change::KeepAcrossLoads) {
        SceneObject* kept = engine.scenes().persistent().findRoot("actor");
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->activeInHierarchy());
        EXPECT_TRUE(kept->getComponent<Mover>()->isActiveAndEnabled());
        EXPECT_TRUE(kept->findChild("kid")->getComponent<Recorder>()->isActiveAndEnabled());
    }
    EXPECT_FALSE(log.contains("exception")) << log.tail().back();
}

INSTANTIATE_TEST_SUITE_P(
    Table, HierarchyChangeDuringWalk,
    ::testing::Combine(::testing::Values(Hook::Awake, Hook::OnEnable, Hook::Start, Hook::Update, Hook::OnDisable),
                       ::testing::Values(Change::KeepAcrossLoads, Change::Reparent, Change::DeactivateSibling,
                                         Change::DestroySibling, Change::CreateSibling)),
    [](const auto& param) {
        return std::string(hookName(std::get<0>(param.param))) + "_" + changeName(std::get<1>(param.param));
    });

/// Leaves its group for the scene's roots from the hook it is told.
class Leaver : public Recorder {
public:
    Leaver(std::vector<std::string>& journal, Hook trigger) : Recorder(journal, "leaver"), trigger_(trigger) {}
    void OnEnable() override {
        Recorder::OnEnable();
        if (trigger_ == Hook::OnEnable && object().parent()) object().setParent(nullptr);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        if (trigger_ == Hook::OnDisable && object().parent()) object().setParent(nullptr);
    }

private:
    Hook trigger_;
};

TEST_F(EngineFixture, ASubtreePassMeetsEverySiblingOnceWhenOneLeavesOnTheWay) {
    for (Hook hook : {Hook::OnEnable, Hook::OnDisable}) {
        SCOPED_TRACE(hookName(hook));
        // group{leaver, b, c}: switching the group off, then on, walks its children.
        load([&](engine::Scene& s) {
            SceneObject& group = s.createObject("group", hook == Hook::OnDisable);
            group.createChild("leaver").addComponent<Leaver>(journal, hook);
            group.createChild("b").addComponent<Recorder>(journal, "b");
            group.createChild("c").addComponent<Recorder>(journal, "c");
        });
        SceneObject& group = *scene().findRoot("group");
        journal.clear();
        group.setActive(hook == Hook::OnEnable);
        std::vector<std::string> expected{"b." + std::string(hookName(hook)), "c." + std::string(hookName(hook))};
        std::vector<std::string> siblings;
        for (const auto& entry : journal)
            if (entry.ends_with(hookName(hook)) && !entry.starts_with("leaver")) siblings.push_back(entry);
        EXPECT_EQ(siblings, expected);
        EXPECT_EQ(scene().findRoot("leaver")->parent(), nullptr);
        EXPECT_EQ(group.childCount(), 2u);
    }
}

}  // namespace
