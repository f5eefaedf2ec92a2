#include "window/core/ModelIcon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "window/core/models/ModelCatalog.h"

namespace render {

std::optional<ModelIcon> ModelIcon::For(std::string_view picture, ModelCatalog& catalog) {
    if (picture.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string name(picture.substr(kPrefix.size()));
    if (name.empty()) return std::nullopt;
    ModelIcon icon;
    if (const RigModel* rig = catalog.Find(name)) {
        MeshBuilder merged(name);
        for (const RigPart& part : rig->parts) merged.Append(part.mesh, glm::mat4(1.0f));
        icon.mesh = merged.Finish();
        icon.tint = rig->naturalColour;
    } else {
        const Model model = ModelForName(name);
        if (model == Model::Unknown) return std::nullopt;
        icon.mesh = MakeModel(model, name);
        icon.tint = icon.mesh.naturalColour;
    }
    if (icon.mesh.vertices.empty() || icon.mesh.indices.empty()) return std::nullopt;

    // Turn the model, then look down at it; fit what the view sees into the
    // square with a margin, keeping its shape.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), kYaw, glm::vec3(0, 1, 0));
    const glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), -kPitch, glm::vec3(1, 0, 0));
    const glm::mat4 view = tilt * turn;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const MeshVertex& v : icon.mesh.vertices) {
        const glm::vec3 p(view * glm::vec4(v.position, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 middle((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    const float half = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f}) * 0.5f / (1.0f - 2.0f * kMargin);
    const float depth = std::max(hi.z - lo.z, 1e-3f);
    // The view looks along +z (the model's face turned towards it): near is lo.z.
    const glm::mat4 project = glm::orthoLH_NO(middle.x - half, middle.x + half, middle.y - half, middle.y + half,
                                              lo.z - depth * 0.1f, hi.z + depth * 0.1f);
    icon.viewProj = project * view;
    const glm::mat4 back = glm::inverse(view);
    icon.toViewer = glm::normalize(glm::vec3(back * glm::vec4(0, 0, -1, 0)));
    // Light from above, over the viewer's left shoulder.
    icon.sun = glm::normalize(glm::vec3(back * glm::vec4(0.45f, -0.8f, 0.5f, 0.0f)));
    return icon;
}

} // namespace render
