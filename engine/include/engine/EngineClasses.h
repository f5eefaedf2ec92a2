#pragma once
// Describes the engine's own components (labels, images, buttons, audio,
// animators) to the member registry, so paths can reach their fields.
namespace engine {
void RegisterEngineClasses();
}
