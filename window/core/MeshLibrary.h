#pragma once
// The low-poly meshes that Looks name, generated on first use.
//
// A primitive fills the unit box centred on the origin, so an object's scale
// is its size in world units: Cube, Sphere, Capsule (a pill), Cylinder and
// Cone (point up) are 1 x 1 x 1; Plane is 1 x 1, facing up.
// Named meshes (Shape::Mesh) stand on the origin (y from 0), face +Z and are
// about 1 unit tall with their natural proportions; the object's scale sizes
// them. A name is matched by the words it contains ("Dino2" and "dino_red"
// are both a dino); an unknown name is a 1x1x1 box standing on the origin.
//
// Each vertex has a colour and a tint weight: a Look's colour tints the body
// (weight 1) while details such as windows, eyes and tree trunks keep their
// own colour (weight 0).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Look.h"

namespace render {

struct MeshVertex {
    glm::vec3 position;
    std::uint8_t rgbTint[4];  // colour, and tint weight in the alpha byte
};

struct MeshData {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; faces are lit flat, so vertices may be shared
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // What a Look left at plain white shows: a dino is green unless the scene says otherwise.
    glm::vec3 naturalColour{1.0f};
    // Its shadow is cast by its box (see RigModel::boxShadow).
    bool boxShadow = false;
};

// A part's paint: its own colour, and how much the Look's colour tints it.
struct Paint {
    glm::vec3 colour{1.0f};
    float tint = 1.0f;
};

// Adds parts to one mesh.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { m_mesh.name = std::move(name); }

    void Box(glm::vec3 centre, glm::vec3 size, Paint paint = {}, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // Along local y, `segments` sides; radius at the bottom and at the top.
    void Cylinder(glm::vec3 centre, float radiusBottom, float radiusTop, float height, int segments, Paint paint = {},
                  glm::quat rotation = glm::quat(1, 0, 0, 0));
    // An ellipsoid of radii `radii`; detail 0 is an octahedron, 1 a 32-face ball, 2 a 128-face one.
    void Ball(glm::vec3 centre, glm::vec3 radii, int detail, Paint paint = {}, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // Four-sided roof (a pyramid when `ridge` is 0) over a base of `size` (x, z), `height` tall.
    void Roof(glm::vec3 baseCentre, glm::vec2 size, float height, float ridge, Paint paint = {});
    // A quad facing up, `size` (x, z).
    void Quad(glm::vec3 centre, glm::vec2 size, Paint paint = {});

    // Everything of `other`, moved by `transform`, its paints kept.
    void Append(const MeshData& other, const glm::mat4& transform);

    // For shapes of a model's own: a vertex and a triangle of three
    // (counter-clockwise seen from outside).
    std::uint32_t Vertex(glm::vec3 p, const Paint& paint);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c}); }
    bool empty() const { return m_mesh.vertices.empty(); }

    MeshData Finish();

private:
    MeshData m_mesh;
};

// What a mesh name stands for.
enum class Model {
    Unknown, Dino, Bear, Gorilla, Tiger, Human, Cow, Sheep, Rabbit, Bus, Car, Building, House, Tree, Pine, Bush, Rock,
    Fence, Lamp, Road, Ground, Coin,
};
Model ModelForName(std::string_view name);
glm::vec3 NaturalColour(Model model);

MeshData MakePrimitive(engine::Shape shape);
MeshData MakeModel(Model model, const std::string& name);

class ModelCatalog;
enum class PartRole : std::uint8_t;
enum class BodyPlan : std::uint8_t;

// One moving part of a catalog model as the view draws it.
struct ModelPart {
    int mesh = 0;            // in the library
    int parent = -1;         // an earlier part of the drawn model, or -1 for its root
    PartRole role{};
    glm::vec3 pivot{0.0f};   // model space
    int order = 0;
    float radius = 0.0f;     // half the mesh's height: how far a wheel rolls per turn
    glm::vec3 lo{0.0f}, hi{0.0f};  // the mesh's box, model space
};

// A catalog model registered part by part: every part that moves has a mesh
// of its own (so each is drawn as instances of it), and the parts that never
// move on their own are merged into the part they ride, or into a root mesh.
struct DrawnModel {
    std::string name;
    BodyPlan plan{};
    float stride = 0.0f;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    glm::vec3 naturalColour{1.0f};
    std::vector<ModelPart> parts;  // parents before children
    bool moves = false;            // any part turns on its own
    // A prop that moves only as a whole until it breaks (a house, a
    // building, a parked bus): all its parts as one mesh, drawn while no part
    // moves apart from the others, so it costs one draw call, not one a part.
    int whole = -1;
};

class MeshLibrary {
public:
    // Models come from `catalog`, or the game's when null.
    explicit MeshLibrary(ModelCatalog* catalog = nullptr) : m_catalog(catalog) {}

    // The mesh of a Look: its index, made on first use. A catalog model's
    // name gives its first part's mesh: draw those by FindModel.
    int Find(engine::Shape shape, const std::string& meshName);
    // The catalog model a mesh name asks for, its parts' meshes registered on
    // first use; null for any other name.
    const DrawnModel* FindModel(const std::string& meshName);
    const MeshData& mesh(int index) const { return m_meshes[static_cast<std::size_t>(index)]; }
    std::size_t size() const { return m_meshes.size(); }

private:
    std::vector<MeshData> m_meshes;
    std::map<int, int> m_primitives;        // shape -> index
    std::map<std::string, int, std::less<>> m_named;  // mesh name -> index
    std::map<int, int> m_models;            // model -> index, shared by names that mean it
    ModelCatalog* m_catalog;
    // By full name; null for names the catalog does not have, so they are looked up once.
    std::map<std::string, std::unique_ptr<DrawnModel>, std::less<>> m_drawn;
};

} // namespace render
