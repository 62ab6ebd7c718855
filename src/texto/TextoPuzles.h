#pragma once
// Puzzles as text, in and out: the forms other programs write and read.
//
// Read (a file holds one or more puzzles; "#" lines are captions; blank
// lines separate puzzles; CR LF and trailing spaces are fine):
// - Marco: the board's 21 x 21 places, one row a line, as the book's text
//   writes them: a digit for a clue, "." or "0" for an empty cell, a space
//   where no cell lies. Also as 21 tokens a row separated by spaces, "X"
//   where no cell lies (MarcoFichas).
// - Lineas: each grid a row-major line of 81 ("." or "0" empty). Five
//   lines are a Samurai in the order B, C, A, D, E (top left, top right,
//   centre, bottom left, bottom right); the blocks two lines share must
//   agree (an empty cell in one takes the other's digit). Four lines are four separate grids (B, C, D, E); one line, or
//   any run of lines but four or five, lone grids one a line.
// - Nueve: a lone grid as nine rows of nine.
// A group of full grids right after a puzzle of the same kind, with only
// blank or caption lines between, is that puzzle's solution.
//
// Written: the same forms, exactly (Marco rows always 21 characters).

#include "Planteamiento.h"
#include "TableroMemoria.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// How a puzzle was written.
enum class FormaTexto : std::uint8_t { Marco, MarcoFichas, Lineas, Nueve };

struct PuzleLeido {
    // Clues, 0 for empty. Samurai: grids A to E, a shared cell's digit in
    // both grids; four grids: B to E; a lone grid: A.
    Planteamiento Puzle;
    std::optional<Rejillas> Solucion; // as given in the file, laid out as the clues
    QStringList Leyendas;             // its caption lines as read, after the "#"
    FormaTexto Escrito = FormaTexto::Marco;
    int Linea = 0; // the line its first row is on, from 1
};

struct ErrorTexto {
    int Linea = 0; // 0: the file as a whole
    QString Motivo;
};

inline constexpr int MaximoPuzlesTexto = 10000;
inline constexpr int MaximoCaracteresLinea = 1000;

// Every puzzle of a text, or the first thing in it that is wrong.
std::variant<std::vector<PuzleLeido>, ErrorTexto> LeerPuzles(const QByteArray& Texto);

// The grids a kind of puzzle uses.
std::vector<Rejilla> RejillasDe(FormaPuzle Clase);

// Appends one puzzle (Digitos laid out as PuzleLeido's clues) in a form:
// its caption lines first, each after a "#" (" Sudoku 1" gives "# Sudoku 1"). Marco and MarcoFichas
// give Samurai and four grids only; Nueve a lone grid only.
void EscribirPuzle(QByteArray& Texto, FormaTexto Forma, FormaPuzle Clase, const Rejillas& Digitos,
                   const QStringList& Leyendas = {});

// The form a puzzle of this kind is written in when asked for "marco" or
// "lineas": a lone grid has no frame, and goes as a line of 81.
FormaTexto FormaParaEscribir(FormaTexto Pedida, FormaPuzle Clase);

// The board value a puzzle opens as in the window: each clue a digit with
// the clue mark, as a creation leaves it, in the layout its kind needs.
// None for a lone grid, which the board does not show.
std::optional<TableroMemoria> TableroDePuzle(const PuzleLeido& Puzle);

// The seen clues of a board value as text takes them (FormaDe gives its kind).
Rejillas DigitosVistos(const TableroMemoria& Tablero);
