/*
 * Builds the cell networks the candidate techniques run on: one 9x9 grid of 81 cells, or five
 * overlapping grids of 369 cells, where each cell under grid A is a single network cell shared by
 * both grids. Each topology is built once in a function-local static. Construir then derives the
 * units, every cell's peers, the block-line crossings and where each grid's own cells start, all
 * from the grids' cell maps.
 */
#include "Red.h"

#include <bit>
#include <cassert>

namespace {

void AnadirUnidad(Red& R, std::size_t G, TipoUnidad Tipo, int Numero, const Red::Unidad& Celdas) {
    const auto U = static_cast<std::size_t>(R.NumeroUnidades++);
    R.Unidades[U] = Celdas;
    R.Tipos[U] = Tipo;
    R.RejillaDeUnidad[U] = static_cast<std::uint8_t>(G);
    R.NumeroDeUnidad[U] = static_cast<std::uint8_t>(Numero);
}

// Units, peers, parts and block-line crossings from the grids' cell maps.
void Construir(Red& R) {
    // 369 is grid A's 81 cells plus 72 unshared cells for each of the four outer grids.
    R.Celdas = R.NumeroRejillas == 1 ? 81 : 369;
    for (std::size_t G = 0; G < static_cast<std::size_t>(R.NumeroRejillas); ++G)
        for (std::size_t I = 0; I < CeldasPorRejilla; ++I) {
            const auto C = static_cast<std::size_t>(R.Celda[G][I]);
            if (C >= 81 || G == 0) // a shared cell stands for A's
                R.Origen[C] = static_cast<std::int16_t>(G * CeldasPorRejilla + I);
        }

    // For each number A, a grid's row, column and block are appended in turn, so Filas and
    // Columnas record each unit's index before it is added.
    for (std::size_t G = 0; G < static_cast<std::size_t>(R.NumeroRejillas); ++G) {
        // Cells of grid A's units, mapped onto grid G's network cells.
        const auto Unidad = [&](TipoUnidad Tipo, int Numero) {
            Red::Unidad Celdas{};
            for (int K = 0; K < 9; ++K)
                Celdas[static_cast<std::size_t>(K)] = R.Celda[G][static_cast<std::size_t>(
                    NumeroCelda(CeldaDeUnidad(Rejilla::A, Tipo, Numero, K)))];
            return Celdas;
        };
        for (int A = 0; A < 9; ++A) {
            R.Filas[G][static_cast<std::size_t>(A)] = static_cast<std::int16_t>(R.NumeroUnidades);
            AnadirUnidad(R, G, TipoUnidad::Fila, A, Unidad(TipoUnidad::Fila, A));
            R.Columnas[G][static_cast<std::size_t>(A)] =
                static_cast<std::int16_t>(R.NumeroUnidades);
            AnadirUnidad(R, G, TipoUnidad::Columna, A, Unidad(TipoUnidad::Columna, A));
            const Red::Unidad Bloque = Unidad(TipoUnidad::Bloque, A);
            // An outer grid's block whose first network cell is below 81 lies under grid A and is
            // already one of A's blocks, so it is not added twice; five grids thus give 135 less
            // 4, or 131 units.
            if (G != 0 && Bloque[0] < 81)
                R.Union[G] = Bloque; // A's own block
            else
                AnadirUnidad(R, G, TipoUnidad::Bloque, A, Bloque);
        }
    }
    assert(R.NumeroUnidades == (R.NumeroRejillas == 1 ? 27 : 131));

    // UnidadesDeCelda and Vecindad are bitsets in 64-bit words, with unit or cell U at word U /
    // 64, bit U % 64.
    for (std::size_t U = 0; U < static_cast<std::size_t>(R.NumeroUnidades); ++U)
        for (std::int16_t C : R.Unidades[U]) {
            const auto Cc = static_cast<std::size_t>(C);
            R.UnidadesDeCelda[Cc][U / 64] |= std::uint64_t{1} << (U % 64);
            for (std::int16_t D : R.Unidades[U]) {
                const auto Dd = static_cast<std::size_t>(D);
                // A peer met again through another unit, such as a cell sharing both row and
                // block, is listed only once in Vecinos.
                if (D == C || (R.Vecindad[Cc][Dd / 64] >> (Dd % 64)) & 1u)
                    continue;
                R.Vecindad[Cc][Dd / 64] |= std::uint64_t{1} << (Dd % 64);
                R.Vecinos[Cc][R.NumeroVecinos[Cc]++] = D;
            }
        }

    for (std::size_t B = 0; B < static_cast<std::size_t>(R.NumeroUnidades); ++B) {
        if (R.Tipos[B] != TipoUnidad::Bloque)
            continue;
        for (std::size_t L = 0; L < static_cast<std::size_t>(R.NumeroUnidades); ++L) {
            if (R.Tipos[L] == TipoUnidad::Bloque)
                continue;
            std::uint16_t EnBloque = 0, EnLinea = 0;
            for (std::size_t I = 0; I < 9; ++I)
                for (std::size_t J = 0; J < 9; ++J)
                    if (R.Unidades[B][I] == R.Unidades[L][J]) {
                        EnBloque = static_cast<std::uint16_t>(EnBloque | 1u << I);
                        EnLinea = static_cast<std::uint16_t>(EnLinea | 1u << J);
                    }
            // Only a block and a line sharing exactly three cells make a crossing.
            if (std::popcount(EnBloque) != 3)
                continue;
            const auto X = static_cast<std::size_t>(R.NumeroCruces++);
            R.Cruces[X] = {static_cast<std::int16_t>(B), static_cast<std::int16_t>(L), EnBloque,
                           EnLinea};
            // CeldasDeCruce holds the three shared cells at 0..2, the block's other six cells at
            // 3..8 and the line's other six cells at 9..14; these are the ranges that claiming and
            // pointing remove from.
            std::size_t Dentro = 0, FueraBloque = 3, FueraLinea = 9;
            for (std::size_t I = 0; I < 9; ++I) {
                if ((EnBloque >> I) & 1u)
                    R.CeldasDeCruce[X][Dentro++] = R.Unidades[B][I];
                else
                    R.CeldasDeCruce[X][FueraBloque++] = R.Unidades[B][I];
                if (!((EnLinea >> I) & 1u))
                    R.CeldasDeCruce[X][FueraLinea++] = R.Unidades[L][I];
            }
        }
    }
    assert(R.NumeroCruces == (R.NumeroRejillas == 1 ? 54 : 270));

    // Part 0 is grid A from cell 0, and each later part is an outer grid's 72 own cells, so the
    // starts run 81, 153, 225, 297, ending at 369. With one grid, only that end, 81, is set.
    for (std::size_t P = 1; P <= static_cast<std::size_t>(R.NumeroRejillas); ++P)
        R.InicioParte[P] = static_cast<std::int16_t>(P == 1 ? 81 : R.InicioParte[P - 1] + 72);
}

} // namespace

