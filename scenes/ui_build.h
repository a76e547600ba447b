// Building blocks shared by the scenes' authored UI: a rectangle at one anchor, a picture, a
// label.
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

}  // namespace tira::scene_ui
