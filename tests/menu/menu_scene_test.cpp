// The menu scene as the player meets it: stars, maps unlocking, level pages, starting a level,
// the audio panel, the sky and the back action.
#include <cmath>

#include "menu/activador_sonidos.h"
#include "menu/scroller.h"
#include "menu_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

using namespace tira;
using tira::testutil::MenuFixture;

namespace {

class MenuScene : public MenuFixture {
protected:
    bool MapUsable(int k) { return lm().blockButton[k]->Interactable(); }
    int UsableMaps() {
        int n = 0;
        for (int k = 0; k < 7; ++k) n += MapUsable(k);
        return n;
    }
    std::string Face(int i) { return lm().botones[std::size_t(i)]->GetComponent<Button>()->Face(); }
    std::string LabelOf(int i) {
        return lm().botones[std::size_t(i)]->GetComponentInChildren<Label>(true)->Text();
    }
    bool Open(int i) {
        return lm().botones[std::size_t(i)]->GetComponent<Button>()->Interactable();
    }
    const std::string& Sprite(int i) { return rt->Catalogue().spritesBotones[std::size_t(i)]; }
    // Opens map k's page with its card, as the player does.
    void ChooseMap(int k) {
        if (nav().Actual() != MenuNavegacion::Pantalla::Mapas) {
            nav().MostrarMapas();
            run->Step();
        }
        Tap(*lm().blockButton[k]);
    }
};

TEST_F(MenuScene, NewInstallationShowsEmptyMapsAndOnlyTheFirstLevelOpen) {
    MenuFixture::Open();
    Settle();
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(lm().cantidadStars[k]->Text(), "0/126") << k;
        EXPECT_EQ(MapUsable(k), k == 0) << k;
        EXPECT_EQ(lm().starts[k]->ActiveSelf(), k != 0) << k;
        EXPECT_EQ(lm().startsText[k]->ActiveSelf(), k == 0) << k;
    }
    EXPECT_EQ(lm().coinsText->Text(), "0");
    ChooseMap(0);
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Niveles);
    ASSERT_EQ(lm().botones.size(), 42u);
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(Face(0), Sprite(0));
    EXPECT_EQ(LabelOf(0), "1");
    for (int i = 1; i < 42; ++i) {
        EXPECT_FALSE(Open(i)) << i;
        EXPECT_EQ(Face(i), Sprite(4)) << i;
        EXPECT_EQ(LabelOf(i), "") << i;
    }
}

