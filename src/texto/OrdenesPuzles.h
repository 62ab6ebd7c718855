#pragma once
// "--comprobar" and "--resolver" on puzzles read from text: what each says
// about each puzzle, as values; the command line writes them.

#include "Calificador.h"
#include "TextoPuzles.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What one puzzle is found to be.
struct Diagnostico {
    int Soluciones = 0; // 0, 1 or 2 (two or more)
    bool SolucionDadaErronea = false;
    QString Resumen;     // "una solución · fácil · 1,5 · ...", "sin solución: ..."
    Rejillas Solucion{}; // when Soluciones == 1
    std::optional<Explicacion> Explicado; // when asked for and Soluciones == 1
    bool Bien() const { return Soluciones == 1 && !SolucionDadaErronea; }
};

Diagnostico Diagnosticar(const PuzleLeido& Puzle, bool ConPasos = false);

// "Sudoku 2 (Samurai, línea 14)": how a line about a puzzle starts.
QString Encabezado(qint64 Numero, const PuzleLeido& Puzle);

// A cell's name in a puzzle of this kind (NotacionCelda): "B f3c5", a lone
// grid's without its grid, "f3c5".
QString NombreEn(const PosicionCelda& P, FormaPuzle Forma);

// One step as --pasos and the window's hint say it: its technique, its
// pattern drawn out, then "coloca D en CELDA" and "quita D de CELDA,
// CELDA", e.g. "solitario oculto en bloque · en el bloque 2 de B el 5 solo
// cabe en B f2c5 · coloca 5 en B f2c5".
QString DescribirPaso(const Paso& P, FormaPuzle Forma);

// The caption that explains the notation: the first line of --pasos.
QString LeyendaNotacion();

struct ResultadoOrden {
    QByteArray Salida;  // standard output, or the file --texto names
    QString Avisos;     // standard error, each line ending in "\n"
    QByteArray Fichero; // --comprobar with --texto: the puzzles, and their solutions
    int Estado = 0;     // 0 every puzzle has one solution; 3 any has none, several or a wrong one
};

// What one puzzle of a collection gives each output, made apart from the
// others (on any thread) and written in the collection's order.
struct Respuesta {
    QByteArray Salida;  // --comprobar: its line; --resolver: its solution (stdout or --texto)
    QByteArray Fichero; // --comprobar with --texto: the puzzle and its solution
    QByteArray Avisos;  // standard error, each line ending in "\n"
    int Estado = 0;     // 0 one solution; 3 none, several or a wrong one given; 2 wrong text
    bool ConPasos = false; // Salida holds steps: the first such is preceded by the notation
};

// The notation's caption line, as the first puzzle written with steps has
// it in front (a puzzle's captions come first in its text).
QByteArray LineaNotacion();

struct PedidoPuzles {
    bool Resolviendo = false;
    bool ConPasos = false;       // --resolver only
    bool ConFichero = false;     // --comprobar: the puzzles are written again too
    std::optional<FormaTexto> Forma;
};

// The answer to the Numero-th puzzle (from 1) of a collection. Each record
// of an output is whole: the writer puts a blank line between two.
Respuesta Responder(const PuzleLeido& Puzle, qint64 Numero, const PedidoPuzles& Pedido);

// One line a puzzle; with Escribir, the puzzles written again in that form
// (the form read when none) each with its solution when it has one.
ResultadoOrden Comprobar(const std::vector<PuzleLeido>& Puzles,
                         std::optional<FormaTexto> Forma = std::nullopt);

// Each solution in the form it was read in (or Forma), its steps first
// with ConPasos; a puzzle without one solution told as Comprobar does, on
// the warnings.
ResultadoOrden Resolver(const std::vector<PuzleLeido>& Puzles, bool ConPasos,
                        std::optional<FormaTexto> Forma = std::nullopt);
