// Scenario tests of one level: the opening, the bird queue, points, win and loss, the bar.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/storage/files.h"

#include "content/load.h"
#include "platform/storage/paths.h"

#include "camera/camara.h"
#include "level_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "profile/level_records.h"
#include "world/estallido.h"

namespace tira {
namespace {

using testutil::LevelTest;
using testutil::Near;
using testutil::OnSale;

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
    // Before the first frame: no bird shows, and the bar carries the level marker alone.
    for (GameObject* p : gm->pelotas) EXPECT_FALSE(p->ActiveInHierarchy());
    EXPECT_TRUE(gm->nivelMax->ActiveSelf());
    EXPECT_FALSE(gm->expImage->gameObject().ActiveSelf());
    EXPECT_FALSE(gm->nivelText->gameObject().ActiveSelf());

    RunTo(0.05);
    EXPECT_EQ(gm->nivelMax->GetComponent<Label>()->Text(), "Nivel 1");
    for (GameObject* p : gm->pelotas) EXPECT_FALSE(p->ActiveSelf());
    for (Button* b : OnSale(gm->botonesHabilidades)) EXPECT_FALSE(b->Interactable());
    for (Button* b : OnSale(gm->botonesHabilidadesShop)) EXPECT_FALSE(b->Interactable());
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
    for (Button* b : OnSale(gm->botonesHabilidadesShop)) EXPECT_TRUE(b->Interactable());
    EXPECT_TRUE(gm->botonShop->Interactable());
    for (int k = 0; k < CanvasGameManager::kBoostsConEfecto; ++k)
        EXPECT_FALSE(gm->blockHabil[k]->ActiveSelf());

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
        if (atConfirmation) atConfirmation();
        ASSERT_TRUE(Until([&] { return gm->botonActivables[1]->Interactable(); }));
    }
    std::function<void()> atConfirmation;  // runs on the frame the win is confirmed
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
        // A reload now, while the panel still counts, finds the record and the coins.
        atConfirmation = [&] {
            Prefs& p = rt->prefs;
            EXPECT_EQ(p.GetInt(profile::ScoreKey("Niveles", 2, "scorestart")), c.score);
            const int coins = Ads::coins;
            Ads::coins = 0;
            Ads::Cargar();
            EXPECT_EQ(Ads::coins, 10 + c.coins);
            Ads::coins = coins;
            // The panel opens on the count before the reward; the flying coins bring it up.
            ASSERT_TRUE(Until([&] { return gm->ganaste->ActiveSelf(); }));
            EXPECT_EQ(gm->coinsTextWinner->Text(), "10");
        };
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
        // The records and the coins went in together when the win was confirmed.
        Prefs& p = rt->prefs;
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

// Once the last enemy is gone the bar and the shop stay shut, also when the next bird is
// seated while the continue button waits: no charge or coin is spent on a won level.
TEST_F(WinTest, TheBarAndTheShopStayShutAfterAWin) {
    Open(1);
    Ads::cantidad = {2, 2, 2, 0, 0};
    Ads::coins = 500;
    RunTo(3);
    ASSERT_TRUE(Seated());
    ASSERT_TRUE(gm->botonShop->Interactable());
    Tap(gm->botonShop);  // the shop is open when the level is won
    ASSERT_TRUE(gm->shop->ActiveSelf());
    EnsureEnemies(1);
    FakeLaunch();  // the next bird is seated 4 s later, after the win
    KillAllEnemies();
    EXPECT_FALSE(gm->shop->ActiveSelf());
    ASSERT_TRUE(Until([&] { return gm->Ganado() && Seated(); }));
    RunFor(0.5);
    for (Button* b : OnSale(gm->botonesHabilidades)) EXPECT_FALSE(b->Interactable());
    for (Button* b : OnSale(gm->botonesHabilidadesShop)) EXPECT_FALSE(b->Interactable());
    EXPECT_FALSE(gm->botonShop->Interactable());
    for (int k = 1; k <= 5; ++k) {
        gm->TipoDeHabilidades(k);
        gm->ComprarHabilidades(k);
    }
    EXPECT_EQ(Ads::cantidad, (std::array<int, 5>{2, 2, 2, 0, 0}));
    EXPECT_EQ(Ads::coins, 500);
    EXPECT_TRUE(rec.Of("boost").empty());
    EXPECT_TRUE(rec.Of("buy").empty());
    // The next attempt opens the bar again.
    gm->Reiniciar();
    ASSERT_TRUE(Until([&] { return Seated(); }));
    EXPECT_TRUE(gm->botonesHabilidades[0]->Interactable());
    EXPECT_TRUE(gm->botonShop->Interactable());
}

// The results say what happened; the stars pop in one after another, each with its sound,
// and a score above the level's best is marked as a new record.
TEST_F(WinTest, ResultsPopTheStarsOneByOneAndMarkANewBest) {
    struct Case {
        int best, score;
        bool record;
    };
    for (Case c : {Case{0, 52000, true}, Case{60000, 52000, false}, Case{51999, 52000, true}}) {
        SCOPED_TRACE(c.best);
        rec.lines.clear();
        Open(1);
        if (c.best > 0) rt->prefs.SetInt(profile::ScoreKey("Niveles", 1, "scorestart"), c.best);
        RunTo(3);
        EnsureEnemies(1);
        gm->spawn = 3;
        KillAllEnemies();
        gm->score = c.score;
        ASSERT_TRUE(Until([&] { return gm->Ganado(); }));
        ASSERT_TRUE(Until([&] {
            return Near(gm->botonSiguiente->AnchoredPosition(), {-150, 130});
        }));
        Tap(gm->botonSiguiente);
        ASSERT_TRUE(Until([&] { return !rec.Of("results").empty(); }));
        rt->audio.ClearPlayed();
        auto pops = [&] {
            int n = 0;
            for (const PlayedClip& p : rt->audio.Played()) n += p.clip == "star_pop";
            return n;
        };
        const Label* titulo = nullptr;
        for (int i = 0; i < gm->ganaste->Child(0)->ChildCount(); ++i)
            if (gm->ganaste->Child(0)->Child(i)->name == "titulo")
                titulo = gm->ganaste->Child(0)->Child(i)->GetComponent<Label>();
        ASSERT_TRUE(titulo);
        EXPECT_EQ(titulo->Text(), "¡Nivel superado!");
        // One star at a time: each is up before the next starts.
        RunFor(0.55);
        EXPECT_EQ(pops(), 1);
        EXPECT_GT(gm->start[0]->Scale().x, 0);
        EXPECT_EQ(gm->start[1]->Scale().x, 0);
        RunFor(0.35);
        EXPECT_EQ(pops(), 2);
        EXPECT_EQ(gm->start[2]->Scale().x, 0);
        RunFor(0.35);
        EXPECT_EQ(pops(), 3);
        RunFor(1);
        for (RectTransform* st : gm->start) EXPECT_NEAR(st->Scale().x, 1, 1e-3);
        EXPECT_EQ(gm->NuevoRecord(), c.record);
        EXPECT_EQ(gm->nuevoRecord->ActiveSelf(), c.record);
        if (c.record) {
            EXPECT_NEAR(gm->nuevoRecord->LocalScale().x, 1, 1e-3);
        }
        TearDown();
    }
}

TEST_F(WinTest, BestScoreStaysAndLateBlocksScoreNothing) {
    Open(1);
    rt->prefs.SetInt(profile::ScoreKey("Niveles", 1, "scorestart"), 60000);
    RunTo(3);
    EnsureEnemies(1);
    gm->PuntosBloques();
    EXPECT_EQ(gm->score, 100);
    WinWith(41000);
    gm->PuntosBloques();
    EXPECT_EQ(gm->score, 41000);
    EXPECT_EQ(rt->prefs.GetInt(profile::ScoreKey("Niveles", 1, "scorestart")), 60000);
    EXPECT_EQ(rt->prefs.GetInt(profile::OpenKey("Niveles", 2)), 1);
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

    // 4 and 5 have no effect: they are neither on the bar nor in the shop, and a call
    // spends nothing. Every use was saved.
    for (int k : {3, 4}) {
        EXPECT_EQ(gm->botonesHabilidades[k], nullptr);
        EXPECT_EQ(gm->botonesHabilidadesShop[k], nullptr);
    }
    Ads::coins = 1000;
    gm->TipoDeHabilidades(4);
    gm->TipoDeHabilidades(5);
    gm->ComprarHabilidades(4);
    gm->ComprarHabilidades(5);
    EXPECT_EQ(Ads::coins, 1000);
    EXPECT_EQ(rec.Of("saved").size(), 3u);
    Ads::cantidad = {};
    Ads::Cargar();
    EXPECT_EQ(Ads::cantidad, (std::array<int, 5>{1, 1, 1, 1, 1}));

    // A save that fails is not reported as saved: the trace says why.
    Ads::coins = 1000;
    files::SetWriteFaultForTesting(files::WriteFault::DiskFull);
    gm->ComprarHabilidades(1);
    files::SetWriteFaultForTesting(files::WriteFault::None);
    EXPECT_EQ(rec.Of("saved").size(), 3u);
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
    for (Button* b : OnSale(gm->botonesHabilidadesShop)) EXPECT_FALSE(b->Interactable());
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
    for (Button* b : OnSale(gm->botonesHabilidades)) EXPECT_FALSE(b->Interactable());
    EXPECT_FALSE(gm->botonShop->Interactable());
    run->ReleaseAt(0, screen(seat + Vector3{-0.5f, 0, 0}));
    RunFor(0.3);  // a weak pull springs back
    EXPECT_EQ(gm->spawn, 4);
    EXPECT_FALSE(gm->isPickable2);
    for (Button* b : OnSale(gm->botonesHabilidades)) EXPECT_TRUE(b->Interactable());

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

// The stored audio levels reach the mixer at start-up, whether the game opens on the menu or
// straight into a level; nothing waits for the menu's sound panel.
TEST_F(LevelTest, StoredAudioLevelsApplyWhereverTheGameOpens) {
    {
        std::ofstream f(dir.Path() + "/preferences.txt");
        f << "float Musica -60\nfloat Sonidos -12.5\n";
    }
    for (int scene : {1, 0}) {
        SCOPED_TRACE(scene == 1 ? "a level" : "the menu");
        RuntimeOptions o;
        o.dataDir = dir.Path();
        std::string err;
        rt = Runtime::Create(o, err);
        ASSERT_TRUE(rt) << err;
        RegisterScenes(*rt);
        LevelManager::nivel = scene == 1 ? 1 : 0;
        rt->engine.LoadSceneNow(scene);
        run = std::make_unique<HeadlessRunner>(rt->engine);
        run->Step();
        EXPECT_EQ(rt->audio.Mixer().Decibels(AudioGroup::Music), -60);
        EXPECT_EQ(rt->audio.Mixer().Gain(AudioGroup::Music), 0) << "muted";
        EXPECT_EQ(rt->audio.Mixer().Decibels(AudioGroup::Effects), -12.5f);
        TearDown();
    }
}

// Blasts, pops and collapses play from the scene's few effect objects: nothing is made, the
// flash and the wave are gone in half a second, the view shakes and settles (and keeps still
// while a bird is pulled), and two runs show the very same debris.
TEST_F(LevelTest, EffectsReuseTheirObjectsShakeTheViewAndRepeatExactly) {
    std::vector<Vector2> firstRun;
    for (int run_ = 0; run_ < 2; ++run_) {
        SCOPED_TRACE(run_);
        Open(1);
        RunTo(4.5);
        ASSERT_FALSE(gm->estallidos.empty());
        ASSERT_FALSE(gm->polvos.empty());
        const std::size_t objects = E().ObjectCount();
        Camera* cam = Camera::Main();
        for (int k = 0; k < 9; ++k) gm->Explosion({10.0f + float(k), 0, 0}, 2);
        gm->Pop({12, 1, 0});
        for (int k = 0; k < 3; ++k) gm->BloqueRoto({14.0f + 0.5f * float(k), -2, 0});
        run->Step();
        const Estallido& fx = *gm->estallidos[0];
        EXPECT_TRUE(fx.destello->Visible() && fx.onda->Visible());
        EXPECT_GT(fx.restos->ParticleCount(), 0);
        EXPECT_TRUE(gm->polvos[0]->gameObject().ActiveSelf()) << "three breaks raise dust";
        RunFor(0.1);
        EXPECT_NE(cam->drawOffset, Vector2()) << "the view shakes";
        if (run_ == 0)
            for (const auto& p : fx.restos->Particles()) firstRun.push_back(p.position);
        else {
            ASSERT_EQ(fx.restos->Particles().size(), firstRun.size());
            for (std::size_t i = 0; i < firstRun.size(); ++i)
                EXPECT_EQ(fx.restos->Particles()[i].position, firstRun[i]);
        }
        RunFor(0.5);
        EXPECT_FALSE(fx.destello->Visible() || fx.onda->Visible());
        EXPECT_EQ(cam->drawOffset, Vector2()) << "and settles";
        // While a bird is pulled the aim keeps still.
        gm->Explosion({10, 0, 0}, 3);
        Camara::camara->camaraActivador = false;
        RunFor(0.1);
        EXPECT_EQ(cam->drawOffset, Vector2());
        Camara::camara->camaraActivador = true;
        RunFor(2);
        EXPECT_EQ(E().ObjectCount(), objects) << "nothing made or destroyed";
        TearDown();
    }
}

// Going to the background (a hidden page, a minimised window) pauses a level in play behind
// its pause panel, as a phone game does; a panel already up stays the only one.
TEST_F(LevelTest, TheBackgroundOpensThePausePanelOfALevelInPlay) {
    struct Case {
        const char* name;
        std::function<void(CanvasGameManager&)> before;
        bool pausePanel;
        float scale;
    };
    const Case cases[] = {
        {"in play", [](CanvasGameManager&) {}, true, 0},
        {"already paused", [](CanvasGameManager& g) { g.PauseEntrar(); }, true, 0},
        {"lost", [](CanvasGameManager& g) { g.Perdiste1(); }, false, 0},
        {"won, before the results", [this](CanvasGameManager&) { E().time.timeScale = 0.99f; },
         false, 0.99f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.lines.clear();
        Open(1);
        RunTo(3);
        c.before(*gm);
        const std::size_t pauses = rec.Of("pause").size();
        E().SetApplicationPaused(true);
        E().SetApplicationPaused(false);
        run->Step(30);
        EXPECT_EQ(gm->pause->ActiveSelf(), c.pausePanel);
        EXPECT_EQ(rec.Of("pause").size(), pauses + (c.pausePanel && pauses == 0 ? 1 : 0));
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        TearDown();
    }
}

}  // namespace
}  // namespace tira
