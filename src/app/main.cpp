#include "Arranque.h"
#include "Ayudas.h"
#include "FicheroSeguro.h"
#include "LecturaPuzles.h"
#include "LibroTerminal.h"
#include "PuzlesTerminal.h"
#include "SalidaPedida.h"
#include "Sudoku.h"

#include <QApplication>
#include <QIcon>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

CarpetaEjecucion* Ejecucion = nullptr;
QString* MensajeSinPantalla = nullptr;

// The window's signals reach its thread through a pipe: the handler only
// writes the signal's number there.
int TuboSenales[2] = {-1, -1};

void AlRecibirSenal(int Numero) {
    const int Guardado = errno;
    const unsigned char Byte = static_cast<unsigned char>(Numero);
    (void)!write(TuboSenales[1], &Byte, 1);
    errno = Guardado;
}

// Ctrl+C, SIGTERM and SIGHUP end the window as they end the book, with 128
// plus the signal's number and without the runtime folder; a hang-up that
// was ignored before (nohup) stays ignored. Caught from before the display
// is opened, and acted on once the event loop runs.
void CapturarSenalesVentana() {
    if (pipe2(TuboSenales, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    std::signal(SIGINT, AlRecibirSenal);
    std::signal(SIGTERM, AlRecibirSenal);
    if (std::signal(SIGHUP, AlRecibirSenal) == SIG_IGN)
        std::signal(SIGHUP, SIG_IGN);
}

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
    PrepararProceso();
    NombrarAplicacion();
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
            const bool Cerrada = !Ordenes.Salida.isEmpty() && SalidaEstandarCerrada();
            if (Cerrada || !EscribirTexto(stdout, Ordenes.Salida)) {
                EscribirTexto(stderr, QStringLiteral("%1: no se ha podido escribir en la salida "
                                                     "estándar: %2.\n")
                                          .arg(QCoreApplication::applicationName(),
                                               Cerrada ? QStringLiteral("está cerrada")
                                                       : DescribirFallo(FalloDeErrno(errno))));
                return 1;
            }
            EscribirTexto(stderr, Ordenes.Error);
            return Ordenes.Codigo;
        }
    }
    // Checking and solving open no window and need no runtime folder.
    if (Ordenes.Puzles)
        return EjecutarOrdenPuzles(*Ordenes.Puzles);
    CarpetaEjecucion Carpeta;
    Ejecucion = &Carpeta;
    if (Ordenes.Libro)
        return EscribirLibroPedido(argv[0], *Ordenes.Libro);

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
    CapturarSenalesVentana();
    MensajeSinPantalla = &SinDisplay;
    const QtMessageHandler Anterior = qInstallMessageHandler(AlArrancar);
    QApplication App(argc, argv);
    qInstallMessageHandler(Anterior);
    CargarTraduccionesQt(App);
    QIcon Icono;
    Icono.addFile(QStringLiteral(":/sudoku-48.png"));
    Icono.addFile(QStringLiteral(":/sudoku-256.png"));
    QApplication::setWindowIcon(Icono);
    QSocketNotifier Senales(TuboSenales[0], QSocketNotifier::Read);
    QObject::connect(&Senales, &QSocketNotifier::activated, [&] {
        unsigned char Numero = 0;
        if (read(TuboSenales[0], &Numero, 1) != 1)
            return;
        Carpeta.Quitar();
        std::_Exit(128 + Numero);
    });
    Sudoku Ventana;
    QObject::connect(&Ventana, &Sudoku::Saliendo, [&] { Carpeta.Quitar(); });
    Ventana.CrearConSolucionUnica(Ordenes.Unica);
    Ventana.CrearDeNivel(Ordenes.NivelVentana);
    if (Ordenes.Ayudas)
        new Ayudas(Ventana); // the window owns it
    if (!Ordenes.Abrir.isEmpty())
        Ventana.AbrirPuzle(PuzleParaVentana(Ordenes.Abrir));
    Ventana.show();
    return App.exec();
}
