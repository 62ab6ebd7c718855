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
// atomically; a restore reads and checks the whole file before it changes
// any cell. Nothing here shows anything: results come back as values, and
// their reasons are worded for the user.

#include "CeldasTablero.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Relative to the working directory at the moment of each save or restore.
inline const QString NombreFicheroEstado = QStringLiteral("SuDoKu.QDT");
inline constexpr int LineasFicheroEstado = 810;

// ---- Saving

// Appends Texto and CR LF. False, appending nothing, when Texto cannot be
// stored as one line (see EsTextoGuardable).
bool EscribirLinea(QByteArray& Salida, const QString& Texto);

// Appends the 162 lines of grid R. False at the first cell whose text the
// file cannot store; Motivo names that cell.
bool GuardarCeldas(const CeldasTablero& Celdas, Rejilla R, QByteArray& Salida, QString& Motivo);
inline bool GuardarCeldasA(const CeldasTablero& C, QByteArray& S, QString& M) {
    return GuardarCeldas(C, Rejilla::A, S, M);
}
inline bool GuardarCeldasB(const CeldasTablero& C, QByteArray& S, QString& M) {
    return GuardarCeldas(C, Rejilla::B, S, M);
}
inline bool GuardarCeldasC(const CeldasTablero& C, QByteArray& S, QString& M) {
    return GuardarCeldas(C, Rejilla::C, S, M);
}
inline bool GuardarCeldasD(const CeldasTablero& C, QByteArray& S, QString& M) {
    return GuardarCeldas(C, Rejilla::D, S, M);
}
inline bool GuardarCeldasE(const CeldasTablero& C, QByteArray& S, QString& M) {
    return GuardarCeldas(C, Rejilla::E, S, M);
}

// The bytes of the whole file: grids A to E.
bool ContenidoEstado(const CeldasTablero& Celdas, QByteArray& Salida, QString& Motivo);

struct ResultadoGuardado {
    bool Guardado = false;
    QString Motivo; // why the save failed, for the user
};

// Saves the board to Ruta. The file is written beside Ruta under a
// temporary name and renamed over the old one only when complete, so a
// failed save leaves the old file byte for byte.
ResultadoGuardado GuardarEstado(const CeldasTablero& Celdas, const QString& Ruta);

// The warning for a failed save; empty when there is nothing to say.
QString MensajeGuardado(const ResultadoGuardado& Resultado, const QString& Ruta);

// ---- Restoring

// Walks the file's bytes line by line.
class LectorEstado {
  public:
    explicit LectorEstado(QByteArrayView Datos) : Datos(Datos) {}

    // Sets Linea to the next line without its terminator. A line ends at CR
    // or at CR LF; a LF on its own is an ordinary character; the last line
    // may lack a terminator. False when no bytes are left.
    bool LeerLinea(QByteArrayView& Linea);
    // Lines read so far: the number of the last line read.
    int LineasLeidas() const { return Lineas; }

  private:
    QByteArrayView Datos;
    qsizetype Posicion = 0;
    int Lineas = 0;
};

// Converts a mark line: blanks (space, tab) around the number are ignored,
// the number is a plain decimal with an optional sign and fraction, and a
// fraction is rounded half to even. Nothing for an empty line, a text that
// is not such a number, or a result outside the 16-bit signed range.
std::optional<std::int16_t> ConvertirMarca(QByteArrayView Linea);

// Reads the 162 lines of grid R into grid R of Celdas. False at the first
// line missing or wrong; Motivo says which. Cells before it have already
// changed, so the restore reads into a scratch board first.
bool RecuperaCeldas(LectorEstado& Lector, Rejilla R, CeldasTablero& Celdas, QString& Motivo);
inline bool RecuperaCeldasA(LectorEstado& L, CeldasTablero& C, QString& M) {
    return RecuperaCeldas(L, Rejilla::A, C, M);
}
inline bool RecuperaCeldasB(LectorEstado& L, CeldasTablero& C, QString& M) {
    return RecuperaCeldas(L, Rejilla::B, C, M);
}
inline bool RecuperaCeldasC(LectorEstado& L, CeldasTablero& C, QString& M) {
    return RecuperaCeldas(L, Rejilla::C, C, M);
}
inline bool RecuperaCeldasD(LectorEstado& L, CeldasTablero& C, QString& M) {
    return RecuperaCeldas(L, Rejilla::D, C, M);
}
inline bool RecuperaCeldasE(LectorEstado& L, CeldasTablero& C, QString& M) {
    return RecuperaCeldas(L, Rejilla::E, C, M);
}

enum class Recuperacion {
    Recuperado, // all 405 cells set from the file
    SinFichero, // no file: nothing changed, nothing to say
    NoLegible,  // the file is there but cannot be read: nothing changed
    Danado,     // the file is not a whole board: nothing changed
};

struct ResultadoRecuperacion {
    Recuperacion Estado = Recuperacion::SinFichero;
    QString Motivo; // for NoLegible and Danado, for the user
};

// Checks the first 810 lines of Datos and only then sets the text and
// DragMode of all 405 cells; anything after line 810 is ignored. Never
// touches visibility. A damaged file changes nothing.
ResultadoRecuperacion RecuperarEstadoDe(QByteArrayView Datos, CeldasTablero& Celdas);

// Restores the board from the file at Ruta.
ResultadoRecuperacion RecuperarEstado(CeldasTablero& Celdas, const QString& Ruta);

// The warning for a restore that could not be done; empty when there is
// nothing to say (restored, or no file).
QString MensajeRecuperacion(const ResultadoRecuperacion& Resultado, const QString& Ruta);
