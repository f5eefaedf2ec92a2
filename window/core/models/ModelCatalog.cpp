/*
 * Keeps named builders in one map and finished models in another. A lookup tries the finished
 * models by full name first; on a miss it splits the name into base and size, runs the base's
 * builder and stores the result. A failed lookup stores nothing, so it can succeed once the
 * builder is added.
 */
#include "window/core/models/ModelCatalog.h"

#include <charconv>
#include <cmath>

#include "engine/CharConv.h"

namespace render {

ModelCatalog& ModelCatalog::Game() {
    // Never deleted, so model pointers taken from it stay valid during static destruction.
    static ModelCatalog* catalog = [] {
        auto* c = new ModelCatalog;
        AddAnimalModels(*c);
        AddPeopleModels(*c);
        AddPropModels(*c);
        AddWorldModels(*c);
        return c;
    }();
    return *catalog;
}

void ModelCatalog::Add(std::string name, ModelBuilder build) { m_builders[std::move(name)] = std::move(build); }

bool ModelCatalog::Has(std::string_view baseName) const { return m_builders.find(baseName) != m_builders.end(); }

std::vector<std::string> ModelCatalog::Names() const {
    std::vector<std::string> out;
    out.reserve(m_builders.size());
    for (const auto& [name, build] : m_builders) out.push_back(name);
    return out;
}

bool ModelCatalog::Parse(std::string_view fullName, ModelRequest& out, std::string& base) {
    out = ModelRequest{};
    out.name = std::string(fullName);
    const std::size_t colon = fullName.find(':');
    base = std::string(fullName.substr(0, colon));
    if (colon == std::string_view::npos) return true;
    std::string_view rest = fullName.substr(colon + 1);
    float v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        // The third field takes all that is left: in "1x2x3x4" it is "3x4", where the number ends
        // before the field does, so the name is refused.
        const std::size_t x = k < 2 ? rest.find('x') : rest.size();
        if (x == std::string_view::npos) return false;
        const std::string_view field = rest.substr(0, x);
        const auto [end, err] = engine::FromChars(field.data(), field.data() + field.size(), v[k]);
        if (err != std::errc() || end != field.data() + field.size() || !std::isfinite(v[k]) || v[k] <= 0.0f ||
            v[k] > 10000.0f)
            return false;
        rest = k < 2 ? rest.substr(x + 1) : std::string_view{};
    }
    out.hasSize = true;
    out.size = {v[0], v[1], v[2]};
    return true;
}

const RigModel* ModelCatalog::Find(std::string_view fullName) {
    // Sizes are not normalised: "Cow" and "Cow:1x1x1" are built and kept separately.
    if (auto it = m_built.find(fullName); it != m_built.end()) return it->second.get();
    ModelRequest request;
    std::string base;
    if (!Parse(fullName, request, base)) return nullptr;
    const auto builder = m_builders.find(base);
    if (builder == m_builders.end()) return nullptr;
    auto model = std::make_unique<RigModel>(builder->second(request));
    if (model->name.empty()) model->name = request.name;
    // Taken before the move empties `model`; the heap object stays put, so later insertions leave
    // the pointer valid.
    const RigModel* out = model.get();
    m_built.emplace(std::string(fullName), std::move(model));
    return out;
}

} // namespace render
