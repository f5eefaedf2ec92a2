// The model shapes are closed solids wound outwards (the renderer culls back
// faces, so a face wound the wrong way is a hole) and as big as asked.
#include "window/core/models/Shapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace shapes_test {

using render::MeshBuilder;
using render::MeshData;
namespace shapes = render::shapes;

// Adds up the signed tetrahedra between the origin and each triangle: a . (b x c) is six times one
// of them, hence the division at the end. On a closed mesh the parts outside the solid cancel, so
// it need not stand at the origin. The sum is positive when the triangles run counter-clockwise
// seen from outside, negative when all are turned inwards, and 0 for an empty mesh.
double Volume(const MeshData& m) {
    double v = 0.0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                         c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return v / 6.0;
}

// Every edge a triangle runs along is run back along by exactly one other:
// no holes, no face turned against its neighbours.
int UnmatchedEdges(const MeshData& m) {
    using P = std::tuple<long, long, long>;
    // Corners are matched by place, rounded to 1e-4, and not by index: faces that meet may each
    // have their own vertex at the same spot, and by index such an edge would look open.
    auto key = [&](std::uint32_t i) {
        const glm::vec3 p = m.vertices[i].position * 1e4f;
        return P{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    };
    std::map<std::pair<P, P>, int> edges;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const P a = key(m.indices[i + static_cast<std::size_t>(k)]);
            const P b = key(m.indices[i + static_cast<std::size_t>((k + 1) % 3)]);
            // An edge between two corners on the same spot, as where a tube closes in a point, has
            // no length and no way back, so it is left out.
            if (a != b) ++edges[{a, b}];
        }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // A hole leaves an edge without its way back. A face turned against its neighbour runs the
        // shared edge the same way as the neighbour does, so that count becomes 2.
        if (count != 1 || back == edges.end() || back->second != 1) ++unmatched;
    }
    return unmatched;
}

constexpr float kPi = 3.14159265f;
// An n-sided prism of circumradius r is n/2 r^2 sin(2 pi / n) across.
float PolygonArea(int n, float r) { return 0.5f * static_cast<float>(n) * r * r * std::sin(2.0f * kPi / static_cast<float>(n)); }

