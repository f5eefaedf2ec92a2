/*
 * Passes calls through to ImGui's OpenGL 3 backend, init first and shutdown last, and counts the
 * draw commands submitted each frame.
 */
#include "window/gl/GlImGui.h"

#include "window/gl/GlApi.h"
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "window/gl/GlShader.h"

namespace render::gl {

bool InitImGuiRenderer() { return ImGui_ImplOpenGL3_Init(GlslVersionLine()); }

void ShutdownImGuiRenderer() { ImGui_ImplOpenGL3_Shutdown(); }

void BeginImGuiRendererFrame() { ImGui_ImplOpenGL3_NewFrame(); }

int RenderImGui(ImDrawData* data) {
    int calls = 0;
    // Two lists of 3 and 5 commands give 8.
    for (int k = 0; k < data->CmdListsCount; ++k) calls += data->CmdLists[k]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return calls;
}

} // namespace render::gl
