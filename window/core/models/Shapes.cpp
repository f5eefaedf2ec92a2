/*
 * Turns rings, loose corners and flat outlines into triangles appended to the caller's
 * MeshBuilder. Rod feeds Tube and TaperedBox feeds Block; these, like Wedge and Extrude, work out
 * corners and pass them to Face with a rough outward direction, and Face settles the winding and
 * drops degenerate faces. Panel and Prism write their vertices directly, so there the caller's
 * axes and outline order decide which way the faces look. OrientedBox only works out a rotation
 * and leaves the box to MeshBuilder.
 */
#include "window/core/models/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// One flat face, a convex polygon, wound so that it faces `outward`.
// Repeated corners (a tube closing in a point) are dropped.
void Face(MeshBuilder& b, std::span<const glm::vec3> corners, const Paint& paint, glm::vec3 outward) {
    std::vector<glm::vec3> pts;
    // Only neighbours are compared, and after the loop the last with the first. A tube quad ending
    // in a point, with corners A, B, P, P, is left as the triangle A, B, P.
    for (const glm::vec3& p : corners)
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) pts.push_back(p);
    while (pts.size() > 1 && glm::distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
    if (pts.size() < 3) return;
    glm::vec3 normal(0.0f);  // Newell's: robust for slightly bent quads
    // The sum is twice the area vector and points to the side from which the corners run
    // counter-clockwise. When it is almost zero the face has no usable direction and is skipped.
    for (std::size_t i = 0; i < pts.size(); ++i) normal += glm::cross(pts[i], pts[(i + 1) % pts.size()]);
    if (glm::dot(normal, normal) < 1e-14f) return;
    // Only the sign counts, so `outward` need not be normalised or exact; anything within 90
    // degrees of the true normal will do.
    if (glm::dot(normal, outward) < 0.0f) std::reverse(pts.begin(), pts.end());
    const std::uint32_t first = b.Vertex(pts[0], paint);
    std::uint32_t prev = b.Vertex(pts[1], paint);
    // A fan from the first corner, which is why the polygon must be convex: four corners give (0,
    // 1, 2) and (0, 2, 3).
    for (std::size_t i = 2; i < pts.size(); ++i) {
        const std::uint32_t next = b.Vertex(pts[i], paint);
        b.Triangle(first, prev, next);
        prev = next;
    }
}

// Lets callers write the corners in braces; the span only views the list, which lives until the
// call ends.
void Face(MeshBuilder& b, std::initializer_list<glm::vec3> corners, const Paint& paint, glm::vec3 outward) {
    Face(b, std::span<const glm::vec3>(corners.begin(), corners.size()), paint, outward);
}

glm::vec3 Centroid(std::span<const glm::vec3> pts) {
    glm::vec3 c(0.0f);
    for (const glm::vec3& p : pts) c += p;
    return pts.empty() ? c : c / static_cast<float>(pts.size());
}

// Positive when b lies counter-clockwise of a; the ear clipping and the outline's area both rest
// on this sign.
float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon: index triples.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<std::array<std::size_t, 3>> out;
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = i;
    std::size_t guard = poly.size() * poly.size() + 8;  // a bad outline ends, never hangs
    // Each pass cuts one ear and starts again, so a pentagon loses two ears and its last three
    // corners make the third triangle after the loop.
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const glm::vec2 a = poly[ia], p = poly[ib], c = poly[ic];
            // Zero is refused too: a corner on a straight edge would give a triangle without area.
            if (Cross2(p - a, c - p) <= 0.0f) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j : left)
                if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, p, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // With no ear left to cut, the triangles gathered so far are returned and the closing one
        // is not added.
        if (!clipped) break;
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

} // namespace

// The paint is captured by copy, so the callable may outlive the argument.
FacePaint Plain(const Paint& paint) {
    return [paint](int, int) { return paint; };
}

