// The menu scene "Menu": the scrolling sky of the chosen map behind a main screen (title,
// play, audio settings, exit), the seven maps with their locks and stars, a map's page of 42
// level buttons, the coins with the rewarded video, and the panels for sound and for quitting.
//
// The canvas scales by width from 16:9 to 20:9, so it is always 1280 units wide and between
// 576 and 720 high: top and bottom rows hang from the edges, the rest sits at the middle.
#include <string>

#include "camera/screen_fit.h"
#include "menu/activador_sonidos.h"
#include "menu/ads.h"
#include "menu/level_manager.h"
#include "menu/menu_navegacion.h"
#include "menu/scroller.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "runtime.h"
#include "scenes.h"
#include "ui_build.h"

namespace tira {

namespace {
using scene_ui::Layer;
using scene_ui::Picture;
using scene_ui::Rect;
using scene_ui::Text;

// Fourteen buttons of 80 at a pitch of 88 take 13 * 88 + 80 = 1224 of the canvas's 1280 units.
constexpr int kColumnas = 14;
// The sky pictures are 64 x 32; a camera 28 high shows at most 62 wide at 20:9, so two tiles
// one tile apart always cover it.
constexpr float kTile = 64;
// Each tile is drawn this much wider than the step between them: the filtered edge of a
// picture is part see-through, and without the overlap it shows as a thin line.
constexpr float kSolape = 0.08f;
// Half the height of the view: 14 gives the 28 units that the tile size above is reckoned with.
constexpr float kCamaraSize = 14;

constexpr Color kTinta{0.17f, 0.11f, 0.08f, 1};  // the outline brown of the pictures
constexpr Color kBlanco{1, 1, 1, 1};
constexpr Color kCrema{1, 0.95f, 0.84f, 1};

// Anchors as fractions of the parent, with y counted from the bottom: 1 is the top edge and 0 the
// bottom one.
const Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kLeft{0, 0.5f};

// The shipped maps' names; a map past them is called by its number.
const char* const kNombresMapas[] = {"Pradera", "Bosque", "Desierto", "Cumbres",
                                     "Laguna",  "Volcán", "Noche"};
// `k` counts from 0 while the fallback name counts from 1, so k = 7 becomes "Mapa 8".
std::string NombreMapa(int k) {
    return std::size_t(k) < std::size(kNombresMapas) ? kNombresMapas[k]
                                                     : "Mapa " + std::to_string(k + 1);
}

// A label's dark copy under it, saying whatever the label says.
class Sombra : public Behaviour<Sombra> {
public:
    // The label to copy, not owned; while it is null the shadow keeps its own text.
    Label* fuente = nullptr;
    void LateUpdate() override {
        Label* mine = gameObject().GetComponent<Label>();
        // Compared first, so SetText is called only when the two texts differ.
        if (fuente && mine && mine->Text() != fuente->Text()) mine->SetText(fuente->Text());
    }
    // Passes the pointer through the clone map, so that a copied shadow can follow the copied
    // label instead of the original.
    void Remap(const CloneMap& map) override { map(fuente); }
};

// Light text with a dark copy under it, readable on the sky.
Label* ShadowText(Engine& e, GameObject* parent, const char* name, const std::string& text,
                  Vector2 anchor, Vector2 pos, Vector2 size, float fontSize,
                  Label::Align align = Label::Align::Center) {
    // Made before the front label so that it lies underneath, 3 units right and 3 down.
    Label* back = Text(e, parent, "Sombra", text, anchor, pos + Vector2{3, -3}, size, fontSize,
                       {0.17f, 0.11f, 0.08f, 0.9f}, align);
    Label* front = Text(e, parent, name, text, anchor, pos, size, fontSize, kBlanco, align);
    // Callers get only the front label back; this link is what carries their later text changes to
    // the shadow.
    back->gameObject().AddComponent<Sombra>()->fuente = front;
    return front;
}

// The picture and the button share one object, so the returned button also leads to the rectangle
// that gets moved. The listener is left to the caller.
Button* RoundButton(Engine& e, GameObject* parent, const char* name, const char* sprite,
                    Vector2 anchor, Vector2 pos, float size) {
    Image* img = Picture(e, parent, name, sprite, anchor, pos, {size, size});
    return img->gameObject().AddComponent<Button>();
}

// The menu's panels: a dim shade, the panel taking presses too.
const scene_ui::ModalLook kPanel{{0.05f, 0.03f, 0.02f, 0.6f}};

// What the builders share while the scene is put together. It lives only as long as
// BuildMenuScene, so listeners must copy the pointers they need and not capture the struct.
struct Menu {
    Engine& e;
    Runtime& rt;
    const AudiosSo& info;
    LevelManager* lm = nullptr;
    MenuNavegacion* nav = nullptr;
    GameObject* canvas = nullptr;
};

void BuildWorld(Menu& m) {
    Engine& e = m.e;
    GameObject* cam = e.Create("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCamaraSize;
    camera->backgroundColor = {0.37f, 0.72f, 1, 1};

    // With no backgrounds in the catalogue the tiles get an empty picture name, instead of reading
    // the front of an empty list.
    const std::string first = m.info.fondos.empty() ? std::string() : m.info.fondos.front();
    GameObject* fondo = e.Create("Fondo");
    // 64.08 wide and 32 high: the height leaves 2 units spare above and below the camera's 28.
    auto* display = fondo->AddComponent<SpriteDisplay>(first, Vector2{kTile + kSolape, kTile / 2});
    display->sortingOrder = -100;
    GameObject* twin = e.Create("Fondo2", fondo);
    // A child of the first tile, so moving the parent moves both. The twin's right edge is at
    // -31.96 and the first tile's left edge at -32.04, which is the overlap of 0.08.
    twin->SetLocalPosition({-kTile, 0, 0});
    auto* twinDisplay =
        twin->AddComponent<SpriteDisplay>(first, Vector2{kTile + kSolape, kTile / 2});
    twinDisplay->sortingOrder = -100;
    auto* scroller = fondo->AddComponent<Scroller>();
    scroller->scrollSpeed = 0.8f;
    scroller->tileSize = kTile;
    scroller->solape = kSolape;
    scroller->fondo2 = twinDisplay;
    // The level manager gets the first tile's display, not the Scroller component, despite the
    // field's name. The twin's display is held by the Scroller, so both must be kept on the same
    // picture.
    m.lm->scroller = display;
}

// Coins and the rewarded video, top right on every screen.
void BuildBarra(Menu& m) {
    Engine& e = m.e;
    const Vector2 tr{1, 1};
    // Centred 140 from the right edge and 220 wide, it ends 30 short of that edge. The offer
    // below, centred at 115 and 170 wide, ends at the same 30, so a change of width needs a change
    // of position.
    Image* pill = Picture(e, m.canvas, "Monedas", "ui/barra.svg", tr, {-140, -46}, {220, 60});
    Picture(e, &pill->gameObject(), "Moneda", "ui/moneda.svg", {0, 0.5f}, {22, 0}, {62, 62});
    m.lm->coinsText =
        Text(e, &pill->gameObject(), "Coins", "0", {0.5f, 0.5f}, {14, 0}, {150, 50}, 34, kCrema);

    // The video offer: a pill of its own that says what it gives.
    Image* offer = Picture(e, m.canvas, "Video", "ui/barra.svg", tr, {-115, -116}, {170, 60});
    auto* video = offer->gameObject().AddComponent<Button>();
    // A local copy for the listener: `m` is gone by the time the button is pressed, while the
    // component lives with the scene.
    LevelManager* lm = m.lm;
    video->AddListener([lm] {
        lm->SonidoAtrasYSonidoClick(0);
        lm->BotonReward();
    });
    Picture(e, &offer->gameObject(), "Icono", "ui/video.svg", {0, 0.5f}, {22, 0}, {70, 70});
    // The text and the coin sit in one layer so that the navigation can treat them as a single
    // badge. "+50" is fixed text, not read from the reward, so a new amount has to be changed here
    // too.
    GameObject* badge = Layer(e, &offer->gameObject(), "Insignia");
    Text(e, badge, "Texto", "+50", {0.5f, 0.5f}, {2, 0}, {80, 44}, 30, kCrema);
    Picture(e, badge, "Moneda", "ui/moneda.svg", {1, 0.5f}, {-24, 0}, {34, 34});
    m.nav->insigniaVideo = badge;
}

void BuildPrincipal(Menu& m, GameObject* principal) {
    Engine& e = m.e;
    LevelManager* lm = m.lm;
    MenuNavegacion* nav = m.nav;

    // Starts above the screen; the menu's animation brings it down.
    Image* titulo = Picture(e, principal, "Titulo", "ui/titulo.svg", kTop, {0, 140}, {620, 150});
    ShadowText(e, &titulo->gameObject(), "Texto", "TIRACHINAS", kCentre, {0, 12}, {540, 90}, 64);
    lm->titulo = titulo->gameObject().GetComponent<RectTransform>();

    // A slingshot with its bird on one side, a king frog on his crate on the other.
    Picture(e, principal, "PosteTrasero", "slingshot/poste_trasero.svg", kBottom, {-380, 170},
            {84, 182});
    // Made between the two posts so that the bird is drawn in front of the back one and behind the
    // front one; changing the order of these calls breaks that.
    Picture(e, principal, "Pajaro", "birds/rojo/0.svg", kBottom, {-384, 224}, {74, 74});
    Picture(e, principal, "PosteDelantero", "slingshot/poste_delantero.svg", kBottom, {-380, 170},
            {84, 182});
    Picture(e, principal, "Caja", "blocks/madera/cuadrado.svg", kBottom, {390, 128}, {100, 100});
    // The crate's top is at 128 + 50 = 178 and the frog's lower edge at 232 - 59.5 = 172.5, so the
    // picture overlaps the crate a little and no gap shows.
    Picture(e, principal, "Rey", "enemies/sapo_rey.svg", kBottom, {390, 232}, {112, 119});

    Button* jugar = RoundButton(e, principal, "Jugar", "ui/jugar.svg", kCentre, {0, -30}, 190);
    // The click sound comes before the change of page. Its argument is 0 for play, video and map
    // buttons, 1 for going back or closing, and 2 for the sound and exit buttons of the main
    // screen.
    jugar->AddListener([lm, nav] {
        lm->SonidoAtrasYSonidoClick(0);
        nav->MostrarMapas();
    });
    lm->botonPrincipal = jugar->gameObject().GetComponent<RectTransform>();

    // Both slide in from beyond the screen's edge.
    Button* sonido =
        RoundButton(e, principal, "MusicaYSonido", "ui/musica_on.svg", {1, 0.5f}, {120, -1.5f}, 96);
    sonido->AddListener([lm, nav] {
        lm->SonidoAtrasYSonidoClick(2);
        nav->AbrirSonido();
    });
    // The level manager is given the rectangle, as with the title and the play button. At 120 past
    // the right edge and 96 wide, the button starts 72 units out of view.
    lm->musicaYsonido = sonido->gameObject().GetComponent<RectTransform>();

    Button* salir = RoundButton(e, principal, "Salir", "ui/cerrar.svg", {0, 0}, {-120, 115}, 96);
    salir->AddListener([lm, nav] {
        lm->SonidoAtrasYSonidoClick(2);
        nav->PreguntarSalir();
    });
    lm->salir = salir->gameObject().GetComponent<RectTransform>();
    // A web page is left, not quit: no button that would leave a dead page.
    if (!e.app.canQuit) salir->gameObject().SetActive(false);
}

// `to` is the navigation method that shows the page to return to, which lets the maps and the
// levels share one button.
Button* BackButton(Menu& m, GameObject* parent, void (MenuNavegacion::*to)()) {
    Button* b = RoundButton(m.e, parent, "Atras", "ui/atras.svg", {0, 1}, {60, -46}, 76);
    LevelManager* lm = m.lm;
    MenuNavegacion* nav = m.nav;
    b->AddListener([lm, nav, to] {
        lm->SonidoAtrasYSonidoClick(1);
        (nav->*to)();
    });
    return b;
}

// Builds one card per map. Each turn of the loop adds one entry to each of blockButton,
// cantidadStars, startsText and starts, so index k means the same map in all four; skipping one
// for some map would shift the rest.
void BuildMapas(Menu& m, GameObject* mapas) {
    Engine& e = m.e;
    LevelManager* lm = m.lm;
    MenuNavegacion* nav = m.nav;
    BackButton(m, mapas, &MenuNavegacion::MostrarPrincipal);
    ShadowText(e, mapas, "Titulo", "Elige un mapa", kTop, {0, -48}, {600, 70}, 52);

    const content::Mapas& forma = lm->mapas;
    const std::string maximas = "0/" + std::to_string(forma.EstrellasMaximas());
    // The pitch leaves 14 units between cards. Seven cards take 6 * 176 + 162 = 1218 of the 1280
    // units.
    const float w = 162, h = 250, pitch = 176;
    for (int k = 0; k < forma.cantidad; ++k) {
        // Centres the row whatever the number of maps: with seven, k = 0 is at -528, k = 3 at 0
        // and k = 6 at 528.
        const float x = (float(k) - float(forma.cantidad - 1) / 2.0f) * pitch;
        const std::string name = "Mapa" + std::to_string(k + 1);
        Image* card = Picture(e, mapas, name.c_str(), "ui/panel.svg", kCentre, {x, -20}, {w, h});
        GameObject* c = &card->gameObject();
        auto* button = c->AddComponent<Button>();
        button->SetInteractable(false);                   // the maps open 0.5 s after the menu
        button->disabledTint = {0.72f, 0.72f, 0.72f, 1};  // opaque: the hills stay behind it
        // `k` is captured by value, so each card keeps its own map instead of the loop's last one.
        button->AddListener([lm, nav, k] {
            lm->SonidoAtrasYSonidoClick(0);
            // Given as the number of levels before this map: with 42 to a map, k = 2 passes 84.
            // The next call counts maps from 1, while MostrarNiveles counts from 0.
            lm->BotonMisiones(lm->mapas.nivelesPorMapa * k);
            lm->MenuMisiones(k + 1);
            lm->Botones();
            nav->MostrarNiveles(k);
        });
        lm->blockButton.push_back(button);

        // A map without a background of its own gets an empty picture name instead of a read past
        // the end of the list.
        const std::string fondo =
            std::size_t(k) < m.info.fondos.size() ? m.info.fondos[std::size_t(k)] : std::string();
        Picture(e, c, "Vista", fondo, kTop, {0, -70}, {w - 26, 100});
        Text(e, c, "Numero", std::to_string(k + 1), kCentre, {0, -6}, {w, 44}, 40, kTinta);
        Text(e, c, "Nombre", NombreMapa(k), kCentre, {0, -44}, {w, 30}, 24, kTinta);

        GameObject* stars = e.Create("Estrellas", c);
        Rect(stars, kBottom, {0, 34}, {w - 20, 40});
        Picture(e, stars, "Estrella", "ui/estrella.svg", kLeft, {20, 0}, {30, 30});
        // Starts as "0/" and the maximum; the label is kept so that the count can be filled in.
        lm->cantidadStars.push_back(
            Text(e, stars, "Cuenta", maximas, kLeft, {84, 0}, {100, 36}, 24, kTinta));
        // The star count and the lock's requirement sit in the same place at the foot of the card,
        // so only one should be visible. A card starts with the lock showing.
        stars->SetActive(false);
        lm->startsText.push_back(stars);

        // The lock: the picture dimmed, a padlock, and the stars it wants.
        GameObject* lock = Layer(e, c, "Candado");
        GameObject* dim = e.Create("Sombra", lock);
        Rect(dim, kTop, {0, -70}, {w - 26, 100});
        dim->AddComponent<Image>()->color = {0.1f, 0.07f, 0.05f, 0.55f};
        // The padlock is the fifth entry of the button pictures, so a shorter list gives an empty
        // name.
        Picture(e, dim, "Icono", m.info.spritesBotones.size() > 4 ? m.info.spritesBotones[4] : "",
                kCentre, {0, 0}, {76, 76});
        GameObject* need = e.Create("Requisito", lock);
        Rect(need, kBottom, {0, 34}, {w - 20, 40});
        Picture(e, need, "Estrella", "ui/estrella_vacia.svg", kLeft, {36, 0}, {30, 30});
        // The price rises by the same step for each map and is 0 for the first, where k is 0.
        Text(e, need, "Cuenta", std::to_string(forma.estrellasPorMapa * k), kLeft, {86, 0},
             {80, 36}, 26, kTinta);
        lm->starts.push_back(lock);
    }
}

// Builds a single page that serves all the maps, which is why the title, the level numbers and the
// faces start blank or locked and hold nothing particular to one map.
void BuildNiveles(Menu& m, GameObject* niveles) {
    Engine& e = m.e;
    LevelManager* lm = m.lm;
    BackButton(m, niveles, &MenuNavegacion::MostrarMapas);
    m.nav->tituloMapa = ShadowText(e, niveles, "Titulo", "", kTop, {-90, -48}, {420, 70}, 50);
    Image* total = Picture(e, niveles, "Estrellas", "ui/barra.svg", kTop, {230, -46}, {190, 60});
    Picture(e, &total->gameObject(), "Estrella", "ui/estrella.svg", kLeft, {26, 0}, {56, 56});
    const std::string maximas = "0/" + std::to_string(lm->mapas.EstrellasMaximas());
    m.nav->estrellasMapa =
        Text(e, &total->gameObject(), "Cuenta", maximas, kCentre, {22, 0}, {130, 44}, 30, kCrema);

    const float size = 80, pitch = 88;
    const int porPagina = lm->mapas.nivelesPorMapa;
    // Division rounded up: 42 levels give (42 + 13) / 14 = 3 rows, and a 43rd would open a fourth.
    const int rows = (porPagina + kColumnas - 1) / kColumnas;
    for (int i = 0; i < porPagina; ++i) {
        const int col = i % kColumnas, row = i / kColumnas;
        // Columns spread evenly about the middle, from -572 to 572; half a button more reaches
        // 612, inside the canvas's 640.
        const float x = (float(col) - (kColumnas - 1) / 2.0f) * pitch;
        // Row 0 is the top one. Three rows are at 58, -30 and -118: the grid is centred, then
        // lowered by 30 to leave room for the title.
        const float y = ((rows - 1) / 2.0f - float(row)) * pitch - 30;
        const std::string name = "Nivel" + std::to_string(i + 1);
        const std::string locked =
            m.info.spritesBotones.size() > 4 ? m.info.spritesBotones[4] : std::string();
        Image* face = Picture(e, niveles, name.c_str(), locked, kCentre, {x, y}, {size, size});
        auto* b = face->gameObject().AddComponent<Button>();
        // Closed until the level manager opens it, so a press before then does nothing.
        b->SetInteractable(false);
        b->disabledTint = {1, 1, 1, 1};  // the locked face says it already
        Text(e, &face->gameObject(), "Numero", "", kCentre, {0, 10}, {size, 40}, 32, kTinta);
        // Added in reading order, so the index is the level's place within its map and not its
        // number in the whole game.
        lm->botones.push_back(&face->gameObject());
    }
}

void BuildPanelSonido(Menu& m, const content::Content& content) {
    Engine& e = m.e;
    GameObject* panel = nullptr;
    GameObject* root = scene_ui::Modal(e, m.canvas, "PanelSonido", {600, 380}, kPanel, panel);
    Text(e, panel, "Titulo", "Sonido", kTop, {0, -72}, {400, 60}, 48, kTinta);

    // Put on the canvas and not in the panel, because the panel is switched off below and would
    // take the component with it.
    auto* activador = m.canvas->AddComponent<ActivadorSonidos>();
    activador->mixer = &m.rt.audio.Mixer();
    activador->prefs = &m.rt.prefs;
    const FondosSo& iconos = content.Fondos(content::kFondosIconosSonido);
    // A pointer into the runtime's content, not a copy, so the content must stay loaded as long as
    // this component.
    activador->spritesSonidos = &iconos;
    auto icon = [&iconos](std::size_t i) {
        return i < iconos.fondos.size() ? iconos.fondos[i] : std::string();
    };

    // Makes one row, an icon on the left and a slider on the right, and returns both so the caller
    // can wire them. In a row 470 wide the slider runs from 120 to 450, clear of the icon, which
    // ends at 78.
    auto row = [&](const char* name, float y, const std::string& picture) {
        GameObject* r = e.Create(name, panel);
        Rect(r, kCentre, {0, y}, {470, 80});
        Image* img = Picture(e, r, "Icono", picture, {0, 0.5f}, {40, 0}, {76, 76});
        GameObject* so = e.Create("Slider", r);
        Rect(so, {1, 0.5f}, {-185, 0}, {330, 34});
        auto* s = so->AddComponent<Slider>();
        // The range is the mixer's own scale, from its silence level up to 0, so the slider's
        // value needs no conversion.
        s->minValue = AudioMixer::kSilence;
        s->maxValue = 0;
        s->trackColor = {0.42f, 0.29f, 0.18f, 1};
        s->fillColor = {0.31f, 0.73f, 0.28f, 1};
        s->handleColor = {1, 0.85f, 0.3f, 1};
        return std::pair<Image*, Slider*>{img, s};
    };
    // The rows are 80 high and 100 apart, which leaves 20 between them. The pictures used are
    // entries 0 and 2 of the icon list.
    auto [imgM, sM] = row("Musica", 10, icon(0));
    auto [imgS, sS] = row("Efectos", -90, icon(2));
    activador->imageMusica = imgM;
    activador->sliderMusica = sM;
    activador->imageSonido = imgS;
    activador->sliderSonidos = sS;
    // Added after the images and sliders are assigned, so a change finds them in place. The
    // listener drops the value it is given; the component has the slider to read it from.
    sM->AddListener([activador](float) { activador->ActivadorMusica(); });
    sS->AddListener([activador](float) { activador->ActivadorSonidoEfectos(); });

    MenuNavegacion* nav = m.nav;
    LevelManager* lm = m.lm;
    // Centred 14 inside the panel's corner and 76 wide, so 24 units of it stick out on both sides.
    Button* close = RoundButton(e, panel, "Cerrar", "ui/cerrar.svg", {1, 1}, {-14, -14}, 76);
    close->AddListener([lm, nav] {
        lm->SonidoAtrasYSonidoClick(1);
        nav->CerrarSonido();
    });
    // Hidden once built; the navigation keeps the root, shade included, and not just the inner
    // panel.
    root->SetActive(false);
    m.nav->panelSonido = root;
}

void BuildPanelSalir(Menu& m) {
    Engine& e = m.e;
    GameObject* panel = nullptr;
    GameObject* root = scene_ui::Modal(e, m.canvas, "PanelSalir", {520, 300}, kPanel, panel);
    Text(e, panel, "Pregunta", "¿Salir del juego?", kTop, {0, -80}, {460, 60}, 44, kTinta);
    LevelManager* lm = m.lm;
    MenuNavegacion* nav = m.nav;
    Button* si = RoundButton(e, panel, "Si", "ui/cerrar.svg", kCentre, {-90, -34}, 96);
    // The one button here without a click sound: it goes straight to quitting.
    si->AddListener([lm] { lm->BotoneSalir(); });
    Text(e, &si->gameObject(), "Texto", "Salir", kBottom, {0, -22}, {160, 36}, 28, kTinta);
    Button* no = RoundButton(e, panel, "No", "ui/jugar.svg", kCentre, {90, -34}, 96);
    no->AddListener([lm, nav] {
        lm->SonidoAtrasYSonidoClick(1);
        nav->CancelarSalir();
    });
    Text(e, &no->gameObject(), "Texto", "Seguir", kBottom, {0, -22}, {160, 36}, 28, kTinta);
    root->SetActive(false);
    m.nav->panelSalir = root;
}

}  // namespace

void BuildMenuScene(Runtime& rt) {
    Engine& engine = rt.engine;
    const content::Content& content = rt.Content();
    const AudiosSo& info = rt.Catalogue();

    // First, so the profile is loaded before anything reads it.
    CreateAdsObject(engine, info, content.contenedor.mapas, rt.prefs);

    GameObject* menu = engine.Create("LevelManager");
    menu->tag = "Menu";
    // Wired before its start, which is where it first reads its fields.
    auto* lm = menu->AddComponent<LevelManager>();
    lm->contenedorInformacion = &info;
    // How many levels have a design of their own, which may be fewer than the maps have room for.
    lm->nivelesConDiseno = int(content.contenedor.niveles.size());
    // Must be set before the builders run: BuildMapas and BuildNiveles take the number of cards
    // and buttons from it.
    lm->mapas = content.contenedor.mapas;
    lm->prefs = &rt.prefs;
    // Loaded in the catalogue's order, so a clip's index here is its index there.
    for (const auto& name : info.audios) lm->clipsAudios.push_back(rt.Clip(name));
    lm->audioSource = menu->AddComponent<AudioSource>();

    GameObject* musica = engine.Create("Musica");
    auto* music = musica->AddComponent<AudioSource>();
    music->clip = rt.Clip("music_menu");
    music->output = AudioGroup::Music;
    music->loop = true;
    music->playOnAwake = true;

    // The canvas and the navigation are still null here and are filled in just below; the builders
    // use both, so none may run before that.
    Menu m{engine, rt, info, lm, nullptr, nullptr};
    m.canvas = engine.Create("MenuCanvas");
    m.canvas->AddComponent<Canvas>();
    auto* scaler = m.canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    m.canvas->AddComponent<RelacionAspecto>()->activarMenu = true;
    m.nav = m.canvas->AddComponent<MenuNavegacion>();
    m.nav->levelManager = lm;
    // One name per map, in the same order as the cards, so the navigation can look a name up by
    // the map's index.
    for (int k = 0; k < lm->mapas.cantidad; ++k) m.nav->nombresMapas.push_back(NombreMapa(k));

    BuildWorld(m);
    // The three pages are made first and the bar and panels after them, so the coins lie over
    // every page and an open panel lies over the coins.
    GameObject* principal = Layer(engine, m.canvas, "Principal");
    GameObject* mapas = Layer(engine, m.canvas, "Mapas");
    GameObject* niveles = Layer(engine, m.canvas, "Niveles");
    BuildPrincipal(m, principal);
    BuildMapas(m, mapas);
    BuildNiveles(m, niveles);
    BuildBarra(m);
    BuildPanelSonido(m, content);
    BuildPanelSalir(m);
    m.nav->principal = principal;
    m.nav->mapas = mapas;
    m.nav->niveles = niveles;
    // Comes last because it switches between pages, and so needs the three page pointers set just
    // above.
    m.nav->MostrarPrincipal();
}

}  // namespace tira
