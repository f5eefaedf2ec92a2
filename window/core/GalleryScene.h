#pragma once
// `rampage play --gallery`: every named model of the catalog in a grid sized
// to the count, each fitted to its own square and turning slowly on its spot
// with its name under it, so a model can be looked at while it is being made.
// `--gallery NAME` shows one model filling the window; `--still` holds every
// model at the three-quarter view the contact sheet shows.
//
// The layout and the turn belong to the window, not to the game: each frame
// Update lays the squares out for the window's size and places the camera
// and the models in them; no component of the game is involved.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "window/core/FollowCamera.h"

namespace engine {
class Engine;
}

namespace render {

class ModelCatalog;

inline constexpr const char* kGallerySceneName = "Gallery";

struct GalleryCell {
    std::string name;        // the model, as a Look's mesh name
    glm::vec2 min{0.0f};     // its square, window pixels from the top-left
    glm::vec2 max{0.0f};
    glm::vec2 label{0.0f};   // the centre of the row under the square that holds its name
};

// Squares for `names` in a window of `size` pixels, row by row: as many
// columns as give the largest squares, each square with a row of
// `labelHeight` pixels under it, the grid centred in the window.
std::vector<GalleryCell> LayoutGallery(const std::vector<std::string>& names, glm::vec2 size, float labelHeight);

class GalleryScene {
public:
    static constexpr float kTurnRate = 0.45f;         // radians per second: a turn in about 14 s
    static constexpr float kThreeQuarter = 3.75f;     // radians: the face towards the camera, turned to show a side
    static constexpr float kPitch = 0.42f;            // radians the camera looks down
    // A narrow view from afar, so the squares at the edges are seen nearly as
    // the middle one is, yet near enough that no quality level's fog reaches them.
    static constexpr float kFovY = 0.44f;
    static constexpr float kDistance = 45.0f;
    static constexpr float kFill = 0.86f;             // of its square a model's turning outline fills

    // Shows `only` (a model's name, with a size if it takes one) or, when it
    // is empty, every name of `catalog`; `still`: no turning.
    GalleryScene(ModelCatalog& catalog, std::string only, bool still);

    // False with a message when `only` names no model of the catalog.
    bool Check(std::string* error) const;
    // Registers the scene with `engine` (not one of the game's scenes).
    void Register(engine::Engine& engine);
    // Places every model for a window of `size` pixels, turned by `time`
    // seconds; nothing before the gallery is loaded.
    void Update(engine::Engine& engine, float time, glm::ivec2 size);

    // The height of the row under each square for a window of `size` pixels.
    static float LabelHeight(glm::vec2 size);

    // The view the gallery is drawn from (the grid's middle is its target),
    // the squares of the last Update, and the pixel height of their name rows.
    const CameraPose& camera() const { return m_pose; }
    const std::vector<GalleryCell>& cells() const { return m_cells; }
    float labelHeight() const { return m_labelHeight; }

private:
    void Build();

    ModelCatalog& m_catalog;
    std::vector<std::string> m_names;
    bool m_still = false;
    bool m_built = false;
    CameraPose m_pose;
    std::vector<std::uint64_t> m_models;  // by name
    std::vector<GalleryCell> m_cells;
    float m_labelHeight = 0.0f;
};

} // namespace render
