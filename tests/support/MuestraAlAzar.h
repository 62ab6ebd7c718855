#pragma once
// A fixed sample of random clue sets, the same on every machine: clues
// taken from a few solved boards, digits relabelled, the number of clues
// drawn evenly from none to all of them, and in one set in four a clue
// changed. The counter's answers on it were
// recorded from an earlier counter (ConteosRegistrados.h), so that a new
// search order or propagation that changes a count shows at once.

#include "BusquedaLenta.h"
#include "Planteamiento.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Solved Samurai boards: grids A to E, lines of 81 in reading order.
inline constexpr std::array<std::array<std::string_view, 5>, 3> TablerosResueltos{{
#include "TablerosResueltos.inc"
}};

// A small generator with a fixed sequence (std::shuffle and the standard
// distributions differ between libraries).
class AzarFijo {
  public:
    explicit AzarFijo(std::uint64_t Semilla) : S(Semilla * 0x9E3779B97F4A7C15u + 1) {}
    std::uint64_t Siguiente() {
        S ^= S << 13;
        S ^= S >> 7;
        S ^= S << 17;
        return S;
    }
    // 0 .. N - 1
    int Hasta(int N) { return static_cast<int>(Siguiente() % static_cast<std::uint64_t>(N)); }

  private:
    std::uint64_t S;
};

inline Rejillas LeerTablero(const std::array<std::string_view, 5>& Lineas) {
    Rejillas R{};
    for (std::size_t G = 0; G < 5; ++G)
        R[G] = LeerRejilla(std::string(Lineas[G]));
    return R;
}

// Set I of the sample of one form.
inline Planteamiento ConjuntoDeMuestra(FormaPuzle Forma, int I) {
    AzarFijo Azar(static_cast<std::uint64_t>(I) * 3 + static_cast<std::uint64_t>(Forma) + 7);
    const Rejillas S = LeerTablero(
        TablerosResueltos[static_cast<std::size_t>(Azar.Hasta(TablerosResueltos.size()))]);
    std::array<Digito, 10> Nombre{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int K = 9; K > 1; --K)
        std::swap(Nombre[static_cast<std::size_t>(K)],
                  Nombre[static_cast<std::size_t>(1 + Azar.Hasta(K))]);
    std::vector<PosicionCelda> Vistas;
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, Forma))
            Vistas.push_back(Q);
    const int N = static_cast<int>(Vistas.size());
    const int Pistas = Azar.Hasta(N + 1);
    Planteamiento P;
    P.Forma = Forma;
    for (int K = 0; K < Pistas; ++K) {
        const int J = K + Azar.Hasta(N - K);
        std::swap(Vistas[static_cast<std::size_t>(K)], Vistas[static_cast<std::size_t>(J)]);
        const PosicionCelda& Q = Vistas[static_cast<std::size_t>(K)];
        DigitoEn(P.Pistas, Q) = Nombre[static_cast<std::size_t>(DigitoEn(S, Q))];
    }
    // One set in four has a clue changed: some have no solution.
    if (Pistas > 0 && Azar.Hasta(4) == 0)
        DigitoEn(P.Pistas, Vistas[static_cast<std::size_t>(Azar.Hasta(Pistas))]) =
            static_cast<Digito>(1 + Azar.Hasta(9));
    return P;
}
