// The rasterisers alone: the same GL calls on the desktop and in the page, so
// a frame-time ratio between the two builds can be set against what the two
// software rasterisers give for the same work. Three kinds of frame, each for
// a few seconds: "fill" (flat full-screen triangles), "shade" (full-screen
// triangles through a lit shader with four shadow-map taps, as the game's)
// and "geometry" (one mesh of many small cubes). Every frame waits for its
// pixels (glFinish), so a frame's time is the rasteriser's. Prints
//   raster renderer NAME
//   raster KIND MEDIAN ms over FRAMES frames
// for each kind, then "raster done".
//
//   rampage_raster_floor [SECONDS] [WIDTHxHEIGHT] [wait]  (the page: ?SECONDS&WIDTHxHEIGHT&wait)
//
// With "wait" it starts only when told ("go" on standard input; in the page,
// window.rasterGo set), so that two runs side by side time the same kind at
// the same moments.
#include "window/gl/GlApi.h"
#include "window/gl/GlShader.h"
#include "window/sdl/GlContextAttributes.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* kQuadVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
})";
const char* kFillFragment = R"(in vec2 vUv; uniform float uK; out vec4 oColour;
void main() { oColour = vec4(vUv, uK, 1.0); })";
const char* kShadeFragment = R"(in vec2 vUv; uniform float uK; uniform sampler2DShadow uShadow; out vec4 oColour;
void main() {
    vec3 w = vec3(vUv * 40.0, uK);
    vec3 n = normalize(vec3(sin(w.x), 1.0, cos(w.y)));
    float facing = max(dot(n, normalize(vec3(0.3, 0.8, 0.2))), 0.0);
    vec3 s = vec3(vUv, 0.5 + 0.1 * sin(w.x * 0.1));
    float o = 0.0009;
    float shadow = 0.25 * (texture(uShadow, vec3(s.xy + vec2(-o, -o), s.z)) + texture(uShadow, vec3(s.xy + vec2(o, -o), s.z)) +
                           texture(uShadow, vec3(s.xy + vec2(-o, o), s.z)) + texture(uShadow, vec3(s.xy + vec2(o, o), s.z)));
    vec3 c = vec3(0.6, 0.5, 0.4) * (mix(vec3(0.2), vec3(0.4), n.y * 0.5 + 0.5) + vec3(1.0, 0.95, 0.9) * facing * shadow);
    float fog = clamp((length(w) - 20.0) / 30.0, 0.0, 1.0);
    oColour = vec4(mix(c, vec3(0.6, 0.7, 0.9) * sqrt(vUv.y), fog * fog), 1.0);
})";
const char* kCubeVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColour;
uniform float uK;
out vec3 vColour;
void main() {
    vColour = aColour;
    gl_Position = vec4(aPos.x, aPos.y, 0.5 + 0.1 * aPos.z + 0.01 * uK, 1.0);
})";
const char* kCubeFragment = R"(in vec3 vColour; out vec4 oColour; void main() { oColour = vec4(vColour, 1.0); })";

constexpr int kFillTriangles = 64;   // full-screen triangles a "fill" frame
constexpr int kShadeTriangles = 16;  // a "shade" frame
constexpr int kCubes = 20000;        // 12 triangles each, a "geometry" frame
constexpr std::array<const char*, 3> kKinds = {"fill", "shade", "geometry"};

struct State {
    SDL_Window* window = nullptr;
    int width = 1280;
    int height = 720;
    double seconds = 5.0;
    GLuint fill = 0, shade = 0, cube = 0, vao = 0, shadowMap = 0;
    bool waiting = false;
    std::size_t kind = 0;
    double kindStart = 0.0;
    double last = 0.0;
    std::vector<double> frames;
};
State g;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The game's own shader building, so both builds compile the same GLSL.
bool Setup() {
    g.fill = render::gl::BuildProgram("raster fill", kQuadVertex, kFillFragment);
    g.shade = render::gl::BuildProgram("raster shade", kQuadVertex, kShadeFragment);
    g.cube = render::gl::BuildProgram("raster geometry", kCubeVertex, kCubeFragment);
    if (!g.fill || !g.shade || !g.cube) return false;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    const std::array<float, 24> corners = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1};
    const std::array<unsigned short, 36> faces = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                                  3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    // Every cube's corners placed ahead, so the geometry frame is one draw of
    // many small triangles, as a frame of the game is a few draws of many.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (int k = 0; k < kCubes; ++k) {
        const float x = -0.98f + 1.96f * static_cast<float>(k % 160) / 160.0f;
        const float y = -0.98f + 1.96f * static_cast<float>(k / 160) / 125.0f;
        const float z = static_cast<float>(k % 7) / 7.0f;
        const auto base = static_cast<std::uint32_t>(vertices.size() / 6);
        for (std::size_t c = 0; c < 8; ++c) {
            const float* p = &corners[c * 3];
            vertices.insert(vertices.end(), {x + p[0] * 0.004f, y + p[1] * 0.004f, z + p[2] * 0.004f,
                                             std::abs(p[0]), std::abs(p[1]), std::abs(p[2])});
        }
        for (unsigned short f : faces) indices.push_back(base + f);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // A depth texture of squares near and far, sampled with comparison as the game's shadow map.
    std::vector<unsigned> depth(1024 * 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) depth[static_cast<std::size_t>(y * 1024 + x)] = ((x / 32 + y / 32) % 2) ? 0xFFFFFF00u : 0x40000000u;
    glGenTextures(1, &g.shadowMap);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return true;
}

