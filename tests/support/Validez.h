#pragma once
// Checks on whole grids shared by the generation tests.

#include "Cuadricula.h"

#include <string>

// Every row, column and block holds 1..9 exactly once.
inline bool EsSudokuValido(const Cuadricula& G) {
    for (int A = 1; A <= 3; ++A)
        for (int B = 1; B <= 3; ++B) {
            unsigned Fila = 0, Columna = 0, Bloque = 0;
            for (int C = 1; C <= 3; ++C)
                for (int D = 1; D <= 3; ++D) {
                    Fila |= 1u << G(A, C, B, D);    // row B of band A
                    Columna |= 1u << G(C, A, D, B); // column B of stack A
                    Bloque |= 1u << G(A, B, C, D);
                }
            if (Fila != 0x3FE || Columna != 0x3FE || Bloque != 0x3FE)
                return false;
        }
    return true;
}

inline bool BloquesIguales(const Cuadricula& G, int Z, int V, const Cuadricula& H, int W, int U) {
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            if (G(Z, V, X, Y) != H(W, U, X, Y))
                return false;
    return true;
}

inline std::string Dibujar(const Cuadricula& G) {
    std::string S;
    for (int Z = 1; Z <= 3; ++Z)
        for (int X = 1; X <= 3; ++X) {
            for (int V = 1; V <= 3; ++V)
                for (int Y = 1; Y <= 3; ++Y)
                    S += static_cast<char>('0' + G(Z, V, X, Y));
            S += '\n';
        }
    return S;
}
