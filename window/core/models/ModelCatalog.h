#pragma once
// Every model the game names, by name: each is built once, on first use, and
// then drawn as instances. Content names a model in a Look (Shape::Mesh,
// `mesh` = the name); a name may end in a size, "Tower:20x35x20" (x, y, z in
// world units), for models whose size varies by placement; models that take
// no size ignore it. A name not in the catalog falls back to the older
// word-matched meshes of MeshLibrary.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/models/RigModel.h"

namespace render {

// What a builder is given: the full name asked for and the size it carries
// (or the model's own default when none was given).
struct ModelRequest {
    std::string name;
    bool hasSize = false;
    glm::vec3 size{0.0f};
    // The size asked for, or `fallback` when the name carried none.
    glm::vec3 SizeOr(glm::vec3 fallback) const { return hasSize ? size : fallback; }
};

using ModelBuilder = std::function<RigModel(const ModelRequest&)>;

class ModelCatalog {
public:
    // The catalog with every model of the game in it.
    static ModelCatalog& Game();

    void Add(std::string name, ModelBuilder build);
    // The model a Look's mesh name asks for, built on first use; null when
    // the base name is not in the catalog or the size is unreadable.
    const RigModel* Find(std::string_view fullName);
    bool Has(std::string_view baseName) const;
    // Base names, sorted: what the gallery and the contact sheet show.
    std::vector<std::string> Names() const;

    // "Tower:20x35x20" -> base "Tower", size (20, 35, 20). False when the size
    // part is there but not three positive finite numbers.
    static bool Parse(std::string_view fullName, ModelRequest& out, std::string& base);

private:
    std::map<std::string, ModelBuilder, std::less<>> m_builders;
    std::map<std::string, std::unique_ptr<RigModel>, std::less<>> m_built;  // by full name
};

// Each file of models adds its own.
void AddAnimalModels(ModelCatalog& catalog);
void AddPeopleModels(ModelCatalog& catalog);
void AddPropModels(ModelCatalog& catalog);
void AddWorldModels(ModelCatalog& catalog);

} // namespace render
