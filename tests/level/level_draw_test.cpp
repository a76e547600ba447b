// The real level scene drawn offscreen at the window sizes, pixel densities and camera sizes
// the game meets: once warm, a frame rasterises and uploads nothing and never resets the
// texture store.
#include <gtest/gtest.h>

#include "bird/bird_level.h"
#include "menu/menu_navegacion.h"
#include "platform/render/render.h"

namespace tira::testutil {
namespace {

class LevelDraw : public BirdLevel {};

TEST_F(LevelDraw, ASteadyFrameRasterisesAndUploadsNothing) {
    struct Case {
        int w, h;
        float cameraSize;
    } cases[] = {
        {640, 360, Camara::kZoomMin},   {640, 360, Camara::kZoomMax},
        {1280, 720, Camara::kZoomMin},  {1920, 1080, 12.5f},
        {2532, 1170, Camara::kZoomMin},  // a phone of 844 x 390 points at ratio 3
        {2532, 1170, Camara::kZoomMax}, {3840, 2160, Camara::kZoomMin},
        {3840, 2160, Camara::kZoomMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " camera size " +
                     std::to_string(c.cameraSize));
        Ready(1, c.w, c.h);
        Cam()->SetOrthographicSize(c.cameraSize);
        auto renderer = Renderer::CreateOffscreen(c.w, c.h);
        ASSERT_TRUE(renderer);
        rt->render.SetRenderer(renderer.get());
        rt->render.Draw(E());
        rt->render.Draw(E());
        const RenderStats warm = renderer->Stats();
        for (int i = 0; i < 2; ++i) rt->render.Draw(E());
        EXPECT_EQ(renderer->Stats().rasterised, warm.rasterised);
        EXPECT_EQ(renderer->Stats().uploads, warm.uploads);
        EXPECT_EQ(renderer->Stats().atlasResets, 0);
        // The background and the ground are there: no pixel of the bare clear colour in the
        // middle row.
        const uint32_t clear = 0xff8a5933u;  // the camera's background colour
        int bare = 0;
        for (int x = 0; x < c.w; x += 7) bare += renderer->PixelAt(x, c.h / 2) == clear;
        EXPECT_EQ(bare, 0);
        rt->render.SetRenderer(nullptr);
        run.reset();
        rt.reset();
    }
}

// The menu's pages, their pictures small and many, and its background sliding by.
TEST_F(LevelDraw, TheMenuUploadsNothingInASteadyFrame) {
    for (const char* page : {"", "maps", "map1"})
        for (const auto& [w, h] : {std::pair{640, 360}, std::pair{3840, 2160}}) {
            SCOPED_TRACE(std::string("page '") + page + "' at " + std::to_string(w) + "x" +
                         std::to_string(h));
            RuntimeOptions o;
            o.memoryPrefs = true;
            o.width = w;
            o.height = h;
            std::string err;
            rt = Runtime::Create(o, err);
            ASSERT_TRUE(rt) << err;
            RegisterScenes(rt->engine);
            LevelManager::nivel = 0;
            rt->engine.LoadSceneNow(0);
            if (auto* nav = E().FindComponent<MenuNavegacion>()) nav->paginaInicial = page;
            run = std::make_unique<HeadlessRunner>(rt->engine);
            run->RunFor(3);
            auto renderer = Renderer::CreateOffscreen(w, h);
            ASSERT_TRUE(renderer);
            rt->render.SetRenderer(renderer.get());
            for (int i = 0; i < 2; ++i) {
                rt->render.Draw(E());
                run->Step();
            }
            const RenderStats warm = renderer->Stats();
            for (int i = 0; i < 3; ++i) {
                rt->render.Draw(E());
                run->Step();
            }
            EXPECT_EQ(renderer->Stats().uploads, warm.uploads);
            EXPECT_EQ(renderer->Stats().atlasResets, 0);
            rt->render.SetRenderer(nullptr);
            run.reset();
            rt.reset();
        }
}

}  // namespace
}  // namespace tira::testutil
