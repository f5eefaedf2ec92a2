/*
 * Keeps one GL texture for each picture in use, found by the picture's address. The entry holds
 * the picture weakly, so the cache never keeps it alive: Get uploads on first use, and Collect
 * deletes textures whose picture has expired. All of it, the destructor too, needs the GL context
 * current.
 */
#include "window/gl/GlTextureCache.h"

namespace render::gl {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : m_entries) glDeleteTextures(1, &e.texture);
}

GLuint GlTextureCache::Get(const engine::TexturePtr& picture) {
    // glTexImage2D reads width * height * 4 bytes whatever the buffer holds, so a shorter one is
    // refused: 256 x 256 needs 262144.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4u)
        return 0;
    auto it = m_entries.find(picture.get());
    // Same address, new picture: the old one was freed and its memory reused.
    if (it != m_entries.end() && it->second.picture.lock() == picture) return it->second.texture;
    if (it != m_entries.end()) {
        glDeleteTextures(1, &it->second.texture);
        m_entries.erase(it);
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The active unit's 2D binding ends at 0 after an upload, so the caller binds the result
    // itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    m_entries[picture.get()] = Entry{picture, tex};
    return tex;
}

void GlTextureCache::Collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace render::gl
