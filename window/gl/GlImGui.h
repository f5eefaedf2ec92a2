#pragma once
// Dear ImGui's OpenGL 3 renderer backend, started and fed here so the
// window loop needs no GL of its own.
struct ImDrawData;

namespace render::gl {

bool InitImGuiRenderer();
void ShutdownImGuiRenderer();
// Before each ImGui frame: makes the font texture and shaders on first use.
void BeginImGuiRendererFrame();
// Draws ImGui's lists over the window; returns the draw calls it made.
int RenderImGui(ImDrawData* data);

} // namespace render::gl
