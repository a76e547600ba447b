// The level scene: slingshot, birds, heads-up display, panels and the level's services.
#include "level_scene.h"

#include <cstdio>

#include "bird/ball.h"
#include "bird/boton_habilidad.h"
#include "camera/camara.h"
#include "camera/screen_fit.h"
#include "level/canvas_game_manager.h"
#include "level/trace.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "pools/object_pool.h"
#include "runtime.h"
#include "scenes.h"
#include "templates.h"
#include "ui_build.h"
#include "world/estallido.h"

namespace tira {

namespace {

using namespace level_scene;
using scene_ui::Rect;
using scene_ui::Stretch;
using scene_ui::Text;

// Sorting orders of the world, back to front.
constexpr int kOrdenFondo = -100, kOrdenSuelo = -20, kOrdenPosteTrasero = 1, kOrdenBandaTrasera = 2,
              kOrdenPajaro = 3, kOrdenBandaDelantera = 4, kOrdenPosteDelantero = 5;
constexpr Color kBanda{0.24f, 0.13f, 0.07f, 1};
constexpr Color kVelo{0.05f, 0.04f, 0.08f, 0.55f};
constexpr Color kTextoClaro{1, 0.97f, 0.88f, 1};
constexpr Color kTextoOscuro{0.23f, 0.14f, 0.08f, 1};
// Boosts 1 to 3 are on the bar and in the shop.
constexpr int kBoostsEnVenta = CanvasGameManager::kBoostsConEfecto;
// The bar's items close up by this much for the boosts that are not on sale.
constexpr float kCierreBarra = 46.0f * float(5 - kBoostsEnVenta);

// The keyboard's Escape and the Android back key pause, and resume from the pause panel.
class ControlesNivel : public Behaviour<ControlesNivel> {
public:
    GameObject* panelPausa = nullptr;
    // Back from the background, a level in play waits behind the pause panel.
    void OnApplicationPause(bool paused) override {
        CanvasGameManager* gm = CanvasGameManager::gm;
        if (paused && gm && gm->PuedePausar() && engine().time.timeScale == 1) gm->PauseEntrar();
    }
    void Update() override {
        CanvasGameManager* gm = CanvasGameManager::gm;
        if (!gm || !engine().input.BackPressed()) return;
        if (panelPausa && panelPausa->ActiveSelf()) {
            panelPausa->SetActive(false);
            gm->PauseSalir();
        } else if (gm->PuedePausar()) {
            gm->PauseEntrar();
        }
    }
};

// Shows the number of the level being played.
class EtiquetaNivel : public Behaviour<EtiquetaNivel> {
public:
    int shown = -1;
    void LateUpdate() override {
        if (shown == LevelManager::nivel) return;
        shown = LevelManager::nivel;
        if (auto* l = gameObject().GetComponent<Label>()) {
            // Three digits take a smaller size, so the text keeps clear of the first button.
            l->fontSize = shown >= 100 ? 24 : 28;
            l->SetText("Nivel " + std::to_string(shown));
        }
    }
};

// ---- UI building blocks ----

GameObject* UiImage(Engine& e, GameObject* parent, const char* name, const std::string& picture,
                    Vector2 anchor, Vector2 pos, Vector2 size) {
    return &scene_ui::Picture(e, parent, name, picture, anchor, pos, size)->gameObject();
}

Button* UiButton(Engine& e, GameObject* parent, const char* name, const std::string& picture,
                 Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick) {
    GameObject* o = UiImage(e, parent, name, picture, anchor, pos, size);
    auto* b = o->AddComponent<Button>();
    if (onClick) b->AddListener(std::move(onClick));
    return b;
}

// A full-screen dimming backdrop that keeps presses off the world, and a panel on it.
GameObject* Panel(Engine& e, GameObject* canvas, const char* name, Vector2 size, float scale,
                  GameObject*& body) {
    GameObject* root = scene_ui::Modal(e, canvas, name, size, {kVelo, "panel", false}, body);
    body->SetLocalScale({scale, scale, 1});
    return root;
}

void Title(Engine& e, GameObject* panel, const char* text, float y) {
    Text(e, panel, "titulo", text, {0.5f, 0.5f}, {0, y}, {600, 70}, 52, kTextoOscuro);
}

// ---- World building blocks ----

GameObject* WorldSprite(Engine& e, const char* name, GameObject* parent, const std::string& picture,
                        Vector2 size, Vector3 localPos, int order) {
    GameObject* o = e.Create(name, parent);
    o->SetLocalPosition(localPos);
    auto* s = o->AddComponent<SpriteDisplay>(picture, size);
    s->sortingOrder = order;
    return o;
}

void TriggerArea(Engine& e, const char* name, const char* tag, Vector2 centre, Vector2 size,
                 GameObject* parent = nullptr) {
    GameObject* o = e.Create(name, parent);
    o->tag = tag;
    o->SetLocalPosition({centre.x, centre.y, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
}

ParticleEmitter* Emitter(Engine& e, GameObject* bird, const char* name, bool looping, float rate,
                         int burst, const std::string& picture) {
    GameObject* o = e.Create(name, bird);
    auto* em = o->AddComponent<ParticleEmitter>();
    em->looping = looping;
    em->playOnActivate = false;
    em->duration = looping ? 1 : 0.6f;
    em->rateOverTime = rate;
    em->bursts.clear();
    if (burst > 0) em->bursts.push_back({0, burst});
    em->lifetime = {0.4f, 0.9f};
    em->speed = {0.3f, 1.6f};
    em->startSize = {0.15f, 0.35f};
    em->gravityModifier = 0.3f;
    em->endAlpha = 0;
    em->sortingOrder = kOrdenPajaro - 1;
    em->SetFirstPicture(picture);
    o->SetActive(false);
    return em;
}

// The few effect objects every blast, pop and collapse reuses: made once with the scene.
void Efectos(Engine& e, CanvasGameManager* gm) {
    constexpr int kOrdenOnda = 19, kOrdenRestos = 20, kOrdenDestello = 21;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = e.Create("estallido");
        auto* fx = o->AddComponent<Estallido>();
        fx->onda = WorldSprite(e, "onda", o, "effects/onda_llena.svg", {1, 1}, {}, kOrdenOnda)
                       ->GetComponent<SpriteDisplay>();
        fx->destello =
            WorldSprite(e, "destello", o, "effects/destello.svg", {1, 1}, {}, kOrdenDestello)
                ->GetComponent<SpriteDisplay>();
        fx->onda->SetVisible(false);
        fx->destello->SetVisible(false);
        GameObject* r = e.Create("restos", o);
        auto* em = r->AddComponent<ParticleEmitter>();
        em->playOnActivate = false;
        em->bursts.clear();
        em->maxParticles = 40;
        em->lifetime = {0.5f, 1.1f};
        em->startSize = {0.12f, 0.34f};
        em->startRotation = {0, 360};
        em->angularVelocity = {-540, 540};
        em->radius = 0.3f;
        em->gravityModifier = 1.2f;
        em->drag = 0.8f;
        em->endSize = 0.7f;
        em->endAlpha = 0.1f;
        em->sortingOrder = kOrdenRestos;
        em->SetFirstPicture("particles/chispa.svg");
        fx->restos = em;
        gm->estallidos.push_back(fx);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* o = e.Create("polvo");
        auto* em = o->AddComponent<ParticleEmitter>();
        em->playOnActivate = false;
        em->duration = 0.5f;
        em->bursts = {{0, 10}};
        em->rateOverTime = 16;
        em->maxParticles = 24;
        em->lifetime = {1.0f, 1.8f};
        em->speed = {0.4f, 1.4f};
        em->direction = 90;
        em->arc = 150;
        em->radius = 1.6f;
        em->startSize = {1.0f, 2.0f};
        em->endSize = 1.8f;
        em->endAlpha = 0;
        em->drag = 0.6f;
        em->gravityModifier = -0.03f;
        em->startColorA = {0.86f, 0.79f, 0.66f, 0.75f};
        em->startColorB = {0.7f, 0.63f, 0.52f, 0.6f};
        em->sortingOrder = kOrdenRestos - 2;
        em->deactivateWhenDone = true;
        em->SetFirstPicture("particles/polvo.svg");
        o->SetActive(false);
        gm->polvos.push_back(em);
    }
}

// The layout the scene opens with, when the content has it.
const NivelesSo* Inicial(const content::Content& c) {
    return c.contenedor.Nivel(LevelManager::nivel);
}

// What the level scene's builders share: where they build, what they read, the manager they
// wire, and the objects that later builders hang their parts from.
struct Nivel {
    Engine& e;
    Runtime& rt;
    const content::Content& content;
    const AudiosSo& cat;
    CanvasGameManager* gm = nullptr;
    GameObject* managerObj = nullptr;
    GameObject* camObj = nullptr;
    GameObject* poolObj = nullptr;
    GameObject* canvas = nullptr;
    ControlesNivel* controles = nullptr;
    GameObject* hud = nullptr;
    GameObject* botones = nullptr;  // the birds' in-flight ability buttons
    Button* pauseButton = nullptr;
};

// The manager, switched on at the end: its creation step reads what the builders wire.
void BuildManager(Nivel& n) {
    Engine& e = n.e;
    const AudiosSo& cat = n.cat;

    // Objects whose creation step reads what the scene wires are made inactive and switched
    // on at the end, in order.
    GameObject* managerObj = e.Create("CanvasGameManager");
    managerObj->SetActive(false);
    auto* gm = managerObj->AddComponent<CanvasGameManager>();
    gm->audiosUIyEfectos = &cat;
    gm->prefs = &n.rt.prefs;
    gm->resolveClip = [&rt = n.rt](const std::string& name) { return rt.Clip(name); };
    n.managerObj = managerObj;
    n.gm = gm;
}

// The camera, the background and the ground.
void BuildMundo(Nivel& n) {
    Engine& e = n.e;
    Runtime& rt = n.rt;
    const content::Content& content = n.content;
    const AudiosSo& cat = n.cat;
    CanvasGameManager* gm = n.gm;

    // Camera.
    GameObject* camObj = e.Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->SetActive(false);
    const NivelesSo* inicial = Inicial(content);
    camObj->SetPosition({inicial ? inicial->camaraInicial.x : 8, -0.7f, -10});
    auto* camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = 15;
    // Narrower screens (4:3, 16:10) see at least what 16:9 shows, taller rather than cut.
    camera->minAspect = 16.0f / 9.0f;
    camera->backgroundColor = {0.54f, 0.35f, 0.2f, 1};  // the ground's colour below the picture
    auto* camara = camObj->AddComponent<Camara>();
    camara->mainCamera = camera;
    camara->niveles = &content.contenedor;
    camara->nivel = &LevelManager::nivel;
    Ref<Camera> camRef(camera);
    rt.physics.screenToWorld = [camRef](Vector2 s) {
        Camera* c = camRef.Get();
        if (!c) return s;
        Vector3 w = c->ScreenToWorldPoint({s.x, s.y, 0});
        return Vector2{w.x, w.y};
    };

    // Background, ground and its collider.
    const std::string fondoPic = cat.fondos.empty() ? std::string() : cat.fondos[0];
    const std::string sueloPic = cat.suelos.empty() ? std::string() : cat.suelos[0];
    // One picture each, drawn wide enough for the widest view at the farthest zoom: the
    // pictures' outlines would show as seams between tiles.
    gm->fondo = WorldSprite(e, "fondo", nullptr, fondoPic, {100, 32}, {2, 7, 0}, kOrdenFondo)
                    ->GetComponent<SpriteDisplay>();
    GameObject* ground = e.Create("suelo");
    ground->SetLocalPosition({2, -11.95f, 0});
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->size = {320, 6};
    groundBox->offset = {0, 1.95f};  // top at y = -7
    // A ground picture's grass edge is 0.6 below its top (clear above it): its top is at
    // -6.45 so that what rests at y = -7 stands on the grass; it reaches below the farthest
    // view at 4:3. A child, so the collider stays where the recorded runs found it.
    constexpr float kSueloTop = -6.45f, kSueloAlto = 18;
    gm->suelo = WorldSprite(e, "sueloDibujo", ground, sueloPic, {100, kSueloAlto},
                            {0, kSueloTop - kSueloAlto / 2 - ground->Position().y, 0}, kOrdenSuelo)
                    ->GetComponent<SpriteDisplay>();
    groundBox->friction = 0.8f;
    n.camObj = camObj;
}

// The slingshot and the bounds of the play field.
void BuildHonda(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;

    // The slingshot: posts in front of and behind the bird, the band at rest, the posts' strips.
    GameObject* honda = e.Create("honda");
    honda->SetPosition({-22, -3, 0});
    gm->honda = honda;
    WorldSprite(e, "posteTrasero", honda, "slingshot/poste_trasero.svg", {1.2f, 2.6f}, {},
                kOrdenPosteTrasero);
    WorldSprite(e, "posteDelantero", honda, "slingshot/poste_delantero.svg", {1.2f, 2.6f}, {},
                kOrdenPosteDelantero);
    GameObject* elastico = e.Create("elasticoEstatico", honda);
    elastico->SetLocalPosition(kSeat);
    auto* rest = elastico->AddComponent<LineStrip>();
    rest->useWorldSpace = false;
    rest->positions = {kPostBack - kSeat, Vector3{0, -0.12f, 0}, kPostFront - kSeat};
    rest->SetWidth(0.22f, 0.22f);
    rest->SetColor(kBanda);
    rest->sortingOrder = kOrdenBandaTrasera;
    gm->elasticoEstatico = elastico;
    auto strip = [&](const char* name, Vector3 post, int order) {
        GameObject* o = e.Create(name, honda);
        o->SetLocalPosition(post);
        auto* l = o->AddComponent<LineStrip>();
        l->SetWidth(0.7f, 0.32f);
        l->SetColor(kBanda);
        l->sortingOrder = order;
        l->visible = false;
        return l;
    };
    gm->line = strip("line", kPostBack, kOrdenBandaTrasera);
    gm->line2 = strip("line2", kPostFront, kOrdenBandaDelantera);

    // Bounds of the play field and the band's sound area at the slingshot's post.
    for (const Area& a : kLimites) TriggerArea(e, "Limites", "Limites", a.centre, a.size);
    TriggerArea(e, "SonidoElastic", "SonidoElastic", {kSeat.x, kSeat.y}, {1.6f, 1.6f}, honda);
}

// The enemies' container and the pools.
void BuildPools(Nivel& n) {
    Engine& e = n.e;
    const content::Content& content = n.content;
    const AudiosSo& cat = n.cat;
    CanvasGameManager* gm = n.gm;

    // The enemies' container and the pools.
    GameObject* enemigos = e.Create("enemigos");
    gm->enemigos = enemigos;
    GameObject* poolObj = e.Create("ObjectPool");
    poolObj->SetActive(false);
    auto* pool = poolObj->AddComponent<ObjectPool>();
    pool->posicionRespawn = e.Create("posicionRespawn");
    pool->respawnEnemigos = enemigos;
    pool->niveles = &content.contenedor;
    pool->nivel = &LevelManager::nivel;
    pool->catalogo = &cat;
    pool->plantillas = BuildLevelTemplates(e, content);
    gm->objectPooling = pool;
    gm->plantillas = &pool->plantillas;
    Efectos(e, gm);
    n.poolObj = poolObj;
}

// The music and the effects' source.
void BuildAudio(Nivel& n) {
    Engine& e = n.e;
    Runtime& rt = n.rt;
    CanvasGameManager* gm = n.gm;

    // Audio.
    GameObject* music = e.Create("musicFondo");
    auto* musicSrc = music->AddComponent<AudioSource>();
    musicSrc->output = AudioGroup::Music;
    musicSrc->loop = true;
    musicSrc->clip = rt.Clip("music_level");
    musicSrc->playOnAwake = true;
    gm->musicFondo = musicSrc;
    gm->audioSource = e.Create("audioSource")->AddComponent<AudioSource>();
    gm->PrecargarAudios(&rt.audio);
}

// The UI canvas and its controls.
void BuildCanvas(Nivel& n) {
    Engine& e = n.e;

    // ---- The UI canvas ----
    GameObject* canvas = e.Create("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
    canvas->AddComponent<RelacionAspecto>()->activarMenu = false;
    auto* controles = canvas->AddComponent<ControlesNivel>();
    n.canvas = canvas;
    n.controles = controles;
}

// The top bar: the level marker.
void BuildHud(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;

    // Top bar: level marker, the ability bar, the shop opener.
    // The bar and the shop offer the boosts that do something (the aiming guide, the larger
    // bird, the stronger launch); the profile keeps counts for five.
    GameObject* hud = UiImage(e, canvas, "hud", "ui/barra.svg", {0.5f, 1}, {0, 120},
                              {392 + 92.0f * kBoostsEnVenta, 116});
    gm->hud = hud->GetComponent<RectTransform>();
    {
        GameObject* xp = UiImage(e, hud, "Xp", "ui/estrella.svg", {0.5f, 0.5f},
                                 {-342 + kCierreBarra, 0}, {44, 44});
        gm->Xp = xp;
        // The experience bar and its level text are hidden once the bar is in and never shown
        // again: they start hidden, so the bar slides in already showing the level marker.
        gm->expImage = UiImage(e, hud, "expImage", "ui/experiencia.svg", {0.5f, 0.5f},
                               {-250 + kCierreBarra, -14}, {120, 20})
                           ->GetComponent<Image>();
        gm->expImage->gameObject().SetActive(false);
        gm->nivelText = Text(e, hud, "nivelText", "Nv. 1", {0.5f, 0.5f}, {-250 + kCierreBarra, 16},
                             {120, 30}, 24, kTextoClaro);
        gm->nivelText->gameObject().SetActive(false);
        GameObject* nivelMax = e.Create("nivelMax", hud);
        Rect(nivelMax, {0.5f, 0.5f}, {-262 + kCierreBarra, 0}, {130, 50});
        auto* nl = nivelMax->AddComponent<Label>();
        nl->fontSize = 28;
        nl->color = kTextoClaro;
        nivelMax->AddComponent<EtiquetaNivel>();
        gm->nivelMax = nivelMax;
    }
    n.hud = hud;
}

// The ability bar in the top bar.
void BuildBarra(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* hud = n.hud;

    for (int k = 0; k < kBoostsEnVenta; ++k) {
        char pic[32];
        std::snprintf(pic, sizeof pic, "ui/habilidades/%d.svg", k + 1);
        Button* b = UiButton(e, hud, "botonHabilidad", pic, {0.5f, 0.5f},
                             {-150.0f + kCierreBarra + 92.0f * float(k), 0}, {84, 84},
                             [gm, k] { gm->TipoDeHabilidades(k + 1); });
        b->SetInteractable(false);
        gm->botonesHabilidades[k] = b;
        GameObject* badge = UiImage(e, &b->gameObject(), "carga", "", {1, 0}, {-8, 10}, {38, 30});
        badge->GetComponent<Image>()->color = {0.15f, 0.1f, 0.06f, 0.9f};
        gm->cantidadHabilidades[k] =
            Text(e, badge, "cantidad", "0", {0.5f, 0.5f}, {0, 0}, {38, 30}, 22, kTextoClaro);
        GameObject* cover =
            UiImage(e, &b->gameObject(), "blockHabil", "", {0.5f, 0.5f}, {0, 0}, {84, 84});
        cover->GetComponent<Image>()->color = {0, 0, 0, 0.45f};
        gm->blockHabil[k] = cover;
    }
}

// The score box, the pause control, the birds' ability row, the continue button.
void BuildMarcador(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;

    // Score box.
    GameObject* hudScore =
        UiImage(e, canvas, "hudScore", "ui/barra.svg", {1, 1}, {150, -90}, {230, 76});
    hudScore->SetLocalScale({0.6f, 0.6f, 1});
    gm->hudScore = hudScore->GetComponent<RectTransform>();
    gm->textPuntuacion =
        Text(e, hudScore, "textPuntuacion", "0", {0.5f, 0.5f}, {0, 0}, {210, 60}, 40, kTextoClaro);

    // Pause control, top left, clear of the slingshot.
    Button* pauseButton =
        UiButton(e, canvas, "botonPausa", "ui/pausa.svg", {0, 1}, {64, -64}, {84, 84}, nullptr);

    // Each bird's in-flight ability button, in the order the birds fly.
    GameObject* botones = e.Create("botonesHabilidad", canvas);
    Stretch(botones);
    // Continue button after a win: waits off the right edge, above the ability buttons.
    {
        Button* b = UiButton(e, canvas, "botonSiguiente", "ui/siguiente.svg", {1, 0.5f}, {150, 130},
                             {130, 130}, [gm] { gm->BotonSiguiente(); });
        gm->botonSiguiente = b->gameObject().GetComponent<RectTransform>();
    }
    n.botones = botones;
    n.pauseButton = pauseButton;
}

// The shop and its opener.
void BuildTienda(Nivel& n) {
    Engine& e = n.e;
    const AudiosSo& cat = n.cat;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;
    GameObject* hud = n.hud;

    // Shop opener and the shop.
    GameObject* shopBody = nullptr;
    const float shopW = 100 + 172.0f * kBoostsEnVenta;
    GameObject* shop = Panel(e, canvas, "shop", {shopW, 470}, 1, shopBody);
    shop->SetActive(false);
    gm->shop = shop;
    {
        Button* opener =
            UiButton(e, hud, "botonShop", "ui/tienda.svg", {0.5f, 0.5f}, {320 - kCierreBarra, 0},
                     {84, 84}, [shop] { shop->SetActive(true); });
        opener->SetInteractable(false);
        gm->botonShop = opener;
        Title(e, shopBody, "Tienda", 170);
        UiImage(e, shopBody, "moneda", "ui/moneda.svg", {0.5f, 0.5f}, {-36, 105}, {56, 56});
        gm->coinsTextShop = Text(e, shopBody, "coinsTextShop", "0", {0.5f, 0.5f}, {76, 105},
                                 {140, 56}, 40, kTextoOscuro, Label::Align::Left);
        UiButton(e, shopBody, "cerrar", "ui/cerrar.svg", {0.5f, 0.5f}, {shopW / 2 - 50, 185},
                 {80, 80}, [shop] { shop->SetActive(false); });
        for (int k = 0; k < kBoostsEnVenta; ++k) {
            const float x = 86.0f * float(1 - kBoostsEnVenta) + 172.0f * float(k);
            char pic[32];
            std::snprintf(pic, sizeof pic, "ui/habilidades/%d.svg", k + 1);
            UiImage(e, shopBody, "icono", pic, {0.5f, 0.5f}, {x, 10}, {110, 110});
            Button* buy = UiButton(e, shopBody, "comprar", "", {0.5f, 0.5f}, {x, -125}, {150, 64},
                                   [gm, k] { gm->ComprarHabilidades(k + 1); });
            buy->gameObject().GetComponent<Image>()->color = {0.33f, 0.62f, 0.25f, 1};
            buy->SetInteractable(false);
            gm->botonesHabilidadesShop[k] = buy;
            const int cost = k < int(cat.costosHabilidades.size())
                                 ? cat.costosHabilidades[std::size_t(k)].costo
                                 : 0;
            UiImage(e, &buy->gameObject(), "moneda", "ui/moneda.svg", {0.5f, 0.5f}, {-38, 0},
                    {40, 40});
            Text(e, &buy->gameObject(), "precio", std::to_string(cost), {0.5f, 0.5f}, {22, 0},
                 {80, 50}, 34, kTextoClaro);
            GameObject* cover =
                UiImage(e, shopBody, "blockHabilShop", "", {0.5f, 0.5f}, {x, -125}, {150, 64});
            cover->GetComponent<Image>()->color = {0, 0, 0, 0.45f};
            gm->blockHabilShop[k] = cover;
        }
    }
}

// The results panel.
void BuildResultados(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;

    // Results panel.
    GameObject* resBody = nullptr;
    GameObject* ganaste = Panel(e, canvas, "ganaste", {800, 560}, 0.9f, resBody);
    ganaste->SetActive(false);
    gm->ganaste = ganaste;
    {
        // Each star under the coins it is worth (the coins' rest places): the coins of the
        // stars not earned stay where they are.
        const Vector2 estrellas[3] = {{-248, 70}, {0, 85}, {248, 70}};
        for (int k = 0; k < 3; ++k) {
            const float s = k == 1 ? 150 : 120;
            UiImage(e, resBody, "estrellaVacia", "ui/estrella_vacia.svg", {0.5f, 0.5f},
                    estrellas[k], {s, s});
            GameObject* star =
                UiImage(e, resBody, "start", "ui/estrella.svg", {0.5f, 0.5f}, estrellas[k], {s, s});
            star->SetLocalScale({0, 0, 0});
            gm->start[k] = star->GetComponent<RectTransform>();
        }
        Text(e, resBody, "titulo", "¡Nivel superado!", {0.5f, 0.5f}, {0, 236}, {600, 60}, 44,
             kTextoOscuro);
        Label* record = Text(e, resBody, "nuevoRecord", "¡Nuevo récord!", {0.5f, 0.5f}, {0, -101},
                             {400, 40}, 30, {0.85f, 0.2f, 0.12f, 1});
        record->gameObject().SetActive(false);
        gm->nuevoRecord = &record->gameObject();
        GameObject* s2 = UiImage(e, resBody, "score2", "", {0.5f, 0.5f}, {0, -45}, {260, 56});
        s2->GetComponent<Image>()->color = {0.23f, 0.14f, 0.08f, 0.85f};
        gm->score2 = s2->GetComponent<RectTransform>();
        gm->scoreText =
            Text(e, s2, "scoreText", "", {0.5f, 0.5f}, {0, 0}, {250, 50}, 38, kTextoClaro);
        gm->contadorMonedas = UiImage(e, resBody, "contadorMonedas", "ui/moneda.svg", {0.5f, 0.5f},
                                      {17.5f, -163}, {64, 64})
                                  ->GetComponent<RectTransform>();
        gm->coinsTextWinner = Text(e, resBody, "coinsTextWinner", "0", {0.5f, 0.5f}, {130, -163},
                                   {150, 60}, 42, kTextoOscuro, Label::Align::Left);
        // Where the won coins rest before they fly to the counter.
        const Vector2 reposo[6] = {{-250, 188.3f}, {-40, 175.3f}, {51.3f, 175.3f},
                                   {197.5f, 220},  {293.5f, 220}, {246.25f, 145.1f}};
        for (int k = 0; k < 6; ++k) {
            GameObject* c = UiImage(e, resBody, "animacionCoin", "ui/moneda.svg", {0.5f, 0.5f},
                                    reposo[k], {60, 60});
            gm->animacionesCoins[k] = c->GetComponent<RectTransform>();
        }
        gm->botonActivables[0] =
            UiButton(e, resBody, "siguienteNivel", "ui/siguiente.svg", {0.5f, 0.5f}, {190, -262},
                     {120, 120}, [gm] { gm->SiguienteNivel(); });
        gm->botonActivables[1] = UiButton(e, resBody, "reiniciar", "ui/reiniciar.svg", {0.5f, 0.5f},
                                          {0, -262}, {120, 120}, [gm, ganaste] {
                                              ganaste->SetActive(false);
                                              gm->Reiniciar();
                                          });
        gm->botonActivables[2] = UiButton(e, resBody, "menu", "ui/menu.svg", {0.5f, 0.5f},
                                          {-190, -262}, {120, 120}, [gm] { gm->Salir(); });
        for (Button* b : gm->botonActivables) b->SetInteractable(false);
    }
}

// The loss panel.
void BuildDerrota(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;

    // Loss panel.
    GameObject* lossBody = nullptr;
    GameObject* perdiste = Panel(e, canvas, "perdiste", {700, 430}, 0.9f, lossBody);
    perdiste->SetActive(false);
    gm->perdiste = perdiste;
    Title(e, lossBody, "¡Nivel fallido!", 130);
    UiImage(e, lossBody, "sapo", "enemies/sapo_rey.svg", {0.5f, 0.5f}, {0, 15}, {140, 140});
    UiButton(e, lossBody, "reiniciar", "ui/reiniciar.svg", {0.5f, 0.5f}, {95, -180}, {120, 120},
             [gm, perdiste] {
                 perdiste->SetActive(false);
                 gm->Reiniciar();
             });
    UiButton(e, lossBody, "menu", "ui/menu.svg", {0.5f, 0.5f}, {-95, -180}, {120, 120},
             [gm] { gm->Salir(); });
}

// The pause panel.
void BuildPausa(Nivel& n) {
    Engine& e = n.e;
    CanvasGameManager* gm = n.gm;
    GameObject* canvas = n.canvas;
    ControlesNivel* controles = n.controles;
    Button* pauseButton = n.pauseButton;

    // Pause panel.
    GameObject* pauseBody = nullptr;
    GameObject* pausePanel = Panel(e, canvas, "pause", {640, 380}, 0.9f, pauseBody);
    pausePanel->SetActive(false);
    gm->pause = pausePanel;
    controles->panelPausa = pausePanel;
    Title(e, pauseBody, "Pausa", 110);
    UiButton(e, pauseBody, "reanudar", "ui/jugar.svg", {0.5f, 0.5f}, {0, -30}, {130, 130},
             [gm, pausePanel] {
                 pausePanel->SetActive(false);
                 gm->PauseSalir();
             });
    UiButton(e, pauseBody, "reiniciar", "ui/reiniciar.svg", {0.5f, 0.5f}, {180, -30}, {110, 110},
             [gm, pausePanel] {
                 pausePanel->SetActive(false);
                 gm->Reiniciar();
             });
    UiButton(e, pauseBody, "menu", "ui/menu.svg", {0.5f, 0.5f}, {-180, -30}, {110, 110},
             [gm] { gm->Salir(); });
    pauseButton->AddListener([gm] {
        if (gm->PuedePausar()) gm->PauseEntrar();
    });
}

// The four birds and their in-flight ability buttons.
void BuildPajaros(Nivel& n) {
    Engine& e = n.e;
    const content::Content& content = n.content;
    CanvasGameManager* gm = n.gm;
    GameObject* botones = n.botones;

    // ---- The four birds ----
    const std::string feather = "particles/pluma.svg";
    for (int i = 0; i < 4; ++i) {
        GameObject* p = e.Create("pelota" + std::to_string(i));
        p->SetActive(false);
        p->SetLocalScale({0.5f, 0.5f, 1});
        p->SetPosition({-15.6f - 1.2f * float(i), -6.5f, 0});
        auto* ball = p->AddComponent<Ball>();
        ball->personaje = i;
        ball->explosiones = &content.Fondos(content::kFondosHabilidad5);
        auto* sr = p->AddComponent<SpriteDisplay>("birds/rojo/0.svg", Vector2{2, 2});
        sr->sortingOrder = kOrdenPajaro;
        auto* trail = p->AddComponent<Trail>();
        trail->time = 0.7f;
        trail->startWidth = 0.45f;
        trail->endWidth = 0;
        trail->sortingOrder = kOrdenPajaro - 1;
        trail->SetVisible(false);
        auto* cc = p->AddComponent<CircleCollider>();
        cc->radius = 2;
        cc->isTrigger = true;
        auto* rb = p->AddComponent<RigidBody>();
        rb->mass = 2;
        rb->gravityScale = 0;
        ball->particulasRastreo =
            Emitter(e, p, "particulasRastreo", true, 14, 0, "particles/humo.svg");
        ball->particulaHabilidad2 =
            Emitter(e, p, "particulaHabilidad2", true, 24, 0, "particles/chispa.svg");
        ball->particulasPlumas = Emitter(e, p, "particulasPlumas", false, 0, 8, feather);
        GameObject* cuero = WorldSprite(e, "cuero", p, "slingshot/bolsa.svg", {1.3f, 0.9f},
                                        {-0.75f, 0, 0}, kOrdenPajaro - 1);
        cuero->SetActive(false);
        ball->cuero = cuero;
        GameObject* punto = e.Create("posicionElastico", p);
        punto->SetLocalPosition({-0.8f, 0, 0});
        gm->posicionElastico[i] = punto;
        gm->pelotas[i] = p;
    }
    for (int i = 3; i >= 0; --i)
        CrearBotonHabilidad(*botones, *gm->pelotas[i]->GetComponent<Ball>(), "ui/habilidad.svg");
}

}  // namespace

void BuildLevelScene(Runtime& rt) {
    Engine& e = rt.engine;
    const content::Content& content = rt.Content();
    const AudiosSo& cat = rt.Catalogue();
    trace::SetOrigin(e.time.time);

    // The start-up service, for runs that open this scene first; first, so the profile is
    // loaded before anything reads it.
    CreateAdsObject(e, cat, content.contenedor.mapas, rt.prefs);

    // In this order: the order of creation is the objects' order everywhere (drawing, events).
    Nivel n{e, rt, content, cat};
    BuildManager(n);
    BuildMundo(n);
    BuildHonda(n);
    BuildPools(n);
    BuildAudio(n);
    BuildCanvas(n);
    BuildHud(n);
    BuildBarra(n);
    BuildMarcador(n);
    BuildTienda(n);
    BuildResultados(n);
    BuildDerrota(n);
    BuildPausa(n);
    BuildPajaros(n);

    // Switch on what waited for its wiring: the pools and the manager first (the manager's
    // creation step dresses the birds), then the camera and the birds.
    n.poolObj->SetActive(true);
    n.managerObj->SetActive(true);
    n.camObj->SetActive(true);
    // The birds are made, then wait hidden for their call-up: nothing of them shows in the
    // frame that loads the scene.
    for (GameObject* p : n.gm->pelotas) {
        p->SetActive(true);
        p->SetActive(false);
    }
}

}  // namespace tira