TEST(Shapes, AreClosedOutwardSolidsOfTheirSize) {
    const glm::quat tilted = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    // The square has area 4 and the notch (2,2), (1,1), (0,2) takes 1 from it. The 3 that remain,
    // extruded by 0.5, give the 1.5 expected below.
    const glm::vec2 notched[] = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // concave: a square less a notch
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        // Negative when no simple formula gives the size; such a case is still checked for being
        // closed and wound outwards.
        float volume;
    };
    // The expected volumes are worked out by hand, not taken from the builder. The wedge, for one,
    // is half of a 2 x 2 square, area 2, times its thickness of 0.5, which makes 1.
    const Case cases[] = {
        {"straight tube",
         [](MeshBuilder& b) {
             // The stations are unevenly spaced, 1 and then 2 apart, but the section stays the
             // same, so the volume is the whole length of 3 times one section.
             const shapes::Station s[] = {{{0, 0, 0}, {0.5f, 0.5f}}, {{0, 0, 1}, {0.5f, 0.5f}}, {{0, 0, 3}, {0.5f, 0.5f}}};
             shapes::Tube(b, s, 8, render::Paint{});
         },
         3.0f * PolygonArea(8, 0.5f)},
        {"tube closing in a point",
         [](MeshBuilder& b) {
             // A pyramid holds a third of base times height; with a height of 3 that is just the
             // base area.
             const shapes::Station s[] = {{{0, 0, 0}, {1, 1}}, {{0, 0, 3}, {0, 0}}};
             shapes::Tube(b, s, 6, render::Paint{});
         },
         PolygonArea(6, 1.0f)},
        {"bent tube",
         [](MeshBuilder& b) {
             const shapes::Station s[] = {{{0, 0, 0}, {0.2f, 0.3f}}, {{0, 1, 1}, {0.2f, 0.3f}}, {{0, 3, 1}, {0.1f, 0.1f}}};
             shapes::Tube(b, s, 6, render::Paint{}, glm::vec3(0, 0, 1));
         },
         -1.0f},
        {"rod along y",
         [](MeshBuilder& b) { shapes::Rod(b, {1, 0, 1}, {1, 2, 1}, 0.5f, 0.5f, 6, render::Paint{}); },
         2.0f * PolygonArea(6, 0.5f)},
        {"block", [](MeshBuilder& b) {
             // 2 x 1 x 3 = 6, which neither the offset nor the turn may change.
             shapes::TaperedBox(b, {3, 1, 0}, {2, 1}, {2, 1}, 3.0f, render::Paint{}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))));
         },
         6.0f},
        {"tapered box",
         [](MeshBuilder& b) { shapes::TaperedBox(b, {0, 0, 0}, {2, 2}, {1, 1}, 1.0f, render::Paint{}, glm::quat(1, 0, 0, 0), {0.3f, 0}); },
         -1.0f},
        {"wedge", [](MeshBuilder& b) { shapes::Wedge(b, {0, 0, 0}, {2, 0, 0}, {0, 0, -2}, 0.5f, render::Paint{}); },
         1.0f},
        {"notched outline",
         [&](MeshBuilder& b) { shapes::Extrude(b, notched, 0.5f, {1, 2, 3}, render::Paint{}, tilted); }, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b(c.name);
        c.build(b);
        const MeshData m = b.Finish();
        // An empty mesh has no edges at all and would pass the edge check below.
        ASSERT_FALSE(m.indices.empty());
        EXPECT_EQ(UnmatchedEdges(m), 0);
        const double v = Volume(m);
        // Needed besides the edge check: with every triangle turned round the edges still pair up,
        // and only the sign of the volume tells.
        EXPECT_GT(v, 0.0);
        if (c.volume > 0.0f) {
            EXPECT_NEAR(v, c.volume, 1e-3 * c.volume + 1e-4);
        }
    }
}

TEST(Shapes, BandedPaintFollowsTheFaces) {
    // A stripe on the second band, on the top faces only.
    const shapes::Station s[] = {{{0, 0, 0}, {1, 1}}, {{0, 0, 1}, {1, 1}}, {{0, 0, 2}, {1, 1}}, {{0, 0, 3}, {1, 1}}};
    // The two paints differ in red, 1 against 0, so a red of 0 picks out the stripe's triangles
    // below.
    const render::Paint fur{{1, 0.5f, 0}, 0}, stripe{{0, 0, 0}, 0};
    MeshBuilder b("striped");
    // With 8 sides, 7 and 0 are neighbours across the wrap, and they meet at the top.
    shapes::Tube(b, s, 8, [&](int band, int side) { return band == 1 && (side == 0 || side == 7) ? stripe : fur; });
    const MeshData m = b.Finish();
    int dark = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& v = m.vertices[m.indices[i]];
        glm::vec3 centre(0.0f);
        for (int k = 0; k < 3; ++k) centre += m.vertices[m.indices[i + static_cast<std::size_t>(k)]].position / 3.0f;
        if (v.rgbTint[0] != 0) continue;
        ++dark;
        // Only between z = 1 and 2, only on top.
        EXPECT_GT(centre.z, 1.0f);
        EXPECT_LT(centre.z, 2.0f);
        // With a corner at the top, the upper faces reach from y = 1 down to 0.707, so their
        // triangles centre at 0.80 or more. On the next faces, from 0.707 down to 0, the centres
        // reach 0.47 at most, and 0.6 parts the two.
        EXPECT_GT(centre.y, 0.6f);
    }
    // Without this the test would pass if no triangle were striped, as the loop would then check
    // nothing.
    EXPECT_GT(dark, 0);
}

} // namespace shapes_test