void Report() {
    std::vector<double> f = g.frames;
    // The first frames of a kind compile its shaders.
    f.erase(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, f.size() / 2)));
    std::sort(f.begin(), f.end());
    std::printf("raster %s %.2f ms over %zu frames\n", kKinds[g.kind], f.empty() ? 0.0 : f[f.size() / 2], f.size());
    std::fflush(stdout);
}

bool Frame() {
#ifdef __EMSCRIPTEN__
    if (g.waiting) {
        if (!emscripten_run_script_int("window.rasterGo ? 1 : 0")) return true;
        g.waiting = false;
    }
#endif
    const double now = Now();
    if (g.last > 0.0) g.frames.push_back((now - g.last) * 1000.0);
    g.last = now;
    if (g.kindStart == 0.0) g.kindStart = now;
    if (now - g.kindStart > g.seconds) {
        Report();
        g.frames.clear();
        g.kindStart = now;
        g.last = 0.0;
        if (++g.kind == kKinds.size()) {
            std::printf("raster done\n");
            std::fflush(stdout);
            return false;
        }
    }
    glViewport(0, 0, g.width, g.height);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(g.vao);
    const float k = static_cast<float>(g.frames.size() % 100) * 0.01f;
    const GLuint program = g.kind == 0 ? g.fill : g.kind == 1 ? g.shade : g.cube;
    glUseProgram(program);
    glUniform1f(glGetUniformLocation(program, "uK"), k);
    if (g.kind == 0) {
        for (int i = 0; i < kFillTriangles; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
    } else if (g.kind == 1) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.shadowMap);
        glUniform1i(glGetUniformLocation(program, "uShadow"), 0);
        for (int i = 0; i < kShadeTriangles; ++i) glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDrawElements(GL_TRIANGLES, 36 * kCubes, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_DEPTH_TEST);
    }
    glFinish();
    SDL_GL_SwapWindow(g.window);
    return true;
}

#ifdef __EMSCRIPTEN__
void PageFrame() {
    if (!Frame()) emscripten_cancel_main_loop();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    // The page's arguments are its query: ?SECONDS&WIDTHxHEIGHT&wait.
    std::string query = emscripten_run_script_string("location.search.slice(1)");
    for (std::size_t at = 0; !query.empty() && at <= query.size();) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        args.push_back(query.substr(at, end - at));
        at = end + 1;
    }
#endif
    if (!args.empty()) g.seconds = std::max(1.0, std::atof(args[0].c_str()));
    g.waiting = args.size() > 2 && args[2] == "wait";
    if (args.size() > 1 && (std::sscanf(args[1].c_str(), "%dx%d", &g.width, &g.height) != 2 || g.width < 1 || g.height < 1)) {
        std::fprintf(stderr, "rampage_raster_floor: the size is WIDTHxHEIGHT\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "rampage_raster_floor: %s\n", SDL_GetError());
        return 1;
    }
    // The context the game asks for, so both builds draw as the game does.
    render::sdl::RequestGlContextAttributes();
    g.window = SDL_CreateWindow("raster floor", 0, 0, g.width, g.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = g.window ? SDL_GL_CreateContext(g.window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "rampage_raster_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    std::printf("raster renderer %s\n", render::GlRendererName().c_str());
    std::fflush(stdout);
    if (!Setup()) {
        std::fprintf(stderr, "rampage_raster_floor: a shader did not build\n");
        return 1;
    }
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop(PageFrame, 0, 1);
#else
    if (g.waiting) {
        std::array<char, 16> line{};
        if (!std::fgets(line.data(), static_cast<int>(line.size()), stdin)) return 1;
    }
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        running = Frame();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(g.window);
    SDL_Quit();
#endif
    return 0;
}
