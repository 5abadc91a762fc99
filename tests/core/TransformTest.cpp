/*
 * Compares the world transforms that the engine keeps with matrices rebuilt from local values,
 * after each of a series of changes to a small hierarchy. The changes run in order on the same
 * four objects, so each one starts from the state the last one left. Reading all world matrices
 * before a change fills what is kept, and the checks after it cover local matrix, world matrix and
 * position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/core/EngineFixture.h"

using namespace enginetest;
using engine::SceneObject;

namespace {

/// The world matrix made from scratch, parent by parent, with nothing kept and glm's general products.
glm::mat4 worldFromLocals(const SceneObject& object) {
    const engine::Transform& t = object.transform();
    // Read from the right, a point is scaled first, then rotated, then moved. The recursion puts
    // the parent's matrix on the left and ends at an object with no parent.
    glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                                 t.localScale());
    return object.parent() ? worldFromLocals(*object.parent()) * local : local;
}

// glm matrices are indexed by column first, so a difference reported in column 3 is one of
// position.
void expectNear(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

class TransformTest : public EngineFixture {};

// Each change comes after every world value below has been read (and kept), so a stale one shows.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    load([](engine::Scene& s) {
        SceneObject& root = s.createObject("root");
        root.transform().setLocalPosition({1, 2, 3});
        SceneObject& mid = root.createChild("mid");
        mid.transform().setLocalEulerDegrees({0, 90, 0});
        mid.createChild("leaf").transform().setLocalPosition({0, 0, -2});
        s.createObject("other").transform().setLocalPosition({10, 0, 0});
    });
    SceneObject& root = *scene().findPath("root");
    SceneObject& mid = *scene().findPath("root/mid");
    SceneObject& leaf = *scene().findPath("root/mid/leaf");
    SceneObject& other = *scene().findPath("other");

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool reparents = false;  // a move to another parent keeps the world pose
    };
    // The order matters: the middle has to be under the other root before moving that root can
    // affect it, and it has to be away from the first root before it can move back.
    const std::vector<Change> changes{
        {"the root moves", [&] { root.transform().setLocalPosition({-4, 0, 1}); }},
        {"the middle turns", [&] { mid.transform().setLocalEulerDegrees({30, 0, 10}); }},
        {"the root scales", [&] { root.transform().setLocalScale({2, 1, 0.5f}); }},
        {"the leaf is placed in the world", [&] {
             leaf.transform().setPosition({5, 5, 5});
             // Under a turned middle and a root scaled unevenly: the parent's inverse must be exact.
             EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(5, 5, 5)), 0.0f, 1e-4f);
         }},
        {"the leaf is turned in the world", [&] { leaf.transform().setRotation(engine::yawRotation(45)); }},
        {"the middle moves under another root", [&] { mid.setParent(&other); }, true},
        {"the new root moves", [&] { other.transform().setLocalPosition({0, 3, 0}); }},
        {"the middle is kept across loads", [&] { mid.moveToScene(engine.scenes().persistent()); }, true},
        {"the middle moves back under the first root", [&] { mid.setParent(&root); }, true},
        {"the middle becomes a root", [&] { mid.setParent(nullptr); }, true},
    };
    for (const Change& change : changes) {
        for (SceneObject* o : {&root, &mid, &leaf, &other}) (void)o->transform().worldMatrix();
        glm::vec3 midWorldBefore = mid.transform().position();
        change.apply();
        for (SceneObject* o : {&root, &mid, &leaf, &other}) {
            // Undoing the parent's world matrix leaves the local one: inverse(P) * (P * L) = L. A
            // root has no parent to undo.
            glm::mat4 local = o->parent() ? glm::inverse(worldFromLocals(*o->parent())) * worldFromLocals(*o)
                                          : worldFromLocals(*o);
            expectNear(o->transform().localMatrix(), local, std::string(change.what) + ", local: " + o->name());
            expectNear(o->transform().worldMatrix(), worldFromLocals(*o), std::string(change.what) + ": " + o->name());
            glm::vec3 fromMatrix(worldFromLocals(*o)[3]);
            EXPECT_NEAR(glm::distance(o->transform().position(), fromMatrix), 0.0f, 1e-4f) << change.what;
        }
        // The middle is the only object that changes parent in this list, so its position alone is
        // compared with the one taken before the change.
        if (change.reparents) {
            EXPECT_NEAR(glm::distance(mid.transform().position(), midWorldBefore), 0.0f, 1e-4f) << change.what;
        }
    }
    // The middle has ended as a root, so the leaf's world rotation is the middle's local rotation
    // times its own. A quaternion and its negative describe the same rotation, which is why the
    // absolute dot product is compared with 1.
    glm::quat expected = glm::normalize(mid.transform().localRotation() * leaf.transform().localRotation());
    EXPECT_NEAR(std::abs(glm::dot(leaf.transform().rotation(), expected)), 1.0f, 1e-5f);
}

}  // namespace
