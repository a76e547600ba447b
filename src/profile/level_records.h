// Per-level records and audio levels in the preferences store, and the star rule.
#pragma once

#include <string>
#include <string_view>

namespace tira {
class Prefs;
}

namespace tira::profile {

// nivelString and scoreString come from the catalogue ("Niveles", "scorestart"); n is the
// 1-based level number, in plain decimal digits.
std::string ScoreKey(std::string_view nivelString, int n, std::string_view scoreString);
std::string OpenKey(std::string_view nivelString, int n);

inline constexpr std::string_view kMusicaKey = "Musica";
inline constexpr std::string_view kSonidosKey = "Sonidos";

// Stars of a best score in the menu: 0 for 0 or less, then 1, 2 above 39999, 3 above 49999.
int Estrellas(int best);
// Stars on the results panel of a won level: the same bounds, but never fewer than one.
int EstrellasGanado(int score);
// Coins a won level pays for its stars: 1, 3 for two, 6 for three.
int CoinsPorEstrellas(int estrellas);

// The record of a won level n with score s: a higher score becomes the best score, and level
// n + 1 is opened in every case.
void GuardarNivelGanado(Prefs& prefs, std::string_view nivelString, std::string_view scoreString,
                        int n, int score);

}  // namespace tira::profile
