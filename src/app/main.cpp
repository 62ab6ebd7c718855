#include "Arranque.h"
#include "Sudoku.h"

#include <QApplication>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t Interrumpido = 0;

void AlInterrumpir(int) {
    Interrumpido = 1;
}

// A bar on a terminal; nothing when standard error goes elsewhere.
bool MostrarProgreso(int Hechas, int Total) {
    if (isatty(STDERR_FILENO)) {
        constexpr int Ancho = 30;
        const int Llenas = Hechas * Ancho / Total;
        std::fprintf(stderr, "\rCreando el libro [%s%s] %d/%d", QByteArray(Llenas, '#').constData(),
                     QByteArray(Ancho - Llenas, '.').constData(), Hechas, Total);
        if (Hechas == Total || Interrumpido)
            std::fputc('\n', stderr);
    }
    return !Interrumpido;
}

// The book, without a window or a display. Ctrl+C stops it between pages.
int EscribirLibroPedido(int argc, char* argv[], const OpcionesLibro& Opciones) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    CargarTraduccionesQt(App);
    std::signal(SIGINT, AlInterrumpir);
    std::signal(SIGTERM, AlInterrumpir);
    std::signal(SIGHUP, AlInterrumpir);
    if (const auto Fallo = EscribirLibro(Opciones, MostrarProgreso)) {
        std::fprintf(stderr, "%s: %s\n",
                     QCoreApplication::applicationName().toLocal8Bit().constData(),
                     Fallo->Motivo.toLocal8Bit().constData());
        return Interrumpido ? 130 : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    NombrarAplicacion();
    QStringList Argumentos;
    for (int I = 0; I < argc; ++I)
        Argumentos.append(QString::fromLocal8Bit(argv[I]));
    ResultadoOrdenes Ordenes;
    {
        // --help, --version and mistakes are answered before any display is
        // opened, so they work on a console without one.
        QCoreApplication Nucleo(argc, argv);
        CargarTraduccionesQt(Nucleo);
        Ordenes = AnalizarOrdenes(Argumentos);
        if (Ordenes.Terminar) {
            std::fputs(Ordenes.Salida.toLocal8Bit().constData(), stdout);
            std::fputs(Ordenes.Error.toLocal8Bit().constData(), stderr);
            return Ordenes.Codigo;
        }
    }
    if (Ordenes.Libro)
        return EscribirLibroPedido(argc, argv, *Ordenes.Libro);
    if (const auto Plataforma =
            PlataformaPreferida(Argumentos, qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *Plataforma);

    QApplication App(argc, argv);
    CargarTraduccionesQt(App);
    QIcon Icono;
    Icono.addFile(QStringLiteral(":/sudoku-48.png"));
    Icono.addFile(QStringLiteral(":/sudoku-256.png"));
    QApplication::setWindowIcon(Icono);
    Sudoku Ventana;
    Ventana.CrearConSolucionUnica(Ordenes.Unica);
    Ventana.show();
    return App.exec();
}
