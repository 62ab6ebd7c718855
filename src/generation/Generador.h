#pragma once
// The puzzle generator: the working grid Base, the stored centre grid
// SolucionA, the random filler, the Samurai assembly of the outer grids and
// the clue reveal.
//
// Grid A is built first and stored. Each outer grid shares one corner block
// with A; it is built by copying that block of A into its own block (1, 1),
// filling the rest around it, and then exchanging whole bands and/or stacks
// so that the seed lands in the corner where the outer grid meets A:
//
//   grid  seed (block of A)  exchange        seed ends in
//   B     (1, 1)             bands + stacks  (3, 3)
//   C     (1, 3)             bands           (3, 1)
//   D     (3, 1)             stacks          (1, 3)
//   E     (3, 3)             none            (1, 1)

#include "Azar.h"
#include "CeldasTablero.h"
#include "Cuadricula.h"
#include "TableroMemoria.h"

#include <cstdint>

// A created puzzle: the board as the user gets it, and its answer, the five
// grids as they were filled before the reveal (grid A too in "Normal").
struct SudokuNuevo {
    TableroMemoria Tablero;
    Rejillas Respuesta{};
};

// How CrearBase finds Base: empty (grid A), or with a seed in block (1, 1)
// that it keeps (the outer grids).
enum class Relleno { Nuevo, Sembrado };

class Generador {
  public:
    explicit Generador(FuenteAleatoria& Fuente) : Azar(Fuente) {}

    Cuadricula Base;
    Cuadricula SolucionA;
    // Clue draws per grid for the next creation: 31, 29, 27 or 25.
    std::int16_t NumeroPistas = 29;

    void BorrarBase() { Base.Vaciar(); }
    void GuardarSolucion() { SolucionA = Base; }

    // Completes Base into a valid grid.
    void CrearBase(Relleno Modo);
    // Places one digit at the fill cursor (Z, V, X, Y), the caller's own loop
    // counters. When no digit fits it restarts the band: it empties the band
    // (all but the seed block) and moves the cursor back to its first cell,
    // where the digit then goes. A digit fits when neither block (Z, V), nor
    // row X of the blocks to its left, nor column Y of the blocks above holds
    // it; called on its own, it reads those from Base.
    void ObtenerElementoBase(std::int16_t& Z, std::int16_t& V, std::int16_t& X, std::int16_t& Y,
                             Relleno Modo);

    // Copies the outer grid's shared block of SolucionA into block (1, 1) of Base.
    void SembrarBloque(Rejilla R);
    void SembrarBloqueB() { SembrarBloque(Rejilla::B); }
    void SembrarBloqueC() { SembrarBloque(Rejilla::C); }
    void SembrarBloqueD() { SembrarBloque(Rejilla::D); }
    void SembrarBloqueE() { SembrarBloque(Rejilla::E); }

    void CambiarFilasBloque();    // band 1 <-> band 3
    void CambiarColumnasBloque(); // stack 1 <-> stack 3
    void CambiarFilasColumnasBloque();
    // The exchange that moves the seed of grid R to its shared corner.
    void MoverSemilla(Rejilla R);

    // Reveals NumeroPistas distinct cells of the complete grid in Base as
    // clues in grid R's cells, zeroing each revealed position of Base.
    void MostrarPistas(Rejilla R, CeldasTablero& Celdas);
    void MostrarPistasA(CeldasTablero& Celdas) { MostrarPistas(Rejilla::A, Celdas); }
    void MostrarPistasB(CeldasTablero& Celdas) { MostrarPistas(Rejilla::B, Celdas); }
    void MostrarPistasC(CeldasTablero& Celdas) { MostrarPistas(Rejilla::C, Celdas); }
    void MostrarPistasD(CeldasTablero& Celdas) { MostrarPistas(Rejilla::D, Celdas); }
    void MostrarPistasE(CeldasTablero& Celdas) { MostrarPistas(Rejilla::E, Celdas); }

    // The whole creation: empties all five grids, builds and reveals A,
    // shows or hides A for the layout, then builds and reveals B, C, D and
    // E. Returns the answer: every grid as filled, before its reveal.
    Rejillas CrearSudoku(CeldasTablero& Celdas, TipoSudoku Tipo);
    // The same into a new board value of that layout.
    SudokuNuevo Crear(TipoSudoku Tipo);

  private:
    // What the fill has placed so far, as bits 1..9 per row of each band,
    // per column of each stack and per block. In fill order the cells right
    // of and below the cursor are empty, so a row's marks are its digits to
    // the left and a column's those above: the filler reads three words a
    // draw instead of scanning twenty-one digits.
    struct Marcas {
        std::uint16_t Filas[3][3];    // [Z - 1][X - 1]
        std::uint16_t Columnas[3][3]; // [V - 1][Y - 1]
        std::uint16_t Bloques[3][3];  // [Z - 1][V - 1]
        void Poner(int Z, int V, int X, int Y, std::uint16_t B) {
            Filas[Z - 1][X - 1] |= B;
            Columnas[V - 1][Y - 1] |= B;
            Bloques[Z - 1][V - 1] |= B;
        }
    };
    struct Seguimiento {
        Marcas Ahora;
        // As the current band began: a band restart goes back to it.
        Marcas AlEmpezarBanda;
    };
    // The marks of the digits of Base in the blocks up to (Z, V) in fill
    // order: the bands above, and band Z up to and including block V.
    Marcas MarcasHasta(int Z, int V) const;
    // The marks a restart of band Z goes back to.
    Marcas MarcasAlEmpezarBanda(int Z, Relleno Modo) const;
    void Colocar(Seguimiento& S, std::int16_t Z, std::int16_t& V, std::int16_t& X, std::int16_t& Y,
                 Relleno Modo);

    FuenteAleatoria& Azar;
};

// Grid operations on the board cells.
// Empties the 81 cells of grid R: no text, ordinary cells. Visibility stays.
void BorrarCeldas(CeldasTablero& Celdas, Rejilla R);
// Shows or hides the 81 cells of grid A.
void MostrarCruzadoA(CeldasTablero& Celdas, bool Mostrar);
