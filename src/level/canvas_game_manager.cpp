/*
 * Runs a level from the birds' entrance to the results panel: it seats birds on the band, scores
 * kills and broken blocks, decides win or loss, and spends and sells boosts. The steps are chained
 * by timed sequences and tween callbacks, so a level change or restart first halts them all.
 * `spawn` is the number of birds left and the current bird is at spawn - 1, so the queue runs from
 * index 3 down to 0. The time scale doubles as state: 1 is play, 0.99 a won level, 0 a pause or a
 * loss.
 */
#include "level/canvas_game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bird/ball.h"
#include "camera/camara.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "pools/object_pool.h"
#include "profile/level_records.h"
#include "world/estallido.h"

namespace tira {

CanvasGameManager* CanvasGameManager::gm = nullptr;

namespace {

// Where the HUD's pieces go when shown; they rest where the scene put them.
constexpr Vector2 kHudDentro{0, -81.51f};
constexpr Vector2 kScoreDentro{-127.9f, -80};
constexpr Vector2 kSiguienteDentro{-150, 130};

// Null for an index outside the list, negative ones included, so a short list and a bad number in
// the content are handled alike. The pointer leads into the vector and is good only while that
// vector is unchanged.
template <class T>
const T* At(const std::vector<T>& v, int i) {
    return i >= 0 && std::size_t(i) < v.size() ? &v[std::size_t(i)] : nullptr;
}

GameObject* ObjectOf(Component* c) {
    return c ? &c->gameObject() : nullptr;
}

void SetInteractable(Button* b, bool v) {
    if (b) b->SetInteractable(v);
}

void ShowNumber(Label* l, long long n) {
    if (l) l->SetNumber(n);
}

}  // namespace

// ---- Helpers ----

const NivelesSo& CanvasGameManager::L() const {
    // Stands in when the pool, its level container or the level itself is absent, so callers read
    // L() without a check; its lists are empty and At gives null for every slot. It is static
    // because a reference to it leaves the function.
    static const NivelesSo empty;
    if (!objectPooling || !objectPooling->niveles) return empty;
    const NivelesSo* l = objectPooling->niveles->Nivel(LevelManager::nivel);
    return l ? *l : empty;
}

void CanvasGameManager::AplicarParticula(const Personajes& look, ParticleEmitter* emitter) {
    if (emitter) TintEmitter(look, *emitter);
}

GameObject* CanvasGameManager::Pelota(int i) const {
    return i >= 0 && i < 4 ? pelotas[i] : nullptr;
}

// Null both for a bad index and for an object without a Ball, so one test covers the two.
Ball* CanvasGameManager::BallOf(int i) const {
    GameObject* p = Pelota(i);
    return p ? p->GetComponent<Ball>() : nullptr;
}

// With spawn at 4 this is pelotas[3]; with spawn at 0 no bird is left and the result is null.
GameObject* CanvasGameManager::Actual() const {
    return spawn >= 1 ? Pelota(spawn - 1) : nullptr;
}

// The scale itself is the record of ability 2: birds are reset to 0.5 and the boost grows them to
// 0.6. A different resting scale would need a different limit here.
bool CanvasGameManager::Agrandado(const GameObject* bird) const {
    return bird && bird->LocalScale().x > 0.5f;
}

const Personajes* CanvasGameManager::Look(int n) const {
    return audiosUIyEfectos ? At(audiosUIyEfectos->personajes, n) : nullptr;
}

// An unchanged value returns early, so the trace holds real changes only. Exact comparison works
// because the callers pass constants such as 0.99f.
void CanvasGameManager::SetTimeScale(float v) {
    float& ts = engine().time.timeScale;
    if (ts == v) return;
    ts = v;
    trace::Event("timescale").Num("value", v);
}

void CanvasGameManager::Mostrar(GameObject* o, bool v) {
    if (o) o->SetActive(v);
}

// A failed save is only traced with its reason; the coins and counts in memory stay as they are
// and play goes on.
void CanvasGameManager::Guardar() {
    std::string why;
    if (Ads::Guardar(&why))
        trace::Event("saved").Int("coins", Ads::coins).Ints("cantidad", Ads::cantidad);
    else
        trace::Event("save_failed").Str("reason", why);
}

// Without a rect an empty Tween comes back. A caller whose next step hangs on OnComplete therefore
// tests the rect first and calls the step directly otherwise, as Perdiste2 and BotonSiguiente do.
Tween CanvasGameManager::MoverRect(RectTransform* rt, Vector2 to, float d) {
    if (!rt) return {};
    return TweenSystem::Of(engine())
        .Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(rt, to, d);
}

// Stops the work of the attempt that is ending. Otherwise a Respawn1 still waiting, for example,
// would send a bird to the band after the queue had been refilled. It stops everything the engine
// runs, not only what this class started.
void CanvasGameManager::Halt() {
    TweenSystem::Of(engine()).Halt();
    engine().sequences.StopEverything();
    // Delayed calls by name too (ability 5 retires its bird a second later).
    for (int i = 0; i < 4; ++i)
        if (Ball* b = BallOf(i)) b->CancelInvoke();
}

bool CanvasGameManager::PuedePausar() const {
    auto up = [](const GameObject* o) { return o && o->ActiveSelf(); };
    return !up(ganaste) && !up(perdiste) && !up(pause);
}

// ---- Set-up ----

void CanvasGameManager::OnCreate() {
    gm = this;
    TweenSystem::Of(engine()).SetCapacity(500, 100);
    // With nivell at 1 the chosen level stays as it is: 3 + 1 - 1 = 3. This must come before L(),
    // which finds the level by this number.
    LevelManager::nivel = LevelManager::nivel + nivell - 1;
    const NivelesSo& l = L();
    if (audiosUIyEfectos) {
        // Grounds are numbered from 1. A level with 0 asks for index -1, gets null, and leaves the
        // scene's own pictures in place.
        if (auto* f = At(audiosUIyEfectos->fondos, l.numeroDeSuelo - 1); f && fondo)
            fondo->SetSprite(*f);
        if (auto* s = At(audiosUIyEfectos->suelos, l.numeroDeSuelo - 1); s && suelo)
            suelo->SetSprite(*s);
    }
    InstanciarRelieve();
    auto authored = [](const RectTransform* r) { return r ? r->AnchoredPosition() : Vector2{}; };
    // The resting places are read before Start moves any of these pieces. Ganaste, BotonSiguiente
    // and ResetearHud send them back to these positions.
    hudFuera_ = authored(hud);
    scoreFuera_ = authored(hudScore);
    siguienteFuera_ = authored(botonSiguiente);
    for (int k = 0; k < 6; ++k) coinsReposo_[k] = authored(animacionesCoins[k]);
    for (int i = 0; i < 4; ++i) {
        GameObject* p = Pelota(i);
        const content::TipoDePersonaje* slot = At(l.tipoDePersonajes, i);
        if (!p || !slot) continue;
        const Personajes* look = Look(slot->tipoDePersonaje);
        if (auto* sr = p->GetComponent<SpriteDisplay>(); sr && look && !look->sprites.empty())
            sr->SetSprite(look->sprites[0]);
        Ball* b = p->GetComponent<Ball>();
        if (b) b->tipoDeHabilidad = slot->tipoDeHabilidad;
        // This first set-up tints the trail by the ability's look, a restart by the character's.
        if (auto* tr = p->GetComponent<Trail>()) {
            if (const Personajes* t = Look(slot->tipoDeHabilidad))
                tr->SetColors(t->colorTrailRenderStart.ToColor(), t->colorTrailRenderEnd.ToColor());
        }
        if (auto* cc = p->GetComponent<CircleCollider>()) cc->isTrigger = true;
        if (b && look) AplicarParticula(*look, b->particulasPlumas);
    }
    // The ordinary value, which ReiniciarPelotas restores; ability 3 raises it to 30.
    maxPotencia = 25;
    engine().app.targetFrameRate = 144;
}

void CanvasGameManager::OnDestroy() {
    // Another manager may already have put itself here in its OnCreate, and that pointer must
    // survive this one's end.
    if (gm == this) gm = nullptr;
}

// The relief starts at height -20 and rises to 0. It is added at the end of `relieve`, so during a
// level change the old one is still at the front, where SiguienteNivel sinks it. A level that
// names no template, or an unknown one, gets none.
void CanvasGameManager::InstanciarRelieve() {
    const NivelesSo& l = L();
    if (l.prefapRelieve.empty() || !plantillas) return;
    auto it = plantillas->find(l.prefapRelieve);
    GameObject* t = it != plantillas->end() ? it->second : nullptr;
    if (!t) return;
    GameObject* clone = engine().Clone(*t, Vector3{0, -20, 0}, 0);
    relieve.push_back(clone);
    TweenSystem::Of(engine()).MoveY(clone, 0, 1.2f);
}

void CanvasGameManager::Start() {
    HudAnimacion2();
    PosicionesInicialesPajaros();
    if (honda) TweenSystem::Of(engine()).Move(honda, L().posicionHonda, 1.2f);
    activadorBloquesPuntos = true;
    ActualizacionPuntos();
    // Taken from the level's placements rather than the living enemies, so the divisor in Puntos
    // stays the same as enemies die.
    enemigosIniciales = int(L().posicionesEnemigos.size());
    for (int k = 0; k < 5; ++k) {
        ShowNumber(cantidadHabilidades[k], Ads::cantidad[std::size_t(k)]);
        // The bar and the shop stay shut until Movimiento has seated the first bird.
        SetInteractable(botonesHabilidades[k], false);
        SetInteractable(botonesHabilidadesShop[k], false);
    }
    SetInteractable(botonShop, false);
    ActivarDesactivarBotones(false);
    ShowNumber(coinsTextShop, Ads::coins);
    if (objectPooling) objectPooling->IniciarPooling();
}

// Hides all the birds; LLamarPelotas shows them again a second later. The abilities are set anew
// because ReiniciarPelotas also comes here after the level number has changed.
void CanvasGameManager::PosicionesInicialesPajaros() {
    const NivelesSo& l = L();
    for (int i = 0; i < 4; ++i) {
        if (Ball* b = BallOf(i))
            if (auto* slot = At(l.tipoDePersonajes, i)) b->tipoDeHabilidad = slot->tipoDeHabilidad;
        Mostrar(Pelota(i), false);
    }
    StartSequence(LLamarPelotas());
}

void CanvasGameManager::HudAnimacion2() {
    EntradaHud(true);
}

void CanvasGameManager::HudAnimacion() {
    EntradaHud(false);
}

// The score comes in at once, while the bar waits 2.7 s and is in place at 3.4 s. Only the
// entrance from Start asks for ActualizarNivel at the end; level changes and restarts do not.
void CanvasGameManager::EntradaHud(bool actualizarNivel) {
    TweenSystem& tw = TweenSystem::Of(engine());
    Tween t = MoverRect(hud, kHudDentro, 0.7f).SetDelay(2.7f);
    if (actualizarNivel) t.OnComplete([this] { ActualizarNivel(); });
    MoverRect(hudScore, kScoreDentro, 0.7f);
    if (hudScore) tw.Scale(&hudScore->gameObject(), {1, 1, 0}, 0.5f);
}

// Puts the results pieces back to their state before the animations: the stars at zero, ready to
// pop in, and the coins at full size in their own places, since AnimacionesCoins leaves them
// shrunk at the counter.
void CanvasGameManager::ResetearHud() {
    for (auto* s : start)
        if (s) s->SetScale({0, 0, 0});
    for (int k = 0; k < 6; ++k) {
        if (!animacionesCoins[k]) continue;
        animacionesCoins[k]->SetScale({1, 1, 1});
        animacionesCoins[k]->SetAnchoredPosition(coinsReposo_[k]);
    }
    if (coinsTextWinner) coinsTextWinner->gameObject().SetLocalScale({1, 1, 1});
}

// ---- Bird queue and band ----

TimedSequence CanvasGameManager::LLamarPelotas() {
    // The birds appear at 1 s and the first is sent to the band at 2.2 s. A bird for which the
    // level has no position stays hidden.
    co_await Wait(1);
    const NivelesSo& l = L();
    for (int i = 0; i < 4; ++i) {
        GameObject* p = Pelota(i);
        const Vector3* slot = At(l.posicionesPajaros, i);
        if (!p || !slot) continue;
        Ball* b = p->GetComponent<Ball>();
        SpawnParticulas(*slot, Quaternion::Identity(), b ? b->tipoDeHabilidad : 0);
        p->SetPosition(*slot);
        p->SetActive(true);
        AnimacionesPelotas(i);
    }
    co_await Wait(1.2f);
    Pelotas();
}

// Makes a waiting bird hop, spin and change pose in an endless loop. The hop takes 0.3 s up and
// 0.3 s back, with a random height of 0.5 to 0.7 so that the birds do not move alike; pose 1 shows
// from 0.5 s to 0.9 s.
void CanvasGameManager::AnimacionesPelotas(int i) {
    GameObject* p = Pelota(i);
    const Vector3* slot = At(L().posicionesPajaros, i);
    if (!p || !slot) return;
    TweenSystem& tw = TweenSystem::Of(engine());
    const float r = engine().random.Range(0.5f, 0.7f);
    // The id is "a" and the bird's index, such as "a2". Pelotas builds the same text to end this
    // loop alone, so the two must stay in step.
    char id[4] = {'a', char('0' + i), 0, 0};
    tw.NewSequence()
        .Append(tw.LocalMoveY(p, slot->y + r, 0.3f).SetLoops(2, LoopType::Yoyo))
        .Insert(0, tw.Rotate(p, 360, 0.3f, RotateMode::Beyond360))
        .InsertCallback(0.5f, [this, p] { AnimacionSpriteDe(p, 1); })
        .InsertCallback(0.9f, [this, p] { AnimacionSpriteDe(p, 0); })
        .AppendInterval(1)
        .SetId(id)
        .SetOwner(p)
        .SetLoops(-1);
}

// The Ball's personaje is a slot in the level's bird list, not a look number; CambioSprite turns
// it into a look.
void CanvasGameManager::AnimacionSpriteDe(GameObject* p, int tipoDeSprite) {
    Ball* b = p ? p->GetComponent<Ball>() : nullptr;
    if (b) CambioSprite(p->GetComponent<SpriteDisplay>(), b->personaje, tipoDeSprite);
}

// Ends the current bird's endless hop before the move to the band, as both would otherwise set its
// position. Nothing happens once the birds are used up.
void CanvasGameManager::Pelotas() {
    if (spawn <= 0) return;
    TweenSystem& tw = TweenSystem::Of(engine());
    // The cap at 9 keeps the index to a single digit.
    char id[4] = {'a', char('0' + std::min(spawn - 1, 9)), 0, 0};
    tw.Pause(id);
    tw.Kill(id);
    SecuenciaAnimacion();
}

// Move and spin both last 0.5 s, and the end of the spin calls Movimiento. Without the resting
// band there is no seat to fly to and the bird stays where it is.
void CanvasGameManager::SecuenciaAnimacion() {
    GameObject* b = Actual();
    if (!b || !elasticoEstatico) return;
    const Vector3 seat = elasticoEstatico->Position();
    if (Ball* ball = b->GetComponent<Ball>()) ball->anchorPos = {seat.x, seat.y};
    TweenSystem& tw = TweenSystem::Of(engine());
    tw.Move(b, seat, 0.5f);
    tw.Rotate(b, 360, 0.5f, RotateMode::Beyond360).OnComplete([this] { Movimiento(); });
}

// Makes the bird playable: the collider that ReiniciarPelotas switched off comes on, the bird gets
// its tag, Sentar is called and the ability bar opens. The resting band is hidden from here until
// the next restart or level.
void CanvasGameManager::Movimiento() {
    GameObject* b = Actual();
    if (!b) return;
    Ball* ball = b->GetComponent<Ball>();
    // The seating sounds begin at index 21 of the effects, one for each ability: ability 2 plays
    // number 23.
    AudioEfectos((ball ? ball->tipoDeHabilidad : 0) + 21);
    if (auto* cc = b->GetComponent<CircleCollider>()) {
        cc->enabled = true;
        cc->radius = 2;
    }
    Mostrar(elasticoEstatico, false);
    b->tag = "Pelota";
    if (ball) ball->Sentar();
    ActivarDesactivarBotones(true);
    if (Camara::camara) Camara::camara->camaraActivador2 = true;
    AnimacionSprite();
    trace::Event("seated").Int("bird", spawn - 1);
}

void CanvasGameManager::AnimacionSprite() {
    AnimacionSpriteDe(Actual(), 0);
}

// The count drops first, so from here Actual() is the next bird and Pelota(spawn) the one just
// launched. The kill count is handed over as it stands now, for Respawn1 to compare after the
// flight.
void CanvasGameManager::Respawn() {
    spawn = spawn - 1;
    StartSequence(Respawn1(muertes_));
}

TimedSequence CanvasGameManager::Respawn1(int muertesAlLanzar) {
    // The launched bird has 3.5 s before it is judged and loses its tag; the next one leaves for
    // the band at 4 s.
    co_await Wait(3.5f);
    // The bird's flight is over: if it took no enemy with it, the rest laugh at it.
    if (muertes_ == muertesAlLanzar && enemigos && enemigos->ChildCount() > 0 &&
        engine().time.timeScale == 1.0f)
        AudioVoz(kRisaEnemigos);
    CambiarTag();
    co_await Wait(0.5f);
    Pelotas();
}

// Relies on Respawn having lowered the count: with spawn at 3, bird 3 has flown and bird 2 comes
// next, so this index is the flown one.
void CanvasGameManager::CambiarTag() {
    GameObject* p = Pelota(spawn);
    if (p && p->ActiveSelf()) p->tag = "Untagged";
}

// ActivarLineRender switches this flag together with the strips' visibility, so the band is
// followed only while it is shown.
void CanvasGameManager::LateUpdate() {
    if (isPickable2) UpdateLine();
}

// Draws each half of the band from the current bird's band point to the strip's own object. The
// point is chosen by spawn, so it changes with the bird.
void CanvasGameManager::UpdateLine() {
    GameObject* punto = spawn >= 1 ? posicionElastico[spawn - 1] : nullptr;
    if (!punto) return;
    const float t = mathf::Clamp01(sizeLine);
    for (LineStrip* s : {line, line2}) {
        if (!s) continue;
        if (s->PositionCount() < 2) s->SetPositionCount(2);
        s->SetPosition(0, punto->Position());
        s->SetPosition(1, s->gameObject().Position());
        // The start of the strip thins from 0.7 to 0.25 as sizeLine goes from 0 to 1; at 0.5 it is
        // 0.475. The clamp keeps a longer pull from making it thinner still.
        s->SetWidth(0.7f + (0.25f - 0.7f) * t, s->endWidth);
    }
}

void CanvasGameManager::ActivarLineRender(bool activar) {
    if (line) line->SetVisible(activar);
    if (line2) line2->SetVisible(activar);
    isPickable2 = activar;
}

// Goes from bird slot to look to pose. If one link is absent, such as a look with no pictures, the
// current picture stays.
void CanvasGameManager::CambioSprite(SpriteDisplay* spriteRenderer, int personaje,
                                     int tipoDeSprite) {
    const content::TipoDePersonaje* slot = At(L().tipoDePersonajes, personaje);
    const Personajes* look = slot ? Look(slot->tipoDePersonaje) : nullptr;
    const content::Sprite* s = look ? At(look->sprites, tipoDeSprite) : nullptr;
    if (spriteRenderer && s) spriteRenderer->SetSprite(*s);
}

void CanvasGameManager::AudioEfectos(int numero) {
    if (!audioSource || !audiosUIyEfectos || !resolveClip) return;
    if (auto* name = At(audiosUIyEfectos->audiosEfectos, numero))
        audioSource->PlayOneShot(resolveClip(*name));
}

// Takes the squared speed and draws the root itself; a negative value counts as 0, so the root is
// always defined.
void CanvasGameManager::AudioImpacto(int numero, float sqrSpeed) {
    if (!audioSource || !audiosUIyEfectos || !resolveClip) return;
    constexpr int kVocesPorSonido = 3;
    // Speed 2 is a tap, speed 15 and above a full blow.
    const float fuerza = mathf::Clamp01((std::sqrt(std::max(sqrSpeed, 0.0f)) - 2) / 13);
    // Speed 8.5 arrives as 72.25 and gives a force of 6.5 / 13 = 0.5, so the volume is 0.35 +
    // 0.325 = 0.675. A light tap is still heard at 0.35.
    const float volumen = 0.35f + 0.65f * fuerza;
    // A full blow sounds 150 cents deeper, and the random part keeps repeated hits from sounding
    // the same. The lowest result, -120 - 150 = -270, is the lower bound that PrecargarAudios
    // prepares, so a change here belongs there too.
    const float cents = sonido_.Range(-120.0f, 120.0f) - 150 * fuerza;
    if (auto* name = At(audiosUIyEfectos->audiosEfectos, numero))
        audioSource->PlayOneShot(resolveClip(*name), volumen, cents, kVocesPorSonido);
}

Estallido* CanvasGameManager::SiguienteEstallido() {
    if (estallidos.empty()) return nullptr;
    // The next one round the ring; one still busy is taken over by the newest blast.
    Estallido* e = estallidos[estallidoSiguiente_ % estallidos.size()];
    estallidoSiguiente_ = (estallidoSiguiente_ + 1) % estallidos.size();
    return e;
}

// The shake grows with the blast: radius 3 gives 0.36. It happens even when there is no burst
// object to show.
void CanvasGameManager::Explosion(Vector3 at, float radius) {
    if (Estallido* e = SiguienteEstallido()) e->Play(at, radius, {1, 0.62f, 0.25f, 1}, 26);
    if (Camara::camara) Camara::camara->Sacudir(0.12f * radius, 0.45f);
}

void CanvasGameManager::Pop(Vector3 at) {
    if (Estallido* e = SiguienteEstallido()) e->Play(at, 0.8f, {0.62f, 0.85f, 0.35f, 1}, 12);
}

void CanvasGameManager::BloqueRoto(Vector3 at) {
    // Three breaks within 0.8 s near one another are a collapse: dust rises where they fell.
    constexpr int kRoturas = 3;
    constexpr float kVentana = 0.8f, kCerca = 6;
    const double now = engine().time.time;
    // The break is noted before the early return below, so those that happen while no new dust may
    // rise still count towards the next cloud until they expire.
    roturas_[roturaSiguiente_] = {{at.x, at.y}, now + kVentana};
    roturaSiguiente_ = (roturaSiguiente_ + 1) % roturas_.size();
    if (polvos.empty() || now < polvoHasta_) return;
    int n = 0;
    Vector2 sum, low{at.x, at.y};
    for (const Etiqueta& r : roturas_) {
        // Only the sideways distance counts, since the pieces of one falling tower can break at
        // very different heights. The break just noted finds itself here, so two others are
        // enough.
        if (r.until <= now || std::fabs(r.at.x - at.x) > kCerca) continue;
        ++n;
        sum += r.at;
        low.y = std::min(low.y, r.at.y);
    }
    if (n < kRoturas) return;
    ParticleEmitter* p = polvos[polvoSiguiente_ % polvos.size()];
    polvoSiguiente_ = (polvoSiguiente_ + 1) % polvos.size();
    // The cloud sits at the average x and the lowest y: breaks at (2, 5), (4, 1) and (6, 3) put it
    // at (4, 1).
    p->gameObject().SetPosition({sum.x / float(n), low.y, 0});
    p->gameObject().SetActive(true);
    p->Play();
    // At most one cloud a second, however many blocks break in a long collapse.
    polvoHasta_ = now + 1.0;
}

void CanvasGameManager::PrecargarAudios(AudioSystem* audio) {
    if (!audiosUIyEfectos || !resolveClip) return;
    for (const std::string& name : audiosUIyEfectos->audios)
        if (const AudioClip* c = resolveClip(name); c && audio) audio->Preload(*c);
    // Only the effects get shifted pitches prepared, because AudiosUI plays the clips of the other
    // list unshifted. The preparation does not depend on an audio system being given.
    for (const std::string& name : audiosUIyEfectos->audiosEfectos) {
        const AudioClip* c = resolveClip(name);
        if (!c) continue;
        if (audio) audio->Preload(*c);
        // The reach of AudioImpacto's and AudioVoz's pitches.
        c->PreparePitches(-270, 210);
    }
}

// Adds up to 60 cents either way to the caller's shift. A shift outside -210 to 150 could
// therefore leave the range that PrecargarAudios prepares.
void CanvasGameManager::AudioVoz(int numero, float cents) {
    if (!audioSource || !audiosUIyEfectos || !resolveClip) return;
    if (auto* name = At(audiosUIyEfectos->audiosEfectos, numero))
        audioSource->PlayOneShot(resolveClip(*name), 1, cents + sonido_.Range(-60.0f, 60.0f), 2);
}

// Reads `audios`, whereas AudioEfectos reads `audiosEfectos`: the same number names a different
// clip in each.
void CanvasGameManager::AudiosUI(int numero) {
    if (!audioSource || !audiosUIyEfectos || !resolveClip) return;
    if (auto* name = At(audiosUIyEfectos->audios, numero))
        audioSource->PlayOneShot(resolveClip(*name));
}

// This and the Spawn methods below hand over to the pool and do nothing without one, so callers
// need no check.
void CanvasGameManager::SpawnTrayectoria(Vector3 posicion, bool activar) {
    if (objectPooling) objectPooling->SpwanTrayectoria(posicion, activar);
}

void CanvasGameManager::SpawnParticulas(Vector3 posicion, Quaternion rotacion, int tipo) {
    if (objectPooling) objectPooling->SpawnParticulas(posicion, rotacion, tipo);
}

void CanvasGameManager::SpawnHabilidad2(Vector3 posicion, Quaternion rotacion, Vector2 addForce) {
    if (objectPooling) objectPooling->SpawnHabilidad2(posicion, rotacion, addForce);
}

void CanvasGameManager::SpawnHabilidad3(Vector3 posicion, Quaternion rotacion, int y) {
    if (objectPooling) objectPooling->SpawnHabilidad3(posicion, rotacion, y);
}

void CanvasGameManager::SpawnHabilidad4(Vector3 posicion, float rotacion, Vector2 xy) {
    if (objectPooling) objectPooling->SpawnHabilidad4(posicion, rotacion, xy);
}

// ---- Scoring, win and loss ----

void CanvasGameManager::PulsoPuntos(float s) {
    if (!textPuntuacion) return;
    TweenSystem& tw = TweenSystem::Of(engine());
    GameObject* o = &textPuntuacion->gameObject();
    tw.Scale(o, {s, s, 0}, 0.2f);
    // Waits until 0.3 s, after the growth has ended at 0.2 s, so the two tweens do not set the
    // scale at the same time.
    tw.Scale(o, {1, 1, 0}, 0.2f).SetDelay(0.3f);
}

// Pays for a dead enemy, more when fewer birds have been used. spawn falls at the launch, so 3
// means the first bird is out and 0 the last. With another count nothing is paid, but the death is
// still counted and the score still pulses.
void CanvasGameManager::Puntos() {
    int a = -1;
    switch (spawn) {
        case 3:
            a = 47000;
            break;
        case 2:
            a = 37000;
            break;
        case 1:
            a = 27000;
            break;
        case 0:
            a = 7000;
            break;
        default:
            break;
    }
    puntosUltimos = 0;
    // Counted even when no points are given, since Respawn1 uses it to tell whether the bird hit
    // an enemy.
    ++muertes_;
    if (a >= 0) {
        // The sum is shared among the level's enemies and 5000 is added for each: with 4 enemies
        // and a draw of 48000, one is worth 48000 / 4 + 5000 = 17000.
        const int r = engine().random.Range(a, a + 3000);
        // Content keeps an enemy placement whenever an enemy can die; never divide by 0.
        puntosUltimos = r / std::max(enemigosIniciales, 1) + 5000;
        score += puntosUltimos;
        ActualizacionPuntos();
    }
    PulsoPuntos(1.5f);
}

// Returns what was really added. That is 0 once BotonSiguiente has closed the scoring, so a caller
// can tell whether there is anything to show.
int CanvasGameManager::PuntosBloques() {
    if (!activadorBloquesPuntos) return 0;
    score += 100;
    ActualizacionPuntos();
    PulsoPuntos(1.3f);
    return 100;
}

void CanvasGameManager::EtiquetaPuntos(GameObject* label, Vector3 at, int puntos, float pulse,
                                       std::function<void()> done) {
    label->SetActive(true);
    // Taken off its parent, so the label stays at its place instead of following that object.
    label->SetParent(nullptr, true);
    // The label grows for one pulse and shrinks for another, so its place is held for both: a
    // pulse of 0.5 reserves it for 1 s.
    label->SetPosition(SitioEtiqueta(at, 2 * pulse));
    label->SetRotation(0.0f);
    if (auto* l = label->GetComponent<Label>()) {
        std::string texto = "+";
        texto += std::to_string(puntos);
        l->SetText(texto);
    }
    TweenSystem::Of(engine())
        .Scale(label, {1, 1, 0}, pulse)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(std::move(done));
}

// Finds a free spot by moving the label up past the ones still showing, then remembers it for
// later labels.
Vector3 CanvasGameManager::SitioEtiqueta(Vector3 at, float seconds) {
    // A label's box in world units: about "+10000" at the labels' size.
    constexpr float kAncho = 1.9f, kAlto = 0.7f;
    const double now = engine().time.time;
    Vector2 p{at.x, at.y};
    // After a move the whole list is checked again, as the new place may cover a label already
    // passed. Eight rounds are the limit, so in a crowded spot labels may overlap rather than the
    // search going on.
    for (int tries = 0; tries < 8; ++tries) {
        bool clear = true;
        for (const Etiqueta& e : etiquetas_) {
            if (e.until <= now) continue;
            if (std::fabs(e.at.x - p.x) < kAncho && std::fabs(e.at.y - p.y) < kAlto) {
                // With a label at height 3, a new one at 3.2 overlaps it and goes to 3.7, just on
                // top.
                p.y = e.at.y + kAlto;
                clear = false;
            }
        }
        if (clear) break;
    }
    // The ring overwrites its oldest entry, so when more labels show than it has room for, the
    // earliest is no longer avoided.
    etiquetas_[etiquetaSiguiente_] = {p, now + double(seconds)};
    etiquetaSiguiente_ = (etiquetaSiguiente_ + 1) % etiquetas_.size();
    return {p.x, p.y, at.z};
}

void CanvasGameManager::ActualizacionPuntos() {
    ShowNumber(textPuntuacion, score);
    trace::Event("score").Int("score", score);
}

void CanvasGameManager::ResetearScore() {
    score = 0;
    ActualizacionPuntos();
}

// The children of `enemigos` stand for the living enemies, so the last one must have left that
// parent before this is called, and anything else kept there would hold back the win.
void CanvasGameManager::Ganar() {
    if (enemigos && enemigos->ChildCount() == 0) StartSequence(Ganaste());
}

TimedSequence CanvasGameManager::Ganaste() {
    // From the last enemy's end the bar and the shop stay shut: nothing is spent on a level
    // already won, even when the next bird is seated meanwhile.
    barraCerrada_ = true;
    if (shop && shop->ActiveSelf()) shop->SetActive(false);
    ActivarDesactivarBotones(false);
    co_await Wait(2.5f);
    // Several of these sequences may be waiting. The first to arrive sets 0.99 below and the
    // others end here, so the win is declared once; a level stopped at 0 ends here too.
    if (engine().time.timeScale != 1) co_return;
    // Nearly normal speed, but no longer exactly 1, so a waiting Perdiste2 ends without a loss and
    // Respawn1 plays no laugh.
    SetTimeScale(0.99f);
    ganado = true;
    trace::Event("won").Int("score", score);
    MoverRect(hud, hudFuera_, 1);
    MoverRect(botonSiguiente, kSiguienteDentro, 0.7f);
}

void CanvasGameManager::Perdiste() {
    StartSequence(Perdiste2());
}

// Declares the loss 8 s after the call, and only if no bird is left, an enemy still lives and the
// level is neither won nor stopped.
TimedSequence CanvasGameManager::Perdiste2() {
    co_await Wait(8);
    // Read after the wait, because blocks that are still falling can kill the last enemy during
    // those 8 s.
    const bool quedan = enemigos && enemigos->ChildCount() > 0;
    if (spawn > 0 || !quedan || engine().time.timeScale != 1) co_return;
    if (hud)
        MoverRect(hud, hudFuera_, 1).OnComplete([this] { Perdiste1(); });
    else
        Perdiste1();
}

void CanvasGameManager::Perdiste1() {
    if (musicFondo) musicFondo->SetVolume(0.1f);
    Mostrar(perdiste, true);
    AudiosUI(5);
    // Stays at 0 after the loss; Reiniciar and Salir set it back to 1.
    SetTimeScale(0);
    trace::Event("lost").Int("score", score);
}

void CanvasGameManager::BotonSiguiente() {
    // One confirmation per won attempt: a second tap while the button leaves would save and
    // pay the reward twice.
    if (!ganado || confirmado) return;
    confirmado = true;
    SetTimeScale(0.99f);
    TweenSystem& tw = TweenSystem::Of(engine());
    if (musicFondo)
        tw.Property<&AudioSource::Volume, &AudioSource::SetVolume>(musicFondo, 0.3f, 0.5f);
    ResetearHud();
    // The record and its coins are kept together at once: a reload during the results
    // panel's count must lose neither.
    GuardadoStart();
    const int estrellas = profile::EstrellasGanado(score);
    recompensa = profile::CoinsPorEstrellas(estrellas);
    // Credited before the panel opens, with the amount kept in `recompensa` so that Puntuacion can
    // show the earlier total first: from 40 coins and a reward of 3 the panel shows 40 and then
    // 43.
    Ads::coins += recompensa;
    Guardar();
    if (botonSiguiente)
        MoverRect(botonSiguiente, siguienteFuera_, 0.7f).OnComplete([this] { IvokeGanar(); });
    else
        IvokeGanar();
    MoverRect(hudScore, scoreFuera_, 1);
    // Blocks that break from here on pay nothing, so the score shown on the panel is the one that
    // was saved.
    activadorBloquesPuntos = false;
    if (shop && shop->ActiveSelf()) shop->SetActive(false);
}

void CanvasGameManager::IvokeGanar() {
    AudiosUI(4);
    if (Camara::camara) Camara::camara->VolverCamaraInicio();
    Mostrar(ganaste, true);
    Puntuacion();
}

void CanvasGameManager::GuardadoStart() {
    if (!audiosUIyEfectos || !prefs) return;
    const int n = LevelManager::nivel;
    const std::string clave =
        profile::ScoreKey(audiosUIyEfectos->nivelString, n, audiosUIyEfectos->scoreString);
    // Must be read before GuardarNivelGanado, which may replace the stored best; afterwards the
    // new score would no longer be greater. An equal score is no record.
    nuevoRecord_ = score > prefs->GetInt(clave);
    profile::GuardarNivelGanado(*prefs, audiosUIyEfectos->nivelString,
                                audiosUIyEfectos->scoreString, n, score);
    trace::Event("records")
        .Int("level", n)
        .Int("best", prefs->GetInt(profile::ScoreKey(audiosUIyEfectos->nivelString, n,
                                                     audiosUIyEfectos->scoreString)))
        .Int("next", n + 1);
}

void CanvasGameManager::Puntuacion() {
    TweenSystem& tw = TweenSystem::Of(engine());
    if (score2) score2->SetScale({0, 0, 0});
    if (scoreText) scoreText->SetText("");
    // The count before the reward; the flying coins bring it up.
    ShowNumber(coinsTextWinner, Ads::coins - recompensa);
    if (score2) tw.Scale(&score2->gameObject(), {1.5f, 1.5f, 0}, 0.7f);
    ShowNumber(scoreText, score);
    const int estrellas = profile::EstrellasGanado(score);
    const int coins = recompensa;
    trace::Event("results").Int("score", score).Int("stars", estrellas).Int("coins", coins);
    AnimacionEstrella(estrellas);
    AnimacionesCoins(coins);
    StartSequence(Botones(1.3f));
    // Shut for the 1.3 s that Botones waits, after which ActivarBotones sets them again.
    for (auto* b : botonActivables) SetInteractable(b, false);
}

void CanvasGameManager::AnimacionEstrella(int numero) {
    StartSequence(EstrellasUnaAUna(std::min(numero, 3)));
    // A better score than the level's best so far is marked, once the stars are in.
    if (nuevoRecord) {
        nuevoRecord->SetActive(nuevoRecord_);
        nuevoRecord->SetLocalScale({0, 0, 0});
        // The delay places the mark after the last star: with 3 stars that star starts at 1.2 s
        // and is in by 1.5 s, and the mark follows at 0.5 + 1.05 = 1.55 s.
        if (nuevoRecord_)
            TweenSystem::Of(engine())
                .Scale(nuevoRecord, {1, 1, 1}, 0.4f)
                .SetEase(Ease::OutBack)
                .SetDelay(0.5f + 0.35f * float(numero));
    }
}

TimedSequence CanvasGameManager::EstrellasUnaAUna(int numero) {
    // Each star pops in on its own, with its own sound.
    TweenSystem& tw = TweenSystem::Of(engine());
    for (int k = 0; k < numero; ++k) {
        // The stars start at 0.5, 0.85 and 1.2 s. AnimacionEstrella works out the record mark's
        // delay from these same two numbers, so they change together.
        co_await Wait(k == 0 ? 0.5f : 0.35f);
        if (start[k]) tw.Scale(&start[k]->gameObject(), {1, 1, 0}, 0.3f).SetEase(Ease::OutBack);
        AudiosUI(kSonidoEstrella);
    }
}

void CanvasGameManager::AnimacionesCoins(int numero) {
    TweenSystem& tw = TweenSystem::Of(engine());
    // There are six coin pictures, so a larger reward still flies only six; the number shown comes
    // from Ads::coins.
    for (int k = 0; k < std::min(numero, 6); ++k) {
        RectTransform* c = animacionesCoins[k];
        if (!c) continue;
        const Vector2 destino =
            contadorMonedas ? contadorMonedas->AnchoredPosition() : c->AnchoredPosition();
        MoverRect(c, destino, 1).SetDelay(0.6f);
        // The coin flies from 0.6 s to 1.6 s and shrinks from 1 s to 2 s, so it fades into the
        // counter as it arrives. The sound and the new total come at 1.3 s.
        tw.Scale(&c->gameObject(), {0, 0, 0}, 1).SetDelay(1);
    }
    if (coinsTextWinner)
        tw.Scale(&coinsTextWinner->gameObject(), {1.3f, 1.3f, 0}, 0.2f)
            .SetLoops(2, LoopType::Yoyo)
            .SetDelay(1);
    StartSequence(LlamarAudioCoin(numero));
}

TimedSequence CanvasGameManager::LlamarAudioCoin(int coin) {
    co_await Wait(1.3f);
    AudiosUI(3);
    ActualizarCoins(coin);
}

void CanvasGameManager::ActualizarCoins(int coins) {
    (void)coins;  // credited at the confirmation
    ShowNumber(coinsTextWinner, Ads::coins);
    trace::Event("coins").Int("total", Ads::coins);
}

TimedSequence CanvasGameManager::Botones(float time) {
    co_await Wait(time);
    ActivarBotones();
}

void CanvasGameManager::ActivarBotones() {
    // The content's last level has no next one, flagged or not.
    const bool hayOtro = objectPooling && objectPooling->niveles &&
                         LevelManager::nivel < int(objectPooling->niveles->niveles.size());
    // Level n is at index n - 1, so a next one exists while n is below the count: level 4 of 5 has
    // one, level 5 of 5 has not.
    SetInteractable(botonActivables[0], !L().ultimoNivel && hayOtro);
    SetInteractable(botonActivables[1], true);
    SetInteractable(botonActivables[2], true);
    ActualizarCoinsShop();
    trace::Event("results_ready");
}

// ---- Ability bar and shop ----

void CanvasGameManager::ActivarDesactivarBotones(bool a) {
    // Once the last enemy is gone the bar stays shut whatever is asked, until ReiniciarPelotas
    // clears the flag.
    a = a && !barraCerrada_;
    const GameObject* actual = Actual();
    for (int k = 0; k < 5; ++k) {
        // A boost with none left is skipped and its button keeps its state, so it is never opened
        // here.
        if (Ads::cantidad[std::size_t(k)] > 0 && botonesHabilidades[k]) {
            botonesHabilidades[k]->SetInteractable(a);
            // These three come after the opening above because they must win over it: a boost
            // already in force stays shut while the rest of the bar opens.
            if (activarHabil1) SetInteractable(botonesHabilidades[0], false);
            if (Agrandado(actual)) SetInteractable(botonesHabilidades[1], false);
            if (activarHabil3) SetInteractable(botonesHabilidades[2], false);
        }
        const content::CostosHabilidades* c =
            audiosUIyEfectos ? At(audiosUIyEfectos->costosHabilidades, k) : nullptr;
        // The shop button changes only when the coins cover the price; one that is out of reach
        // keeps its state for either value of `a`.
        if (c && Ads::coins >= c->costo) SetInteractable(botonesHabilidadesShop[k], a);
        Mostrar(blockHabilShop[k], false);
        Mostrar(blockHabil[k], false);
    }
    SetInteractable(botonShop, a);
}

// Applies boost t, counted from 1, then takes one from its count and saves. The tests come before
// any effect, so a refused request costs nothing.
void CanvasGameManager::TipoDeHabilidades(int t) {
    if (t < 1 || t > 5) return;
    int& cantidad = Ads::cantidad[std::size_t(t - 1)];
    if (barraCerrada_ || cantidad < 1 || (t == 2 && spawn == 0)) return;
    // Spending needs a bird to apply ability 2 to; a count past the birds is no bird either.
    GameObject* b = Actual();
    if (t == 2 && !b) return;
    switch (t) {
        case 1:
            if (!activarHabil1) {
                activarHabil1 = true;
                AudioEfectos(13);
                SetInteractable(botonesHabilidades[0], false);
            }
            break;
        case 2:
            if (!Agrandado(b)) {
                TweenSystem& tw = TweenSystem::Of(engine());
                // isPickable goes off while the bird grows. It swells until 0.5 s, the punch runs
                // from 0.55 s to 1.25 s, and Sentar is called after that.
                if (Ball* ball = b->GetComponent<Ball>()) ball->isPickable = false;
                // Heavier than the 2 that ReiniciarPelotas gives back for the next attempt.
                if (auto* rb = b->GetComponent<RigidBody>()) rb->mass = 7;
                tw.Scale(b, {0.6f, 0.6f, 1}, 0.5f);
                tw.PunchScale(b, {0.6f, 0.6f, 1}, 0.7f, 10, 1).SetDelay(0.55f).OnComplete([this] {
                    // The current bird is looked up again when the punch ends rather than kept
                    // from the start, so a bird that is no longer current is not seated.
                    if (GameObject* a = Actual())
                        if (Ball* ball = a->GetComponent<Ball>()) ball->Sentar();
                });
                SetInteractable(botonesHabilidades[1], false);
            }
            break;
        case 3:
            if (!activarHabil3) {
                maxPotencia = 30;
                activarHabil3 = true;
                SetInteractable(botonesHabilidades[2], false);
                AudioEfectos(17);
            }
            break;
        default:
            return;  // a boost without an effect spends nothing
    }
    cantidad -= 1;
    trace::Event("boost").Int("ability", t);
    // Saved at once, so a restart of the game does not give back a boost already spent.
    Guardar();
    ShowNumber(cantidadHabilidades[t - 1], cantidad);
}

void CanvasGameManager::ComprarHabilidades(int t) {
    // Only boosts with an effect are sold.
    if (t < 1 || t > kBoostsConEfecto || !audiosUIyEfectos || barraCerrada_) return;
    const auto& costos = audiosUIyEfectos->costosHabilidades;
    const content::CostosHabilidades* c = At(costos, t - 1);
    // Tested before the coins are touched, so the balance cannot fall below zero through a
    // purchase.
    if (!c || Ads::coins < c->costo) return;
    Ads::coins -= c->costo;
    Ads::cantidad[std::size_t(t - 1)] += 1;
    ShowNumber(cantidadHabilidades[t - 1], Ads::cantidad[std::size_t(t - 1)]);
    ShowNumber(coinsTextShop, Ads::coins);
    trace::Event("buy").Int("ability", t);
    trace::Event("coins").Int("total", Ads::coins);
    // Comes after both the payment and the new count, so the save holds the two together.
    Guardar();
    AudiosUI(3);
    // The count is now at least 1, so the button may open. The three lines below shut it again if
    // that boost is already in force.
    SetInteractable(botonesHabilidades[t - 1], true);
    if (activarHabil1) SetInteractable(botonesHabilidades[0], false);
    if (Agrandado(Actual())) SetInteractable(botonesHabilidades[1], false);
    if (activarHabil3) SetInteractable(botonesHabilidades[2], false);
    // The lower balance can put other boosts out of reach: with 100 coins and prices of 60 and 50,
    // buying the first leaves 40 and shuts both.
    for (int k = 0; k < 5; ++k) {
        const content::CostosHabilidades* ck = At(costos, k);
        if (ck && Ads::coins < ck->costo) SetInteractable(botonesHabilidadesShop[k], false);
    }
}

void CanvasGameManager::ActualizarCoinsShop() {
    ShowNumber(coinsTextShop, Ads::coins);
}

// Adds one boost without payment and without a save of its own.
void CanvasGameManager::AumentoHabilidadesPrueba(int tipo) {
    if (tipo < 1 || tipo > 5) return;
    Ads::cantidad[std::size_t(tipo - 1)] += 1;
    ShowNumber(cantidadHabilidades[tipo - 1], Ads::cantidad[std::size_t(tipo - 1)]);
}

void CanvasGameManager::ActualizarNivel() {
    Mostrar(ObjectOf(expImage), false);
    Mostrar(ObjectOf(nivelText), false);
    Mostrar(nivelMax, true);
}

// ---- Level transitions ----

void CanvasGameManager::SiguienteNivel() {
    // Must come before the steps below, since it would also stop the tweens and sequences that
    // they start.
    Halt();
    // The results panel stays up for 1.5 s; its buttons must not fire a second change.
    for (auto* b : botonActivables) SetInteractable(b, false);
    // Raised before L() is read, so the pictures, the relief and the birds below all come from the
    // new level.
    LevelManager::nivel += 1;
    trace::Event("next_level").Int("level", LevelManager::nivel);
    const NivelesSo& l = L();
    if (audiosUIyEfectos) {
        if (auto* f = At(audiosUIyEfectos->fondos, l.numeroDeSuelo - 1); f && fondo)
            fondo->SetSprite(*f);
        if (auto* s = At(audiosUIyEfectos->suelos, l.numeroDeSuelo - 1); s && suelo)
            suelo->SetSprite(*s);
    }
    // The win left 0.99, and the new level's win and loss checks need exactly 1.
    SetTimeScale(1);
    HudAnimacion();
    if (objectPooling) objectPooling->SiguienteNivelTodos();
    score = 0;
    ActualizacionPuntos();
    TweenSystem& tw = TweenSystem::Of(engine());
    // The front entry is the relief now on show. It has to be picked before InstanciarRelieve adds
    // the new one behind it.
    if (!relieve.empty() && relieve.front()) tw.MoveY(relieve.front(), -25, 1.2f);
    InstanciarRelieve();
    ReiniciarPelotas();
    if (honda) tw.Move(honda, L().posicionHonda, 1.2f);
    StartSequence(SiguienteNivel2());
}

TimedSequence CanvasGameManager::SiguienteNivel2() {
    // Longer than the 1.2 s the old relief takes to sink, so it is out of the way before it is
    // destroyed.
    co_await Wait(1.5f);
    // [old, new] is turned into [new, old] and then cut to [new], so the front is again the relief
    // on show for the next change. If the new level has none, the single entry stays.
    if (relieve.size() > 1) {
        std::reverse(relieve.begin(), relieve.end());
        if (relieve[1]) engine().Destroy(relieve[1]);
        relieve.erase(relieve.begin() + 1);
    }
    Mostrar(ganaste, false);
}

// Brings the birds, the band and the attempt's flags back to the start, for a restart and for a
// new level alike. Both callers run Halt first, so nothing from the last attempt acts on the birds
// afterwards.
void CanvasGameManager::ReiniciarPelotas() {
    activarHabil1 = false;
    activadorBloquesPuntos = true;
    activarHabil3 = false;
    barraCerrada_ = false;
    muertes_ = 0;
    ActivarDesactivarBotones(false);
    if (line) line->SetVisible(false);
    if (line2) line2->SetVisible(false);
    Mostrar(elasticoEstatico, true);
    // The full queue; LLamarPelotas ends in Pelotas, which picks bird 3 from this number.
    spawn = 4;
    isPickable2 = false;
    maxPotencia = 25;
    // Cleared together, so that the next win can be confirmed and paid once more.
    ganado = confirmado = false;
    recompensa = 0;
    MoverRect(botonSiguiente, siguienteFuera_, 0.7f);
    const NivelesSo& l = L();
    for (int i = 0; i < 4; ++i) {
        GameObject* p = Pelota(i);
        if (!p) continue;
        const content::TipoDePersonaje* slot = At(l.tipoDePersonajes, i);
        const Personajes* look = slot ? Look(slot->tipoDePersonaje) : nullptr;
        Ball* b = p->GetComponent<Ball>();
        auto* sr = p->GetComponent<SpriteDisplay>();
        // A bird still in sight leaves a puff where it is, so this must come before it is hidden
        // and moved to its waiting place.
        if (sr && sr->enabled && sr->visible)
            SpawnParticulas(p->Position(), Quaternion::Identity(), b ? b->tipoDeHabilidad : 0);
        auto* rb = p->GetComponent<RigidBody>();
        if (rb) rb->Sleep();
        p->tag = "Untagged";
        if (auto* cc = p->GetComponent<CircleCollider>()) {
            cc->radius = 2;
            cc->isTrigger = true;
            // Off while the bird waits; Movimiento switches it on at the band.
            cc->enabled = false;
        }
        p->SetRotation(0.0f);
        if (rb) {
            rb->gravityScale = 0;
            // Also undoes the 7 that ability 2 may have set.
            rb->mass = 2;
        }
        if (b) Mostrar(b->cuero, false);
        if (auto* tr = p->GetComponent<Trail>()) {
            tr->SetVisible(false);
            if (look)
                tr->SetColors(look->colorTrailRenderStart.ToColor(),
                              look->colorTrailRenderEnd.ToColor());
        }
        if (b && b->botonHabilidad) {
            b->botonHabilidad->gameObject().SetActive(false);
            b->botonHabilidad->SetInteractable(false);
        }
        // The scale that Agrandado measures against; above it the bird would count as already
        // enlarged.
        p->SetLocalScale({0.5f, 0.5f, 1});
        if (sr) {
            sr->enabled = true;
            sr->SetVisible(true);
            if (look && !look->sprites.empty()) sr->SetSprite(look->sprites[0]);
        }
        if (b) {
            b->activableHabilidad = false;
            b->LimpiarParticulas();
            if (look) AplicarParticula(*look, b->particulasPlumas);
        }
    }
    // After the loop, because it hides the birds and the puffs above need to know which were still
    // visible.
    PosicionesInicialesPajaros();
    if (musicFondo)
        TweenSystem::Of(engine()).Property<&AudioSource::Volume, &AudioSource::SetVolume>(
            musicFondo, 1.0f, 0.5f);
    if (Camara::camara) Camara::camara->Resetear();
    enemigosIniciales = int(l.posicionesEnemigos.size());
    if (objectPooling) objectPooling->DesactivarObjectosHabilidades();
}

// Plays the same level again. The relief and the sling stay where they are, as the level number
// does not change.
void CanvasGameManager::Reiniciar() {
    SetTimeScale(1);
    Halt();
    trace::Event("restart").Int("level", LevelManager::nivel);
    HudAnimacion();
    score = 0;
    ActualizacionPuntos();
    ReiniciarPelotas();
    if (objectPooling) objectPooling->ResetearTodos();
}

void CanvasGameManager::Salir() {
    Halt();
    if (musicFondo) musicFondo->SetVolume(1);
    // The scale belongs to the engine, not the scene, so leaving from a pause or a loss would
    // otherwise carry the 0 into the menu.
    SetTimeScale(1);
    LevelManager::nivel = 0;
    trace::Event("exit");
    engine().LoadScene("Menu");
}

void CanvasGameManager::PauseEntrar() {
    Mostrar(pause, true);
    SetTimeScale(0);
    trace::Event("pause");
}

// Only lets time run again; the panel that PauseEntrar opened is not hidden here.
void CanvasGameManager::PauseSalir() {
    SetTimeScale(1);
    trace::Event("resume");
}

}  // namespace tira
