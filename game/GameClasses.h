#pragma once
// Describes every game class to the member registry. Call once at start-up,
// before a scene is built.
namespace game {
void RegisterClasses();
}
