#pragma once
// A second rater, written apart from the engine and kept small enough to
// read at a glance: the puzzle as places of the 21 x 21 board, every unit a
// list of places, candidates as bit masks. It knows singles, locked
// candidates and naked and hidden pairs, nothing else. The tests hold the
// engine's levels against it.

#include "Geometria.h"
#include "Planteamiento.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

enum class GradoSencillo {
    Solitarios,     // singles finish it
    BloqueosYPares, // it needs locked candidates or pairs, and they finish it
    MasQueEso,      // they do not finish it
    Contradictorio  // the clues clash
};

class CalificadorSencillo {
  public:
    explicit CalificadorSencillo(const Planteamiento& P) {
        Cand.fill(0);
        for (const Rejilla R : TodasLasRejillas) {
            if (!RejillaEnJuego(P.Forma, R))
                continue;
            const auto O = OrigenEnLugares[static_cast<std::size_t>(R)];
            for (int I = 0; I < 9; ++I) {
                std::vector<int> Fila, Columna, Bloque;
                for (int J = 0; J < 9; ++J) {
                    Fila.push_back(Sitio(O.Fila + I, O.Columna + J));
                    Columna.push_back(Sitio(O.Fila + J, O.Columna + I));
                    Bloque.push_back(
                        Sitio(O.Fila + I / 3 * 3 + J / 3, O.Columna + I % 3 * 3 + J % 3));
                }
                Unidades.push_back(Fila);
                Unidades.push_back(Columna);
                Unidades.push_back(Bloque);
                Bloques.push_back(Bloque);
                Lineas.push_back(Fila);
                Lineas.push_back(Columna);
            }
            for (int F = 0; F < 9; ++F)
                for (int C = 0; C < 9; ++C)
                    Cand[static_cast<std::size_t>(Sitio(O.Fila + F, O.Columna + C))] = 0x3FE;
        }
        for (const PosicionCelda& P2 : CeldasDelTablero) {
            if (!CeldaEnJuego(P2, P.Forma))
                continue;
            const Digito D = DigitoEn(P.Pistas, P2);
            if (D >= 1 && D <= 9) {
                const auto L = LugarEnTablero(P2);
                Poner(Sitio(L.Fila, L.Columna), D);
            }
        }
    }

    GradoSencillo Calificar() {
        bool Pares = false;
        for (;;) {
            while (!Choque && Solitarios()) {
            }
            if (Choque)
                return GradoSencillo::Contradictorio;
            if (Abiertas() == 0)
                return Pares ? GradoSencillo::BloqueosYPares : GradoSencillo::Solitarios;
            if (!BloqueosOPares())
                return GradoSencillo::MasQueEso;
            Pares = true;
        }
    }

  private:
    static int Sitio(int Fila, int Columna) { return Fila * LugaresPorLado + Columna; }

    int Abiertas() const {
        int N = 0;
        for (std::size_t S = 0; S < Cand.size(); ++S)
            N += Cand[S] != 0 && Puesto[S] == 0;
        return N;
    }

    void Poner(int S, int D) {
        const auto Ss = static_cast<std::size_t>(S);
        if (!((Cand[Ss] >> D) & 1u) || Puesto[Ss] != 0) {
            Choque = Choque || Puesto[Ss] != D;
            return;
        }
        Puesto[Ss] = D;
        Cand[Ss] = static_cast<unsigned>(1u << D);
        for (const auto& U : Unidades)
            if (std::find(U.begin(), U.end(), S) != U.end())
                for (const int O : U)
                    if (O != S) {
                        const auto Os = static_cast<std::size_t>(O);
                        if (Puesto[Os] == D)
                            Choque = true;
                        else if (Puesto[Os] == 0) {
                            Cand[Os] &= ~(1u << D);
                            Choque = Choque || Cand[Os] == 0;
                        }
                    }
    }

    bool Quitar(int S, unsigned M) {
        const auto Ss = static_cast<std::size_t>(S);
        if (Puesto[Ss] != 0 || (Cand[Ss] & M) == 0)
            return false;
        Cand[Ss] &= ~M;
        Choque = Choque || Cand[Ss] == 0;
        return true;
    }

