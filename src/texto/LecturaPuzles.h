#pragma once
// A file of puzzles read as the state file is: no waiting on a pipe with a
// name, no endless device, a bound on the size, the whole read before any
// of it is used. "-" is standard input.

#include "Fallo.h"
#include "FicheroSeguro.h"
#include "TextoPuzles.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

inline constexpr qint64 TamanoMaximoPuzles = 1024 * 1024;

struct FalloPuzles {
    // 1: the file could not be read; 2: it was read, and is no puzzle text.
    int Estado = 2;
    // "«/ruta/f.txt», línea 3: ...": the file and line, then what is wrong.
    QString Mensaje;
};

using LecturaPuzles = std::variant<std::vector<PuzleLeido>, FalloPuzles>;

// Ruta is bytes, as given on the command line.
LecturaPuzles LeerFicheroPuzles(const QByteArray& Ruta);

// The same from bytes already read, named Nombre in messages.
LecturaPuzles LeerPuzlesDe(const QByteArray& Bytes, const QString& Nombre);

// The first puzzle of a file as the window opens it, or why it cannot.
Resultado<TableroMemoria> PuzleParaVentana(const QByteArray& Ruta);

// A file of puzzles read as a stream, line by line, in memory that does
// not grow with it: a regular file, or standard input ("-"), or what a
// path to one of the process's descriptors holds (/dev/stdin, /dev/fd/N,
// /proc/self/fd/N, a shell's "<(…)"), which may be a pipe, a terminal or a
// socket. A pipe with a name, a device or a folder at a path is refused
// unopened, as for the window. A line longer than the bound is cut, and
// told wrong at its line by the reader; the rest is read on.
class FuentePuzles {
  public:
    // The reason, with the file's name, when it cannot be opened (status 1).
    static std::variant<FuentePuzles, FalloPuzles> Abrir(const QByteArray& Ruta);

    int Descriptor() const { return Fichero.Fd; }
    // Whether a read may wait (a pipe, a terminal): wait for it to be
    // ready first, so that a signal is not missed while waiting.
    bool PuedeEsperar() const { return Espera; }
    // Reads what is there (one read) and gives its whole lines to Lector;
    // at the end of the file, the last line and Terminar. False once at
    // the end; the failure of a read as a message.
    Resultado<bool> Leer(LectorPuzles& Lector);
    qint64 Leidos() const { return Bytes; }

  private:
    FuentePuzles() = default;
    void Linea(LectorPuzles& Lector);

    ::Descriptor Fichero;
    bool Espera = false;
    QString Nombre;
    QByteArray Actual;     // the line so far, up to the bound
    qint64 Caracteres = 0; // in the line so far, past the bound too
    bool Cortada = false;
    qint64 Numero = 0;
    qint64 Bytes = 0;
};

// The name a path has in messages: «/absolute/path», or "la entrada
// estándar" for "-".
QString NombreDeFicheroPuzles(const QByteArray& Ruta);
