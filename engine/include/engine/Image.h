#pragma once
// A UI image: a colour, a picture and a fill amount.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Texture.h"

namespace engine {

class Image final : public Component {
    ENGINE_COMPONENT(Image)
public:
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;  // 0 to 1, for bars
    // The picture the scene gave it (a name the renderer knows), if any.
    std::string scenePicture;

    // Shows a picture set at run time (a downloaded one).
    void SetPicture(TexturePtr picture) { m_picture = std::move(picture); }
    // A picture set at run time; null while the scene's picture shows.
    const TexturePtr& picture() const { return m_picture; }

private:
    TexturePtr m_picture;
};

} // namespace engine
