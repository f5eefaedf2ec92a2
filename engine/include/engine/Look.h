#pragma once
// How a scene object looks in the window build: a mesh (a primitive or a
// generated low-poly shape known by name) and a colour. Size comes from the
// object's scale.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

enum class Shape { Cube, Sphere, Capsule, Cylinder, Cone, Plane, Mesh };

class Look final : public Component {
    ENGINE_COMPONENT(Look)
public:
    Shape shape = Shape::Cube;
    std::string mesh;               // for Shape::Mesh: the generated mesh's name
    glm::vec4 color{1.0f};          // linear RGBA
    bool castShadow = true;
};

} // namespace engine
