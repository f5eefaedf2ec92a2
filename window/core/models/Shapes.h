#pragma once
// Low-poly solids for models built in code, beyond MeshBuilder's boxes and
// balls. Every shape is closed and wound outwards (the renderer culls back
// faces), and each face has vertices of its own, so a face may take a paint
// of its own: stripes, bellies and patches follow the faces of the shape.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "window/core/MeshLibrary.h"

namespace render::shapes {

// The paint of one face of a banded shape: `band` counts along the shape
// (0 at its first station), `side` round it (0 on its local +y, the top,
// going round towards +x).
using FacePaint = std::function<Paint(int band, int side)>;
FacePaint Plain(const Paint& paint);

// A tube through `stations` (at least two), the cross-section at each an
// ellipse of radii (across, up): `up` says which way the tube's top is. A
// station of radii zero closes the tube in a point; other ends are capped.
// For bodies, necks, limbs, tails and snouts.
struct Station {
    glm::vec3 centre;
    glm::vec2 radii;  // across the tube's side axis, along its up axis
};
void Tube(MeshBuilder& b, std::span<const Station> stations, int segments, const FacePaint& paint,
          glm::vec3 up = glm::vec3(0, 1, 0));
void Tube(MeshBuilder& b, std::span<const Station> stations, int segments, const Paint& paint,
          glm::vec3 up = glm::vec3(0, 1, 0));
// A round rod from `a` to `c`, tapering from `radiusA` to `radiusC`.
void Rod(MeshBuilder& b, glm::vec3 a, glm::vec3 c, float radiusA, float radiusC, int segments, const Paint& paint);

// A six-faced block of any eight corners, in MeshBuilder::Box's order (bit 0
// of the index is +x, bit 1 +y, bit 2 +z); the corners must bound a convex solid.
void Block(MeshBuilder& b, const std::array<glm::vec3, 8>& corners, const Paint& paint);
// A box whose top is `top` (x, z) and bottom `bottom` (x, z), `height` tall,
// its top shifted by `topShift` (x, z): heads, snouts, jaws, paws.
void TaperedBox(MeshBuilder& b, glm::vec3 centre, glm::vec2 bottom, glm::vec2 top, float height, const Paint& paint,
                glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec2 topShift = glm::vec2(0.0f));
// A triangular prism: the triangle (a, c, d) pushed `thickness` along its
// normal, centred on its plane: teeth, claws, ear flaps, fins.
void Wedge(MeshBuilder& b, glm::vec3 a, glm::vec3 c, glm::vec3 d, float thickness, const Paint& paint);
// A flat outline (any simple polygon, in local x and y) pushed `depth` along
// local z, centred: sails, crowns, signs.
void Extrude(MeshBuilder& b, std::span<const glm::vec2> outline, float depth, glm::vec3 centre, const Paint& paint,
             glm::quat rotation = glm::quat(1, 0, 0, 0));

// Turns of `degrees` about the model's axes.
inline glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
inline glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
inline glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A flat quad facing `normal`; `up` runs along its height.
void Panel(MeshBuilder& b, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, float width, float height, const Paint& paint);
// A flat polygon (convex, counter-clockwise in (u, v)) pushed `depth` along
// u x v: gable walls and other shapes no box makes.
void Prism(MeshBuilder& b, glm::vec3 origin, glm::vec3 u, glm::vec3 v, const std::vector<glm::vec2>& outline, float depth,
           const Paint& paint);
// A box whose local y is `normal` and local z `along` (made square to it).
void OrientedBox(MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec3 normal, glm::vec3 along, const Paint& paint);

} // namespace render::shapes
