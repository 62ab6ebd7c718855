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
#include <memory>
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
    qint64 Linea = 0; // the line its first row is on, from 1
};

struct ErrorTexto {
    qint64 Linea = 0; // 0: the file as a whole
    QString Motivo;
};

// A bound for a text read whole (the window's file), not for a stream.
inline constexpr int MaximoPuzlesTexto = 10000;
inline constexpr int MaximoCaracteresLinea = 1000;
// The caption lines kept for one puzzle, in bytes: past them, the rest is
// told as an error and dropped, so that a stream of comments stays small.
inline constexpr qsizetype MaximoBytesLeyendas = 64 * 1024;

// What a text gives, in its order: a puzzle, or what is wrong at a line.
using PiezaTexto = std::variant<PuzleLeido, ErrorTexto>;

// Puzzles read from a text line by line, in memory that does not grow
// with the text: a puzzle is given once the next line shows it complete
// (and that no solution of it follows). Something wrong is told at its
// line, and reading goes on after it: a wrong line of 81 among lone grids
// is that grid alone; a wrong frame, group of nine rows or group of four
// or five lines of 81 is that whole puzzle; a row of no puzzle takes the
// lines up to the next blank or caption line with it.
class LectorPuzles {
  public:
    LectorPuzles();
    ~LectorPuzles();
    LectorPuzles(const LectorPuzles&) = delete;
    LectorPuzles& operator=(const LectorPuzles&) = delete;

    // One line, without its "\n" (a "\r" before it is fine). A line cut
    // short by whoever read it (Cortada) had Caracteres characters in all.
    void Anadir(QByteArrayView Bytes, qint64 Numero, bool Cortada = false,
                qint64 Caracteres = 0);
    // The end of the text: what was waiting is given.
    void Terminar();
    // The next piece ready, in the order of the text.
    std::optional<PiezaTexto> Sacar();
    bool HayPiezas() const;

  private:
    struct Estado;
    std::unique_ptr<Estado> E;
};

// Every puzzle of a text, or the first thing in it that is wrong; more
// than MaximoPuzlesTexto puzzles are wrong here.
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
