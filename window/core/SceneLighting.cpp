/*
 * Picks a scene's light by exact name, starting from the struct's defaults and overwriting only
 * some of them for the names it knows.
 */
#include "window/core/SceneLighting.h"

namespace render {

SceneLighting SceneLighting::ForScene(std::string_view sceneName) {
    SceneLighting l;
    if (sceneName == "GameOver") {
        l.skyTop = {0.33f, 0.42f, 0.72f};
        l.skyHorizon = {0.98f, 0.76f, 0.56f};
        l.sunDirection = {-0.6f, -0.62f, 0.5f};
        l.sunColour = {1.0f, 0.8f, 0.6f};
        l.shadowStrength = 0.5f;
        l.ambientSky = {0.5f, 0.46f, 0.54f};
        l.ambientGround = {0.4f, 0.3f, 0.24f};
    } else if (sceneName == "Splash" || sceneName == "MainMenu") {
        l.skyTop = {0.42f, 0.62f, 0.92f};
        l.skyHorizon = {0.88f, 0.93f, 0.98f};
        l.sunDirection = {0.4f, -0.75f, 0.5f};
        l.sunColour = {1.0f, 0.94f, 0.84f};
        l.shadowStrength = 0.5f;
        l.ambientSky = {0.52f, 0.56f, 0.62f};
    }
    // Done for every scene, as even the default direction is not quite unit length: (-0.3, -0.9,
    // 0.3) measures about 0.995.
    l.sunDirection = glm::normalize(l.sunDirection);
    return l;
}

} // namespace render