void Tube(MeshBuilder& b, std::span<const Station> stations, int segments, const FacePaint& paint, glm::vec3 up) {
    const std::size_t n = stations.size();
    if (n < 2) return;
    segments = std::max(segments, 3);
    // A frame at each station: tangent along the tube, `up` kept as near the
    // asked-for one as the bend allows, `side` completing the right hand.
    std::vector<std::vector<glm::vec3>> rings(n);
    std::vector<glm::vec3> tangents(n);
    glm::vec3 lastUp = glm::length(up) > 0.0f ? glm::normalize(up) : glm::vec3(0, 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // The tangent runs from the previous station to the next, clamped at the ends. Centres (0,
        // 0, 0), (0, 0, 1), (0, 1, 1) tilt the middle ring by 45 degrees, halfway through the
        // bend.
        const glm::vec3 ahead = stations[std::min(i + 1, n - 1)].centre, behind = stations[i > 0 ? i - 1 : 0].centre;
        glm::vec3 t = ahead - behind;
        t = glm::length(t) > 1e-6f ? glm::normalize(t) : glm::vec3(0, 0, 1);
        tangents[i] = t;
        glm::vec3 u = up - t * glm::dot(up, t);
        // Where the tube runs along `up` the projection vanishes. The previous station's up then
        // takes over, to limit twisting, and a world axis well away from the tangent is the last
        // resort.
        if (glm::length(u) < 1e-3f) u = lastUp - t * glm::dot(lastUp, t);
        if (glm::length(u) < 1e-3f) u = glm::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // Projected once more because the world axis above need not be square to t.
        u = glm::normalize(u - t * glm::dot(u, t));
        lastUp = u;
        // For t = +z and u = +y this is +x, so four segments put the ring's corners at top, +x,
        // bottom and -x.
        const glm::vec3 side = glm::cross(u, t);
        for (int k = 0; k < segments; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
            rings[i].push_back(stations[i].centre + u * (std::cos(a) * stations[i].radii.y) +
                               side * (std::sin(a) * stations[i].radii.x));
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Midpoint of the segment's centre line; the direction from here to a quad's centroid
        // leads out of the tube.
        const glm::vec3 axis = (stations[i].centre + stations[i + 1].centre) * 0.5f;
        for (int k = 0; k < segments; ++k) {
            const auto a = static_cast<std::size_t>(k), c = static_cast<std::size_t>((k + 1) % segments);
            const glm::vec3 q[4] = {rings[i][a], rings[i][c], rings[i + 1][c], rings[i + 1][a]};
            Face(b, q, paint(static_cast<int>(i), k), Centroid(q) - axis);
        }
    }
    // Caps, one triangle a side so that banded paint carries over the end.
    for (std::size_t end : {std::size_t{0}, n - 1}) {
        if (stations[end].radii.x <= 0.0f || stations[end].radii.y <= 0.0f) continue;
        const glm::vec3 outward = end == 0 ? -tangents[0] : tangents[n - 1];
        // Band i lies between stations i and i + 1, so n stations make n - 1 bands and the far cap
        // takes the paint of band n - 2.
        const int band = end == 0 ? 0 : static_cast<int>(n - 2);
        for (int k = 0; k < segments; ++k) {
            const auto a = static_cast<std::size_t>(k), c = static_cast<std::size_t>((k + 1) % segments);
            Face(b, {stations[end].centre, rings[end][a], rings[end][c]}, paint(band, k), outward);
        }
    }
}

void Tube(MeshBuilder& b, std::span<const Station> stations, int segments, const Paint& paint, glm::vec3 up) {
    Tube(b, stations, segments, Plain(paint), up);
}

void Rod(MeshBuilder& b, glm::vec3 a, glm::vec3 c, float radiusA, float radiusC, int segments, const Paint& paint) {
    const Station s[2] = {{a, glm::vec2(radiusA)}, {c, glm::vec2(radiusC)}};
    // Any up will do for a round rod; one across it keeps the frame steady.
    const glm::vec3 along = c - a;
    // Within about 26 degrees of vertical, +y would run nearly along the rod, so +z is used.
    const glm::vec3 up = std::abs(along.y) > 0.9f * glm::length(along) ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    Tube(b, s, segments, paint, up);
}

void Block(MeshBuilder& b, const std::array<glm::vec3, 8>& v, const Paint& paint) {
    // Lies inside a convex block, so the direction from here to a face's centroid points outward.
    const glm::vec3 centre = Centroid(v);
    // The rows are the +x, -x, +y, -y, +z and -z faces. Neighbouring indices differ in one bit, so
    // the corners go round the face and never across it.
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) {
        const glm::vec3 q[4] = {v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[1])],
                                v[static_cast<std::size_t>(f[2])], v[static_cast<std::size_t>(f[3])]};
        Face(b, q, paint, Centroid(q) - centre);
    }
}

void TaperedBox(MeshBuilder& b, glm::vec3 centre, glm::vec2 bottom, glm::vec2 top, float height, const Paint& paint,
                glm::quat rotation, glm::vec2 topShift) {
    std::array<glm::vec3, 8> v{};
    for (int k = 0; k < 8; ++k) {
        // For example, k = 6 has bits 1 and 2 set: -x, top, +z. The y of `bottom` and `top` is an
        // extent along z.
        const bool upper = (k & 2) != 0;
        const glm::vec2 half = (upper ? top : bottom) * 0.5f;
        const glm::vec2 shift = upper ? topShift : glm::vec2(0.0f);
        const glm::vec3 local((k & 1) ? half.x : -half.x, upper ? height * 0.5f : -height * 0.5f,
                              (k & 4) ? half.y : -half.y);
        // The shift is added before the rotation, so it follows the box's own axes.
        v[static_cast<std::size_t>(k)] = centre + rotation * (local + glm::vec3(shift.x, 0.0f, shift.y));
    }
    Block(b, v, paint);
}

