#pragma once
// The base filler as its rule reads, as a reference for the real one: each
// candidate is checked by two scans of the grid, the horizontal test (block
// (Z, V) and row X of the blocks to its left) and the vertical test (block
// (Z, V) and column Y of the blocks above), from a start digit onwards,
// cyclically; a cell where no digit passes restarts its band.

#include "Azar.h"
#include "Cuadricula.h"
#include "Generador.h"

namespace referencia {

inline bool EnBloque(const Cuadricula& G, int Elemento, int Z, int V) {
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            if (G(Z, V, X, Y) == Elemento)
                return true;
    return false;
}

// False when Elemento stands in block (Z, V), or in line Linea of the blocks
// before it: to its left (a row) or above it (a column).
inline bool ValidoEnLinea(const Cuadricula& G, int Elemento, int Z, int V, int Linea, bool Fila) {
    if (EnBloque(G, Elemento, Z, V))
        return false;
    for (int Antes = (Fila ? V : Z) - 1; Antes >= 1; --Antes)
        for (int K = 1; K <= 3; ++K)
            if ((Fila ? G(Z, Antes, Linea, K) : G(Antes, V, K, Linea)) == Elemento)
                return false;
    return true;
}

inline bool ElementoHorizontalValido(const Cuadricula& G, int Elemento, int Z, int V, int X) {
    return ValidoEnLinea(G, Elemento, Z, V, X, true);
}

inline bool ElementoVerticalValido(const Cuadricula& G, int Elemento, int Z, int V, int Y) {
    return ValidoEnLinea(G, Elemento, Z, V, Y, false);
}

// One placement at the cursor, rewinding it on a band restart.
inline void ObtenerElemento(Cuadricula& G, FuenteAleatoria& Azar, int Z, int& V, int& X, int& Y,
                            Relleno Modo) {
    for (;;) {
        Azar.Resembrar();
        const int Inicio = Azar.Tirar(9);
        for (int K = 0; K < 9; ++K) {
            const int E = (Inicio - 1 + K) % 9 + 1;
            if (ElementoHorizontalValido(G, E, Z, V, X) && ElementoVerticalValido(G, E, Z, V, Y)) {
                G(Z, V, X, Y) = static_cast<Digito>(E);
                return;
            }
        }
        const int Reinicio = Modo == Relleno::Sembrado && Z == 1 ? 2 : 1;
        for (int B = Reinicio; B <= 3; ++B)
            for (int F = 1; F <= 3; ++F)
                for (int C = 1; C <= 3; ++C)
                    G(Z, B, F, C) = 0;
        V = Reinicio;
        X = 1;
        Y = 1;
    }
}

// The whole fill, in the fill order, from a grid that holds only the seed.
inline void CrearBase(Cuadricula& G, FuenteAleatoria& Azar, Relleno Modo) {
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V) {
            if (Modo == Relleno::Sembrado && Z == 1 && V == 1)
                continue;
            for (int X = 1; X <= 3; ++X)
                for (int Y = 1; Y <= 3; ++Y)
                    ObtenerElemento(G, Azar, Z, V, X, Y, Modo);
        }
}

} // namespace referencia
