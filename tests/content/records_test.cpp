/*
 * Tests content records in action: frame animations, particle tints and the values a record has
 * before anything is loaded. An animation started by Explosiones runs as a sequence in the engine
 * and changes a SpriteSlot as time passes, so the tests step a HeadlessRunner to move it, and Play
 * notes each change with its time. Tints and default values need no clock and are checked
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/records.h"
#include "content/sprite_slot.h"
#include "platform/core/engine.h"
#include "platform/core/runner.h"

using namespace tira;
using namespace tira::content;

namespace {

struct Shown {
    double at;
    std::string sprite;
};

// Steps the clock and writes down every picture change with the time it happened.
std::vector<Shown> Play(HeadlessRunner& runner, SpriteSlot& slot, float seconds) {
    std::vector<Shown> out;
    int seen = slot.changes;
    double start = runner.engine().time.time;
    for (float t = 0; t < seconds; t += runner.FrameTime()) {
        runner.Step();
        // At most one entry is written for each step, so two changes within a step count as one
        // and make the list too short.
        if (slot.changes != seen) {
            seen = slot.changes;
            out.push_back({runner.engine().time.time - start, slot.sprite});
        }
    }
    return out;
}

}  // namespace

TEST(FrameAnimation, WaitsOnePeriodBeforeEveryFrameAndKeepsTheLast) {
    struct Case {
        std::vector<Sprite> frames;
        float period;
    };
    for (const Case& c : std::vector<Case>{{{"a.svg", "b.svg", "c.svg"}, 0.1f},
                                           {{"only.svg"}, 0.25f},
                                           {{"x.svg", "y.svg"}, 0.0f}}) {
        Engine engine;
        HeadlessRunner runner(engine);
        runner.Step();
        auto* slot = engine.Create("tank")->AddComponent<SpriteSlot>();
        slot->sprite = "whole.svg";
        FondosSo anim{c.frames, "rest.svg", c.period};
        anim.Explosiones(*slot);
        EXPECT_EQ(slot->sprite, "whole.svg") << "nothing shows before the first period";

        // Half a second beyond the nominal length leaves room for waits that end on a later frame
        // step: three frames at 0.1 s are watched for 0.8 s.
        std::vector<Shown> shown = Play(runner, *slot, c.period * float(c.frames.size()) + 0.5f);
        ASSERT_EQ(shown.size(), c.frames.size()) << c.frames[0];
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].sprite, c.frames[i]);
            // Each wait starts when the frame before it showed, so frame i comes after
            // i + 1 periods, each rounded up to whole frame steps.
            const float n = float(i + 1);
            // For the third frame at 0.1 s, n is 3 and the time lies between 0.3 s and 0.3 s plus
            // three frame steps; 1e-4 absorbs rounding. With a period of 0 each frame may still
            // take up to one step.
            EXPECT_GE(shown[i].at, c.period * n - 1e-4) << c.frames[i];
            EXPECT_LE(shown[i].at, (c.period + runner.FrameTime()) * n + 1e-4) << c.frames[i];
        }
        EXPECT_EQ(slot->sprite, c.frames.back()) << "the last frame stays, not the resting picture";
        EXPECT_EQ(engine.sequences.Running(), 0u);
    }
}

TEST(FrameAnimation, NoFramesEndsAtOnceAndAHaltFreezesTheFrameShown) {
    Engine engine;
    HeadlessRunner runner(engine);
    auto* slot = engine.Create("enemy")->AddComponent<SpriteSlot>();
    slot->sprite = "alive.svg";
    FondosSo empty{{}, "rest.svg", 0.1f};
    empty.Explosiones(*slot);
    // Checked before any step: an empty list must not leave even a waiting sequence behind.
    EXPECT_EQ(engine.sequences.Running(), 0u);
    runner.RunFor(1);
    EXPECT_EQ(slot->changes, 0);
    EXPECT_EQ(slot->sprite, "alive.svg");

    FondosSo anim{{"0.svg", "1.svg", "2.svg", "3.svg"}, "rest.svg", 0.1f};
    anim.Explosiones(*slot);
    // With 0.1 s waits, 0.22 s is past the second picture and short of the third, which is due
    // after 0.3 s at the earliest.
    runner.RunFor(0.22f);
    EXPECT_EQ(slot->sprite, "1.svg");
    engine.sequences.StopEverything();
    runner.RunFor(1);
    EXPECT_EQ(slot->sprite, "1.svg");

    // The animation belongs to the display: destroying it mid-way ends the animation too.
    anim.Explosiones(*slot);
    // Long enough for the first wait only, so three pictures are still to come when the object is
    // destroyed. After that only the engine is asked, not slot.
    runner.RunFor(0.15f);
    engine.Destroy(&slot->gameObject());
    runner.RunFor(1);
    EXPECT_EQ(engine.sequences.Running(), 0u);
}

TEST(ParticleTint, SetsTheSheetAndDrawsEveryParticleInsideTheLooksRanges) {
    Personajes look;
    look.spriteExplosion = "particles/pluma.svg";
    look.particulaColorStart = {255, 0, 51, 255};
    look.particulaColorEnd = {0, 255, 51, 0};
    look.sizeParticulaInicial = 0.6f;  // the ends may come in either order
    look.sizeParticulaFinal = 0.2f;

    ParticleStart emitter;
    emitter.sheetFirst = "old.svg";
    look.TipoDeParticula(emitter);
    EXPECT_EQ(emitter.sheetFirst, "particles/pluma.svg");
    // Bytes become fractions of 255, so 51 gives 0.2.
    EXPECT_EQ(emitter.colorMin, (Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(emitter.colorMax, (Color{0, 1, 0.2f, 0}));

    Random random(7);
    std::vector<float> sizes;
    std::vector<Color> colors;
    for (int i = 0; i < 200; ++i) {
        sizes.push_back(emitter.DrawSize(random));
        colors.push_back(emitter.DrawColor(random));
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_GE(sizes[i], 0.2f);
        EXPECT_LE(sizes[i], 0.6f);
        const Color& c = colors[i];
        // One blend factor has to serve all four channels: a quarter of the way from start to end
        // gives 0.75, 0.25, 0.2 and 0.75, so red and green add up to 1 and alpha equals red.
        // Channels drawn separately would break this.
        EXPECT_NEAR(c.r + c.g, 1.0f, 1e-5) << "a colour on the line between the two ends";
        EXPECT_NEAR(c.b, 0.2f, 1e-6);
        EXPECT_NEAR(c.a, c.r, 1e-5);
    }
    // Drawn anew for every particle: two bursts of one look differ.
    EXPECT_NE(sizes[0], sizes[1]);
    EXPECT_NE(colors[0], colors[1]);

    // A second tint replaces the first entirely.
    Personajes other;
    other.spriteExplosion = "particles/chispa.svg";
    // With both ends equal a draw has one possible result, so a bound left over from the first
    // look would show.
    other.sizeParticulaInicial = other.sizeParticulaFinal = 1.5f;
    other.particulaColorStart = other.particulaColorEnd = {0, 0, 0, 255};
    other.TipoDeParticula(emitter);
    EXPECT_EQ(emitter.sheetFirst, "particles/chispa.svg");
    EXPECT_EQ(emitter.DrawSize(random), 1.5f);
    EXPECT_EQ(emitter.DrawColor(random), (Color{0, 0, 0, 1}));
}

TEST(Records, ConstructedValues) {
    NivelesSo level;
    // These are also the values a level keeps when its file leaves the fields out.
    EXPECT_EQ(level.limiteIzquierdaCamera, -6.2f);
    EXPECT_EQ(level.sizeCamera, 12.5f);
    EXPECT_EQ(level.colorFondo, Color::White());
    EXPECT_TRUE(level.prefapRelieve.empty());
    EXPECT_FALSE(level.ultimoNivel);
    AudiosSo catalogue;
    EXPECT_EQ(catalogue.nivelString, "Niveles");
    EXPECT_EQ(catalogue.scoreString, "scorestart");
    EXPECT_EQ(catalogue.googleGameURL, "market://details?id=");
    EXPECT_TRUE(catalogue.audiosEfectos.empty() && catalogue.personajes.empty() &&
                catalogue.appID.empty());
}
