/*
 * Compares Bullet's current contact manifolds with the previous update and reports which body
 * parts entered or left trigger volumes and which solid pairs began to touch. update gathers both
 * kinds of pair, sorts them, removes duplicates, takes the differences and then makes the new
 * lists current. The kept lists must stay sorted, because the differences and the binary searches
 * in overlapping and touching rely on it.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/PhysicsIdentity.h"

namespace engine {

namespace {

// Contact points closer than this count as touching: resting contacts hover around zero distance and
// must not flicker in and out.
constexpr float kTouchDistance = 0.01f;

// Only part and volume identify an overlap; the body id and object references are just carried
// along. overlapSame must use the same two fields, or sortUnique would leave duplicates or merge
// distinct pairs.
bool overlapLess(const ContactTracker::Overlap& a, const ContactTracker::Overlap& b) {
    return a.part != b.part ? a.part < b.part : a.volume < b.volume;
}
bool overlapSame(const ContactTracker::Overlap& a, const ContactTracker::Overlap& b) {
    return a.part == b.part && a.volume == b.volume;
}
bool touchLess(const ContactTracker::Touch& a, const ContactTracker::Touch& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}
bool touchSame(const ContactTracker::Touch& a, const ContactTracker::Touch& b) {
    return a.first == b.first && a.second == b.second;
}

template <class T, class Less, class Same>
void sortUnique(std::vector<T>& items, Less less, Same same) {
    std::sort(items.begin(), items.end(), less);
    items.erase(std::unique(items.begin(), items.end(), same), items.end());
}

// Gives null for an object without a user pointer, and update skips such pairs.
const PhysicsIdentity* identityOf(const btCollisionObject* object) {
    return static_cast<const PhysicsIdentity*>(object->getUserPointer());
}

// Each point of a compound's manifold carries the index of the child it belongs to, on the manifold's
// side of that compound.
void collectOverlaps(const btPersistentManifold& manifold, const PhysicsIdentity& a, const PhysicsIdentity& b,
                     std::vector<ContactTracker::Overlap>& out) {
    // If both sides are volumes, or the other side is static, the body picked here is not of kind
    // Body and the pair is dropped below.
    bool bodyFirst = b.kind == PhysicsIdentity::Kind::Trigger;
    const PhysicsIdentity& body = bodyFirst ? a : b;
    const PhysicsIdentity& volume = bodyFirst ? b : a;
    if (body.kind != PhysicsIdentity::Kind::Body) return;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // An overlap needs real penetration, with none of the tolerance that touches get: a gap of
        // 0.005 counts as touching but not as being inside a volume.
        if (point.getDistance() >= 0.0f) continue;
        int child = bodyFirst ? point.m_index0 : point.m_index1;
        // The index may be negative or beyond the parts, and then the point cannot be assigned to
        // a collider.
        if (child < 0 || static_cast<std::size_t>(child) >= body.parts.size()) continue;
        // Adds one entry per contact point, so four points on one part give four equal entries,
        // which sortUnique later folds into one.
        out.push_back({body.parts[static_cast<std::size_t>(child)]->id, volume.id, body.id,
                       ObjectRef(body.object), ObjectRef(volume.object)});
    }
}

bool anyTouching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < kTouchDistance) return true;
    return false;
}

ContactTracker::Touch makeTouch(const PhysicsIdentity& a, const PhysicsIdentity& b) {
    // The lower id goes first, so ids 7 and 3 give the pair (3, 7) whichever side Bullet lists
    // first.
    const PhysicsIdentity& first = a.id < b.id ? a : b;
    const PhysicsIdentity& second = a.id < b.id ? b : a;
    return {first.id,
            second.id,
            ObjectRef(first.object),
            ObjectRef(second.object),
            first.kind == PhysicsIdentity::Kind::Body,
            second.kind == PhysicsIdentity::Kind::Body};
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher, Changes& changes) {
    // Filled in last step's spare storage and swapped in at the end, so a steady step allocates nothing.
    std::vector<Overlap>& overlaps = spareOverlaps_;
    std::vector<Touch>& touches = spareTouches_;
    overlaps.clear();
    touches.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while the bounding boxes overlap, even with no contact points in
        // it.
        if (manifold.getNumContacts() == 0) continue;
        const PhysicsIdentity* a = identityOf(manifold.getBody0());
        const PhysicsIdentity* b = identityOf(manifold.getBody1());
        if (!a || !b) continue;
        if (a->kind == PhysicsIdentity::Kind::Trigger || b->kind == PhysicsIdentity::Kind::Trigger)
            collectOverlaps(manifold, *a, *b, overlaps);
        else if (anyTouching(manifold))
            touches.push_back(makeTouch(*a, *b));
    }
    sortUnique(overlaps, overlapLess, overlapSame);
    sortUnique(touches, touchLess, touchSame);

    // With A and B before and B and C now, A is exited and C entered. Results are appended, so
    // whatever changes already holds stays.
    std::set_difference(overlaps_.begin(), overlaps_.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(changes.exited), overlapLess);
    std::set_difference(overlaps.begin(), overlaps.end(), overlaps_.begin(), overlaps_.end(),
                        std::back_inserter(changes.entered), overlapLess);
    // Only new touches are reported; a pair that separates just drops out and counts as new when
    // it meets again.
    std::set_difference(touches.begin(), touches.end(), touches_.begin(), touches_.end(),
                        std::back_inserter(changes.touched), touchLess);
    // Must follow the differences, which still need the old lists; those then become the spare
    // storage.
    overlaps_.swap(overlaps);
    touches_.swap(touches);
}

// Removes every pair that involves the id, as part, volume or whole body, so the next update
// reports no exit for it. Erasing keeps the remaining order, so no new sort is needed.
void ContactTracker::forget(std::uint64_t id) {
    std::erase_if(overlaps_,
                  [id](const Overlap& o) { return o.part == id || o.volume == id || o.body == id; });
    std::erase_if(touches_, [id](const Touch& t) { return t.first == id || t.second == id; });
}

// Looks only at the part and volume ids of the given pair.
bool ContactTracker::overlapping(const Overlap& pair) const {
    return std::binary_search(overlaps_.begin(), overlaps_.end(), pair, overlapLess);
}

// The pair must have its lower id first, as makeTouch stores it.
bool ContactTracker::touching(const Touch& pair) const {
    return std::binary_search(touches_.begin(), touches_.end(), pair, touchLess);
}

}  // namespace engine
