// Scenario tests of one level: the opening, the bird queue, points, win and loss, the bar.
#include <gtest/gtest.h>

#include "platform/storage/files.h"

#include "content/load.h"
#include "platform/storage/paths.h"

#include "level_fixture.h"
#include "platform/render/camera.h"
#include "platform/physics/physics.h"
#include "platform/storage/prefs.h"
#include "platform/render/sprite.h"
#include "profile/level_records.h"

namespace tira {
namespace {

using testutil::LevelTest;
using testutil::Near;

TEST_F(LevelTest, OpeningTimeline) {
    Open(1);
    // The profile as the start-up service loaded it.
    Ads::cantidad = {1, 0, 0, 0, 0};
    Ads::coins = 100;
    const NivelesSo& l = gm->L();
    // Creation: the slingshot waits off to the left, the abilities come from the layout.
    EXPECT_EQ(gm->honda->Position(), (Vector3{-22, -3, 0}));
    EXPECT_EQ(BallOf(2)->tipoDeHabilidad, l.tipoDePersonajes[2].tipoDeHabilidad);
    EXPECT_EQ(gm->maxPotencia, 25);
    EXPECT_EQ(E().app.targetFrameRate, 144);

    RunTo(0.05);
    for (GameObject* p : gm->pelotas) EXPECT_FALSE(p->ActiveSelf());
    for (Button* b : gm->botonesHabilidades) EXPECT_FALSE(b->Interactable());
    for (Button* b : gm->botonesHabilidadesShop) EXPECT_FALSE(b->Interactable());
    EXPECT_FALSE(gm->botonShop->Interactable());
    EXPECT_EQ(gm->cantidadHabilidades[0]->Text(), "1");
    EXPECT_EQ(gm->coinsTextShop->Text(), "100");

    RunTo(0.75);
    EXPECT_TRUE(Near(gm->hudScore->AnchoredPosition(), {-127.9f, -80}));
    RunTo(0.99);
    EXPECT_FALSE(gm->pelotas[0]->ActiveSelf());
    RunTo(1.02);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(gm->pelotas[i]->ActiveSelf()) << i;
        EXPECT_NEAR(gm->pelotas[i]->Position().x, l.posicionesPajaros[i].x, 1e-4);
    }
    RunTo(1.25);
    EXPECT_EQ(gm->honda->Position(), l.posicionHonda);
    // The top bar waits for 2.7 s; nothing is usable before the first bird sits.
    RunTo(2.65);
    EXPECT_TRUE(Near(gm->hud->AnchoredPosition(), {0, 120}));
    EXPECT_FALSE(Seated());
    EXPECT_FALSE(gm->botonesHabilidades[0]->Interactable());
    RunTo(2.72);
    ASSERT_TRUE(Seated());
    EXPECT_EQ(gm->spawn, 4);
    EXPECT_FALSE(gm->elasticoEstatico->ActiveSelf());
    EXPECT_EQ(Vector2(gm->pelotas[3]->Position().x, gm->pelotas[3]->Position().y),
              BallOf(3)->anchorPos);
    auto seated = rec.Of("seated");
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_NEAR(trace::Field(seated[0], "t"), 2.7, 1.5 / 144);
    EXPECT_EQ(trace::Field(seated[0], "bird"), 3);
    // Usable by the charges and the coins: one charge of ability 1 only; 100 coins buy all.
    EXPECT_TRUE(gm->botonesHabilidades[0]->Interactable());
    EXPECT_FALSE(gm->botonesHabilidades[1]->Interactable());
    for (Button* b : gm->botonesHabilidadesShop) EXPECT_TRUE(b->Interactable());
    EXPECT_TRUE(gm->botonShop->Interactable());
    for (GameObject* c : gm->blockHabil) EXPECT_FALSE(c->ActiveSelf());

