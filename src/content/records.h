// The authored records of the game: level layouts, the level container and the catalogues.
// They are read-only once loaded (content/load.h); nothing in play writes them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/sequence.h"

namespace tira::content {

// A picture, as a path relative to the content's pictures/ folder ("birds/rojo/0.svg").
using Sprite = std::string;
// A sound clip, by the name the audio catalogue gives it ("wood_hit").
using AudioClip = std::string;
// A template object, by the name under which the scenes author it ("block"); empty: none.
using TemplateRef = std::string;

// Four bytes, 0 to 255; applied as floats divided by 255.
struct ByteColor {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const ByteColor&) const = default;
};

// ---- Level layouts ----

struct PosicionesBloques {
    Vector3 posicionesObjectos;
    float rotacionesObjectosZ = 0;
    Vector3 sizeObjectos{1, 1, 1};  // a forgotten scale should not make the block vanish
    bool isKinematic = false;
    int tipoDeBloque = 0;
    bool congelarRotacionZ = false;
};

struct PosicionesEnemigos {
    Vector3 posicionesEnemigos;
    int tipoDeEnemigo = 0;
    bool isKinematic = false;
};

struct PosicionesTanques {
    Vector3 posicionesTanques;
    float rotacionTanques = 0;
};

struct PosicionesObjectos {
    Vector3 posicionesObjectos;
    float rotacionObjectosZ = 0;
    Vector3 sizeObjectos{1, 1, 1};
    int tipoDeSprite = 0;
};

struct TipoDePersonaje {
    int tipoDePersonaje = 0;
    int tipoDeHabilidad = 0;
};

// The play field of a level, world units: the level scene's bounds stand just outside it, and
// a piece placed beyond them is never in play.
struct Mundo {
    static constexpr float kIzquierda = -40, kDerecha = 45, kAbajo = -20, kArriba = 45;
};

struct NivelesSo {
    // The camera's view sizes (half the visible height) that pinch and wheel allow; a level
    // opens at its sizeCamera, so that lies in this range too.
    static constexpr float kSizeCameraMin = 10, kSizeCameraMax = 16;
    // Blocks, enemies, tanks and decor together: beyond this a level plays far too slowly.
    static constexpr std::size_t kMaxPiezas = 2000;

    std::vector<PosicionesBloques> posicioneses;
    std::vector<PosicionesEnemigos> posicionesEnemigos;
    std::vector<PosicionesTanques> posicionesTanques;
    std::vector<PosicionesObjectos> posicionesObjectos;
    Vector3 camaraInicial;
    float limiteIzquierdaCamera = -6.2f;
    float sizeCamera = 12.5f;
    int numeroDeSuelo = 0;
    Vector3 posicionHonda;
    std::vector<Vector3> posicionesPajaros;
    std::vector<TipoDePersonaje> tipoDePersonajes;
    TemplateRef prefapRelieve;
    Color colorFondo = Color::White();
    bool ultimoNivel = false;
};

struct SpritesObjectos {
    Sprite sprite;
    bool boxColider = false;
    Vector2 boxColiderSize;
    bool edgeColider = false;
};

struct ObecjtPoolingDiccionario {
    int tag = 0;
    TemplateRef prefap;
    int size = 0;
};

struct ContenedorTipoBloques {
    std::vector<SpritesObjectos> contenedorTipoObjectos;
    std::vector<TemplateRef> prefapsObjectos;  // 0 block, 1 enemy, 2 tank, 3 decor
    std::vector<ObecjtPoolingDiccionario> ObjectDictonary;
    std::vector<NivelesSo> niveles;  // level n is niveles[n - 1]
};

// ---- Catalogues ----

struct SpritesSo {
    Sprite spriteBase;
    Sprite spriteDamage;
    int audioImpacto = 0;
    int audioexplosion = 0;
    int numeroExplosion = 0;
    int velociad = 0;
    bool desactivarExplosiones = false;
    bool polyColider = false;
    bool circleColider = false;
    bool boxColider = false;
    Vector2 boxColiderSize;
    int spriteParticula = 0;
};

struct SpriteEnemigos {
    Sprite sprite;
    float rotacionZ = 0;
    bool circleColider = false;
    bool boxColider = false;
    Vector2 boxColiderSize;
};

// The start settings of a particle emitter that a look tints. The emitter draws every new
// particle's size and colour from these ranges (DrawSize, DrawColor) and shows `sheetFirst`
// as the first picture of its sheet.
struct ParticleStart {
    float sizeMin = 1, sizeMax = 1;
    Color colorMin = Color::White(), colorMax = Color::White();
    Sprite sheetFirst;

    float DrawSize(Random& random) const { return random.Range(sizeMin, sizeMax); }
    // One point on the line between the two colours.
    Color DrawColor(Random& random) const {
        return Color::Lerp(colorMin, colorMax, random.Range(0.0f, 1.0f));
    }
};

struct Personajes {
    std::vector<Sprite> sprites;  // five poses, or none for a look that only tints bursts
    ByteColor colorTrailRenderStart;
    ByteColor colorTrailRenderEnd;
    ByteColor particulaColorStart;
    ByteColor particulaColorEnd;
    Sprite spriteExplosion;
    float sizeParticulaInicial = 0;
    float sizeParticulaFinal = 0;
    std::vector<Vector3> posiciones;  // the ability-4 spread, read from look 4 only
    std::vector<float> rotaciones;

    // Tints an emitter with this look; it keeps the settings until tinted again.
    void TipoDeParticula(ParticleStart& particula) const;
};

struct CostosHabilidades {
    int costo = 0;
};

// A component that shows a picture and lets content behaviours change it: it has a
// `void SetSprite(const std::string&)`. The sprite display is one; SpriteSlot is another.
template <class T>
concept SpriteShower = std::is_base_of_v<Component, T> && requires(T& t, const Sprite& s) {
    t.SetSprite(s);
};

struct FondosSo {
    std::vector<Sprite> fondos;
    Sprite spriteDefault;
    float velociadExplosion = 0;

    // Plays the frames on `spriteRenderer` as a timed sequence that it owns, and returns at
    // once. It ends by itself or when the scheduler stops everything; the record must stay
    // alive while it runs (content is loaded for the whole scene).
    template <SpriteShower T>
    void Explosiones(T& spriteRenderer) const {
        spriteRenderer.StartSequence(Explosiones1(&spriteRenderer));
    }

private:
    // A wait before every frame, the first included: n frames take n periods.
    template <SpriteShower T>
    TimedSequence Explosiones1(T* spriteRenderer) const {
        for (std::size_t i = 0; i < fondos.size(); ++i) {
            co_await Wait(velociadExplosion);
            spriteRenderer->SetSprite(fondos[i]);
        }
    }
};

struct AudiosSo {
    std::vector<AudioClip> audios;
    std::vector<AudioClip> audiosEfectos;
    std::vector<Sprite> spritesBotones;
    std::vector<Sprite> fondos;
    std::vector<Sprite> suelos;
    std::vector<SpritesSo> contenedorTipoBloques;
    std::vector<SpriteEnemigos> contenedorTipoEnemigos;
    std::vector<Personajes> personajes;
    std::vector<CostosHabilidades> costosHabilidades;
    std::string nivelString = "Niveles";
    std::string scoreString = "scorestart";
    std::string googleGameURL = "market://details?id=";
    std::string googleAppId;
    std::string appID;
    std::string rewardID;
};

}  // namespace tira::content

namespace tira {
// The game's components name the records without the namespace.
using content::AudiosSo;
using content::ContenedorTipoBloques;
using content::FondosSo;
using content::NivelesSo;
using content::Personajes;
}  // namespace tira
