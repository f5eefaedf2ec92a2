#pragma once
// The daylight of a scene: sky, sun, shadow and ambient colours. The level is
// a bright, warm midday with the sun high, so a street between towers stays
// light; the level end a warm late afternoon, the front end a soft morning;
// any other scene gets the midday. Distant things fade into the sky's own
// colour where they stand, so the view has no far edge.
#include <string_view>

#include <glm/glm.hpp>

namespace render {

struct SceneLighting {
    glm::vec3 skyTop{0.36f, 0.6f, 0.92f};
    glm::vec3 skyHorizon{0.84f, 0.9f, 0.96f};     // also the fog colour
    glm::vec3 sunDirection{-0.3f, -0.9f, 0.3f};   // towards which the light travels (normalised)
    glm::vec3 sunColour{0.88f, 0.8f, 0.66f};
    float shadowStrength = 0.55f;                  // share of the sun a shadow takes away
    glm::vec3 ambientSky{0.52f, 0.55f, 0.6f};      // light from above
    glm::vec3 ambientGround{0.42f, 0.36f, 0.28f};  // warm light bounced from below

    static SceneLighting ForScene(std::string_view sceneName);
};

} // namespace render
