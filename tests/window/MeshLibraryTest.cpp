// The generated meshes: sizes as documented, faces wound outwards (the
// renderer culls back faces), names matched by their words.
#include "window/core/MeshLibrary.h"

#include <gtest/gtest.h>

namespace mesh_library_test {

using engine::Shape;
using render::MeshData;

// Six times the enclosed volume: positive when every face winds
// counter-clockwise seen from outside.
double SignedVolume6(const MeshData& m) {
    // Each triangle and the origin span a tetrahedron, and a · (b × c) is six times its signed
    // volume. Over a closed surface the parts outside the mesh cancel, so the position of the
    // origin does not matter. A unit cube gives 6, or -6 with its faces turned inwards.
    double v = 0.0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap around for an
    // empty list, which here simply gives 0.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position;
        const glm::dvec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::dvec3 c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return v;
}

TEST(Primitives, FillTheUnitBoxSoScaleIsSize) {
    struct Case {
        Shape shape;
        glm::vec3 size;
    };
    // The plane is the one shape without thickness, hence its 0 in y.
    const Case cases[] = {
        {Shape::Cube, {1, 1, 1}},     {Shape::Sphere, {1, 1, 1}}, {Shape::Capsule, {1, 1, 1}},
        {Shape::Cylinder, {1, 1, 1}}, {Shape::Cone, {1, 1, 1}},   {Shape::Plane, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        const MeshData m = render::MakePrimitive(c.shape);
        const glm::vec3 size = m.boundsMax - m.boundsMin;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 0.02f) << m.name << " axis " << k;
        // Centred on the origin.
        EXPECT_NEAR(glm::length(m.boundsMax + m.boundsMin), 0.0f, 0.02f) << m.name;
    }
}

// The plane is left out of the loop because it encloses no volume; the direction of its normal is
// checked instead.
TEST(Primitives, ClosedShapesWindOutwards) {
    for (Shape s : {Shape::Cube, Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone}) {
        const MeshData m = render::MakePrimitive(s);
        const glm::vec3 size = m.boundsMax - m.boundsMin;
        const double boxVolume = static_cast<double>(size.x) * size.y * size.z;
        // Inward faces make this negative, so the lower bound catches them too. It sits below the
        // cone's share, about 0.262 of the box.
        const double volume = SignedVolume6(m) / 6.0;
        // A cone fills pi/12 of its box.
        EXPECT_GT(volume, 0.2 * boxVolume) << m.name;
        // The cube fills its box completely, so the limit leaves only a thousandth for rounding.
        EXPECT_LE(volume, 1.001 * boxVolume) << m.name;
    }
    // The plane faces up: its one quad winds counter-clockwise seen from above.
    const MeshData plane = render::MakePrimitive(Shape::Plane);
    // One quad is two triangles of three indices; the first three are read below.
    ASSERT_EQ(plane.indices.size(), 6u);
    const glm::vec3 a = plane.vertices[plane.indices[0]].position, b = plane.vertices[plane.indices[1]].position,
                    c = plane.vertices[plane.indices[2]].position;
    // The cross product points to the side from which a, b, c run counter-clockwise. For a =
    // (0,0,0), b = (0,0,1), c = (1,0,0) it is (0,1,0), which is up.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
}

TEST(NamedModels, StandOnTheOriginAboutOneUnitTall) {
    for (auto model : {render::Model::Dino, render::Model::Bear, render::Model::Gorilla, render::Model::Tiger,
                       render::Model::Human, render::Model::Cow, render::Model::Sheep, render::Model::Rabbit,
                       render::Model::Building, render::Model::House, render::Model::Tree, render::Model::Bus}) {
        const MeshData m = render::MakeModel(model, "m");
        // Unlike the primitives, which are centred on the origin, a model has its lowest point at
        // y = 0, so its position is where it stands.
        EXPECT_NEAR(m.boundsMin.y, 0.0f, 0.02f) << static_cast<int>(model);
        EXPECT_GT(m.boundsMax.y, 0.8f) << static_cast<int>(model);
        EXPECT_LT(m.boundsMax.y, 1.25f) << static_cast<int>(model);
        // Only the sign is asked for, as a model has no fixed share of its box to compare with.
        EXPECT_GT(SignedVolume6(m), 0.0) << static_cast<int>(model);
        // A model shows its own colour when the scene leaves the Look white.
        EXPECT_NE(m.naturalColour, glm::vec3(1.0f)) << static_cast<int>(model);
    }
}

TEST(NamedModels, AreFoundByTheWordsInTheirNames) {
    using render::Model;
    EXPECT_EQ(render::ModelForName("Dino2"), Model::Dino);
    EXPECT_EQ(render::ModelForName("tiger_orange"), Model::Tiger);
    EXPECT_EQ(render::ModelForName("CityBus"), Model::Bus);
    EXPECT_EQ(render::ModelForName("Building3"), Model::Building);
    EXPECT_EQ(render::ModelForName("FarmHouse"), Model::House);
    EXPECT_EQ(render::ModelForName("Human_Male"), Model::Human);
    EXPECT_EQ(render::ModelForName("Sheep"), Model::Sheep);
    // The name holds the word Tree as well, yet the pine has to win over the plain tree.
    EXPECT_EQ(render::ModelForName("PineTree"), Model::Pine);
    EXPECT_EQ(render::ModelForName("Zorblax"), Model::Unknown);
}

TEST(MeshLibrary, MakesEachMeshOnceAndSharesModelsBetweenNames) {
    render::MeshLibrary lib;
    const int cube = lib.Find(Shape::Cube, "");
    // For a shape other than Mesh the name plays no part, so a different one must not make a
    // second cube.
    EXPECT_EQ(lib.Find(Shape::Cube, "ignored"), cube);
    const int dino = lib.Find(Shape::Mesh, "Dino");
    EXPECT_NE(dino, cube);
    EXPECT_EQ(lib.Find(Shape::Mesh, "Dino"), dino);
    EXPECT_EQ(lib.Find(Shape::Mesh, "dino_red"), dino);  // one mesh, drawn in one batch
    // A name that matches no model still gets a mesh of its own, and that one stands on the ground
    // too.
    const int unknown = lib.Find(Shape::Mesh, "Zorblax");
    EXPECT_EQ(lib.mesh(unknown).boundsMin.y, 0.0f);
    // Six lookups have made three meshes: the cube, the dino and the one for the unknown name.
    EXPECT_EQ(lib.size(), 3u);
}

TEST(MeshLibrary, BoxyPropsCastTheirShadowsByTheirBoxesAndCreaturesAndTreesByTheirShape) {
    const struct {
        const char* name;
        bool box;
    } cases[] = {{"House", true}, {"Shop", true}, {"Bus", true}, {"Tower:20x35x20", true}, {"Skyline:100x40x10", true},
                 {"Tree", false}, {"TRex", false}, {"PersonA", false}, {"Bench", false}};
    render::MeshLibrary meshes;
    for (const auto& c : cases) {
        // The result is a pointer that is checked before use, so a name without a model fails with
        // its name instead of crashing.
        const render::DrawnModel* model = meshes.FindModel(c.name);
        ASSERT_NE(model, nullptr) << c.name;
        // A part holds an index into the library, not the mesh itself. All parts must agree, or
        // one model would cast a mixture of box and shape shadows.
        for (const render::ModelPart& part : model->parts) {
            EXPECT_EQ(meshes.mesh(part.mesh).boxShadow, c.box) << c.name;
        }
        // A negative index means the model has no whole mesh, and then its parts alone are
        // checked.
        if (model->whole >= 0) {
            EXPECT_EQ(meshes.mesh(model->whole).boxShadow, c.box) << c.name;
        }
    }
}

} // namespace