TEST_F(MenuScene, StarsOfAllMapsOpenMapsSeventyAtATime) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> best;  // level, score
        int usable;
        std::vector<std::pair<int, const char*>> shown;  // map, count
    };
    // 23 levels of three stars and a last one of none make 69; one more star makes 70. The
    // last key (level 294) counts although no layout exists for it.
    std::vector<std::pair<int, int>> s69;
    for (int n = 1; n <= 22; ++n) s69.push_back({n, 50000});
    s69.push_back({200, 60000});
    s69.push_back({201, 0});
    std::vector<std::pair<int, int>> s70 = s69;
    s70.push_back({294, 1});
    std::vector<std::pair<int, int>> s420;
    for (int n = 1; n <= 140; ++n) s420.push_back({n, 50000});
    const Case cases[] = {
        {"69 stars", s69, 1, {{0, "66/126"}, {4, "3/126"}, {6, "0/126"}}},
        {"70 stars", s70, 2, {{0, "66/126"}, {4, "3/126"}, {6, "1/126"}}},
        {"420 stars", s420, 7, {{0, "126/126"}, {2, "126/126"}, {3, "42/126"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MenuFixture::Open();
        for (auto [n, score] : c.best) SetBest(n, score);
        Settle();
        EXPECT_EQ(UsableMaps(), c.usable);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(MapUsable(k), k < c.usable) << k;
            EXPECT_EQ(lm().starts[k]->ActiveSelf(), k >= c.usable) << k;
        }
        for (auto [k, text] : c.shown) EXPECT_EQ(lm().cantidadStars[k]->Text(), text) << k;
        Close();
    }
}

TEST_F(MenuScene, MapsUnlockHalfASecondAfterOpeningNotAtOnce) {
    MenuFixture::Open();
    for (int n = 1; n <= 42; ++n) SetBest(n, 50000);  // 126 stars: maps 0 and 1
    run->Step();
    EXPECT_EQ(UsableMaps(), 0);  // the scene's locked state, map 0 included
    EXPECT_EQ(lm().cantidadStars[0]->Text(), "126/126");
    run->RunFor(0.45f);
    EXPECT_EQ(UsableMaps(), 0);
    run->RunFor(0.1f);
    EXPECT_EQ(UsableMaps(), 2);
    EXPECT_TRUE(lm().startsText[1]->ActiveSelf());
    EXPECT_FALSE(lm().starts[1]->ActiveSelf());
}

TEST_F(MenuScene, ButtonFacesFollowOpenRecordsAndBestScores) {
    MenuFixture::Open();
    // Level 2 has a two-star score but no open record: locked. Level 3 is open with two
    // stars, 4 with three, 5 open and never won; level 6 has one star.
    SetBest(2, 40000);
    SetOpen(3);
    SetBest(3, 40000);
    SetOpen(4);
    SetBest(4, 50000);
    SetOpen(5);
    SetOpen(6);
    SetBest(6, 39999);
    Settle();
    ChooseMap(0);
    struct Want {
        int button;
        bool open;
        int face;
        const char* label;
    };
    const Want want[] = {
        {0, true, 0, "1"}, {1, false, 4, ""}, {2, true, 2, "3"},
        {3, true, 3, "4"}, {4, true, 0, "5"}, {5, true, 1, "6"},
    };
    for (const Want& w : want) {
        EXPECT_EQ(Open(w.button), w.open) << w.button;
        EXPECT_EQ(Face(w.button), Sprite(w.face)) << w.button;
        EXPECT_EQ(LabelOf(w.button), w.label) << w.button;
    }
}

// Only six layouts ship: a button for a level past them must not start a scene that cannot
// find its layout, whatever the records say.
TEST_F(MenuScene, LevelsWithoutALayoutAreLocked) {
    MenuFixture::Open();
    const int layouts = 6;  // as if only six layouts existed
    lm().nivelesConDiseno = layouts;
    for (int n = 1; n <= 294; ++n) SetOpen(n);
    for (int n = 1; n <= 42; ++n) SetBest(n, 50000);
    Settle();
    ChooseMap(0);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(Open(i), i < layouts) << i;
    EXPECT_EQ(LabelOf(layouts), "");
    nav().MostrarMapas();
    run->Step();
    ChooseMap(1);
    EXPECT_FALSE(Open(0));
    EXPECT_EQ(Face(0), Sprite(4));
    // Even a direct click goes nowhere.
    lm().botones[0]->GetComponent<Button>()->interactable = true;
    lm().botones[0]->GetComponent<Button>()->Click();
    run->Step();
    EXPECT_EQ(engine().SceneIndex(), 0);
    EXPECT_EQ(LevelManager::nivel, 1);
}

TEST_F(MenuScene, AnotherPageRebindsEveryButtonAndItsFirstStartsLevel43) {
    MenuFixture::Open(false, Next::Stub);
    lm().nivelesConDiseno = 294;                      // as if every layout existed
    for (int n = 1; n <= 24; ++n) SetBest(n, 50000);  // 72 stars: map 1 opens
    SetOpen(44);
    SetBest(44, 40000);
    Settle();
    ChooseMap(0);
    EXPECT_FALSE(Open(1));  // level 2 of map 0 was never opened
    nav().MostrarMapas();
    run->Step();
    ChooseMap(1);
    EXPECT_EQ(lm().Num(), 42);
    EXPECT_EQ(lm().scroller->Sprite(), rt->Catalogue().fondos[1]);
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(Face(1), Sprite(2));
    EXPECT_EQ(LabelOf(1), "2");
    for (GameObject* b : lm().botones) EXPECT_EQ(b->GetComponent<Button>()->ListenerCount(), 1u);

    // A tween that would still run for a while on a kept object: starting the level stops
    // it where it is, without its completion.
    GameObject* kept = Ads::instance ? &Ads::instance->gameObject() : nullptr;
    ASSERT_TRUE(kept);
    bool completed = false;
    TweenSystem::Of(engine()).Scale(kept, {3, 3, 3}, 10).OnComplete([&] { completed = true; });
    run->Step(10);
    Tap(*lm().botones[0]);
    EXPECT_EQ(LevelManager::nivel, 43);
    EXPECT_EQ(engine().SceneName(), "Stub");
    EXPECT_EQ(TweenSystem::Of(engine()).ActiveCount(), 0);
    run->RunFor(11);
    EXPECT_FALSE(completed);
    EXPECT_LT(kept->LocalScale().x, 1.5f);
}

TEST_F(MenuScene, StartingTheFirstLevelOpensTheLevelScene) {
    MenuFixture::Open();
    Settle();
    ChooseMap(0);
    Tap(*lm().botones[0]);
    EXPECT_EQ(LevelManager::nivel, 1);
    EXPECT_EQ(engine().SceneName(), kLevelScene);
    EXPECT_FALSE(engine().FindWithTag("Menu"));
}

TEST_F(MenuScene, MenuAnimationBringsTheControlsInAndPulsesThePlayButton) {
    MenuFixture::Open();
    auto* play = lm().botonPrincipal->gameObject().GetComponent<Image>();
    run->Step();
    EXPECT_LT(play->Alpha(), 0.1f);
    run->RunFor(2.05f);
    EXPECT_EQ(lm().titulo->AnchoredPosition().y, -110);
    EXPECT_NEAR(lm().musicaYsonido->AnchoredPosition().x, -86.05f, 1e-4f);
    EXPECT_EQ(lm().salir->AnchoredPosition().x, 115);
    EXPECT_FLOAT_EQ(play->Alpha(), 1);
    // There and back without end, between 1 and 1.2.
    float lo = 9, hi = 0;
    for (int i = 0; i < 2 * 144; ++i) {
        run->Step();
        lo = std::min(lo, lm().botonPrincipal->Scale().x);
        hi = std::max(hi, lm().botonPrincipal->Scale().x);
    }
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_NEAR(hi, 1.2f, 0.01f);
}

class AudioPanel : public MenuScene {
protected:
    ActivadorSonidos& panel() { return *engine().FindComponent<ActivadorSonidos>(); }
    float Mixer(const char* name) {
        float v = 99;
        rt->audio.Mixer().GetFloat(name, v);
        return v;
    }
};

TEST_F(AudioPanel, NewInstallationStartsAtTheUnchangedLevel) {
    MenuFixture::Open();
    run->Step();
    EXPECT_EQ(panel().sliderMusica->Value(), 0);
    EXPECT_EQ(panel().sliderSonidos->Value(), 0);
    EXPECT_EQ(Mixer("MusicaVol"), 0);
    EXPECT_EQ(Mixer("SonidosEfectos"), 0);
}

TEST_F(AudioPanel, SlidersSetMixerStoreAtOnceAndShowTheOffIconOnlyAtMinus60) {
    MenuFixture::Open();
    run->Step();
    const auto& icons = *panel().spritesSonidos;
    struct Case {
        bool music;
        float value;
        int icon;
    };
    const Case cases[] = {{true, -60, 1},  {true, -59.9f, 0},  {true, 0, 0},
                          {false, -60, 3}, {false, -59.9f, 2}, {false, -30, 2}};
    for (const Case& c : cases) {
        Slider* s = c.music ? panel().sliderMusica : panel().sliderSonidos;
        Image* icon = c.music ? panel().imageMusica : panel().imageSonido;
        s->SetValue(c.value);
        EXPECT_EQ(Mixer(c.music ? "MusicaVol" : "SonidosEfectos"), c.value);
        EXPECT_EQ(prefs().GetFloat(c.music ? "Musica" : "Sonidos"), c.value);
        EXPECT_EQ(icon->Sprite(), icons.fondos[std::size_t(c.icon)]) << c.value;
    }
}

TEST_F(AudioPanel, AFingerOnTheSliderAndTheStoredLevelsAtTheNextStart) {
    MenuFixture::Open(true);
    run->RunFor(2.1f);  // the button has slid in
    Tap(*lm().musicaYsonido);
    ASSERT_TRUE(nav().SonidoAbierto());
    // Dragged past the left end of the track: off.
    Vector2 c[4];
    panel().sliderMusica->gameObject().GetComponent<RectTransform>()->ScreenCorners(c);
    const float y = (c[0].y + c[2].y) / 2;
    run->PressAt(0, {c[0].x + 20, y});
    run->MoveAt(1, {c[0].x - 60, y});
    run->ReleaseAt(2, {c[0].x - 60, y});
    run->Step(3);
    EXPECT_EQ(panel().sliderMusica->Value(), -60);
    EXPECT_EQ(panel().imageMusica->Sprite(), panel().spritesSonidos->fondos[1]);
    panel().sliderSonidos->SetValue(-12.5f);
    run->Step();
    Close();

    // Another run of the game with the same data folder.
    MenuFixture::Open(true);
    EXPECT_EQ(Mixer("MusicaVol"), -60);  // applied at start-up, before the first frame
    run->Step();
    EXPECT_EQ(Mixer("MusicaVol"), -60);
    EXPECT_EQ(Mixer("SonidosEfectos"), -12.5f);
    EXPECT_EQ(panel().sliderMusica->Value(), -60);
    EXPECT_EQ(panel().sliderSonidos->Value(), -12.5f);
}

class Sky : public MenuScene {
protected:
    GameObject& fondo() { return *engine().Find("Fondo"); }
};

TEST_F(Sky, ScrollsFromTheClockWithTheSameWrapBothWays) {
    for (float speed : {0.8f, -7.0f}) {
        SCOPED_TRACE(speed);
        SetUp();
        MenuFixture::Open();
        auto* sc = fondo().GetComponent<Scroller>();
        sc->scrollSpeed = speed;
        float last = 0;
        int wraps = 0;
        for (int i = 0; i < 144 * 20; ++i) {
            run->Step();
            const double v = engine().time.time * double(speed);
            const double want = v - std::floor(v / 64) * 64;
            const float x = fondo().Position().x;
            ASSERT_NEAR(x, want, 1e-3) << i;
            ASSERT_GE(x, 0);
            ASSERT_LT(x, 64.0f + 1e-3f);
            if (i > 0) {
                const float dx = x - last;
                if (std::fabs(dx) > 32)
                    ++wraps;
                else
                    EXPECT_EQ(dx > 0, speed > 0) << i;  // right when positive, left when not
            }
            last = x;
        }
        EXPECT_EQ(wraps, speed > 0 ? 0 : 2);  // 0.8 * 20 < 64; 7 * 20 = 140 wraps twice
        Close();
    }
}

// The two sky tiles overlap by at least two screen pixels whatever the screen's size or pixel
// density, so no see-through picture edge ever shows as a line between them.
TEST_F(Sky, TheTilesOverlapByTwoPixelsOnEveryScreen) {
    for (Screen size : {Screen{640, 360}, Screen{1280, 720}, Screen{2340, 1080}, Screen{3840, 2160},
                        Screen{360, 200}}) {
        SCOPED_TRACE(size.height);
        SetUp();
        MenuFixture::Open();
        engine().screen = size;
        run->Step();
        auto* one = fondo().GetComponent<SpriteDisplay>();
        auto* twin = fondo().FindChild("Fondo2")->GetComponent<SpriteDisplay>();
        const float ppu = Camera::Main()->PixelsPerUnit();
        // The twin sits one step to the left: the overlap is the drawn width past the step.
        const float overlap = (one->size.x + twin->size.x) / 2 - 64;
        EXPECT_GE(overlap * ppu, 2 - 1e-3f);
        EXPECT_LT(overlap, 0.5f) << "the tiles still meet where they should";
        Close();
    }
}

TEST_F(Sky, TheTwinShowsANewMapFromTheNextFrameStep) {
    MenuFixture::Open();
    run->Step();
    auto* twin = fondo().FindChild("Fondo2")->GetComponent<SpriteDisplay>();
    EXPECT_EQ(twin->Sprite(), rt->Catalogue().fondos[0]);
    lm().MenuMisiones(5);
    EXPECT_EQ(lm().scroller->Sprite(), rt->Catalogue().fondos[4]);
    run->Step();
    EXPECT_EQ(twin->Sprite(), rt->Catalogue().fondos[4]);
    EXPECT_EQ(fondo().Position().z, 0);
}

TEST_F(MenuScene, BackStepsBackAndAsksBeforeQuitting) {
    MenuFixture::Open();
    Settle();
    ChooseMap(0);
    run->BackAt(0);
    run->Step();
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Mapas);
    run->BackAt(0);
    run->Step();
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Principal);
    run->BackAt(0);
    run->Step();
    EXPECT_TRUE(nav().SalirAbierto());
    EXPECT_FALSE(engine().app.quitRequested);
    run->BackAt(0);  // the question goes; the game stays
    run->Step();
    EXPECT_FALSE(nav().SalirAbierto());
    EXPECT_FALSE(engine().app.quitRequested);

    // The exit button asks too; "Salir" quits.
    run->RunFor(2);  // the button has slid in
    Tap(*lm().salir);
    ASSERT_TRUE(nav().SalirAbierto());
    Tap(*nav().panelSalir->GetComponentInChildren<Button>());  // the first: "Si"
    EXPECT_TRUE(engine().app.quitRequested);
}

