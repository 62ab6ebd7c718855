#pragma once
// Clue patterns that look the same after a half turn, as published puzzles
// do. A Samurai turns as one board of 21 x 21 places: grid A onto itself,
// B onto E, C onto D. Four separate grids and a lone grid each turn about
// their own centre.

#include "Planteamiento.h"

#include <cstdint>
#include <vector>

enum class Simetria : std::uint8_t { Ninguna, Central };

// The cell in play a half turn takes P to (P itself at the centre). P must
// be in play in form F.
PosicionCelda CeldaSimetrica(const PosicionCelda& P, FormaPuzle F);

// The cells in play, in groups the half turn keeps together: two cells, or
// one at a centre. Without symmetry, each cell alone. In board order.
std::vector<std::vector<PosicionCelda>> GruposDeCeldas(FormaPuzle F, Simetria S);

// Whether every clue's partner under the half turn is a clue.
bool EsSimetrico(const Planteamiento& P);

// Whether some 3 x 3 block of a grid in play holds no clue (in a Samurai a
// shared block counts once, with A's clues).
bool HayBloqueVacio(const Planteamiento& P);
