#pragma once
// A plain backtracking search, cell after cell in a fixed order, with no
// propagation and no choice of cell: slow, and simple enough to trust. The
// tests compare the counter with it. Also small helpers over whole boards.

#include "Geometria.h"
#include "Soluciones.h"
#include "Validez.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The tests read and write grids as lines of 81 digits in reading order:
// a cell's index there (its Casilla) is row * 9 + column.
constexpr int Casilla(int Fila, int Columna) {
    return Fila * 9 + Columna;
}

inline Digito& DigitoEn(Cuadricula& G, int L) {
    return G[CeldaEnRejilla(Rejilla::A, L / 9, L % 9)];
}
inline Digito DigitoEn(const Cuadricula& G, int L) {
    return G[CeldaEnRejilla(Rejilla::A, L / 9, L % 9)];
}

// Grid A's Casilla that lies on Casilla L of outer grid R, or -1.
inline int LugarEnA(Rejilla R, int L) {
    if (R == Rejilla::A)
        return -1;
    const auto A = CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(CeldaEnRejilla(R, L / 9, L % 9)));
    return A ? Casilla(FilaEnRejilla(*A), ColumnaEnRejilla(*A)) : -1;
}

// A grid from 81 characters in reading order: a digit, or anything else
// ("0", ".") for an empty cell.
inline Cuadricula LeerRejilla(const std::string& Filas) {
    Cuadricula G;
    for (int L = 0; L < 81; ++L) {
        const char C = Filas.at(static_cast<std::size_t>(L));
        DigitoEn(G, L) = static_cast<Digito>(C >= '1' && C <= '9' ? C - '0' : 0);
    }
    return G;
}

inline bool RespetaPistas(const Cuadricula& Solucion, const Cuadricula& Pistas) {
    for (int L = 0; L < 81; ++L)
        if (DigitoEn(Pistas, L) != 0 && DigitoEn(Pistas, L) != DigitoEn(Solucion, L))
            return false;
    return true;
}

// Every clue the user sees is in the solution.
inline bool RespetaPlanteamiento(const Rejillas& Solucion, const Planteamiento& P) {
    for (Rejilla R : TodasLasRejillas) {
        const auto G = static_cast<std::size_t>(R);
        for (int L = 0; L < 81; ++L) {
            if (CeldaEnJuego(CeldaEnRejilla(R, L / 9, L % 9), P.Forma) &&
                DigitoEn(P.Pistas[G], L) != 0 &&
                DigitoEn(P.Pistas[G], L) != DigitoEn(Solucion[G], L))
                return false;
        }
    }
    return true;
}

inline bool BloquesCompartidosIguales(const Rejillas& S) {
    for (Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E})
        for (int L = 0; L < 81; ++L)
            if (const int LA = LugarEnA(R, L);
                LA >= 0 && DigitoEn(S[static_cast<std::size_t>(R)], L) != DigitoEn(S[0], LA))
                return false;
    return true;
}

// Four places of G whose digits swap pairwise, two in each of two blocks.
inline std::optional<std::array<int, 4>> RectanguloMortal(const Cuadricula& G) {
    for (int F1 = 0; F1 < 9; ++F1)
        for (int F2 = F1 + 1; F2 < F1 / 3 * 3 + 3; ++F2)
            for (int C1 = 0; C1 < 9; ++C1)
                for (int C2 = C1 / 3 * 3 + 3; C2 < 9; ++C2)
                    if (DigitoEn(G, Casilla(F1, C1)) == DigitoEn(G, Casilla(F2, C2)) &&
                        DigitoEn(G, Casilla(F1, C2)) == DigitoEn(G, Casilla(F2, C1)))
                        return std::array<int, 4>{Casilla(F1, C1), Casilla(F1, C2), Casilla(F2, C1),
                                                  Casilla(F2, C2)};
    return std::nullopt;
}

namespace busqueda_lenta {

// The cells of the puzzle as the user sees it: each is a list of the grid
// places it stands for (two where A lies on an outer grid in "Cruzado").
struct Celda {
    std::vector<std::pair<int, int>> Lugares; // (grid, place)
};

inline bool Cabe(const Rejillas& W, int G, int L, Digito D) {
    const auto& Rej = W[static_cast<std::size_t>(G)];
    const int F = L / 9, C = L % 9;
    for (int K = 0; K < 9; ++K) {
        if (K != C && DigitoEn(Rej, Casilla(F, K)) == D)
            return false;
        if (K != F && DigitoEn(Rej, Casilla(K, C)) == D)
            return false;
        const int FB = F / 3 * 3 + K / 3, CB = C / 3 * 3 + K % 3;
        if ((FB != F || CB != C) && DigitoEn(Rej, Casilla(FB, CB)) == D)
            return false;
    }
    return true;
}

inline int Contar(std::vector<Celda>& Celdas, std::size_t I, Rejillas& W, int Limite) {
    if (I == Celdas.size())
        return 1;
    int N = 0;
    for (Digito D = 1; D <= 9 && N < Limite; ++D) {
        bool Vale = true;
        for (const auto& [G, L] : Celdas[I].Lugares)
            Vale = Vale && Cabe(W, G, L, D);
        if (!Vale)
            continue;
        for (const auto& [G, L] : Celdas[I].Lugares)
            DigitoEn(W[static_cast<std::size_t>(G)], L) = D;
        N += Contar(Celdas, I + 1, W, Limite - N);
        for (const auto& [G, L] : Celdas[I].Lugares)
            DigitoEn(W[static_cast<std::size_t>(G)], L) = 0;
    }
    return N;
}

} // namespace busqueda_lenta

// Solutions of the puzzle as seen, up to Limite.
inline int ContarLento(const Planteamiento& P, int Limite) {
    using namespace busqueda_lenta;
    Rejillas W{};
    std::vector<Celda> Vacias;
    for (Rejilla R : TodasLasRejillas) {
        const int G = static_cast<int>(R);
        if (!RejillaEnJuego(P.Forma, R))
            continue;
        for (int L = 0; L < 81; ++L) {
            if (P.Forma == FormaPuzle::Samurai && LugarEnA(R, L) >= 0)
                continue; // stands with A's cell
            Celda C{{{G, L}}};
            if (P.Forma == FormaPuzle::Samurai && R == Rejilla::A)
                for (Rejilla O : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E})
                    for (int LO = 0; LO < 81; ++LO)
                        if (LugarEnA(O, LO) == L)
                            C.Lugares.emplace_back(static_cast<int>(O), LO);
            const Digito D = DigitoEn(P.Pistas[static_cast<std::size_t>(G)], L);
            if (D == 0) {
                Vacias.push_back(C);
                continue;
            }
            for (const auto& [GG, LL] : C.Lugares) {
                if (!Cabe(W, GG, LL, D))
                    return 0; // two clues clash
                DigitoEn(W[static_cast<std::size_t>(GG)], LL) = D;
            }
        }
    }
    return Contar(Vacias, 0, W, Limite);
}

inline int ContarLentoRejilla(const Cuadricula& Pistas, int Limite) {
    using namespace busqueda_lenta;
    Rejillas W{};
    std::vector<Celda> Vacias;
    for (int L = 0; L < 81; ++L) {
        const Digito D = DigitoEn(Pistas, L);
        if (D == 0) {
            Vacias.push_back(Celda{{{0, L}}});
            continue;
        }
        if (!Cabe(W, 0, L, D))
            return 0;
        DigitoEn(W[0], L) = D;
    }
    return Contar(Vacias, 0, W, Limite);
}
