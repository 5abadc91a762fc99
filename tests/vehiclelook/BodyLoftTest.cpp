#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/vehiclelook/BodyLoft.h"

namespace {

using engine::LoftSection;

/// Sections 1 m wide and tall along z in [0, 4], sampled every centimetre, whose top is `topAt(z)`.
template <typename Top>
std::vector<LoftSection> alongZ(Top topAt) {
    std::vector<LoftSection> dense;
    for (int i = 0; i <= 400; ++i) {
        float z = static_cast<float>(i) * 0.01f, top = topAt(z);
        dense.push_back({z, top - 0.5f, 0.5f, 0.5f, 4.0f, -1.0f});
    }
    return dense;
}

TEST(KeepWhereItBends, KeepsBothEndsAndAKinkAndCrowdsTheRowsIntoTheCurve) {
    // Flat to z = 1, a step up at z = 1 with a kink, flat to z = 2, then a smooth hump to z = 4.
    auto top = [](float z) {
        if (z < 1.0f) return 1.0f;
        if (z < 2.0f) return 1.3f;
        return 1.3f + 0.4f * std::sin(3.14159265f * (z - 2.0f) / 2.0f);
    };
    std::vector<LoftSection> kept = engine::keepWhereItBends(alongZ(top), 12);
    ASSERT_EQ(kept.size(), 13u);
    EXPECT_FLOAT_EQ(kept.front().z, 0.0f);
    EXPECT_FLOAT_EQ(kept.back().z, 4.0f);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.z < b.z; }));
    auto near = [&](float z) {
        return std::any_of(kept.begin(), kept.end(), [&](const LoftSection& s) { return std::abs(s.z - z) < 0.011f; });
    };
    EXPECT_TRUE(near(0.99f) && near(1.0f)) << "both sides of the step";
    EXPECT_TRUE(near(2.0f)) << "where the hump starts";
    int onTheFlat = 0, onTheHump = 0;
    for (const LoftSection& s : kept) {
        if (s.z > 1.05f && s.z < 1.95f) ++onTheFlat;
        if (s.z > 2.05f && s.z < 3.95f) ++onTheHump;
    }
    EXPECT_EQ(onTheFlat, 0) << "a straight stretch needs only its ends";
    EXPECT_GE(onTheHump, 6) << "the curve gets the rest";
}

TEST(KeepWhereItBends, KeepsEverySectionWhenAskedForAsManyOrMore) {
    std::vector<LoftSection> few = alongZ([](float) { return 1.0f; });
    few.resize(5);
    EXPECT_EQ(engine::keepWhereItBends(few, 4).size(), 5u);
    EXPECT_EQ(engine::keepWhereItBends(few, 10).size(), 5u);
}

using Point = std::tuple<long, long, long>;

Point rounded(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(LoftBody, ABandSharesTheWholeSectionsColumnsAndTheyCrowdIntoItsCorners) {
    std::vector<LoftSection> sections;
    for (float z : {0.0f, 0.5f, 1.0f}) sections.push_back({z, 1.0f, 0.8f, 0.6f, 6.0f, -1.0f});
    engine::MeshData whole = engine::loftBody(sections, 20);
    engine::MeshData band = engine::loftBody(sections, 20, 0.0f, 62.0f);
    std::set<Point> ring;
    for (const auto& v : whole.vertices) ring.insert(rounded(v.position));
    // Every band vertex but those on its cut edge (its lowest on each side) is one of the ring's.
    float cut = 1e9f;
    for (const auto& v : band.vertices) cut = std::min(cut, v.position.y);
    int shared = 0;
    for (const auto& v : band.vertices) {
        if (std::abs(v.position.y - cut) < 1e-4f) continue;
        EXPECT_TRUE(ring.count(rounded(v.position))) << v.position.x << " " << v.position.y;
        ++shared;
    }
    EXPECT_GT(shared, 6);

    // Round one section: the shortest steps between columns are at its rounded corners, the longest
    // along its flat top and sides.
    std::vector<glm::vec3> first;
    for (const auto& v : whole.vertices)
        if (v.position.z == 0.0f && std::abs(v.normal.z) < 0.5f) first.push_back(v.position);
    ASSERT_GE(first.size(), 20u);
    float shortest = 1e9f, longest = 0.0f;
    glm::vec3 atShortest{}, atLongest{};
    for (std::size_t i = 1; i < first.size(); ++i) {
        float step = glm::distance(first[i - 1], first[i]);
        glm::vec3 middle = (first[i - 1] + first[i]) * 0.5f - glm::vec3(0, 1.0f, 0);
        if (step > 1e-5f && step < shortest) shortest = step, atShortest = middle;
        if (step > longest) longest = step, atLongest = middle;
    }
    EXPECT_LT(shortest * 2.0f, longest);
    EXPECT_GT(std::min(std::abs(atShortest.x) / 0.8f, std::abs(atShortest.y) / 0.6f), 0.7f) << "in a corner";
    EXPECT_LT(std::min(std::abs(atLongest.x) / 0.8f, std::abs(atLongest.y) / 0.6f), 0.7f) << "along a side";
}

}  // namespace
