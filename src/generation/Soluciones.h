#pragma once
// Counting the solutions of a puzzle as the user sees it (Planteamiento.h),
// and completing a created puzzle until it has exactly one. With four
// separate grids the board's count is the product of theirs.
//
// A lone grid is counted on the 9x9 core of per-digit boards (Bandas.h). A
// Samurai is searched through grid A, its shared blocks first: an outer
// grid touches the rest only through its shared block, so once those nine
// cells are fixed the grid is counted on its own (on the core) and the
// counts multiply (BusquedaSamurai.h). A search that grows starts again
// with heavier rules, and then with the outer grids' possible shared blocks
// listed. docs/motor.md tells the rest.

#include "Azar.h"
#include "CeldasTablero.h"
#include "Cuadricula.h"
#include "Planteamiento.h"
#include "TableroMemoria.h"

#include <array>
#include <cstdint>

// The clues of one grid: 1..9, or 0 for an empty cell.
struct RecuentoRejilla {
    int Soluciones = 0; // 0 .. Limite
    Cuadricula Primera; // when Soluciones >= 1
    Cuadricula Segunda; // when Soluciones >= 2: differs from Primera
};

RecuentoRejilla ContarSolucionesRejilla(const Cuadricula& Pistas, int Limite = 2);

// The solutions hold every grid that takes part: with four grids grid A
// stays empty, a lone grid is in A; in a Samurai each outer grid's shared
// block repeats A's.
struct Recuento {
    int Soluciones = 0; // 0 .. Limite
    Rejillas Primera{};
    Rejillas Segunda{};
    long long Nodos = 0; // search nodes visited: the work done
};

Recuento ContarSoluciones(const Planteamiento& P, int Limite = 2);

// The clue digits (DragMode 1) of the cells the user sees in the board's
// layout. What the user typed is text, and not part of the puzzle.
Planteamiento PlanteamientoVisto(const TableroMemoria& Tablero);

struct ResultadoUnica {
    bool Unica = false;            // false only for a board without solution
    Rejillas Solucion{};           // the one solution, when Unica
    std::array<int, 5> Anadidas{}; // clues added per grid
};

// Adds clues to the puzzle until it has one solution: while two solutions
// exist, one seen cell where they differ, drawn at random, becomes a clue
// with the answer's digit. The answer must be a solution of the puzzle: it
// stays one and every other loses a cell, so the one solution left is the
// answer. No clue is removed.
ResultadoUnica CompletarPlanteamiento(Planteamiento& P, const Rejillas& Respuesta,
                                      FuenteAleatoria& Azar);

// The same on a created board, as the reveal writes clues, so that every
// clue of the board, hidden and covered ones too, agrees with the answer.
ResultadoUnica CompletarUnica(TableroMemoria& Tablero, const Rejillas& Respuesta,
                              FuenteAleatoria& Azar);

// Writes the seen cells of P to the board: its clues as the reveal writes
// them, and seen clues that P no longer has emptied. Unseen cells stay.
void EscribirPlanteamiento(const Planteamiento& P, TableroMemoria& Tablero);
