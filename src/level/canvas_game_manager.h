// The in-level game manager: sets a level up, runs the bird queue and the band, counts
// points, decides win and loss, runs the ability bar and shop, and moves between levels.
#pragma once

#include <functional>
#include <array>

#include <string>
#include <vector>

#include "content/records.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "pools/object_pool.h"

namespace tira {

class SpriteDisplay;
class LineStrip;
class AudioSource;
class Button;
class Image;
class Label;
class RectTransform;
class ObjectPool;
class ParticleEmitter;
class AudioClip;
class AudioSystem;
class Prefs;
class Ball;
class Tween;
class Estallido;

class CanvasGameManager : public Behaviour<CanvasGameManager> {
public:
    // Panels and scene objects (authored in the level scene).
    GameObject* ganaste = nullptr;
    GameObject* perdiste = nullptr;
    GameObject* pause = nullptr;
    GameObject* shop = nullptr;
    GameObject* elasticoEstatico = nullptr;
    GameObject* honda = nullptr;
    RectTransform* botonSiguiente = nullptr;
    RectTransform* hud = nullptr;
    RectTransform* hudScore = nullptr;

    int spawn = 4;
    int score = 0;
    bool isPickable2 = false;

    Label* coinsTextShop = nullptr;
    Label* coinsTextWinner = nullptr;
    Label* textPuntuacion = nullptr;
    GameObject* enemigos = nullptr;
    GameObject* pelotas[4] = {};
    GameObject* posicionElastico[4] = {};
    LineStrip* line = nullptr;
    LineStrip* line2 = nullptr;
    float sizeLine = 0;
    AudioSource* musicFondo = nullptr;
    AudioSource* audioSource = nullptr;
    const AudiosSo* audiosUIyEfectos = nullptr;
    // The level records a win writes.
    Prefs* prefs = nullptr;
    static CanvasGameManager* gm;
    ObjectPool* objectPooling = nullptr;
    SpriteDisplay* fondo = nullptr;
    SpriteDisplay* suelo = nullptr;
    std::vector<GameObject*> relieve;
    int nivell = 1;
    Button* botonesHabilidades[5] = {};
    Button* botonesHabilidadesShop[5] = {};
    bool activarHabil1 = false;
    bool activarHabil3 = false;
    GameObject* blockHabilShop[5] = {};
    GameObject* blockHabil[5] = {};
    Button* botonShop = nullptr;
    Label* cantidadHabilidades[5] = {};
    Image* expImage = nullptr;
    Label* nivelText = nullptr;
    GameObject* nivelMax = nullptr;
    GameObject* Xp = nullptr;
    float maxPotencia = 25;
    Button* botonActivables[3] = {};
    RectTransform* start[3] = {};
    RectTransform* animacionesCoins[6] = {};
    RectTransform* contadorMonedas = nullptr;  // where the won coins fly to
    RectTransform* score2 = nullptr;
    Label* scoreText = nullptr;

    // Wired by the scene: sound clips and templates (the pools') by the names the content
    // gives them.
    std::function<const AudioClip*(const std::string& name)> resolveClip;
    const TemplateTable* plantillas = nullptr;
    // Points that the last Puntos() call gave (0 before the first launch); the enemy reports
    // them in its trace line.
    int puntosUltimos = 0;
    // Whether broken blocks score (set at the start, cleared by a win).
    bool activadorBloquesPuntos = false;

    // The current layout, looked up afresh; an empty one when the level has none.
    const NivelesSo& L() const;
    // Tints an emitter with a look (its start sizes, colours and first picture).
    static void AplicarParticula(const Personajes& look, ParticleEmitter* emitter);

    // Set-up.
    void InstanciarRelieve();
    void PosicionesInicialesPajaros();
    void HudAnimacion2();
    void HudAnimacion();
    void ResetearHud();

