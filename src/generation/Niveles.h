#pragma once
// Puzzles of a chosen level. A created puzzle is completed to one solution
// with the generated grid's digits; then its clues, in random order, are
// taken out one by one as long as the puzzle stays within the level (for
// "experto": as long as it keeps one solution), grading as it goes. When
// the result is not of the level, a new creation is tried. The answer is
// always the generated grid. Every draw comes from the generator's source,
// so a seeded source makes the same puzzles again.

#include "Calificador.h"
#include "Generador.h"

struct ResultadoNivel {
    TableroMemoria Tablero; // the creation's board, its seen cells the puzzle's
    Planteamiento Puzle;    // as written to the board
    Rejillas Respuesta{};   // the generated grid, the puzzle's one solution
    Calificacion Nota;      // the puzzle's grade: of the asked level
    int Intentos = 0;       // creations tried, this one included
};

// Creates with Gen (its NumeroPistas) in layout Tipo until a puzzle of
// level Objetivo comes out, and returns that one's board: the creation's
// cells, with the seen clues as the puzzle has them. Azar must be Gen's
// source.
ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo);