    // Naked and hidden singles: one placed, whichever comes first.
    bool Solitarios() {
        for (std::size_t S = 0; S < Cand.size(); ++S)
            if (Puesto[S] == 0 && Cand[S] != 0 && std::has_single_bit(Cand[S])) {
                Poner(static_cast<int>(S), std::countr_zero(Cand[S]));
                return true;
            }
        for (const auto& U : Unidades)
            for (int D = 1; D <= 9; ++D) {
                int Donde = -1, Cuantas = 0;
                bool Ya = false;
                for (const int S : U) {
                    Ya = Ya || Puesto[static_cast<std::size_t>(S)] == D;
                    if (Puesto[static_cast<std::size_t>(S)] == 0 &&
                        ((Cand[static_cast<std::size_t>(S)] >> D) & 1u)) {
                        Donde = S;
                        ++Cuantas;
                    }
                }
                if (!Ya && Cuantas == 0)
                    Choque = true;
                if (!Ya && Cuantas == 1) {
                    Poner(Donde, D);
                    return true;
                }
            }
        return false;
    }

    // One pass of locked candidates and naked and hidden pairs.
    bool BloqueosOPares() {
        bool Avance = false;
        for (const auto& B : Bloques)
            for (const auto& L : Lineas) {
                std::vector<int> Comunes;
                for (const int S : B)
                    if (std::find(L.begin(), L.end(), S) != L.end())
                        Comunes.push_back(S);
                if (Comunes.size() != 3)
                    continue;
                for (int D = 1; D <= 9; ++D) {
                    const auto Tiene = [&](int S) {
                        return Puesto[static_cast<std::size_t>(S)] == 0 &&
                               ((Cand[static_cast<std::size_t>(S)] >> D) & 1u);
                    };
                    const auto FueraDe = [&](const std::vector<int>& U) {
                        int N = 0;
                        for (const int S : U)
                            N += Tiene(S) &&
                                 std::find(Comunes.begin(), Comunes.end(), S) == Comunes.end();
                        return N;
                    };
                    const auto Vaciar = [&](const std::vector<int>& U) {
                        for (const int S : U)
                            if (std::find(Comunes.begin(), Comunes.end(), S) == Comunes.end())
                                Avance |= Quitar(S, 1u << D);
                    };
                    int EnComunes = 0;
                    for (const int S : Comunes)
                        EnComunes += Tiene(S);
                    if (EnComunes == 0)
                        continue;
                    if (FueraDe(B) == 0)
                        Vaciar(L);
                    if (FueraDe(L) == 0)
                        Vaciar(B);
                }
            }
        for (const auto& U : Unidades) {
            // Naked: two open cells of the same two digits.
            for (std::size_t I = 0; I < U.size(); ++I)
                for (std::size_t J = I + 1; J < U.size(); ++J) {
                    const unsigned A = Cand[static_cast<std::size_t>(U[I])];
                    if (Puesto[static_cast<std::size_t>(U[I])] != 0 ||
                        Puesto[static_cast<std::size_t>(U[J])] != 0 || std::popcount(A) != 2 ||
                        A != Cand[static_cast<std::size_t>(U[J])])
                        continue;
                    for (std::size_t K = 0; K < U.size(); ++K)
                        if (K != I && K != J)
                            Avance |= Quitar(U[K], A);
                }
            // Hidden: two digits with the same two places.
            std::array<std::vector<int>, 10> Lugares;
            for (int D = 1; D <= 9; ++D)
                for (const int S : U)
                    if (Puesto[static_cast<std::size_t>(S)] == 0 &&
                        ((Cand[static_cast<std::size_t>(S)] >> D) & 1u))
                        Lugares[static_cast<std::size_t>(D)].push_back(S);
            for (int D = 1; D <= 9; ++D)
                for (int E = D + 1; E <= 9; ++E)
                    if (Lugares[static_cast<std::size_t>(D)].size() == 2 &&
                        Lugares[static_cast<std::size_t>(D)] ==
                            Lugares[static_cast<std::size_t>(E)])
                        for (const int S : Lugares[static_cast<std::size_t>(D)])
                            Avance |= Quitar(S, 0x3FEu & ~((1u << D) | (1u << E)));
        }
        return Avance;
    }

    std::array<unsigned, NumeroLugares> Cand{};
    std::array<int, NumeroLugares> Puesto{};
    std::vector<std::vector<int>> Unidades, Bloques, Lineas;
    bool Choque = false;
};

inline GradoSencillo CalificarSencillo(const Planteamiento& P) {
    return CalificadorSencillo(P).Calificar();
}
