#include "window/core/SceneLighting.h"

namespace render {

SceneLighting SceneLighting::ForScene(std::string_view sceneName) {
    SceneLighting l;
    if (sceneName == "GameOver") {
        l.skyTop = {0.33f, 0.42f, 0.72f};
        l.skyHorizon = {0.98f, 0.74f, 0.52f};
        l.sunDirection = {-0.7f, -0.45f, 0.55f};
        l.sunColour = {1.0f, 0.82f, 0.62f};
        l.ambientSky = {0.45f, 0.42f, 0.52f};
        l.ambientGround = {0.32f, 0.24f, 0.2f};
    } else if (sceneName == "Splash" || sceneName == "MainMenu") {
        l.skyTop = {0.42f, 0.62f, 0.92f};
        l.skyHorizon = {0.86f, 0.92f, 0.98f};
        l.sunDirection = {0.45f, -0.65f, 0.6f};
        l.sunColour = {1.0f, 0.95f, 0.86f};
        l.ambientSky = {0.48f, 0.52f, 0.6f};
    }
    l.sunDirection = glm::normalize(l.sunDirection);
    return l;
}

} // namespace render
