#pragma once
// Puzzles of a chosen level. A creation's generated grid is the answer, and
// the puzzle starts with every cell a clue; then its clues, in random order
// and in the groups the symmetry keeps together, are taken out as long as
// the puzzle stays within the level (finished by the level's techniques, or
// for "diabólico" with one solution) and every 3 x 3 block keeps a clue.
// The result must need the level: when it does not, the clues are thinned
// again in another order, and after some such tries a new creation is made.
// Four separate grids are four puzzles: each grid is made to the level on
// its own, with tries of its own. The tries are bounded: a level that does
// not come out within them is a failure, never an endless search.
// (Thinning from the whole answer rather than from the creation's drawn
// clues reaches the hard levels far more often: of lone grids thinned while
// they keep one solution, about one in a hundred ends beyond every chain
// with symmetry, none in 2,400 from drawn clues.)
//
// The answer is always the generated grid. Every draw comes from the
// generator's source, so a seeded source makes the same puzzles again.

#include "Calificador.h"
#include "Generador.h"
#include "Simetria.h"

#include <QString>

#include <atomic>

struct ResultadoNivel {
    TableroMemoria Tablero; // the creation's board, its seen cells the puzzle's
    Planteamiento Puzle;    // as written to the board
    Rejillas Respuesta{};   // the generated grid, the puzzle's one solution
    Calificacion Nota;      // the puzzle's grade: of the asked level
    // With four grids, each grid's grade (B, C, D, E), each of the level.
    std::array<Calificacion, 4> NotaPorRejilla{};
    int Intentos = 0; // thinnings tried (of every grid, with four), this one included
    // Empty when the puzzle is of the level; else why none came out, for
    // the user. The other fields then hold the last try.
    QString Fracaso;
    bool Logrado() const { return Fracaso.isEmpty(); }
};

// The most creations one puzzle may take, and thinnings of one creation (of
// one grid, with four grids).
struct LimitesNivel {
    int Creaciones = 60;
    int AdelgazadosSamurai = 8;
    int AdelgazadosRejilla = 2000;
    // When given and set (from another thread), the making stops at the
    // next clue it tries, as a failure: the window no longer wants it.
    const std::atomic<bool>* Parar = nullptr;
};

// Creates with Gen (its NumeroPistas) in layout Tipo until a puzzle of
// level Objetivo comes out, and returns that one's board: the creation's
// cells, with the seen clues as the puzzle has them. Azar must be Gen's
// source.
ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo, Simetria S = Simetria::Ninguna,
                                   const LimitesNivel& Limites = {});

// Whether the puzzle is within level Objetivo: finished by the techniques up
// to it (for "diabólico": one solution).
bool DentroDelNivel(const Planteamiento& P, Nivel Objetivo);

// A created puzzle's clues drawn again with the answer's digits in the
// symmetry's groups, as many per grid as it had (with four grids; in a
// Samurai, as many in all), or one more for a last pair. Without symmetry
// the clues stay.
void SortearSimetricas(Planteamiento& P, const Rejillas& Respuesta, Simetria S,
                       FuenteAleatoria& Azar);

// Those clues then completed to one solution with the answer's digits,
// partners included.
ResultadoUnica PistasSimetricas(Planteamiento& P, const Rejillas& Respuesta, Simetria S,
                                FuenteAleatoria& Azar);
