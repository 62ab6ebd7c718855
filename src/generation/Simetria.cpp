/*
 * Pairs each cell in play with the cell a half turn takes it to, and checks clue patterns against
 * that pairing. A Samurai cell is turned as a place on the whole board and mapped back to the cell
 * in play there, A's before any outer grid's. Other forms turn each cell inside its own grid. The
 * three public functions each sweep CeldasDelTablero and skip cells not in play.
 */
#include "Simetria.h"

namespace {

// The cell in play at a board place in a Samurai: A's where A lies.
PosicionCelda CeldaVistaEn(Lugar L) {
    // A's cell comes first because, under A, an outer grid's shared cell is not in play.
    if (const auto A = CeldaDeRejillaEn(Rejilla::A, L))
        return *A;
    for (const Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E})
        if (const auto P = CeldaDeRejillaEn(R, L))
            return *P;
    return {};
}

} // namespace

PosicionCelda CeldaSimetrica(const PosicionCelda& P, FormaPuzle F) {
    if (F == FormaPuzle::Samurai) {
        const Lugar L = LugarEnTablero(P);
        // With 21 places a side, place (2, 5) turns to (18, 15), which may lie in another grid
        // than P.
        return CeldaVistaEn({LugaresPorLado - 1 - L.Fila, LugaresPorLado - 1 - L.Columna});
    }
    // Row 2, column 7 turns to row 6, column 1, while the centre (row 4, column 4) stays put.
    return CeldaEnRejilla(P.R, 8 - FilaEnRejilla(P), 8 - ColumnaEnRejilla(P));
}

std::vector<std::vector<PosicionCelda>> GruposDeCeldas(FormaPuzle F, Simetria S) {
    std::vector<std::vector<PosicionCelda>> Grupos;
    for (const PosicionCelda& P : CeldasDelTablero) {
        if (!CeldaEnJuego(P, F))
            continue;
        if (S == Simetria::Ninguna) {
            Grupos.push_back({P});
            continue;
        }
        const PosicionCelda Q = CeldaSimetrica(P, F);
        if (NumeroCelda(Q) == NumeroCelda(P))
            Grupos.push_back({P});
        else if (NumeroCelda(P) < NumeroCelda(Q))
            Grupos.push_back({P, Q});
    }
    return Grupos;
}

bool EsSimetrico(const Planteamiento& P) {
    for (const PosicionCelda& C : CeldasDelTablero)
        if (CeldaEnJuego(C, P.Forma) && DigitoEn(P.Pistas, C) != 0 &&
            DigitoEn(P.Pistas, CeldaSimetrica(C, P.Forma)) == 0)
            return false;
    return true;
}

bool HayBloqueVacio(const Planteamiento& P) {
    for (const Rejilla R : TodasLasRejillas) {
        if (!RejillaEnJuego(P.Forma, R))
            continue;
        for (int B = 0; B < 9; ++B) {
            bool Alguna = false, EnJuego = false;
            for (int K = 0; K < 9; ++K) {
                const PosicionCelda C = CeldaDeUnidad(R, TipoUnidad::Bloque, B, K);
                if (!CeldaEnJuego(C, P.Forma))
                    continue; // a shared block: counted with A
                EnJuego = true;
                Alguna = Alguna || DigitoEn(P.Pistas, C) != 0;
            }
            if (EnJuego && !Alguna)
                return true;
        }
    }
    return false;
}
