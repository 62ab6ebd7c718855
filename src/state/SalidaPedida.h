#pragma once
// An output the user names on the command line: a file, written through
// SalidaSegura, or standard output. "-" names standard output, and so does
// any path that leads to the process's own standard output (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1). Standard output is written as a stream (a
// pipe gets it, ">>" appends, a terminal shows it), once the whole output
// is made (meanwhile it waits in a file with no name in the temporary
// folder, not in memory): a run that fails or is stopped writes nothing
// there. A PDF goes
// to standard output only when that is a file or a pipe, never a terminal.
//
// Several outputs of one run are put in place together (ConfirmarJuntas):
// every file is complete before any is renamed, and a failure of any one
// leaves every earlier file as it was.

#include "Fallo.h"
#include "FicheroSeguro.h"
#include "FicheroTemporal.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>

enum class ClaseSalida { Texto, Pdf };

// Run once at the very start: a standard stream that is closed gets
// /dev/null, so that no file the program opens takes its number; that
// standard output was closed is remembered.
void AsegurarDescriptoresEstandar();
bool SalidaEstandarCerrada();

// Whether Ruta names standard output ("-", or a path to the process's own).
bool NombraSalidaEstandar(const QByteArray& Ruta);

// The descriptor of this process a path leads to, as the kernel follows
// it: 0 for /dev/stdin, N for /dev/fd/N, /proc/self/fd/N or a link to one.
// A path through these folders names the open file itself, which may be a
// pipe with no name at all (the kernel's link text "pipe:[…]" names no file).
std::optional<int> DescriptorNombrado(const QByteArray& Ruta);

// Whether the input Entrada ("-": standard input) and the output Salida
// ("-": standard output) are one existing file, in any spelling: names,
// links, hard links, descriptors. Writing there would destroy or grow the
// very text being read.
bool EntradaEsSalida(const QByteArray& Entrada, const QByteArray& Salida);

// Whether two paths lead to the same file (standard output included), as
// the kernel follows them: "x", "./x", "d/../x", a link to x, another hard
// link of x; "-" and a file that standard output is sent to. Paths that
// cannot be followed are not the same.
bool MismoDestino(const QByteArray& A, const QByteArray& B);

class SalidaPedida {
  public:
    SalidaPedida(QByteArray Ruta, ClaseSalida Clase);

    // Every check that can be made before any work; the reason in a whole
    // Spanish sentence ("No se puede escribir «…»: …").
    std::optional<Fallo> Preparar();
    // Where to write, once prepared.
    QIODevice& Dispositivo();
    bool EsSalidaEstandar() const { return Estandar; }
    // For messages: «/whole/path» or "la salida estándar".
    QString Nombre() const;
    // Gives up: nothing is written.
    void Descartar();

  private:
    friend std::optional<Fallo> ConfirmarJuntas(std::initializer_list<SalidaPedida*> Salidas);
    std::optional<Fallo> NoSeEscribe(const FalloFichero& F) const;
    std::optional<FalloFichero> EscribirEnSalidaEstandar();

    QByteArray Ruta;
    ClaseSalida Clase;
    bool Estandar = false;
    std::optional<SalidaSegura> Fichero;
    FicheroTemporal Espera; // standard output's bytes until they are all made
};

// Puts every output in place, or none: files first (each swapped with its
// earlier file, so it can be put back), standard output last. Null entries
// are skipped.
std::optional<Fallo> ConfirmarJuntas(std::initializer_list<SalidaPedida*> Salidas);
