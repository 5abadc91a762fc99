/*
 * Builds foliage from one unit sphere: an icosahedron, subdivided, then stretched and moved into
 * place for each lobe. lobeCluster() drops the triangles that hidden() rules out and gives the
 * rest to a MeshBuilder. lobeClusterGap() compares two such spheres at unit size and scales the
 * result, so it never builds the clusters themselves.
 */
#include "platform/scenery/LobeCluster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/SurfaceGap.h"

namespace engine {

namespace {

/// A unit sphere of triangles, counter-clockwise seen from outside.
struct UnitSphere {
    std::vector<glm::vec3> points;
    std::vector<std::array<std::uint32_t, 3>> faces;
    float inscribed = 1.0f;  ///< how near its centre its flat faces come
};

UnitSphere icosahedron() {
    // The golden ratio, about 1.618: the corners (±1, ±t, 0) and their rotations through the axes
    // are an icosahedron's, and normalizing brings them to radius 1.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    UnitSphere s;
    for (glm::vec3 p : {glm::vec3(-1, t, 0), glm::vec3(1, t, 0), glm::vec3(-1, -t, 0), glm::vec3(1, -t, 0),
                        glm::vec3(0, -1, t), glm::vec3(0, 1, t), glm::vec3(0, -1, -t), glm::vec3(0, 1, -t),
                        glm::vec3(t, 0, -1), glm::vec3(t, 0, 1), glm::vec3(-t, 0, -1), glm::vec3(-t, 0, 1)})
        s.points.push_back(glm::normalize(p));
    s.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
               {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return s;
}

/// Each face split in four, the new corners pushed out onto the sphere.
void subdivide(UnitSphere& s) {
    // New corners by edge, so the two faces that share an edge share its middle too. One pass
    // takes 12 points and 20 faces to 42 and 80.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
    auto middle = [&](std::uint32_t a, std::uint32_t b) {
        // Neighbouring faces run along their shared edge in opposite directions; sorting makes (5,
        // 1) and (1, 5) one key.
        auto key = std::minmax(a, b);
        auto [it, added] = middles.try_emplace(key, static_cast<std::uint32_t>(s.points.size()));
        if (added) s.points.push_back(glm::normalize(s.points[a] + s.points[b]));
        return it->second;
    };
    std::vector<std::array<std::uint32_t, 3>> faces;
    for (const auto& [a, b, c] : s.faces) {
        std::uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        // All four new faces keep the old one's winding, on which the outward normals in
        // unitSphere() depend.
        faces.push_back({a, ab, ca});
        faces.push_back({b, bc, ab});
        faces.push_back({c, ca, bc});
        faces.push_back({ab, bc, ca});
    }
    s.faces = std::move(faces);
}

UnitSphere unitSphere(int subdivisions) {
    UnitSphere s = icosahedron();
    subdivisions = std::max(subdivisions, 0);
    for (int i = 0; i < subdivisions; ++i) subdivide(s);
    for (const auto& [a, b, c] : s.faces) {
        glm::vec3 normal = glm::normalize(glm::cross(s.points[b] - s.points[a], s.points[c] - s.points[a]));
        // A corner's dot product with the face's unit normal is the distance of the face's plane
        // from the centre. The plain icosahedron gives about 0.795, and each subdivision brings it
        // closer to 1.
        s.inscribed = std::min(s.inscribed, glm::dot(normal, s.points[a]));
    }
    return s;
}

MeshData meshOf(const UnitSphere& s) {
    MeshData mesh;
    for (glm::vec3 p : s.points) mesh.vertices.push_back({p, p});
    for (const auto& [a, b, c] : s.faces) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    return mesh;
}

}  // namespace

TwinGap lobeClusterGap(std::span<const Lobe> lobes, int finer, int coarser) {
    float largest = 0.0f;
    for (const Lobe& lobe : lobes) largest = std::max({largest, lobe.radii.x, lobe.radii.y, lobe.radii.z});
    // The measuring function holds just the two counts, by value, so it does not need `lobes` to
    // live on. Stretching a unit sphere lengthens no distance by more than its largest radius:
    // radii (2, 1, 3) scale the gap by 3. Without lobes the scale is 0.
    return TwinGap::measuredLater([finer, coarser] {
               return surfaceGap(meshOf(unitSphere(finer)), meshOf(unitSphere(coarser)));
           }).scaled(largest);
}

MeshData lobeCluster(std::span<const Lobe> lobes, int subdivisions) {
    const UnitSphere sphere = unitSphere(subdivisions);
    // A triangle is hidden when its corners are all in the ground or all inside one other lobe: inside
    // the sphere that lobe's flat faces enclose, which holds the whole triangle then.
    auto hidden = [&](const std::array<glm::vec3, 3>& corners, std::size_t own) {
        if (std::all_of(corners.begin(), corners.end(), [](glm::vec3 p) { return p.y < 0.0f; })) return true;
        for (std::size_t i = 0; i < lobes.size(); ++i) {
            if (i == own) continue;
            auto inside = [&](glm::vec3 p) {
                // Dividing by the radii turns the lobe back into a unit sphere, so no radius may
                // be 0. With radii (2, 1, 1), a point 1 along x from the centre measures 0.5 and
                // is inside. Two identical lobes do not hide each other, as their corners measure
                // about 1.
                return glm::length((p - lobes[i].centre) / lobes[i].radii) < sphere.inscribed;
            };
            if (std::all_of(corners.begin(), corners.end(), inside)) return true;
        }
        return false;
    };
    MeshBuilder b;
    for (std::size_t l = 0; l < lobes.size(); ++l) {
        const Lobe& lobe = lobes[l];
        // UINT32_MAX marks a point not yet added. Vertices are made on first use, so points that
        // belong only to hidden triangles cost none.
        std::vector<std::uint32_t> made(sphere.points.size(), UINT32_MAX);
        auto vertex = [&](std::uint32_t i) {
            if (made[i] == UINT32_MAX) {
                glm::vec3 u = sphere.points[i];
                // An ellipsoid's normal runs along u / radii, not u: it leans towards the short
                // axes.
                made[i] = b.vertex(lobe.centre + u * lobe.radii, u / lobe.radii);
            }
            return made[i];
        };
        for (const auto& [a, c, d] : sphere.faces) {
            auto placed = [&](std::uint32_t i) { return lobe.centre + sphere.points[i] * lobe.radii; };
            if (hidden({placed(a), placed(c), placed(d)}, l)) continue;
            // The sum of the corners points out through the middle of the face; only its direction
            // matters, so it is not averaged.
            glm::vec3 outward = sphere.points[a] + sphere.points[c] + sphere.points[d];
            b.triangle(vertex(a), vertex(c), vertex(d), outward / lobe.radii);
        }
    }
    return b.take();
}

}  // namespace engine