    RunTo(3.2);
    EXPECT_FALSE(gm->nivelMax->ActiveSelf());
    RunTo(3.45);
    EXPECT_TRUE(Near(gm->hud->AnchoredPosition(), {0, -81.51f}));
    EXPECT_TRUE(gm->nivelMax->ActiveSelf());
    EXPECT_FALSE(gm->expImage->gameObject().ActiveSelf());
    EXPECT_FALSE(gm->nivelText->gameObject().ActiveSelf());
    // The waiting birds hop in place, once every 1.9 s.
    const float y0 = l.posicionesPajaros[0].y;
    bool hopped = false;
    for (int i = 0; i < 2 * 144; ++i) {
        run->Step();
        hopped = hopped || gm->pelotas[0]->Position().y > y0 + 0.3f;
    }
    EXPECT_TRUE(hopped);
}

TEST_F(LevelTest, EnemyPointsDependOnTheBirdsLeftAndOnlyCountAfterTheFirstLaunch) {
    Open(1);
    RunTo(0.1);
    const int n = gm->EnemigosIniciales();
    ASSERT_GT(n, 0);
    struct Case {
        int spawn, base;
    };
    for (Case c : {Case{4, -1}, Case{3, 47000}, Case{2, 37000}, Case{1, 27000}, Case{0, 7000},
                   Case{-1, -1}}) {
        gm->spawn = c.spawn;
        gm->score = 0;
        gm->textPuntuacion->gameObject().SetLocalScale({1, 1, 0});
        gm->Puntos();
        if (c.base < 0) {
            EXPECT_EQ(gm->score, 0) << c.spawn;
        } else {
            EXPECT_GE(gm->score, c.base / n + 5000) << c.spawn;
            EXPECT_LE(gm->score, (c.base + 2999) / n + 5000) << c.spawn;
        }
        if (c.base >= 0) {
            EXPECT_EQ(gm->textPuntuacion->Text(), std::to_string(gm->score));
        }
        // The label pulses whether or not there were points.
        RunFor(0.2);
        EXPECT_NEAR(gm->textPuntuacion->gameObject().LocalScale().x, 1.5f, 0.02f) << c.spawn;
        RunFor(0.35);
        EXPECT_NEAR(gm->textPuntuacion->gameObject().LocalScale().x, 1.0f, 0.02f) << c.spawn;
    }
    gm->spawn = 4;
    gm->score = 0;
    gm->PuntosBloques();
    EXPECT_EQ(gm->score, 100);
}

// Plays a win from the continue button to the enabled results buttons.
class WinTest : public LevelTest {
protected:
    void WinWith(int score) {
        EnsureEnemies(1);
        gm->spawn = 3;
        KillAllEnemies();
        gm->score = score;
        const double died = T();
        ASSERT_TRUE(Until([&] { return gm->Ganado(); }));
        EXPECT_NEAR(T() - died, 2.5, 0.02);
        EXPECT_FLOAT_EQ(Scale(), 0.99f);
        ASSERT_TRUE(Until([&] {
            return Near(gm->botonSiguiente->AnchoredPosition(), {-150, 130});
        }));
        Tap(gm->botonSiguiente);
        ASSERT_TRUE(gm->Confirmado());
        ASSERT_TRUE(Until([&] { return gm->botonActivables[1]->Interactable(); }));
    }
};

TEST_F(WinTest, ScoreTableGivesStarsCoinsRecordsAndSaves) {
    struct Case {
        int score, stars, coins;
    };
    for (Case c : {Case{39999, 1, 1}, Case{40000, 2, 3}, Case{49999, 2, 3}, Case{50000, 3, 6}}) {
        SCOPED_TRACE(c.score);
        rec.lines.clear();
        Open(2);
        Ads::coins = 10;
        RunTo(3);
        WinWith(c.score);
        auto results = rec.Of("results");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(trace::Field(results[0], "stars"), c.stars);
        EXPECT_EQ(trace::Field(results[0], "coins"), c.coins);
        EXPECT_EQ(gm->scoreText->Text(), std::to_string(c.score));
        EXPECT_EQ(Ads::coins, 10 + c.coins);
        EXPECT_EQ(gm->coinsTextWinner->Text(), std::to_string(10 + c.coins));
        EXPECT_EQ(gm->coinsTextShop->Text(), std::to_string(10 + c.coins));
        RunFor(1);  // the stars have grown and the coin icons flown
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(gm->start[k]->Scale().x, k < c.stars ? 1 : 0, 1e-4) << k;
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(gm->animacionesCoins[k]->Scale().x, k < c.coins ? 0 : 1, 1e-4) << k;
        // The records went in when the win was confirmed, the coins with the profile after.
        Prefs& p = Prefs::Current();
        EXPECT_EQ(p.GetInt(profile::ScoreKey("Niveles", 2, "scorestart")), c.score);
        EXPECT_EQ(p.GetInt(profile::OpenKey("Niveles", 3)), 1);
        ASSERT_EQ(rec.Of("saved").size(), 1u);
        Ads::coins = 0;
        Ads::Cargar();
        EXPECT_EQ(Ads::coins, 10 + c.coins);
        EXPECT_TRUE(gm->botonActivables[0]->Interactable());
        TearDown();
    }
}

TEST_F(WinTest, BestScoreStaysAndLateBlocksScoreNothing) {
    Open(1);
    Prefs::Current().SetInt(profile::ScoreKey("Niveles", 1, "scorestart"), 60000);
    RunTo(3);
    EnsureEnemies(1);
    gm->PuntosBloques();
    EXPECT_EQ(gm->score, 100);
    WinWith(41000);
    gm->PuntosBloques();
    EXPECT_EQ(gm->score, 41000);
    EXPECT_EQ(Prefs::Current().GetInt(profile::ScoreKey("Niveles", 1, "scorestart")), 60000);
    EXPECT_EQ(Prefs::Current().GetInt(profile::OpenKey("Niveles", 2)), 1);
    // A second tap of the continue button pays nothing more.
    const int coins = Ads::coins;
    gm->BotonSiguiente();
    RunFor(2);
    EXPECT_EQ(Ads::coins, coins);
}

TEST_F(WinTest, LastLevelOffersNoNextLevel) {
    const content::LoadResult shipped = content::LoadContent(paths::AssetsDir());
    ASSERT_TRUE(shipped) << shipped.error;
    const auto& niveles = shipped.content->contenedor.niveles;
    int last = 0;
    for (std::size_t i = 0; i < niveles.size(); ++i)
        if (niveles[i].ultimoNivel) last = int(i) + 1;
    ASSERT_GT(last, 0) << "the shipped levels mark their last";
    Open(last);
    RunTo(3);
    WinWith(10000);
    EXPECT_FALSE(gm->botonActivables[0]->Interactable());
    EXPECT_TRUE(gm->botonActivables[2]->Interactable());
}

TEST_F(LevelTest, LossCheckEightSecondsAfterTheLastLaunch) {
    struct Case {
        const char* name;
        double dieAt;  // seconds after the last launch; < 0: never
        bool won, lost;
    };
    for (Case c : {Case{"no enemy dies", -1, false, true}, Case{"dies at 7 s", 7, true, false},
                   Case{"dies after the loss", 8.5, false, true}}) {
        SCOPED_TRACE(c.name);
        Open(1);
        RunTo(3);
        EnsureEnemies(1);
        for (int i = 0; i < 4; ++i) FakeLaunch();
        const double last = T();
        bool died = false;
        while (T() < last + 12) {
            if (!died && c.dieAt >= 0 && T() >= last + c.dieAt) {
                KillAllEnemies();
                died = true;
            }
            run->Step();
            // The game freezes at a loss; step real time a little further then stop.
            if (Scale() == 0) {
                run->RunFor(1);
                break;
            }
        }
        EXPECT_EQ(gm->Ganado(), c.won);
        EXPECT_EQ(gm->perdiste->ActiveSelf(), c.lost);
        if (c.lost) {
            EXPECT_EQ(Scale(), 0);
            EXPECT_FLOAT_EQ(gm->musicFondo->Volume(), 0.1f);
            auto lost = rec.Of("lost");
            ASSERT_EQ(lost.size(), 1u);
            EXPECT_NEAR(trace::Field(lost[0], "t") - last, 9, 0.03);
        }
        TearDown();
        rec.lines.clear();
    }
}

TEST_F(LevelTest, BarBoostsCannotBeChosenTwice) {
    Open(1);
    Ads::cantidad = {2, 2, 2, 1, 1};
    ASSERT_TRUE(Until([&] { return Seated(); }));
    RunTo(3.5);  // the top bar is in
    GameObject* bird = gm->pelotas[3];
    Tap(gm->botonesHabilidades[0]);
    EXPECT_TRUE(gm->activarHabil1);
    EXPECT_FALSE(gm->botonesHabilidades[0]->Interactable());
    EXPECT_EQ(Ads::cantidad[0], 1);
    EXPECT_EQ(gm->cantidadHabilidades[0]->Text(), "1");
    Tap(gm->botonesHabilidades[2]);
    EXPECT_EQ(gm->maxPotencia, 30);
    // A refresh keeps the used boosts unusable, even with charges left.
    gm->ActivarDesactivarBotones(true);
    EXPECT_FALSE(gm->botonesHabilidades[0]->Interactable());
    EXPECT_FALSE(gm->botonesHabilidades[2]->Interactable());
    EXPECT_TRUE(gm->botonesHabilidades[1]->Interactable());

    Tap(gm->botonesHabilidades[1]);
    EXPECT_FALSE(BallOf(3)->isPickable);
    EXPECT_EQ(bird->GetComponent<RigidBody>()->mass, 7);
    RunFor(0.5);
    EXPECT_NEAR(bird->LocalScale().x, 0.6f, 0.01f);
    ASSERT_TRUE(Until([&] { return BallOf(3)->isPickable; }, 3));
    EXPECT_NEAR(bird->LocalScale().x, 0.6f, 0.01f);
    gm->ActivarDesactivarBotones(true);
    EXPECT_FALSE(gm->botonesHabilidades[1]->Interactable());
    EXPECT_EQ(Ads::cantidad[1], 1);

    // 4 and 5 only spend a charge; every use was saved.
    Tap(gm->botonesHabilidades[3]);
    EXPECT_EQ(Ads::cantidad[3], 0);
    EXPECT_EQ(rec.Of("saved").size(), 4u);
    Ads::cantidad = {};
    Ads::Cargar();
    EXPECT_EQ(Ads::cantidad, (std::array<int, 5>{1, 1, 1, 0, 1}));
    // Without charges a press does nothing at all.
    gm->TipoDeHabilidades(4);
    EXPECT_EQ(Ads::cantidad[3], 0);
    EXPECT_EQ(rec.Of("saved").size(), 4u);

    // A save that fails is not reported as saved: the trace says why.
    files::SetWriteFaultForTesting(files::WriteFault::DiskFull);
    Tap(gm->botonesHabilidades[4]);
    files::SetWriteFaultForTesting(files::WriteFault::None);
    EXPECT_EQ(Ads::cantidad[4], 0);
    EXPECT_EQ(rec.Of("saved").size(), 4u);
    ASSERT_EQ(rec.Of("save_failed").size(), 1u);
    EXPECT_NE(rec.Of("save_failed")[0].find("\"reason\":\"write: No space left on device\""),
              std::string::npos)
        << rec.Of("save_failed")[0];
}

TEST_F(LevelTest, ShopSellsAtExactlyThePrice) {
    Open(1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
    RunTo(3.5);
    const int price = gm->audiosUIyEfectos->costosHabilidades[1].costo;  // ability 2
    Ads::coins = price - 1;
    gm->ActivarDesactivarBotones(false);
    gm->ComprarHabilidades(2);
    EXPECT_EQ(Ads::cantidad[1], 0);
    EXPECT_EQ(Ads::coins, price - 1);

    Ads::coins = price;
    gm->ActivarDesactivarBotones(true);
    EXPECT_TRUE(gm->botonesHabilidadesShop[1]->Interactable());
    EXPECT_FALSE(gm->botonesHabilidades[1]->Interactable());  // no charge yet
    Tap(gm->botonShop);
    ASSERT_TRUE(gm->shop->ActiveSelf());
    Tap(gm->botonesHabilidadesShop[1]);
    EXPECT_EQ(Ads::coins, 0);
    EXPECT_EQ(Ads::cantidad[1], 1);
    EXPECT_EQ(gm->coinsTextShop->Text(), "0");
    EXPECT_EQ(gm->cantidadHabilidades[1]->Text(), "1");
    for (Button* b : gm->botonesHabilidadesShop) EXPECT_FALSE(b->Interactable());
    EXPECT_TRUE(gm->botonesHabilidades[1]->Interactable());  // usable at once
    Ads::coins = 5;
    Ads::cantidad = {};
    Ads::Cargar();
    EXPECT_EQ(Ads::coins, 0);
    EXPECT_EQ(Ads::cantidad[1], 1);
}

TEST_F(LevelTest, BandStripsThinWithThePull) {
    Open(1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
    struct Case {
        float sizeLine, width;
    };
    gm->ActivarLineRender(true);
    for (Case c : {Case{0, 0.7f}, Case{0.5f, 0.475f}, Case{6.25f, 0.25f}}) {
        gm->sizeLine = c.sizeLine;
        run->Step();
        EXPECT_NEAR(gm->line->startWidth, c.width, 1e-5) << c.sizeLine;
        EXPECT_NEAR(gm->line2->startWidth, c.width, 1e-5) << c.sizeLine;
    }
    EXPECT_TRUE(gm->line->Visible());
    const Vector3 attach = gm->posicionElastico[3]->Position();
    EXPECT_EQ(gm->line->GetPosition(0), attach);
    EXPECT_EQ(gm->line2->GetPosition(1), gm->line2->gameObject().Position());
    gm->ActivarLineRender(false);
    EXPECT_FALSE(gm->line->Visible());
    EXPECT_FALSE(gm->isPickable2);
}

TEST_F(LevelTest, QueueSeatsTheNextBirdFourSecondsAfterEachLaunchUntilNoneIsLeft) {
    Open(1);
    ASSERT_TRUE(Until([&] { return Seated(); }));
    for (int launch = 0; launch < 4; ++launch) {
        const int bird = gm->spawn - 1;
        gm->pelotas[bird]->tag = "Pelota";
        FakeLaunch();
        const double at = T();
        RunTo(at + 3.45);
        EXPECT_TRUE(gm->pelotas[bird]->CompareTag("Pelota")) << launch;
        RunTo(at + 3.55);
        EXPECT_TRUE(gm->pelotas[bird]->CompareTag("Untagged")) << launch;
        RunTo(at + 4.52);
        EXPECT_EQ(Seated(), launch < 3) << launch;
    }
    EXPECT_EQ(gm->spawn, 0);
    gm->Pelotas();  // no bird: nothing
    EXPECT_EQ(rec.Of("seated").size(), 4u);
}

TEST_F(LevelTest, APartlyWiredManagerTakesEveryCall) {
    RuntimeOptions o;
    o.memoryPrefs = true;
    std::string err;
    rt = Runtime::Create(o, err);
    ASSERT_TRUE(rt);
    GameObject* obj = rt->engine.Create("bare");
    obj->SetActive(false);
    auto* m = obj->AddComponent<CanvasGameManager>();
    m->nivell = 3;
    LevelManager::nivel = 2;
    obj->SetActive(true);
    EXPECT_EQ(LevelManager::nivel, 4);  // the level offset for trying out layouts
    HeadlessRunner r(rt->engine);
    r.Step();
    for (int t = -1; t <= 6; ++t) {
        m->TipoDeHabilidades(t);
        m->ComprarHabilidades(t);
        m->AumentoHabilidadesPrueba(t);
    }
    m->Puntos();
    m->PuntosBloques();
    m->Ganar();
    m->Perdiste();
    m->Pelotas();
    m->UpdateLine();
    m->CambioSprite(nullptr, 9, 9);
    m->AudioEfectos(99);
    m->BotonSiguiente();
    m->IvokeGanar();
    m->Puntuacion();
    m->ActivarBotones();
    m->SiguienteNivel();
    m->Reiniciar();
    m->PauseEntrar();
    m->PauseSalir();
    r.RunFor(12);
    SUCCEED();
}

// A player's drag of the seated bird through the real scene.
TEST_F(LevelTest, BarIsUnusableWhileTheBirdIsPulledAndTheQueueCountsALaunch) {
    Open(1);
    Ads::cantidad = {1, 1, 1, 1, 1};
    ASSERT_TRUE(Until([&] { return Seated(); }));
    RunTo(3.5);
    Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);
    auto screen = [&](Vector3 w) {
        Vector3 s = cam->WorldToScreenPoint(w);
        return Vector2{s.x, s.y};
    };
    const Vector3 seat = gm->elasticoEstatico->Position();
    run->PressAt(0, screen(seat));
    run->MoveAt(1, screen(seat + Vector3{-0.5f, 0, 0}));
    run->Step(3);
    EXPECT_TRUE(gm->isPickable2);
    for (Button* b : gm->botonesHabilidades) EXPECT_FALSE(b->Interactable());
    EXPECT_FALSE(gm->botonShop->Interactable());
    run->ReleaseAt(0, screen(seat + Vector3{-0.5f, 0, 0}));
    RunFor(0.3);  // a weak pull springs back
    EXPECT_EQ(gm->spawn, 4);
    EXPECT_FALSE(gm->isPickable2);
    for (Button* b : gm->botonesHabilidades) EXPECT_TRUE(b->Interactable());

    const Vector3 pull = seat + Vector3{-2.2f, -1.2f, 0};
    run->PressAt(0, screen(seat));
    for (int i = 1; i <= 6; ++i) run->MoveAt(i, screen(seat + (pull - seat) * (float(i) / 6)));
    run->ReleaseAt(7, screen(pull));
    run->Step(8);
    ASSERT_EQ(gm->spawn, 3);
    ASSERT_EQ(rec.Of("launch").size(), 1u);
    const double at = trace::Field(rec.Of("launch")[0], "t");
    ASSERT_TRUE(Until([&] { return Seated(); }, 10));
    EXPECT_NEAR(T() - at, 4.5, 0.02);
}

}  // namespace
}  // namespace tira