    // Bird queue and band.
    TimedSequence LLamarPelotas();
    void AnimacionesPelotas(int i);
    void Pelotas();
    void SecuenciaAnimacion();
    void Movimiento();
    void AnimacionSprite();
    void Respawn();
    TimedSequence Respawn1(int muertesAlLanzar);
    void CambiarTag();
    void UpdateLine();
    void ActivarLineRender(bool activar);
    void CambioSprite(SpriteDisplay* spriteRenderer, int personaje, int tipoDeSprite);
    void AudioEfectos(int numero);
    // An impact's sound: louder and a little lower for a harder hit (its squared speed), a
    // fresh small detune every play, and never more than a few of one sound at once.
    void AudioImpacto(int numero, float sqrSpeed);
    // A voice: the clip `cents` off its own pitch, give or take a little every time.
    void AudioVoz(int numero, float cents = 0);
    // Effect clips of the voices.
    static constexpr int kGritoPajaro = 27, kQuejidoPajaro = 28, kRisaEnemigos = 30;
    void AudiosUI(int numero);
    // Every clip of the catalogue read (and readied for the device) and the pitched copies of
    // the effects made, so no play loads anything in the middle of a shot.
    void PrecargarAudios(AudioSystem* audio);
    void SpawnTrayectoria(Vector3 posicion, bool activar);
    void SpawnParticulas(Vector3 posicion, Quaternion rotacion, int tipo);
    void SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce);
    void SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int y);
    void SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy);

    // Scoring, win and loss.
    void Puntos();
    // The points given: 100, or 0 while blocks do not count.
    int PuntosBloques();
    // Where a points label shown now for `seconds` goes: at `at`, or raised clear of the
    // labels still showing there.
    Vector3 SitioEtiqueta(Vector3 at, float seconds);
    // Shows "+puntos" on `label` at a clear place near `at`, pulses it twice over 2 * `pulse`
    // seconds, then calls `done`.
    void EtiquetaPuntos(GameObject* label, Vector3 at, int puntos, float pulse,
                        std::function<void()> done);

    // Effects, from the few reused objects the scene wires here.
    std::vector<Estallido*> estallidos;
    std::vector<ParticleEmitter*> polvos;
    // A blast of `radius`: flash, shock wave, debris and a shake of the view.
    void Explosion(Vector3 at, float radius);
    // An enemy's end: a small green pop.
    void Pop(Vector3 at);
    // A block broke there: a big enough collapse raises dust.
    void BloqueRoto(Vector3 at);
    void ActualizacionPuntos();
    void ResetearScore();
    void Ganar();
    TimedSequence Ganaste();
    void Perdiste();
    TimedSequence Perdiste2();
    void Perdiste1();
    void BotonSiguiente();
    void IvokeGanar();
    void GuardadoStart();
    void Puntuacion();
    void AnimacionEstrella(int numero);
    TimedSequence EstrellasUnaAUna(int numero);
    // The results panel's "new best" mark, and whether this win set one.
    GameObject* nuevoRecord = nullptr;
    bool NuevoRecord() const { return nuevoRecord_; }
    static constexpr int kSonidoEstrella = 6;  // interface clip
    void AnimacionesCoins(int numero);
    TimedSequence LlamarAudioCoin(int coin);
    // Shows the coin count with the win's reward (already credited and saved).
    void ActualizarCoins(int coins);
    TimedSequence Botones(float time);
    void ActivarBotones();

    // Ability bar and shop. Boosts 1 to 3 act; 4 and 5 are kept in the profile only.
    static constexpr int kBoostsConEfecto = 3;
    void ActivarDesactivarBotones(bool a);
    void TipoDeHabilidades(int tipoDeHabilidad);
    void ComprarHabilidades(int tipo);
    void ActualizarCoinsShop();
    void AumentoHabilidadesPrueba(int tipo);
    void ActualizarNivel();

    // Level transitions.
    void SiguienteNivel();
    TimedSequence SiguienteNivel2();
    void ReiniciarPelotas();
    void Reiniciar();
    void Salir();
    void PauseEntrar();
    void PauseSalir();

    // Pause every tween, kill them all, clear the recycled store, stop every timed sequence
    // and the birds' delayed calls: nothing of the old attempt acts on the new one.
    void Halt();
    // The pause control is offered while no results, loss or pause panel is up.
    bool PuedePausar() const;
    // The won state of this attempt was declared, and the continue button was pressed.
    bool Ganado() const { return ganado; }
    bool Confirmado() const { return confirmado; }
    int EnemigosIniciales() const { return enemigosIniciales; }
    bool ActivadorBloquesPuntos() const { return activadorBloquesPuntos; }

protected:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    GameObject* Pelota(int i) const;
    Ball* BallOf(int i) const;
    GameObject* Actual() const;  // the current bird, null when there is none
    bool Agrandado(const GameObject* bird) const;
    const Personajes* Look(int n) const;
    void AnimacionSpriteDe(GameObject* bird, int tipoDeSprite);
    void EntradaHud(bool actualizarNivel);
    void SetTimeScale(float v);
    void Mostrar(GameObject* o, bool v);
    void Guardar();
    Tween MoverRect(RectTransform* rt, Vector2 to, float d);
    void PulsoPuntos(float s);

    // Where the scene put the HUD's pieces, read when the manager is created: where they rest
    // while hidden (the coins: before they fly).
    Vector2 hudFuera_, scoreFuera_, siguienteFuera_;
    Vector2 coinsReposo_[6] = {};
    struct Etiqueta {
        Vector2 at;
        double until = -1;
    };
    std::array<Etiqueta, 16> etiquetas_{};
    Estallido* SiguienteEstallido();
    std::size_t estallidoSiguiente_ = 0, polvoSiguiente_ = 0;
    std::array<Etiqueta, 8> roturas_{};  // recent breaks: where and until when they count
    std::size_t roturaSiguiente_ = 0;
    double polvoHasta_ = -1;
    Random sonido_{0x50d1u};  // detunes; apart from the game's numbers, so play is unchanged
    std::size_t etiquetaSiguiente_ = 0;

    int enemigosIniciales = 0;
    int muertes_ = 0;  // enemies killed in this attempt
    bool ganado = false;
    bool confirmado = false;
    bool barraCerrada_ = false;
    bool nuevoRecord_ = false;  // the level is won: the bar and the shop are shut
    int recompensa = 0;         // coins of the confirmed win, credited with its records
};

}  // namespace tira
