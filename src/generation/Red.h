#pragma once
// The puzzle as the engine sees it: a network of cells and of units (rows,
// columns and blocks) that each hold 1..9 once.
//
// A lone grid: 81 cells, 27 units. A Samurai: grid A's 81 cells, then the 72
// own cells of B, C, D and E in turn. An outer grid's shared block is one of
// A's blocks, so its cells there are A's: 369 cells, and 131 units (A's 27,
// and each outer grid's 9 rows, 9 columns and 8 own blocks).
//
// A network cell stands for one cell of one of its grids: grid index G (0 for
// a lone grid or for A) and the cell's index in its grid, 0..80 in the
// board's order (NumeroCelda % 81, Cuadricula's order). Which board grid
// network grid G is comes from the caller: a lone grid may be any of the
// five. A Samurai's shared cell stands for grid A's cell.
//
// The cells fall into parts, one per grid: A's 81 cells, then each outer
// grid's own 72. An outer part touches the rest of the network only through
// the nine cells of its shared block: once those are fixed it is a puzzle of
// its own.

#include "CeldasTablero.h"
#include "Cuadricula.h"
#include "Geometria.h"

#include <array>
#include <cstdint>
#include <span>

// An int as the index of the engine's arrays.
constexpr std::size_t Indice(int I) {
    return static_cast<std::size_t>(I);
}

struct Red {
    static constexpr int MaxRejillas = 5;
    static constexpr int MaxCeldas = 369;
    static constexpr int MaxUnidades = 131;
    // A shared cell has 32 peers: A's 20 and 12 more in its outer grid.
    static constexpr int MaxVecinos = 32;
    // A block meets three rows and three columns of each grid it is in.
    static constexpr int MaxCruces = 270;
    static constexpr int PalabrasUnidades = (MaxUnidades + 63) / 64;
    static constexpr int PalabrasCeldas = (MaxCeldas + 63) / 64;

    int NumeroRejillas = 0; // 1 or 5
    int Celdas = 0;         // 81 or 369
    int NumeroUnidades = 0; // 27 or 131
    int NumeroCruces = 0;   // 54 or 270

    using Unidad = std::array<std::int16_t, 9>;
    std::array<Unidad, MaxUnidades> Unidades{};
    std::array<TipoUnidad, MaxUnidades> Tipos{};
    std::array<std::uint8_t, MaxUnidades> RejillaDeUnidad{}; // network grid index
    std::array<std::uint8_t, MaxUnidades> NumeroDeUnidad{};  // its row, column or block, 0..8
    std::array<std::array<std::int16_t, MaxVecinos>, MaxCeldas> Vecinos{};
    std::array<std::uint8_t, MaxCeldas> NumeroVecinos{};
    std::array<std::array<std::uint64_t, PalabrasUnidades>, MaxCeldas> UnidadesDeCelda{};
    std::array<std::array<std::uint64_t, PalabrasCeldas>, MaxCeldas> Vecindad{};

    // The network cell of each grid's cells (index in grid), and back: the
    // grid and index in grid each network cell stands for, as G * 81 + index.
    std::array<std::array<std::int16_t, CeldasPorRejilla>, MaxRejillas> Celda{};
    std::array<std::int16_t, MaxCeldas> Origen{};
    // Per grid, the units of its rows and columns (a fish is read within
    // one grid).
    std::array<std::array<std::int16_t, 9>, MaxRejillas> Filas{};
    std::array<std::array<std::int16_t, 9>, MaxRejillas> Columnas{};

    // Part P holds cells InicioParte[P] .. InicioParte[P + 1] - 1; outer part
    // P is joined to part 0 by the cells Union[P].
    std::array<std::int16_t, MaxRejillas + 1> InicioParte{};
    std::array<Unidad, MaxRejillas> Union{};

    // A block and a line that share three cells; where those lie in each
    // unit, as bits 0..8 of the unit's positions.
    struct Cruce {
        std::int16_t Bloque;
        std::int16_t Linea;
        std::uint16_t EnBloque;
        std::uint16_t EnLinea;
    };
    std::array<Cruce, MaxCruces> Cruces{};
    // The same cells listed: the three shared, then the block's six others,
    // then the line's six others.
    std::array<std::array<std::int16_t, 15>, MaxCruces> CeldasDeCruce{};

    // The K-th cell (0..8) of unit U.
    int CeldaDe(int U, int K) const { return Unidades[Indice(U)][Indice(K)]; }

    bool SonVecinas(int A, int B) const {
        return (Vecindad[static_cast<std::size_t>(A)][static_cast<std::size_t>(B / 64)] >>
                (B % 64)) &
               1u;
    }

    // The board cell network cell C stands for, when network grid G is board
    // grid Cuales[G].
    PosicionCelda Direccion(int C, std::span<const Rejilla> Cuales) const {
        const int O = Origen[static_cast<std::size_t>(C)];
        return CeldasDe(Cuales[static_cast<std::size_t>(
            O / CeldasPorRejilla)])[static_cast<std::size_t>(O % CeldasPorRejilla)];
    }
};

// Built once, on first use.
const Red& TopologiaRejilla();
const Red& TopologiaCruzado();

// The grids of the Samurai network, in its order.
inline constexpr std::array<Rejilla, 5> RejillasCruzado = TodasLasRejillas;

// Calls Poner(cell, digit) for each clue the user sees in the board's grids
// Cuales, the network's grids in turn (in a Samurai an outer grid's cell
// under A is not seen). False as soon as Poner returns false.
template <typename Funcion>
bool PonerPistas(const Red& T, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                 Funcion&& Poner) {
    // A grid's I-th stored value is its I-th cell in CeldasDe's order.
    for (std::size_t G = 0; G < Cuales.size(); ++G) {
        const Cuadricula& Suyas = Pistas[static_cast<std::size_t>(Cuales[G])];
        for (std::size_t I = 0; I < CeldasPorRejilla; ++I) {
            const Digito D = Suyas.EnOrden(I);
            if (D < 1 || D > 9 || (T.NumeroRejillas > 1 && BajoLaRejillaA(CeldasDe(Cuales[G])[I])))
                continue;
            if (!Poner(T.Celda[G][I], D))
                return false;
        }
    }
    return true;
}

// Writes DigitoDe(cell) into every cell of the board's grids Cuales.
template <typename Funcion>
void SacarRejillas(const Red& T, std::span<const Rejilla> Cuales, Rejillas& Destino,
                   Funcion&& DigitoDe) {
    for (std::size_t G = 0; G < Cuales.size(); ++G) {
        Cuadricula& Suya = Destino[static_cast<std::size_t>(Cuales[G])];
        for (std::size_t I = 0; I < CeldasPorRejilla; ++I)
            Suya.EnOrden(I) = DigitoDe(T.Celda[G][I]);
    }
}
