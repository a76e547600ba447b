// Weak references to scene objects: an index into the engine's slot table and the
// generation of the slot, so a destroyed object is recognised and never touched.
#pragma once

#include <cstdint>

namespace tira {

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return index == UINT32_MAX; }
};

}  // namespace tira