void Wedge(MeshBuilder& b, glm::vec3 a, glm::vec3 c, glm::vec3 d, float thickness, const Paint& paint) {
    glm::vec3 n = glm::cross(c - a, d - a);
    if (glm::length(n) < 1e-9f) return;
    // Half the thickness goes to either side of the triangle; n serves both as offset and as
    // outward direction.
    n = glm::normalize(n) * (thickness * 0.5f);
    const glm::vec3 tri[3] = {a, c, d};
    const glm::vec3 centre = (a + c + d) / 3.0f;
    Face(b, {a + n, c + n, d + n}, paint, n);
    Face(b, {a - n, c - n, d - n}, paint, -n);
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 p = tri[k], q = tri[(k + 1) % 3];
        const glm::vec3 quad[4] = {p - n, q - n, q + n, p + n};
        Face(b, quad, paint, Centroid(quad) - centre);
    }
}

void Extrude(MeshBuilder& b, std::span<const glm::vec2> outline, float depth, glm::vec3 centre, const Paint& paint,
             glm::quat rotation) {
    std::vector<glm::vec2> poly(outline.begin(), outline.end());
    if (poly.size() < 3) return;
    // Twice the signed area: 2 for a counter-clockwise unit square, -2 for a clockwise one. A
    // negative outline is reversed because Triangulate and the side walls both rely on
    // counter-clockwise order.
    float area = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
    if (std::abs(area) < 1e-9f) return;
    if (area < 0.0f) std::reverse(poly.begin(), poly.end());
    const float h = depth * 0.5f;
    auto at = [&](glm::vec2 p, float z) { return centre + rotation * glm::vec3(p, z); };
    const glm::vec3 front = rotation * glm::vec3(0, 0, 1);
    for (const auto& t : Triangulate(poly)) {
        Face(b, {at(poly[t[0]], h), at(poly[t[1]], h), at(poly[t[2]], h)}, paint, front);
        Face(b, {at(poly[t[0]], -h), at(poly[t[1]], -h), at(poly[t[2]], -h)}, paint, -front);
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        // The edge (0, 0) to (1, 0) gives (0, -1), away from a shape lying above it.
        const glm::vec2 out2(q.y - p.y, p.x - q.x);  // to the right of a counter-clockwise edge
        Face(b, {at(p, -h), at(q, -h), at(q, h), at(p, h)}, paint, rotation * glm::vec3(out2, 0.0f));
    }
}

void Panel(MeshBuilder& b, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, float width, float height, const Paint& paint) {
    // This is +x for up = +y and normal = +z. The two must not be parallel, or there is a zero
    // vector to normalise.
    const glm::vec3 right = glm::normalize(glm::cross(up, normal)) * (width * 0.5f);
    const glm::vec3 u = glm::normalize(up) * (height * 0.5f);
    const std::uint32_t a = b.Vertex(centre - right - u, paint);
    const std::uint32_t c = b.Vertex(centre + right - u, paint);
    const std::uint32_t d = b.Vertex(centre + right + u, paint);
    const std::uint32_t e = b.Vertex(centre - right + u, paint);
    // a, c, d, e run counter-clockwise seen from the normal's side; the back gets no triangles.
    b.Triangle(a, c, d);
    b.Triangle(a, d, e);
}

void Prism(MeshBuilder& b, glm::vec3 origin, glm::vec3 u, glm::vec3 v, const std::vector<glm::vec2>& outline,
           float depth, const Paint& paint) {
    // u and v keep their lengths and so scale the outline, while w is normalised so that `depth`
    // is a true distance.
    const glm::vec3 w = glm::normalize(glm::cross(u, v)) * (depth * 0.5f);
    const std::size_t n = outline.size();
    std::vector<std::uint32_t> front, back;
    for (const glm::vec2 p : outline) {
        const glm::vec3 at = origin + u * p.x + v * p.y;
        front.push_back(b.Vertex(at + w, paint));
        back.push_back(b.Vertex(at - w, paint));
    }
    // Fans from the first point, the back one in reverse order to face the other way. Written as k
    // + 1 < n, since n - 1 would wrap round for an empty outline.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        b.Triangle(front[0], front[k], front[k + 1]);
        b.Triangle(back[0], back[k + 1], back[k]);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = (k + 1) % n;
        // An edge along +u gets a wall facing -v, which is outward only while the outline is
        // counter-clockwise.
        b.Triangle(back[k], back[j], front[j]);
        b.Triangle(back[k], front[j], front[k]);
    }
}

void OrientedBox(MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec3 normal, glm::vec3 along, const Paint& paint) {
    const glm::vec3 y = glm::normalize(normal);
    // Takes out the share of `along` that lies on y, so `along` must not be parallel to `normal`.
    const glm::vec3 z = glm::normalize(along - y * glm::dot(along, y));
    // In this order the three axes are right-handed, a pure rotation as quat_cast needs; z x y
    // would mirror the box.
    const glm::vec3 x = glm::cross(y, z);
    b.Box(centre, size, paint, glm::quat_cast(glm::mat3(x, y, z)));
}

} // namespace render::shapes
