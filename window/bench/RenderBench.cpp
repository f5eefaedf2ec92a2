// Cost of drawing a busy town at each quality level at 1280x720: walking
// the hierarchy, culling and batching on the CPU, and the GL passes, finished
// (glFinish) so software GL's work is counted. Needs a display: run it under
// `xvfb-run -a -s "-screen 0 1280x720x24"`. `--shot DIR` also writes a
// picture of the town at each level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Look.h"
#include "window/core/FollowCamera.h"
#include "window/core/MeshLibrary.h"
#include "window/core/QualityProfile.h"
#include "window/core/SceneCollector.h"
#include "window/core/SceneLighting.h"
#include "window/core/UiLayout.h"
#include "window/gl/GlSceneRenderer.h"
#include "window/gl/Screenshot.h"
#include "window/sdl/SdlWindow.h"

namespace {

// Set by main from `--shot` before the benchmarks run; while it is empty, BM_DrawTown writes no
// picture.
std::string g_shotDir;

// Position, scale and yaw are local, so with a parent they are relative to it, as for the dino's
// body. The object is returned so that the caller can add an Animator.
engine::GameObject* Thing(const char* name, engine::Shape shape, const std::string& mesh, glm::vec3 at, glm::vec3 scale,
                          glm::vec4 colour, float yawDegrees = 0.0f, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetLocalPosition(at);
    o->SetLocalScale(scale);
    o->SetLocalRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    auto* look = o->AddComponent<engine::Look>();
    look->shape = shape;
    look->mesh = mesh;
    look->color = colour;
    return o;
}

// A 12 x 12 block town with roads, buildings, houses, trees, traffic, people
// and animals, and a running dino in the middle: about 2,000 drawn objects.
void BuildTown() {
    // The fixed seed gives one build the same town on each run, which keeps timings comparable.
    // Adding or removing a `uni` call shifts the random values of everything built after it.
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const glm::vec4 white(1.0f);
    Thing("Ground", engine::Shape::Plane, "", {0, 0, 0}, {600, 1, 600}, {0.45f, 0.62f, 0.35f, 1});
    constexpr int kBlocks = 12;
    constexpr float kBlock = 40.0f;
    const float half = kBlocks * kBlock * 0.5f;
    // The `<=` makes 13 lines each way, so the outer blocks have a road on their far side too:
    // `half` is 240 and `c` runs from -240 to 240 in steps of 40.
    for (int i = 0; i <= kBlocks; ++i) {
        const float c = -half + static_cast<float>(i) * kBlock;
        Thing("Road", engine::Shape::Mesh, "road", {c, 0.01f, 0}, {8, 1, 2 * half}, white);
        Thing("Road", engine::Shape::Mesh, "road", {0, 0.01f, c}, {8, 1, 2 * half}, white, 90.0f);
    }
    const char* people[] = {"human", "cow", "sheep", "rabbit"};
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz) {
            // The half block puts `c` midway between two road lines: for bx = 0, x is -240 + 20 =
            // -220.
            const glm::vec3 c(-half + (static_cast<float>(bx) + 0.5f) * kBlock, 0, -half + (static_cast<float>(bz) + 0.5f) * kBlock);
            const glm::vec4 wall(uni(0.55f, 0.9f), uni(0.5f, 0.85f), uni(0.5f, 0.8f), 1);
            Thing("Building", engine::Shape::Mesh, "building", c + glm::vec3(-8, 0, -8), {14, uni(12, 40), 14}, wall);
            for (int h = 0; h < 2; ++h)
                Thing("House", engine::Shape::Mesh, "house", c + glm::vec3(9, 0, -9 + 15 * h), {9, 8, 9}, white, 180.0f * h);
            for (int t = 0; t < 4; ++t)
                Thing("Tree", engine::Shape::Mesh, t % 2 ? "tree" : "pine", c + glm::vec3(uni(-14, 14), 0, uni(4, 14)),
                      glm::vec3(uni(4, 7)), white);
            // The x offset is -240 / 12 + 2 = -18, two units in from the road line at the block's
            // edge (-20). Blocks where bx + bz is a multiple of 5 get a bus.
            Thing("Car", engine::Shape::Mesh, (bx + bz) % 5 ? "car" : "bus", c + glm::vec3(-half / kBlocks + 2, 0, uni(-10, 10)),
                  glm::vec3(2.2f), {uni(0.2f, 1), uni(0.2f, 1), uni(0.2f, 1), 1}, 0.0f);
            for (int p = 0; p < 3; ++p) {
                // Three consecutive indices modulo 4 give each block three different kinds: bx =
                // 1, bz = 0 gives 3, 0, 1, so rabbit, human and cow.
                engine::GameObject* who = Thing("Prey", engine::Shape::Mesh, people[(bx * 3 + bz + p) % 4],
                                                c + glm::vec3(uni(-15, 15), 0, uni(-15, 15)), glm::vec3(1.8f), white,
                                                uni(0, 360));
                auto* anim = who->AddComponent<engine::Animator>();
                anim->AddState(p % 2 ? "Walk" : "Run");
            }
            Thing("Lamp", engine::Shape::Mesh, "lamp", c + glm::vec3(-19, 0, 19), glm::vec3(6), white);
            Thing("Fence", engine::Shape::Mesh, "fence", c + glm::vec3(9, 0, 3), {8, 1.2f, 1}, white);
        }
    // Fixture::Frame finds this object by its "Animal" tag and hands it to the collector. The mesh
    // is on a child, while the tag and the Animator are on the parent.
    engine::GameObject* dino = engine::GameObject::Create("Dino");
    dino->SetTag("Animal");
    dino->SetLocalPosition({4, 0, 4});
    dino->SetLocalRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)));
    Thing("Body", engine::Shape::Mesh, "dino", {0, 0, 0}, glm::vec3(7), white, 0.0f, dino);
    dino->AddComponent<engine::Animator>()->AddState("Run");
}

