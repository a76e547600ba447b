/*
 * Turns a level's catalogue strings and number into preference keys, rates a score in stars and
 * coins, and stores a win through those same keys.
 */
#include "profile/level_records.h"

#include "platform/storage/prefs.h"

namespace tira::profile {

// For "Niveles", 3 and "scorestart" the key is "Niveles3scorestart": the level's open key plus a
// suffix.
std::string ScoreKey(std::string_view nivelString, int n, std::string_view scoreString) {
    return OpenKey(nivelString, n).append(scoreString);
}

std::string OpenKey(std::string_view nivelString, int n) {
    return std::string(nivelString) + std::to_string(n);
}

// The bounds are tested from the top down: 40000 fails the first, passes the second and gives two
// stars.
int Estrellas(int best) {
    if (best > 49999) return 3;
    if (best > 39999) return 2;
    if (best > 0) return 1;
    return 0;
}

int EstrellasGanado(int score) {
    return Estrellas(score) > 0 ? Estrellas(score) : 1;
}

int CoinsPorEstrellas(int estrellas) {
    return estrellas >= 3 ? 6 : estrellas == 2 ? 3 : 1;
}

void GuardarNivelGanado(Prefs& prefs, std::string_view nivelString, std::string_view scoreString,
                        int n, int score) {
    std::string key = ScoreKey(nivelString, n, scoreString);
    if (prefs.GetInt(key) < score) prefs.SetInt(key, score);
    prefs.SetInt(OpenKey(nivelString, n + 1), 1);
}

}  // namespace tira::profile
