#pragma once
// The daylight of a scene: sky, sun and ambient colours. The level is a
// bright midday, the level end a warm late afternoon, the front end a soft
// morning; any other scene gets the midday.
#include <string_view>

#include <glm/glm.hpp>

namespace render {

struct SceneLighting {
    glm::vec3 skyTop{0.35f, 0.58f, 0.9f};
    glm::vec3 skyHorizon{0.75f, 0.86f, 0.96f};  // also the fog colour
    glm::vec3 sunDirection{-0.4f, -0.8f, 0.45f};  // towards which the light travels (normalised)
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    glm::vec3 ambientSky{0.42f, 0.48f, 0.58f};    // light from above
    glm::vec3 ambientGround{0.3f, 0.27f, 0.22f};  // light bounced from below

    static SceneLighting ForScene(std::string_view sceneName);
};

} // namespace render