const Red& TopologiaRejilla() {
    static const Red T = [] {
        Red R;
        R.NumeroRejillas = 1;
        // A lone grid maps each of its cells to the network cell of the same number.
        for (std::size_t I = 0; I < CeldasPorRejilla; ++I)
            R.Celda[0][I] = static_cast<std::int16_t>(I);
        Construir(R);
        return R;
    }();
    return T;
}

const Red& TopologiaCruzado() {
    static const Red T = [] {
        Red R;
        R.NumeroRejillas = 5;
        int Siguiente = 81;
        for (std::size_t G = 0; G < 5; ++G)
            for (const PosicionCelda& P : CeldasDe(RejillasCruzado[G])) {
                // A cell of an outer grid that lies under grid A takes A's network number. The
                // rest are numbered from 81 in grid order, which gives each outer grid a
                // consecutive run of 72.
                auto& C = R.Celda[G][static_cast<std::size_t>(NumeroCelda(P) % CeldasPorRejilla)];
                if (G == 0)
                    C = static_cast<std::int16_t>(NumeroCelda(P));
                else if (const auto EnA = CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(P)))
                    C = static_cast<std::int16_t>(NumeroCelda(*EnA));
                else
                    C = static_cast<std::int16_t>(Siguiente++);
            }
        Construir(R);
        return R;
    }();
    return T;
}
