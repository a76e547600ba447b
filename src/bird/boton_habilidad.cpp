/*
 * Builds a bird's ability button, hidden and disabled, links it to the bird and forwards clicks to
 * Habilidades.
 */
#include "bird/boton_habilidad.h"

#include "bird/ball.h"
#include "platform/ui/ui.h"

namespace tira {

Button* CrearBotonHabilidad(GameObject& canvas, Ball& ball, const std::string& face) {
    GameObject* o = canvas.engine().Create("BotonHabilidad", &canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({1, 0}, {1, 0});
    rt->pivot = {1, 0};
    rt->SetAnchoredPosition({-40, 40});
    rt->SetSizeDelta({150, 150});
    o->AddComponent<Image>()->SetSprite(face);
    auto* b = o->AddComponent<Button>();
    b->SetInteractable(false);
    // The click handler holds a Ref instead of a raw pointer, so a click after the bird is gone
    // does nothing.
    Ref<Ball> bird(&ball);
    b->SetOnClick([bird] {
        if (Ball* p = bird.Get()) p->Habilidades();
    });
    o->SetActive(false);
    ball.botonHabilidad = b;
    return b;
}

}  // namespace tira
