// One drawn frame of a busy level: 300 sprites (a full-screen background among them),
// 500 particles, 2 trails and 2 line strips at 1280 x 720 with the software renderer.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/runner.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"

using namespace tira;

namespace {

// Builds the scene and advances it once, then times drawing alone: the engine does not step inside
// the timed loop, so each iteration draws the same state.
void BM_DrawFrame(benchmark::State& state) {
    RenderSystem render;
    Engine engine;
    engine.screen = {1280, 720};
    auto renderer = Renderer::CreateOffscreen(1280, 720);
    render.SetRenderer(renderer.get());
    HeadlessRunner runner(engine);

    GameObject* cam = engine.Create("cam");
    cam->tag = "MainCamera";
    cam->SetPosition({0, -0.7f, -10});
    cam->AddComponent<Camera>()->orthographicSize = 12;

    GameObject* bg = engine.Create("background");
    auto* bgs = bg->AddComponent<SpriteDisplay>("test/ground.svg", Vector2{43, 24});
    bgs->sortingOrder = -100;
    bg->SetPosition({0, -0.7f, 0});
    const char* pics[] = {"test/box.svg", "test/bird.svg", "test/box.svg", "test/spark.svg"};
    // Together with the background these make 300 sprites.
    for (int i = 0; i < 299; ++i) {
        GameObject* o = engine.Create("s");
        // Rows of 25: sprite 30 is column 5 of row 1, so it sits at x = 5 * 1.5 - 18 = -10.5 and y
        // = 1.6 - 10 = -8.4.
        o->SetPosition({float(i % 25) * 1.5f - 18, float(i / 25) * 1.6f - 10, 0});
        o->SetRotation(float(i * 13 % 90));  // every one turned: the costly case
        o->AddComponent<SpriteDisplay>(pics[i % 4], Vector2{1.2f, 1.2f});
    }
    for (int k = 0; k < 5; ++k) {
        GameObject* o = engine.Create("fx");
        o->SetPosition({float(k) * 6 - 12, 4, 0});
        auto* e = o->AddComponent<ParticleEmitter>();
        e->Clear();
        // One burst of 100 from each of the five emitters gives the 500 particles. The lifetime of
        // 100 is far longer than the warm-up below, so they are still there to be drawn.
        e->bursts = {{0, 100}};
        e->duration = 100;
        e->lifetime = {100, 100};
        e->speed = {0.5f, 3};
        e->drag = 0.5f;
        e->startSize = {0.3f, 0.6f};
        e->SetFirstPicture("test/spark.svg");
        e->Play();
    }
    for (int k = 0; k < 2; ++k) {
        auto* l = engine.Create("band")->AddComponent<LineStrip>();
        l->positions = {{-14.0f + float(k), -3, 0}, {-11.5f, -4.5f, 0}};
        l->SetWidth(0.3f, 0.3f);
        l->SetColor({0.3f, 0.15f, 0.05f, 1});
    }
    std::vector<GameObject*> movers;
    for (int k = 0; k < 2; ++k) {
        GameObject* o = engine.Create("bird");
        auto* t = o->AddComponent<Trail>();
        t->time = 1;
        t->minVertexDistance = 0.2f;
        movers.push_back(o);
    }
    // Lay the trails along arcs and let the particles spread.
    for (int f = 0; f < 144; ++f) {
        // Both movers follow the same sine arc, one unit apart in height, with x going from -10 to
        // 11.45 over the 144 steps.
        for (std::size_t k = 0; k < movers.size(); ++k)
            movers[k]->SetPosition(
                {float(f) * 0.15f - 10, 5 * std::sin(float(f) * 0.03f) + float(k), 0});
        runner.Step();
    }
    // Without this draw the first timed iteration would also pay for rasterising the pictures.
    render.Draw(engine);  // rasterise once
    for (auto _ : state) {
        render.Draw(engine);
        benchmark::ClobberMemory();
    }
    // Read after the loop and reported as they stand, not divided by the iterations.
    const RenderStats& s = renderer->Stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

}  // namespace
