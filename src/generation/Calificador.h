#pragma once
// Grading a puzzle by the techniques a person needs to solve it.
//
// The grader solves the puzzle as seen the way a person does: it always
// takes the simplest technique that makes progress (the easiest level's
// first), and after each step starts again from the simplest. The puzzle's
// rating is its hardest step's.
// A Samurai is one puzzle of 369 cells, the shared blocks one set of cells
// (a unit of A and of its outer grid at once); with four grids each is
// graded alone and the puzzle's rating is its hardest grid's.
//
// The techniques only ever remove candidates that no solution holds, so a
// grid the grader finishes is the puzzle's one solution.

#include "Soluciones.h"
#include "Tecnicas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A board address; a Samurai's shared cell is named by grid A's address.
struct Cambio {
    PosicionCelda Celda;
    Digito D;
    friend bool operator==(const Cambio&, const Cambio&) = default;
};

// A row, column or block of a board grid (Numero 0..8).
struct UnidadTablero {
    Rejilla R;
    TipoUnidad Tipo;
    int Numero;
    friend bool operator==(const UnidadTablero&, const UnidadTablero&) = default;
};

// One step of a solution path.
struct Paso {
    std::optional<Tecnica> Cual;       // none: no technique applies, a search step
    std::vector<PosicionCelda> Celdas; // the cells the step reasons on
    std::uint16_t Digitos = 0;         // the digits it reasons on: bit D for digit D
    std::vector<Cambio> Colocados;     // digits placed
    std::vector<Cambio> Quitados;      // candidates removed
    int Decimas = 0;                   // its rating (a chain's grows with its length)

    // Its pattern drawn out, as PasoEnRed (Candidatos.h) says: the units it
    // works in, a chain's or a trial's nodes, where its two colours or
    // branches part, and where a trial ends in a contradiction.
    std::vector<UnidadTablero> Unidades;
    std::vector<Cambio> Nodos;
    int Corte = 0;
    std::optional<PosicionCelda> SinCandidatos;
    std::optional<UnidadTablero> UnidadSinLugar;
    Digito SinLugar = 0;
    // The grid whose units the step works in, which names the shared cells
    // in its words: the one outer grid it touches, else A.
    Rejilla Vista = Rejilla::A;
};

// The highest level of the techniques used; beyond the table when the
// techniques do not finish the puzzle.
inline Nivel NivelDePasos(bool Resuelta, const std::array<int, NumeroTecnicas>& Pasos) {
    if (!Resuelta)
        return NivelMasAllaDeLaTabla;
    Nivel N = Nivel::Facil;
    for (std::size_t T = 0; T < Pasos.size(); ++T)
        if (Pasos[T] > 0 && TablaTecnicas[T].NivelMinimo > N)
            N = TablaTecnicas[T].NivelMinimo;
    return N;
}

// One grid's own grade, where the grids are separate puzzles.
struct NotaRejilla {
    bool Resuelta = false;
    int Decimas = 0;
    Nivel NivelDe = Nivel::Facil;
};

struct Calificacion {
    bool Resuelta = false;                   // the techniques finish it
    bool Contradictoria = false;             // the clues clash: no solution
    int Decimas = 0;                         // the hardest step's rating; 0 when no step was needed
    std::array<int, NumeroTecnicas> Pasos{}; // steps taken with each technique
    Rejillas Solucion{};                     // when Resuelta, as Recuento gives it
    // With four separate grids, each grid's grade (B to E); else unused.
    std::array<NotaRejilla, 5> PorRejilla{};

    Nivel NivelDe() const { return NivelDePasos(Resuelta, Pasos); }
};

struct Explicacion {
    Calificacion Nota;
    // In order. When the techniques, trials included, stop short of a
    // puzzle with one solution, a search step places one digit (the
    // solution's, in the open cell of fewest candidates) and the techniques
    // go on from there; the grade (Nota) is the techniques' up to the first
    // search step.
    std::vector<Paso> Pasos;
};

Calificacion Calificar(const Planteamiento& P);
// The same, but it stops as soon as the next step would be rated above
// TopeDecimas (Resuelta false then): whether a puzzle is within a level.
Calificacion Calificar(const Planteamiento& P, int TopeDecimas);
// The same with the techniques of the levels up to Hasta only: whether a
// puzzle is within a level. (A ceiling in tenths is not the same question:
// an X-Wing, of difícil, is rated below a hidden pair, of medio.)
Calificacion CalificarHasta(const Planteamiento& P, Nivel Hasta);
// The steps of the same solution path, one by one, with the same grade.
Explicacion Explicar(const Planteamiento& P);
