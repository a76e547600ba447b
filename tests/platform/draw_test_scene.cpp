/*
 * Fills an engine with one fixed scene that has an example of each kind of drawable: terrain,
 * sprites, a line, a trail, particles, a world label and a screen canvas with controls. Two small
 * helpers place sprites and interface rectangles, and a behaviour moves the trail's object. The
 * function only creates and configures objects; the caller adds the systems, lets time run and
 * draws. Outcomes at a given time can be predicted because movement follows the engine's clock and
 * the particles' ranges are bounded.
 */
#include "draw_test_scene.h"

#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace tira {

namespace {

// Moves its object along x at a steady speed, so the trail has something to follow.
class Glide : public Behaviour<Glide> {
public:
    Vector3 from;
    float speed = 2;
    // Keeps the starting place, so the object has to be positioned before its first update.
    void Start() override { from = gameObject().Position(); }
    void Update() override {
        // Computed from total time, not added up step by step, so the place after one second does
        // not depend on the frame length.
        gameObject().SetPosition(from + Vector3{speed * float(engine().time.time), 0, 0});
    }
};

// Both anchors are the same point, so the size is exactly the one given. With anchor and pivot (0,
// 1), position (20, -20) and size (200, 80), the rectangle covers x 20 to 220 and 20 to 100 below
// the top. To stretch with the parent, callers move anchorMax afterwards.
RectTransform* Rect(GameObject* o, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// The picture is always 1 by 1 unit, so the scale is its size in the world.
GameObject* Sprite(Engine& e, const char* name, const char* picture, Vector3 at, float rot,
                   Vector3 scale) {
    GameObject* o = e.Create(name);
    o->SetPosition(at);
    o->SetRotation(rot);
    o->SetLocalScale(scale);
    o->AddComponent<SpriteDisplay>(picture, Vector2{1, 1});
    return o;
}

}  // namespace

void BuildDrawTestScene(Engine& e) {
    GameObject* cam = e.Create("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};

    GameObject* ground = e.Create("Terrain");
    auto* t = ground->AddComponent<Terrain>();
    t->outline = {{-9.5f, -5.5f}, {9.5f, -5.5f}, {9.5f, -3.5f},
                  {4, -2.5f},     {-2, -3.8f},   {-9.5f, -3}};
    t->texture = "test/ground.svg";
    t->tileSize = 1.5f;
    t->edgeWidth = 0.15f;
    t->edgeColor = {0.2f, 0.6f, 0.2f, 1};

    Sprite(e, "box", "test/box.svg", {-6, 2, 0}, 0, {1.5f, 1.5f, 1});
    Sprite(e, "box turned", "test/box.svg", {-3, 2, 0}, 45, {1.5f, 1.5f, 1});
    GameObject* bird = Sprite(e, "bird wide", "test/bird.svg", {0, 2, 0}, 0, {2, 1, 1});
    bird->GetComponent<SpriteDisplay>()->sortingOrder = 2;

    auto* line = e.Create("line")->AddComponent<LineStrip>();
    line->positions = {{-8, -1, 0}, {-4, -1, 0}};
    line->SetWidth(0.3f, 0.3f);
    line->SetColor({0.1f, 0.1f, 0.1f, 1});

    GameObject* mover = e.Create("trail");
    mover->SetPosition({1, -1, 0});
    mover->AddComponent<Glide>();
    auto* trail = mover->AddComponent<Trail>();
    // Longer than the one second the test runs, so the start of the trail is still there when it
    // is drawn.
    trail->time = 1.5f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.1f;
    trail->SetColors({0.1f, 0.2f, 0.9f, 1}, {0.1f, 0.2f, 0.9f, 0.2f});

    GameObject* fx = e.Create("particles");
    fx->SetPosition({6, 1.5f, 0});
    auto* em = fx->AddComponent<ParticleEmitter>();
    em->bursts = {{0, 200}};
    em->duration = 5;
    // All particles live exactly 5 seconds, so the whole burst is still present after one.
    em->lifetime = {5, 5};
    em->speed = {0, 1.5f};
    em->startSize = {0.15f, 0.35f};
    em->SetStartColors({1, 0.5f, 0, 1}, {1, 0.9f, 0.1f, 1});
    em->endAlpha = 1;
    em->SetFirstPicture("test/spark.svg");
    // Added to a live object, it burst with its defaults already.
    em->Clear();
    // Play comes after the settings because particles take their start size and colour when they
    // are born.
    em->Play();

    // A floating points label, in the world above the turned box.
    GameObject* floating = e.Create("floating label");
    floating->SetPosition({-3, 3.5f, 0});
    floating->AddComponent<Canvas>()->mode = Canvas::Mode::World;
    Rect(floating, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto* pts = floating->AddComponent<Label>();
    pts->fontSize = 48;
    pts->color = {0.1f, 0.1f, 0.5f, 1};
    pts->SetText("+100");

    // The heads-up display.
    GameObject* ui = e.Create("Canvas");
    ui->AddComponent<Canvas>();
    auto* scaler = ui->AddComponent<CanvasScaler>();
    // Equal to the test's screen, which makes the scale 1, so the sizes below can be read as
    // pixels there.
    scaler->referenceResolution = {1280, 720};
    scaler->SetMatchWidthOrHeight(0.5f);

    GameObject* play = e.Create("play", ui);
    Rect(play, {0, 1}, {0, 1}, {20, -20}, {200, 80});
    play->AddComponent<Image>()->sprite = "test/button.svg";
    play->AddComponent<Button>();
    GameObject* playText = e.Create("text", play);
    auto* prt = Rect(playText, {0, 0}, {0.5f, 0.5f}, {}, {});
    // Anchors at opposite corners and a zero size make the text fill its button, 200 by 80.
    prt->anchorMax = {1, 1};
    auto* pl = playText->AddComponent<Label>();
    pl->color = {1, 1, 1, 1};
    pl->fontSize = 36;
    pl->SetText("Jugar");

    GameObject* locked = e.Create("locked", ui);
    Rect(locked, {0, 1}, {0, 1}, {240, -20}, {200, 80});
    locked->AddComponent<Image>()->sprite = "test/button.svg";
    // Same picture and size as the first button, so a difference in colour between them comes from
    // this state.
    locked->AddComponent<Button>()->SetInteractable(false);

    GameObject* title = e.Create("score", ui);
    Rect(title, {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 60});
    auto* score = title->AddComponent<Label>();
    score->fontSize = 44;
    score->color = {0.05f, 0.05f, 0.1f, 1};
    score->SetText("Puntos: 12345");

    GameObject* bar = e.Create("bar", ui);
    Rect(bar, {1, 0}, {1, 0}, {-20, 20}, {300, 40});
    bar->AddComponent<Image>()->color = {0.25f, 0.25f, 0.25f, 1};
    GameObject* fill = e.Create("fill", bar);
    auto* frt = Rect(fill, {0, 0}, {0.5f, 0.5f}, {}, {});
    // Stretched over the whole bar; the fill amount below, not the rectangle, limits what is
    // shown.
    frt->anchorMax = {1, 1};
    auto* fi = fill->AddComponent<Image>();
    fi->color = {1, 0.55f, 0, 1};
    fi->type = Image::Type::Filled;
    fi->SetFillAmount(0.6f);

    GameObject* slider = e.Create("slider", ui);
    Rect(slider, {0, 0}, {0, 0}, {40, 30}, {300, 30});
    auto* sl = slider->AddComponent<Slider>();
    sl->minValue = -60;
    sl->maxValue = 0;
    // A range that ends at 0 and starts below it checks that the handle follows the share of the
    // range, here 15 / 60, and not the raw value.
    sl->SetValueWithoutNotify(-45);
}

}  // namespace tira
