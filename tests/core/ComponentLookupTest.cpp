/*
 * Checks lookup by type on one scene object: getComponent and forEachComponent must match derived
 * classes and a base outside Component, and keep doing so as the object gains components. The
 * first test alternates lookups with addComponent calls, so each step rests on the ones before it.
 * The second makes nested lookups from inside a running visit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::Component;
using engine::SceneObject;

namespace {

class Named : public Component {
public:
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
};
class Special : public Named {
public:
    using Named::Named;
};
class Other : public Component {};

/// A second base beside Component, reached by a cross-cast.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string greeting() const = 0;
};
class Friendly : public Component, public Greeter {
public:
    std::string greeting() const override { return "hello"; }
};

std::vector<std::string> namesOf(const SceneObject& object) {
    std::vector<std::string> names;
    object.forEachComponent<Named>([&](const Named& n) { names.push_back(n.name); });
    return names;
}

class ComponentLookupTest : public EngineFixture {};

// Lookups are kept per object and type; each step asks again after the object changed.
TEST_F(ComponentLookupTest, LookupsFollowComponentsAddedAfterTheyWereFirstAnswered) {
    load([](engine::Scene& s) { s.createObject("o").addComponent<Other>(); });
    SceneObject& o = *scene().findPath("o");

    // Asking before a Named exists makes "none" the first answer, which the addComponent below
    // then has to overturn.
    EXPECT_EQ(o.getComponent<Named>(), nullptr);
    EXPECT_TRUE(namesOf(o).empty());

    o.addComponent<Special>("first");
    ASSERT_NE(o.getComponent<Named>(), nullptr);
    EXPECT_EQ(o.getComponent<Named>()->name, "first");
    EXPECT_EQ(o.getComponent<Special>()->name, "first");

    o.addComponent<Named>("second");
    EXPECT_EQ(o.getComponent<Named>()->name, "first");  // still the first in order
    EXPECT_EQ(namesOf(o), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(o.getComponent<Special>()->name, "first");
    // component(0) is the Other that the builder added before anything else, so a const-qualified
    // type must lead to that same component.
    EXPECT_EQ(o.getComponent<const Other>(), &o.component(0));

    // Asked first while nothing matches, so that adding Friendly has to turn a null answer into a
    // hit.
    EXPECT_EQ(o.getComponent<Greeter>(), nullptr);
    o.addComponent<Friendly>();
    ASSERT_NE(o.getComponent<Greeter>(), nullptr);
    EXPECT_EQ(o.getComponent<Greeter>()->greeting(), "hello");
}

TEST_F(ComponentLookupTest, AVisitThatLooksUpOtherTypesOnTheSameObjectIsSafe) {
    load([](engine::Scene& s) {
        SceneObject& o = s.createObject("o");
        // The names run from n0 to n7, so a visit that ends early shows both in the count of 8 and
        // in the last name.
        for (int i = 0; i < 8; ++i) o.addComponent<Named>("n" + std::to_string(i));
    });
    SceneObject& o = *scene().findPath("o");
    std::vector<std::string> seen;
    o.forEachComponent<Named>([&](const Named& n) {
        // Each new type that matches grows the object's table while this visit reads it.
        (void)o.getComponent<Component>();
        (void)o.getComponent<engine::Trackable>();
        (void)o.getComponent<Other>();
        seen.push_back(n.name);
    });
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.back(), "n7");
}

}  // namespace
