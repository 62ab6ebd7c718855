#pragma once
// Moving among the cells with the keyboard: the Tab order of the 405 cells,
// and the cell an arrow key leads to.
//
// On the window the cells stand on a lattice of 21 x 21 places: every grid
// lies a whole number of blocks from grid B, so its rows and columns line up
// with the other grids'. Grid A's corner places are also places of an outer
// grid; there grid A's cell lies on top while it is shown. A cell is in
// view when it is shown and no shown cell lies on it; only a cell in view
// that is not a clue takes keyboard focus, so no key ever reaches a clue or
// a cell that cannot be seen.

#include "CeldasTablero.h"
#include "Disposicion.h"

#include <array>
#include <cstdint>
#include <optional>

enum class Direccion : std::uint8_t { Arriba, Abajo, Izquierda, Derecha };

// The Tab order of the cells, before the options and buttons, in runs of a
// block: grid B (blocks 11 to 23 from index 1 to 9, then 31, 32, 33 from
// index 9 down to 1), grids C, D and E (blocks 23, 22, 21, 13, 12, 11, 31,
// 32, 33, each from index 9 down to 1), then grid A (blocks 11 to 33, each
// from 1 to 9).
inline constexpr std::array<PosicionCelda, TotalCeldas> OrdenTabulacion = [] {
    std::array<PosicionCelda, TotalCeldas> Orden{};
    std::size_t N = 0;
    auto Tramo = [&](Rejilla R, int Bloque, bool Bajando) {
        for (int K = 1; K <= 9; ++K)
            Orden[N++] = {R, Bloque / 10, Bloque % 10, Bajando ? 10 - K : K};
    };
    for (int Bloque : {11, 12, 13, 21, 22, 23})
        Tramo(Rejilla::B, Bloque, false);
    for (int Bloque : {31, 32, 33})
        Tramo(Rejilla::B, Bloque, true);
    for (Rejilla Exterior : {Rejilla::C, Rejilla::D, Rejilla::E})
        for (int Bloque : {23, 22, 21, 13, 12, 11, 31, 32, 33})
            Tramo(Exterior, Bloque, true);
    for (int Bloque : {11, 12, 13, 21, 22, 23, 31, 32, 33})
        Tramo(Rejilla::A, Bloque, false);
    return Orden;
}();

// A place of the lattice: row and column 0..20 from the top-left cell of
// grid B.
struct Lugar {
    int Fila;
    int Columna;
    friend bool operator==(const Lugar&, const Lugar&) = default;
};
inline constexpr int LugaresPorLado = 21;
inline constexpr int NumeroLugares = LugaresPorLado * LugaresPorLado;

constexpr Lugar LugarDe(const PosicionCelda& P) {
    // Blocks stand PasoBloque apart and hold three cells PasoCelda apart.
    auto EnEje = [](int Twips, int Primero) {
        const int D = Twips - Primero;
        return 3 * (D / PasoBloque) + (D % PasoBloque) / PasoCelda;
    };
    const RectTwips R = RectanguloCelda(P);
    const PuntoTwips Esquina = OrigenRejilla[static_cast<int>(Rejilla::B)];
    return {EnEje(R.Arriba, Esquina.Y), EnEje(R.Izquierda, Esquina.X)};
}

// The cell that is seen at a place: the topmost shown one (grid A's where
// it is shown), if any.
std::optional<PosicionCelda> CeldaALaVistaEn(const CeldasTablero& T, Lugar L);

// The cell that lies beneath P at its place, if any: the outer grid's cell
// under a corner cell of grid A.
std::optional<PosicionCelda> CeldaDebajo(const PosicionCelda& P);

bool CeldaEnfocable(const CeldasTablero& T, const PosicionCelda& P);

// The nearest cell that takes focus straight from P in that direction on
// the window, across block and grid borders; clues and places where no cell
// is seen are passed over. None when nothing lies that way.
std::optional<PosicionCelda> CeldaVecina(const CeldasTablero& T, const PosicionCelda& P,
                                         Direccion D);

// The next cell after P in the Tab order that takes focus, going round from
// the last cell to the first. None when no other cell takes focus.
std::optional<PosicionCelda> SiguienteCeldaEnfocable(const CeldasTablero& T,
                                                     const PosicionCelda& P);
