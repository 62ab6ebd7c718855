#pragma once
// The state file "SuDoKu.QDT": the text and clue mark of all 405 cells.
//
// 810 lines, every one ended by CR LF, two per cell: the cell's text in
// windows-1252, then its DragMode as "0" or "1". Cells go grid by grid (A,
// B, C, D, E), each grid in the order of CeldasDe. Counting lines
// from 1, the text of grid g (A = 0), block (Z, V), index i is on line
// 1 + 2 * (81 g + 9 (3 (Z - 1) + V - 1) + i - 1) and its mark on the next.
// Overlapping cells of A and an outer grid are saved once per grid.
//
// A save builds the whole file in memory and replaces the old file
// atomically (see FicheroSeguro.h); a restore reads the file whole, once
// its size is known to be within bounds, and checks all of it before it
// changes any cell. Nothing here shows anything: results come back
// as values, and their reasons are worded for the user.

#include "CeldasTablero.h"
#include "Fallo.h"
#include "LectorEstado.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Relative to the working directory at the moment of each save or restore.
inline const QString NombreFicheroEstado = QStringLiteral("SuDoKu.QDT");
inline constexpr int LineasFicheroEstado = 810;

// The longest text a cell holds, in characters; each is one byte in the file.
inline constexpr int LongitudMaximaTexto = static_cast<int>(LectorEstado::LineaMaxima);
// The largest file a save writes: every text at its longest, every mark as
// long as a 16-bit number can be ("-32768"), each line with its CR LF. A
// larger file is refused as damaged without being read.
inline constexpr qint64 TamanoMaximoFicheroEstado = 405 * (LongitudMaximaTexto + 2) + 405 * (6 + 2);

// ---- Saving

// Appends Texto and CR LF. False, appending nothing, when Texto cannot be
// stored as one line (see EsTextoGuardable).
bool EscribirLinea(QByteArray& Salida, const QString& Texto);

// Appends the 162 lines of grid R. Fails at the first cell whose text the
// file cannot store, naming that cell.
std::optional<Fallo> GuardarCeldas(const CeldasTablero& Celdas, Rejilla R, QByteArray& Salida);

// The bytes of the whole file: grids A to E.
Resultado<QByteArray> ContenidoEstado(const CeldasTablero& Celdas);

// Saves the board to Ruta through the one safe way to write a file (see
// FicheroSeguro.h): written beside it and renamed over the old one only
// when complete, so a failed save leaves the old file byte for byte. A
// cell text longer than LongitudMaximaTexto is not saved. A failure's
// reason is the whole warning for the user: the file's whole path, why,
// and whether an earlier file is still there as it was.
std::optional<Fallo> GuardarEstado(const CeldasTablero& Celdas, const QString& Ruta);

// ---- Restoring

// Converts a mark line: blanks (space, tab) around the number are ignored,
// the number is a plain decimal with an optional sign and fraction, and a
// fraction is rounded half to even. Nothing for an empty line, a text that
// is not such a number, or a result outside the 16-bit signed range.
std::optional<std::int16_t> ConvertirMarca(QByteArrayView Linea);

// Reads the 162 lines of grid R into grid R of Celdas. Fails at the first
// line missing or wrong, saying which. Cells before it have already
// changed, so the restore reads into a scratch board first.
std::optional<Fallo> RecuperaCeldas(LectorEstado& Lector, Rejilla R, CeldasTablero& Celdas);

enum class Recuperacion {
    Recuperado, // all 405 cells set from the file
    SinFichero, // no file: nothing changed, nothing to say
    NoLegible,  // the file is there but cannot be read: nothing changed
    Danado,     // the file is not a whole board: nothing changed
};

struct ResultadoRecuperacion {
    Recuperacion Estado = Recuperacion::SinFichero;
    QString Motivo;       // for NoLegible and Danado, for the user
    QString RutaCompleta; // the file's absolute path, as the messages name it
};

// Checks the first 810 lines of Datos and only then sets the text and
// DragMode of all 405 cells; anything after line 810 is ignored. Never
// touches visibility. A damaged file changes nothing.
ResultadoRecuperacion RecuperarEstadoDe(QByteArrayView Datos, CeldasTablero& Celdas);

// The same, for lines read from Lector.
ResultadoRecuperacion RecuperarEstadoDe(LectorEstado& Lector, CeldasTablero& Celdas);

// Restores the board from the file at Ruta. No file, or a link to nothing,
// is SinFichero. Anything but a regular file is NoLegible without being
// read; a file larger than TamanoMaximoFicheroEstado is Danado unread.
ResultadoRecuperacion RecuperarEstado(CeldasTablero& Celdas, const QString& Ruta);

// The warning for a restore that could not be done, naming the file's
// whole path; empty when there is nothing to say (restored, or no file).
QString MensajeRecuperacion(const ResultadoRecuperacion& Resultado, const QString& Ruta);