// The window, renderer and loaded town that the benchmarks share, with the buffers one frame
// passes along. Members are destroyed in reverse order, so the renderer goes before the window it
// draws in; keep them declared in this order.
struct Fixture {
    std::unique_ptr<render::sdl::SdlWindow> window;
    std::unique_ptr<render::gl::GlSceneRenderer> renderer;
    std::unique_ptr<engine::Engine> engine;
    render::MeshLibrary meshes;
    render::SceneCollector collector;
    render::SceneItems items;
    render::FollowCamera camera;
    std::string error;

    bool Open() {
        if (window) return true;
        window = std::make_unique<render::sdl::SdlWindow>();
        render::sdl::WindowConfig config;
        config.width = 1280;
        config.height = 720;
        if (!window->Open(config, &error)) return false;
        // Keeps waits for the display's refresh out of the timings.
        window->SetVSync(0);
        renderer = std::make_unique<render::gl::GlSceneRenderer>();
        // Comes after the window is opened, because GL calls need a current context.
        if (!renderer->Init()) {
            error = "shaders";
            return false;
        }
        engine = std::make_unique<engine::Engine>();
        engine->RegisterScene({"GamePlay", 0, BuildTown});
        engine->LoadNow("GamePlay");
        return true;
    }

    void Frame(int quality) { Frame(render::QualityProfile::ForLevel(quality)); }
    // Follows the data through one frame: the engine steps, the collector fills `items` from the
    // scene, the camera is placed from those items, and the renderer draws them. The step is a
    // fixed 1/60 s however long the frame really took, so a slow machine animates the town through
    // the same moments as a fast one.
    void Frame(const render::QualityProfile& quality) {
        engine->Frame(1.0f / 60.0f);
        const auto roots = render::SceneRoots();
        collector.Collect(roots, engine->FindWithTag("Animal"), engine->scaledTime(), meshes, items);
        camera.Update(items, meshes, std::nullopt, 1.0f / 60.0f);
        render::gl::ViewSettings view;
        view.camera = camera.pose();
        view.lighting = render::SceneLighting::ForScene("GamePlay");
        view.quality = quality;
        // Taken from the window and not from the 1280x720 asked for, since the drawable can differ
        // in size from the request.
        const glm::ivec2 size = window->drawableSize();
        view.windowWidth = size.x;
        view.windowHeight = size.y;
        renderer->Draw(items, meshes, view);
    }
};

