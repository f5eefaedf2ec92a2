#pragma once
// GL textures for the pictures the game sets on images at run time (a
// downloaded promotion picture), made on first use and freed once the game
// lets go of the picture.
#include <map>
#include <memory>

#include "window/gl/GlApi.h"

#include "engine/Texture.h"

namespace render::gl {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of `picture`, or 0 for an empty one.
    GLuint Get(const engine::TexturePtr& picture);
    // Frees textures whose picture is gone. Once a frame.
    void Collect();

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> picture;
        GLuint texture = 0;
    };
    std::map<const engine::Texture*, Entry> m_entries;
};

} // namespace render::gl
