#pragma once
// Textures of the UI's model pictures ("model:Sheep"): each model is drawn
// once, still at its three-quarter view, into a square texture of its own
// (an off-screen framebuffer), and kept by name for the rest of the run.
#include <map>
#include <string>

#include "window/gl/GlApi.h"

namespace render {
class ModelCatalog;
struct ModelIcon;
} // namespace render

namespace render::gl {

class GlModelIcons {
public:
    static constexpr int kSize = 256;  // texels a side; mipmapped down to the HUD's size

    // Models come from `catalog`, or the game's when null.
    explicit GlModelIcons(ModelCatalog* catalog = nullptr) : m_catalog(catalog) {}
    ~GlModelIcons();
    GlModelIcons(const GlModelIcons&) = delete;
    GlModelIcons& operator=(const GlModelIcons&) = delete;

    // The texture of `picture`, drawn on first ask (rows bottom up, as GL
    // draws); 0 for a name that is not a model picture, a model the game does
    // not have, or when drawing it failed (the caller draws its own stand-in).
    // Leaves the GL state it found.
    GLuint Get(const std::string& picture);

private:
    bool Ready();
    GLuint Draw(const ModelIcon& icon);

    ModelCatalog* m_catalog;
    std::map<std::string, GLuint, std::less<>> m_textures;  // 0 for names that make none
    GLuint m_program = 0;
    bool m_broken = false;  // the shader did not build: no model pictures this run
};

} // namespace render::gl
