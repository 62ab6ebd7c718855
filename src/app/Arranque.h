// Start-up steps of the program, apart from main so that the tests run the
// same ones: the command line, the platform choice and Qt's own Spanish.
#pragma once

#include "OpcionesLibro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

class QCommandLineParser;
class QCoreApplication;

// The process's first step, window or not: a write past the file-size
// limit fails as a write (SIGXFSZ ignored), and a closed standard stream is
// noted and given /dev/null.
void PrepararProceso();

// Name, version and desktop identifier (also the Wayland app id).
void NombrarAplicacion();

// The program's options, with their Spanish texts. New options go here.
void ConstruirAnalizador(QCommandLineParser& Analizador);

// --comprobar FICHERO or --resolver FICHERO, and what goes with them.
struct OrdenPuzles {
    enum class Cual : std::uint8_t { Comprobar, Resolver } Orden = Cual::Comprobar;
    QByteArray Fichero; // as given; "-" is standard input
    QByteArray Texto;   // --texto: where the output goes; none for standard output
    bool Pasos = false;
    std::optional<FormaTexto> Formato;
    int Hilos = 1; // --hilos: the threads that answer, all cores when not given
};

// What the command line asks for before any window: either go on to the
// window, or end at once with the given texts and exit status.
struct ResultadoOrdenes {
    bool Terminar = false;
    int Codigo = 0;
    QString Salida; // for stdout
    QString Error;  // for stderr
    // --unica: each creation ends with one solution, of the level of the
    // difficulty chosen.
    bool Unica = false;
    // --nivel for the window: every creation of this level, whatever the
    // difficulty chosen (implies Unica).
    std::optional<Nivel> NivelVentana;
    // --ayudas: the window with the player's aids (implies Unica).
    bool Ayudas = false;
    // --libro and its options: write this book instead of opening the window.
    std::optional<OpcionesLibro> Libro;
    // --comprobar or --resolver: puzzles read from a file, no window.
    std::optional<OrdenPuzles> Puzles;
    // A puzzle file to open in the window (bytes, as given).
    QByteArray Abrir;
};
// Crudos are the same arguments as bytes (argv), for the values that are
// file names; without them, names are encoded back from Argumentos.
ResultadoOrdenes AnalizarOrdenes(const QStringList& Argumentos,
                                 const QList<QByteArray>& Crudos = {});

// A reason as the command line tells it, after "sudoku-velta: ": starting
// in lower case, as every such message does.
QString TrasElPrograma(QString Motivo);

// Texto with every line longer than Columnas broken between words; the
// continuation lines of an option's description start under it. --help
// goes through it, whatever options there are.
QString AjustarColumnas(const QString& Texto, int Columnas);

// The value for QT_QPA_PLATFORM, or nothing to leave it alone: X (XWayland
// in a Wayland session) whenever an X server is named, as a fixed-size
// window is safe there; Wayland only as the fallback. A platform the user
// chose, by the variable or by -platform, is kept.
std::optional<QByteArray> PlataformaPreferida(const QStringList& Argumentos,
                                              const QByteArray& PlataformaElegida,
                                              const QByteArray& PantallaX);

// Installs Qt's own Spanish texts (dialogs, menus, error reasons) whatever
// the user's locale, as the window is Spanish. False when they are missing.
bool CargarTraduccionesQt(QCoreApplication& App);

// The message for a window that found no display: which variables were
// tried, with their values. Plataforma is the platform Qt was given (empty
// for Qt's own choice).
QString SinPantalla(const QByteArray& Plataforma, const QByteArray& PantallaX,
                    const QByteArray& PantallaWayland);

// Writes Texto to Flujo and flushes it; false when any of it did not get
// there (a full disk, a closed pipe).
bool EscribirTexto(std::FILE* Flujo, const QString& Texto);

// A private runtime folder for Qt when the environment names none (cron,
// sudo), so that Qt has nothing to warn about; removed when done.
class CarpetaEjecucion {
  public:
    CarpetaEjecucion();
    ~CarpetaEjecucion();
    CarpetaEjecucion(const CarpetaEjecucion&) = delete;
    CarpetaEjecucion& operator=(const CarpetaEjecucion&) = delete;
    void Quitar();

  private:
    QByteArray Ruta;
};
