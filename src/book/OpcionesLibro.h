#pragma once
// What a puzzle book is asked for: the command line fills this, the book
// writes it. Qt Core only, so that reading the command line needs nothing
// of the drawing.

#include "Calificador.h"
#include "Geometria.h"
#include "TextoPuzles.h"
#include "Niveles.h"
#include "Simetria.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

enum class Papel : std::uint8_t { A4, Carta };

struct OpcionesLibro {
    QByteArray Fichero; // the PDF's path, exactly as given; none when only the text is asked for
    QByteArray Texto;   // the text's path, exactly as given; none when no text is asked for
    int Cantidad = 10;
    std::int16_t Pistas = 29; // 31, 29, 27 or 25
    TipoSudoku Tipo = TipoSudoku::Cruzado;
    bool Unica = false;
    bool Soluciones = false;
    // Every puzzle's draws come from a source seeded with this and its
    // number: the same book twice. Without it a seed is drawn and printed
    // in the book.
    std::optional<std::uint64_t> Semilla;
    // Every puzzle of exactly this level (and with one solution).
    std::optional<Nivel> NivelPedido;
    // Clues in pairs under a half turn of the board (of each grid, with four).
    Simetria SimetriaPistas = Simetria::Central;
    // The tries a puzzle of a level may take before the book gives up.
    LimitesNivel Limites;
    int PorPagina = 1; // 1, 2 or 4
    Papel Hoja = Papel::A4;
    // The text's form: the board's frame, or a line of 81 a grid.
    FormaTexto Formato = FormaTexto::Marco;
    // Threads making puzzles, 1 to MaximoHilos; 0: one a core. The book is
    // the same byte for byte whatever their number.
    int Hilos = 0;
};

inline constexpr int MaximoLibro = 10000;
inline constexpr int MaximoHilos = 256;
