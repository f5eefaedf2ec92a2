/*
 * Assembles a rig part by part: AddPart appends each one and returns the index that later parts
 * name as their parent, then FinishRig works out the model's box from the part meshes.
 */
#include "window/core/models/RigModel.h"

#include <limits>

namespace render {

int AddPart(RigModel& model, std::string partName, PartRole role, int parent, glm::vec3 pivot, MeshBuilder& mesh,
            int order) {
    RigPart part;
    part.name = std::move(partName);
    // An index not yet in the list becomes -1, so a part can never ride on itself or on a later
    // one.
    part.parent = parent < static_cast<int>(model.parts.size()) ? parent : -1;
    part.role = role;
    part.pivot = pivot;
    part.order = order;
    part.mesh = mesh.Finish();
    part.mesh.name = model.name + "/" + part.name;
    model.parts.push_back(std::move(part));
    return static_cast<int>(model.parts.size() - 1);
}

void FinishRig(RigModel& model) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const RigPart& p : model.parts) {
        if (p.mesh.vertices.empty()) continue;
        lo = glm::min(lo, p.mesh.boundsMin);
        hi = glm::max(hi, p.mesh.boundsMax);
        any = true;
    }
    model.boundsMin = any ? lo : glm::vec3(0.0f);
    model.boundsMax = any ? hi : glm::vec3(0.0f);
}

} // namespace render
