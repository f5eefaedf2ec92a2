#pragma once
// A UI picture of a 3D model: content names it "model:Sheep" in an Image's
// scene picture, and the window draws that model still, at a three-quarter
// view, in a square. This is what the picture is made of: the model merged
// at rest and the view that frames it; the GL side renders it once.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "window/core/MeshLibrary.h"

namespace render {

class ModelCatalog;

struct ModelIcon {
    static constexpr std::string_view kPrefix = "model:";
    static constexpr float kYaw = 3.75f;    // radians: the face towards the viewer, turned to show a side
    static constexpr float kPitch = 0.42f;  // radians the view looks down
    static constexpr float kMargin = 0.08f; // of the square, round the model

    MeshData mesh;           // the model at rest, in its own space
    glm::vec3 tint{1.0f};    // what its tinted paint takes (a white Look shows this)
    glm::mat4 viewProj{1.0f};  // model space to the square's clip space, the model filling it
    glm::vec3 toViewer{0.0f, 0.0f, 1.0f};  // model space, for lighting
    glm::vec3 sun{0.0f, -1.0f, 0.0f};      // model space, the direction the light travels

    // The model named after the prefix: the catalog's when it has it, else
    // the word-matched mesh the scene draws for that name; none for a picture
    // name without the prefix or a model neither knows.
    static std::optional<ModelIcon> For(std::string_view picture, ModelCatalog& catalog);
};

} // namespace render
