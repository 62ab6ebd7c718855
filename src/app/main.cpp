#include "Arranque.h"
#include "LibroTerminal.h"
#include "Sudoku.h"

#include <QApplication>
#include <QIcon>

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