// A web page is never quit: no quit button, and back on the main screen asks nothing.
TEST_F(MenuScene, WhereTheGameCannotQuitNothingOffersTo) {
    canQuit = false;
    MenuFixture::Open();
    nav().paginaInicial = "quit";  // as --menu quit asks
    Settle();
    EXPECT_FALSE(nav().SalirAbierto());
    EXPECT_FALSE(lm().salir->gameObject().ActiveInHierarchy());
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Principal);
    run->BackAt(0);
    run->Step();
    EXPECT_FALSE(nav().SalirAbierto());
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Principal);
    EXPECT_FALSE(engine().app.quitRequested);
}

TEST_F(MenuScene, TheMenuCanOpenOnAPage) {
    MenuFixture::Open();
    nav().paginaInicial = "map2";  // as --menu map2 asks
    run->Step();
    EXPECT_EQ(nav().Actual(), MenuNavegacion::Pantalla::Niveles);
    EXPECT_EQ(lm().Num(), 42);
    EXPECT_EQ(nav().tituloMapa->Text(), "2. Bosque");
    EXPECT_TRUE(MenuNavegacion::EsPagina("sound"));
    EXPECT_FALSE(MenuNavegacion::EsPagina("map0"));
}

TEST_F(MenuScene, InterfaceClipsReplaceTheSourceClip) {
    MenuFixture::Open();
    run->Step();
    rt->audio.ClearPlayed();
    lm().SonidoAtrasYSonidoClick(1);
    lm().SonidoAtrasYSonidoClick(0);
    const auto& played = rt->audio.Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, rt->Catalogue().audios[1]);
    EXPECT_EQ(played[1].clip, rt->Catalogue().audios[0]);
    EXPECT_FALSE(played[1].oneShot);
    EXPECT_EQ(lm().audioSource->clip->Name(), rt->Catalogue().audios[0]);
}

}  // namespace
