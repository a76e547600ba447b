// The start-up service. For now its profile part: the player's coins, ability charges and
// carried values, held for the whole program, and their save file.
#pragma once

#include <array>

#include "platform/object.h"

namespace tira {

class Ads : public Behaviour<Ads> {
public:
    static inline int coins = 0;
    // Charges per bar ability: entry k belongs to ability k + 1.
    static inline std::array<int, 5> cantidad{};
    // Carried values: read from the save file and written back unchanged.
    static inline int niveles = 0;
    static inline int nivel1 = 0;
    static inline float exp = 0;
    static inline float requisitoUp = 100;

    // Writes the whole profile to the save file. A failed write is logged; the profile stays.
    static void Guardar();
    // Replaces the profile with the save file's. A missing or damaged file leaves it as it is.
    static void Cargar();
};

}  // namespace tira
