#pragma once
// A random clue set as the counting benchmarks draw it from a solved board:
// its digits renamed, the number of clues drawn evenly from none to all the
// cells the form shows (Vistas, shuffled in place), taken from the board.
// bench/comparar_conteos.sh builds this against older trees too: it uses
// only what the counter has offered for long.
#include "Soluciones.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

template <typename Azar>
Planteamiento SortearConjunto(const Rejillas& Resuelto, FormaPuzle Forma,
                              std::vector<PosicionCelda>& Vistas, Azar& A, std::size_t& Pistas) {
    std::array<Digito, 10> Nombre{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(Nombre.begin() + 1, Nombre.end(), A);
    Pistas = static_cast<std::size_t>(A() % (Vistas.size() + 1));
    std::shuffle(Vistas.begin(), Vistas.end(), A);
    Planteamiento P;
    P.Forma = Forma;
    for (std::size_t K = 0; K < Pistas; ++K)
        DigitoEn(P.Pistas, Vistas[K]) =
            Nombre[static_cast<std::size_t>(DigitoEn(Resuelto, Vistas[K]))];
    return P;
}
