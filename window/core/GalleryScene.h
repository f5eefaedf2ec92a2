#pragma once
// `rampage play --gallery`: every named model of the catalog on one lawn, in
// rows, so a model can be looked at while it is being made.
namespace engine {
class Engine;
}

namespace render {

inline constexpr const char* kGallerySceneName = "Gallery";

// Registers the gallery scene with `engine` (not part of the game's scenes).
void RegisterGalleryScene(engine::Engine& engine);

} // namespace render
