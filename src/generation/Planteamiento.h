#pragma once
// The puzzle as the user sees it: the clues of the grids that take part,
// and how the grids stand to each other.
//
// Samurai: the five grids together. Where grid A lies on an outer grid, the
// cell the user sees is A's: the outer grid's own cell there is ignored, and
// in every solution it equals A's.
// CuatroRejillas: grid A is hidden and ignored; the four outer grids are four
// separate puzzles.
// UnaRejilla: one 9x9 puzzle, its clues in grid A; the other grids ignored.

#include "Cuadricula.h"
#include "Geometria.h"

#include <cstdint>

enum class FormaPuzle : std::uint8_t { Samurai, CuatroRejillas, UnaRejilla };

struct Planteamiento {
    Rejillas Pistas{}; // digits 1..9, 0 empty
    FormaPuzle Forma = FormaPuzle::Samurai;
};

// The puzzle a board of this layout shows.
constexpr FormaPuzle FormaDe(TipoSudoku T) {
    return T == TipoSudoku::Normal ? FormaPuzle::CuatroRejillas : FormaPuzle::Samurai;
}

// The grids whose cells a puzzle of this form reads.
constexpr bool RejillaEnJuego(FormaPuzle F, Rejilla R) {
    switch (F) {
    case FormaPuzle::Samurai:
        return true;
    case FormaPuzle::CuatroRejillas:
        return R != Rejilla::A;
    case FormaPuzle::UnaRejilla:
        return R == Rejilla::A;
    }
    return false;
}

// Whether the user sees the cell in a puzzle of this form: every cell of
// the grids in play but, in a Samurai, those grid A covers.
constexpr bool CeldaEnJuego(const PosicionCelda& P, FormaPuzle F) {
    return RejillaEnJuego(F, P.R) && (F != FormaPuzle::Samurai || !BajoLaRejillaA(P));
}
