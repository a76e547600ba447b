// The in-level game manager: sets a level up, runs the bird queue and the band, counts
// points, decides win and loss, runs the ability bar and shop, and moves between levels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/records.h"
#include "platform/core/engine.h"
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
class Ball;
class Tween;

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
    TimedSequence Respawn1();
    void CambiarTag();
    void UpdateLine();
    void ActivarLineRender(bool activar);
    void CambioSprite(SpriteDisplay* spriteRenderer, int personaje, int tipoDeSprite);
    void AudioEfectos(int numero);
    void AudiosUI(int numero);
    void SpawnTrayectoria(Vector3 posicion, bool activar);
    void SpawnParticulas(Vector3 posicion, Quaternion rotacion, int tipo);
    void SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce);
    void SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int y);
    void SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy);

    // Scoring, win and loss.
    void Puntos();
    void PuntosBloques();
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
    void AnimacionesCoins(int numero);
    TimedSequence LlamarAudioCoin(int coin);
    void ActualizarCoins(int coins);
    TimedSequence Botones(float time);
    void ActivarBotones();

    // Ability bar and shop.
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

    int enemigosIniciales = 0;
    bool activadorBloquesPuntos = false;
    bool ganado = false;
    bool confirmado = false;
};

}  // namespace tira
