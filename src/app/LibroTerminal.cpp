#include "LibroTerminal.h"

#include "Arranque.h"

#include "Libro.h"

#include <QByteArray>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The signal that asked the run to stop, 0 while none has.
volatile std::sig_atomic_t Senal = 0;

void AlInterrumpir(int Numero) {
    Senal = Numero;
}

// A bar on a terminal; nothing when standard error goes elsewhere.
bool MostrarProgreso(int Hechas, int Total) {
    if (isatty(STDERR_FILENO)) {
        constexpr int Ancho = 30;
        const int Llenas = Hechas * Ancho / Total;
        std::fprintf(stderr, "\rCreando el libro [%s%s] %d/%d", QByteArray(Llenas, '#').constData(),
                     QByteArray(Ancho - Llenas, '.').constData(), Hechas, Total);
        if (Hechas == Total || Senal != 0)
            std::fputc('\n', stderr);
    }
    return Senal == 0;
}

} // namespace

int EscribirLibroPedido(char* Programa, const OpcionesLibro& Opciones) {
    // No display, whatever the environment or the command line says: the
    // offscreen platform, and none of Qt's options reach it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    int Argc = 1;
    char* Argv[] = {Programa, nullptr};
    QGuiApplication App(Argc, Argv);
    CargarTraduccionesQt(App);
    // Each stops the run (the book's threads block them, so the handler runs
    // here); the unfinished file goes with it. A hang-up that was ignored
    // before (nohup) stays ignored.
    std::signal(SIGINT, AlInterrumpir);
    std::signal(SIGTERM, AlInterrumpir);
    if (std::signal(SIGHUP, AlInterrumpir) == SIG_IGN)
        std::signal(SIGHUP, SIG_IGN);
    // A reader of standard output that has gone away is a failed write,
    // told as such, with every file as it was.
    std::signal(SIGPIPE, SIG_IGN);
    if (const auto Fracaso = EscribirLibro(Opciones, MostrarProgreso)) {
        std::fprintf(stderr, "%s: %s\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData(),
                     TrasElPrograma(Fracaso->Motivo).toLocal8Bit().constData());
        // As a shell reports a process ended by that signal.
        return Senal != 0 ? 128 + Senal : 1;
    }
    return 0;
}
