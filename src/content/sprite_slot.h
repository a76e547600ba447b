// The plainest picture holder: a path and nothing drawn. Content behaviours accept it
// wherever they accept the sprite display, which makes them testable headless.
#pragma once

#include <string>

#include "content/records.h"
#include "platform/core/object.h"

namespace tira::content {

class SpriteSlot : public Behaviour<SpriteSlot> {
public:
    Sprite sprite;
    int changes = 0;  // how often a picture was set, so a repeat of the same one shows too
    void SetSprite(const Sprite& s) {
        sprite = s;
        ++changes;
    }
};

}  // namespace tira::content