// Built on first use and kept until the program exits, so the town is loaded once and its game
// time runs on from one benchmark to the next.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_DrawTown(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Open()) {
        state.SkipWithError(("no window: " + f.error).c_str());
        return;
    }
    // The level comes from the `Arg` values below. The library may call this function several
    // times while it settles on an iteration count, and the warm-up frames then run again each
    // time.
    const int quality = static_cast<int>(state.range(0));
    for (int k = 0; k < 3; ++k) f.Frame(quality);  // meshes, targets and shadow map made before timing
    for (auto _ : state) {
        f.Frame(quality);
        // Inside the loop, so that no iteration leaves queued GL work for the next one to pay for.
        glFinish();
    }
    // A rate counter is divided by the elapsed time: 200 iterations in 4 s show as 50.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = f.renderer->drawCalls();
    state.counters["objects"] = static_cast<double>(f.items.items.size());
    state.counters["instances_drawn"] = static_cast<double>(f.renderer->instancesDrawn());
    state.counters["shadow_casters"] = static_cast<double>(f.renderer->shadowCasters());
    if (!g_shotDir.empty()) {
        // Draws once more, outside the timed loop, just before the picture is read. Level 1 is
        // written to DIR/town-quality1.png.
        f.Frame(quality);
        render::gl::WriteScreenshot(g_shotDir + "/town-quality" + std::to_string(quality) + ".png", 1280, 720);
    }
}
// Wall time is measured because CPU time of this thread would miss work done by the GPU or by a
// software renderer's other threads.
BENCHMARK(BM_DrawTown)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One setting at a time, to see what each costs: resolution %, MSAA samples,
// shadow map size, shadow taps.
void BM_DrawTownWith(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Open()) {
        state.SkipWithError(("no window: " + f.error).c_str());
        return;
    }
    // Fields not overridden below keep their level 2 values in all the rows.
    render::QualityProfile q = render::QualityProfile::ForLevel(2);
    // Benchmark arguments are integers, hence a percentage: 70 becomes 0.7.
    q.resolutionScale = static_cast<float>(state.range(0)) / 100.0f;
    q.msaaSamples = static_cast<int>(state.range(1));
    q.shadowMapSize = static_cast<int>(state.range(2));
    q.shadowTaps = static_cast<int>(state.range(3));
    for (int k = 0; k < 3; ++k) f.Frame(q);
    for (auto _ : state) {
        f.Frame(q);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The first row is the baseline. Rows two to six each change one value from it; the last differs
// from the row above only in its taps, 4 against 1.
BENCHMARK(BM_DrawTownWith)
    ->Args({100, 0, 0, 1})
    ->Args({70, 0, 0, 1})
    ->Args({100, 2, 0, 1})
    ->Args({100, 4, 0, 1})
    ->Args({100, 0, 1024, 1})
    ->Args({100, 0, 2048, 1})
    ->Args({100, 0, 2048, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU half alone: the hierarchy walk with poses, then culling and batching for one view.
void BM_CollectAndBatchTown(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.Open()) {
        state.SkipWithError(("no window: " + f.error).c_str());
        return;
    }
    // One whole frame first, so the scene has been stepped and drawn once. The loop below never
    // steps the engine, so scaled time stands still and each iteration walks the same scene.
    f.Frame(2);
    const auto roots = render::SceneRoots();
    render::PassInstances pass;
    // A view volume holding the whole town, so every item is batched.
    const render::Frustum all = render::Frustum::FromMatrix(glm::orthoLH_NO(-400.0f, 400.0f, -400.0f, 400.0f, -400.0f, 400.0f));
    for (auto _ : state) {
        f.collector.Collect(roots, f.engine->FindWithTag("Animal"), f.engine->scaledTime(), f.meshes, f.items);
        render::BuildPass(f.items.items, all, render::PassKind::Opaque, f.meshes.size(), pass);
        // Stops the compiler from dropping the batching because nothing reads its result.
        benchmark::DoNotOptimize(pass.instances.data());
    }
    state.counters["objects"] = static_cast<double>(f.items.items.size());
}
BENCHMARK(BM_CollectAndBatchTown)->Unit(benchmark::kMicrosecond);

} // namespace

// Takes `--shot DIR` out of the arguments and leaves the rest, program name first, to the
// benchmark library: `--shot out --benchmark_filter=Town` passes on only the filter.
int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int k = 0; k < argc; ++k) {
        // The bounds test keeps `++k` within argv; a final `--shot` with no directory after it is
        // passed on like other arguments.
        if (std::strcmp(argv[k], "--shot") == 0 && k + 1 < argc) {
            g_shotDir = argv[++k];
            continue;
        }
        rest.push_back(argv[k]);
    }
    int n = static_cast<int>(rest.size());
    // Takes the count by pointer because it removes the flags it recognises from the array.
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
