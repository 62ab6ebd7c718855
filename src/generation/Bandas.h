#pragma once
// The counter's core for one 9x9 grid: nine boards, one per digit, of the
// places where that digit may still stand, each board cut in three bands of
// 27 bits (three rows of nine). One machine word holds a digit's band, so a
// band's rows and blocks are checked together with a few masks and two
// small tables, and a branch copies 120 bytes.
//
// Propagation, until nothing changes:
// - per digit and band, each of its three rows needs the digit in one of
//   the band's three blocks and each block in one row: the (row, block)
//   pairs that belong to no such one-to-one pairing leave the board (the
//   band's pointing and claiming, and its hidden singles in blocks). A row
//   left with one place takes the digit there;
// - a cell left with one digit takes it (naked singles), a cell left with
//   none is a contradiction;
// - a column with one place for a digit takes it (hidden singles in
//   columns, looked at when the rest finds nothing).
// Branching is on a cell with the fewest candidates, two where one exists.
//
// The grid's cells are addressed in the board's order (Cuadricula's: block
// by block), as the network of a lone grid numbers them.

#include "Candidatos.h"
#include "Cuadricula.h"

#include <array>
#include <cstdint>
#include <vector>

using MascarasRejilla = std::array<Mascara, CeldasPorRejilla>;

struct RecuentoBandas {
    int Soluciones = 0; // 0 .. Limite
    MascarasRejilla Primera{}; // when Soluciones >= 1: one digit bit per cell, and Fija
    MascarasRejilla Segunda{}; // when Soluciones >= 2
    long long Nodos = 0;
};

// The completions of a grid whose cells hold candidate masks (bits 1..9;
// Fija: placed, its peers may still hold the digit), up to Limite. A search
// that passes PrimerIntento nodes starts over in another order, allowed
// twice as many each time; the count stays exact. Random grids take under
// fifty nodes and most of the hardest published ones under 500, which must
// search their whole tree and pay for every allowance they outgrow; a
// Samurai's looks at its grids, many and mostly quick, start over sooner.
inline constexpr long long IntentoRejilla = 2048;
inline constexpr long long IntentoSonda = 64;
RecuentoBandas ContarBandas(const MascarasRejilla& Inicio, int Limite,
                            long long PrimerIntento = IntentoRejilla);

// The same for a grid of digits (0: open), its solutions as digits: a lone
// grid straight from its clues.
struct RecuentoCifras {
    int Soluciones = 0;
    Cuadricula Primera; // when Soluciones >= 1
    Cuadricula Segunda; // when Soluciones >= 2
    long long Nodos = 0;
};
RecuentoCifras ContarCifras(const Cuadricula& Pistas, int Limite);

// The contents the nine cells Celdas (grid indices) take in the completions
// of Inicio, each once: Contenidos gets the nine digits of each. Stops and
// returns false when more than Maximo contents exist, or the search passes
// MaximoNodos nodes; the list is then not whole.
struct ContenidoBloque {
    std::array<Digito, 9> Digitos{};
};
bool ContenidosDeBloque(const MascarasRejilla& Inicio, const std::array<std::int16_t, 9>& Celdas,
                        int Maximo, long long MaximoNodos, std::vector<ContenidoBloque>& Contenidos,
                        long long& Nodos);
