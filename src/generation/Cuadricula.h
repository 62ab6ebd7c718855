#pragma once
// A 9x9 grid of digits addressed (Z, V, X, Y): block row, block column, row
// of the cell within its block, column of the cell within its block, each
// 1..3 and always in this order. The cell's row in the grid is
// 3 * (Z - 1) + X and its column 3 * (V - 1) + Y. 0 means no digit.

#include "CeldasTablero.h"

#include <array>
#include <cassert>
#include <cstdint>

class Cuadricula {
  public:
    Digito& operator()(int Z, int V, int X, int Y) { return Valores[Posicion(Z, V, X, Y)]; }
    Digito operator()(int Z, int V, int X, int Y) const { return Valores[Posicion(Z, V, X, Y)]; }

    // The digit of a board cell of this grid.
    Digito& operator[](const PosicionCelda& P) { return (*this)(P.Z, P.V, P.X(), P.Y()); }
    Digito operator[](const PosicionCelda& P) const { return (*this)(P.Z, P.V, P.X(), P.Y()); }

    // The I-th value in storage order (a grid's cell index, 0..80).
    Digito& EnOrden(std::size_t I) { return Valores[I]; }
    Digito EnOrden(std::size_t I) const { return Valores[I]; }

    void Vaciar() { Valores.fill(0); }

    friend bool operator==(const Cuadricula&, const Cuadricula&) = default;

    // Stored block by block, so that a block is nine consecutive values.
    static constexpr int Posicion(int Z, int V, int X, int Y) {
        assert(Z >= 1 && Z <= 3 && V >= 1 && V <= 3 && X >= 1 && X <= 3 && Y >= 1 && Y <= 3);
        return ((Z - 1) * 3 + (V - 1)) * 9 + (X - 1) * 3 + (Y - 1);
    }

  private:
    std::array<Digito, 81> Valores{};
};

// One grid per letter, indexed by Rejilla: a whole board of digits.
using Rejillas = std::array<Cuadricula, 5>;

inline Digito DigitoEn(const Rejillas& G, const PosicionCelda& P) {
    return G[static_cast<std::size_t>(P.R)][P];
}
inline Digito& DigitoEn(Rejillas& G, const PosicionCelda& P) {
    return G[static_cast<std::size_t>(P.R)][P];
}
