#include "Arranque.h"
#include "FicheroSeguro.h"
#include "LecturaPuzles.h"
#include "LibroTerminal.h"
#include "PuzlesTerminal.h"
#include "Sudoku.h"

#include <QApplication>
#include <QIcon>

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

namespace {

CarpetaEjecucion* Ejecucion = nullptr;
QString* MensajeSinPantalla = nullptr;

// While the window's application starts: Qt's own words stay unsaid, and
// a display that cannot be opened is told in Spanish, with status 1, where
// Qt would abort.
void AlArrancar(QtMsgType Tipo, const QMessageLogContext&, const QString&) {
    if (Tipo != QtFatalMsg)
        return;
    EscribirTexto(stderr, *MensajeSinPantalla);
    Ejecucion->Quitar();
    _exit(1);
}

} // namespace

int main(int argc, char* argv[]) {
    NombrarAplicacion();
    CarpetaEjecucion Carpeta;
    Ejecucion = &Carpeta;
    QStringList Argumentos;
    QList<QByteArray> Crudos;
    for (int I = 0; I < argc; ++I) {
        Argumentos.append(QString::fromLocal8Bit(argv[I]));
        Crudos.append(QByteArray(argv[I]));
    }
    ResultadoOrdenes Ordenes;
    {
        // --help, --version and mistakes are answered before any display is
        // opened, so they work on a console without one.
        QCoreApplication Nucleo(argc, argv);
        CargarTraduccionesQt(Nucleo);
        Ordenes = AnalizarOrdenes(Argumentos, Crudos);
        if (Ordenes.Terminar) {
            if (!EscribirTexto(stdout, Ordenes.Salida)) {
                EscribirTexto(stderr, QStringLiteral("%1: no se ha podido escribir en la salida "
                                                     "estándar: %2.\n")
                                          .arg(QCoreApplication::applicationName(),
                                               DescribirFallo(FalloDeErrno(errno))));
                return 1;
            }
            EscribirTexto(stderr, Ordenes.Error);
            return Ordenes.Codigo;
        }
    }
    if (Ordenes.Libro)
        return EscribirLibroPedido(argv[0], *Ordenes.Libro);
    if (Ordenes.Puzles)
        return EjecutarOrdenPuzles(*Ordenes.Puzles);

    if (const auto Plataforma =
            PlataformaPreferida(Argumentos, qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *Plataforma);
    QByteArray Plataforma = qgetenv("QT_QPA_PLATFORM");
    for (int I = 1; I + 1 < argc; ++I)
        if (Argumentos[I] == QLatin1String("-platform") ||
            Argumentos[I] == QLatin1String("--platform"))
            Plataforma = argv[I + 1];
    QString SinDisplay = SinPantalla(Plataforma, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    // Nothing named at all: no need to ask Qt.
    if (Plataforma.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        EscribirTexto(stderr, SinDisplay);
        return 1;
    }
    MensajeSinPantalla = &SinDisplay;
    const QtMessageHandler Anterior = qInstallMessageHandler(AlArrancar);
    QApplication App(argc, argv);
    qInstallMessageHandler(Anterior);
    CargarTraduccionesQt(App);
    QIcon Icono;
    Icono.addFile(QStringLiteral(":/sudoku-48.png"));
    Icono.addFile(QStringLiteral(":/sudoku-256.png"));
    QApplication::setWindowIcon(Icono);
    Sudoku Ventana;
    Ventana.CrearConSolucionUnica(Ordenes.Unica);
    if (!Ordenes.Abrir.isEmpty())
        Ventana.AbrirPuzle(PuzleParaVentana(Ordenes.Abrir));
    Ventana.show();
    return App.exec();
}
