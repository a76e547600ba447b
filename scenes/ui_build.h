// Building blocks shared by the scenes' authored UI: a rectangle at one anchor, a layer that
// fills its parent, a picture, a label, a panel over everything.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace tira::scene_ui {

inline RectTransform* Rect(GameObject* o, Vector2 anchor, Vector2 pos, Vector2 size,
                           Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Fills its parent.
inline RectTransform* Stretch(GameObject* o) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    return rt;
}

inline GameObject* Layer(Engine& e, GameObject* parent, const char* name) {
    GameObject* o = e.Create(name, parent);
    Stretch(o);
    return o;
}

inline Image* Picture(Engine& e, GameObject* parent, const char* name, const std::string& sprite,
                      Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* o = e.Create(name, parent);
    Rect(o, anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    return img;
}

inline Label* Text(Engine& e, GameObject* parent, const char* name, const std::string& text,
                   Vector2 anchor, Vector2 pos, Vector2 size, float fontSize, Color color,
                   Label::Align align = Label::Align::Center) {
    GameObject* o = e.Create(name, parent);
    Rect(o, anchor, pos, size);
    auto* l = o->AddComponent<Label>();
    l->fontSize = fontSize;
    l->color = color;
    l->align = align;
    l->SetText(text);
    return l;
}

// A panel over everything below it: a see-through veil over the whole parent that takes every
// press, and the panel picture (`body`) in its middle. Returns the veil.
struct ModalLook {
    Color veil;
    const char* bodyName = "Panel";
    bool bodyTakesPresses = true;
};
inline GameObject* Modal(Engine& e, GameObject* parent, const char* name, Vector2 size,
                         const ModalLook& look, GameObject*& body) {
    GameObject* root = Layer(e, parent, name);
    auto* veil = root->AddComponent<Image>();
    veil->color = look.veil;
    veil->blocksPointer = true;
    Image* panel = Picture(e, root, look.bodyName, "ui/panel.svg", {0.5f, 0.5f}, {0, 0}, size);
    if (look.bodyTakesPresses) panel->blocksPointer = true;
    body = &panel->gameObject();
    return root;
}

}  // namespace tira::scene_ui
