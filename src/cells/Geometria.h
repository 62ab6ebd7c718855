#pragma once
// Where the cells lie, in one place: a cell's row and column in its grid,
// its place on the board, what grid A covers, and which cells are in view
// in each layout.
//
// The board is a lattice of 21 x 21 places, counted from the top-left cell
// of grid B. Every grid lies a whole number of blocks from B: B at (0, 0),
// C at (0, 12), D at (12, 0), E at (12, 12) and A at (6, 6), so A's corner
// blocks are the places of B's block (3, 3), C's (3, 1), D's (1, 3) and
// E's (1, 1). There both grids keep a cell of their own; while A is shown
// its cell lies on top and the outer grid's cell is covered.

#include "CeldasTablero.h"

#include <array>
#include <cstdint>
#include <optional>

// The layout: five grids together, or four separate ones with A hidden.
enum class TipoSudoku : std::uint8_t { Cruzado, Normal };

// A place of the board: row and column 0..20.
struct Lugar {
    int Fila;
    int Columna;
    friend bool operator==(const Lugar&, const Lugar&) = default;
};
inline constexpr int LugaresPorLado = 21;
inline constexpr int NumeroLugares = LugaresPorLado * LugaresPorLado;

// Each grid's top-left place, indexed by Rejilla.
inline constexpr std::array<Lugar, 5> OrigenEnLugares{{{6, 6}, {0, 0}, {0, 12}, {12, 0}, {12, 12}}};

// Row and column 0..8 of a cell in its own grid.
constexpr int FilaEnRejilla(const PosicionCelda& P) {
    return 3 * (P.Z - 1) + P.X() - 1;
}
constexpr int ColumnaEnRejilla(const PosicionCelda& P) {
    return 3 * (P.V - 1) + P.Y() - 1;
}
constexpr PosicionCelda CeldaEnRejilla(Rejilla R, int Fila, int Columna) {
    return {R, Fila / 3 + 1, Columna / 3 + 1, 3 * (Fila % 3) + Columna % 3 + 1};
}

// The units of a grid: its nine rows, columns and blocks (blocks numbered
// 0..8 in reading order).
enum class TipoUnidad : std::uint8_t { Bloque, Fila, Columna };

// The K-th cell (0..8) of unit Numero (0..8) of grid R: a row's and a
// column's in order, a block's in reading order. Every walk over a unit's
// cells goes through here.
constexpr PosicionCelda CeldaDeUnidad(Rejilla R, TipoUnidad Tipo, int Numero, int K) {
    switch (Tipo) {
    case TipoUnidad::Fila:
        return CeldaEnRejilla(R, Numero, K);
    case TipoUnidad::Columna:
        return CeldaEnRejilla(R, K, Numero);
    case TipoUnidad::Bloque:
        break;
    }
    return CeldaEnRejilla(R, Numero / 3 * 3 + K / 3, Numero % 3 * 3 + K % 3);
}

// A cell as steps and messages name it: its grid's letter, then f and its
// row, c and its column in that grid, 1..9: "B f3c5". Without the grid
// (ConRejilla false, a lone 9 x 9) just "f3c5".
inline QString NotacionCelda(const PosicionCelda& P, bool ConRejilla = true) {
    const QString FilaColumna =
        QStringLiteral("f%1c%2").arg(FilaEnRejilla(P) + 1).arg(ColumnaEnRejilla(P) + 1);
    return ConRejilla
               ? QStringLiteral("%1 %2").arg(QChar::fromLatin1(LetraRejilla(P.R)), FilaColumna)
               : FilaColumna;
}

constexpr Lugar LugarEnTablero(const PosicionCelda& P) {
    const Lugar O = OrigenEnLugares[static_cast<std::size_t>(P.R)];
    return {O.Fila + FilaEnRejilla(P), O.Columna + ColumnaEnRejilla(P)};
}

// The cell of grid R at a place, if R reaches it.
constexpr std::optional<PosicionCelda> CeldaDeRejillaEn(Rejilla R, Lugar L) {
    const Lugar O = OrigenEnLugares[static_cast<std::size_t>(R)];
    const int Fila = L.Fila - O.Fila, Columna = L.Columna - O.Columna;
    if (Fila < 0 || Fila >= 9 || Columna < 0 || Columna >= 9)
        return std::nullopt;
    return CeldaEnRejilla(R, Fila, Columna);
}

// Whether an outer grid's cell lies at one of grid A's places.
constexpr bool BajoLaRejillaA(const PosicionCelda& P) {
    return P.R != Rejilla::A && CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(P)).has_value();
}

// The outer grid's cell beneath a corner cell of grid A; none elsewhere.
constexpr std::optional<PosicionCelda> CeldaDebajo(const PosicionCelda& P) {
    if (P.R != Rejilla::A)
        return std::nullopt;
    for (Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E})
        if (const auto Q = CeldaDeRejillaEn(R, LugarEnTablero(P)))
            return Q;
    return std::nullopt;
}

// Whether the user sees the cell in this layout: in "Cruzado" every cell
// but those grid A covers, in "Normal" every cell of the outer grids.
constexpr bool CeldaALaVista(const PosicionCelda& P, TipoSudoku Tipo) {
    if (Tipo == TipoSudoku::Normal)
        return P.R != Rejilla::A;
    return !BajoLaRejillaA(P);
}

struct Bloque {
    int Z;
    int V;
    friend bool operator==(const Bloque&, const Bloque&) = default;
};

// The block of grid A that outer grid R shares with it.
constexpr Bloque BloqueCompartidoDeA(Rejilla R) {
    for (int Z : {1, 3})
        for (int V : {1, 3})
            if (CeldaDeRejillaEn(R, LugarEnTablero({Rejilla::A, Z, V, 1})))
                return {Z, V};
    return {0, 0};
}
