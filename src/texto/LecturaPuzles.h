#pragma once
// A file of puzzles read as the state file is: no waiting on a pipe with a
// name, no endless device, a bound on the size, the whole read before any
// of it is used. "-" is standard input.

#include "Fallo.h"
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

// The name a path has in messages: «/absolute/path», or "la entrada
// estándar" for "-".
QString NombreDeFicheroPuzles(const QByteArray& Ruta);
