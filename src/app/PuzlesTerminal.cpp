#include "PuzlesTerminal.h"

#include "FicheroSeguro.h"
#include "LecturaPuzles.h"
#include "OrdenesPuzles.h"
#include "SalidaPedida.h"
#include "Taller.h"

#include <QCoreApplication>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signal that asked the run to stop, 0 while none has.
volatile std::sig_atomic_t Senal = 0;

void AlInterrumpir(int Numero) {
    Senal = Numero;
}

// SIGINT, SIGTERM and SIGHUP end a command as they end the book and the
// window (a hang-up that nohup ignores stays ignored). They are blocked
// but while the run waits (ppoll), so that none is missed between a look
// at Senal and a wait, and a worker thread never takes one.
sigset_t MientrasEspera;

void CapturarSenales() {
    struct sigaction Accion {};
    Accion.sa_handler = AlInterrumpir;
    sigemptyset(&Accion.sa_mask);
    sigset_t Nuestras;
    sigemptyset(&Nuestras);
    for (const int S : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction Antes {};
        sigaction(S, nullptr, &Antes);
        if (S == SIGHUP && Antes.sa_handler == SIG_IGN)
            continue;
        sigaction(S, &Accion, nullptr);
        sigaddset(&Nuestras, S);
    }
    // A reader of standard output that has gone away is a failed write,
    // told as the book tells it.
    std::signal(SIGPIPE, SIG_IGN);
    pthread_sigmask(SIG_BLOCK, &Nuestras, &MientrasEspera);
    for (const int S : {SIGINT, SIGTERM, SIGHUP})
        if (sigismember(&Nuestras, S))
            sigdelset(&MientrasEspera, S);
}

// Waits on the descriptors, a signal ending the wait; false when one did.
bool Esperar(pollfd* Fds, nfds_t Cuantos, int Milisegundos) {
    const timespec Tiempo{Milisegundos / 1000, (Milisegundos % 1000) * 1000000L};
    const int R = ppoll(Fds, Cuantos, Milisegundos < 0 ? nullptr : &Tiempo, &MientrasEspera);
    return !(R < 0 && errno == EINTR && Senal != 0);
}

QString Programa() {
    return QCoreApplication::applicationName();
}

void Decir(const QString& Texto) {
    EscribirTexto(stderr, QStringLiteral("%1: %2\n").arg(Programa(), Texto));
}

// The progress line on a terminal, once the run has lasted a few seconds.
class Progreso {
  public:
    explicit Progreso(bool Resolviendo)
        : Activo(isatty(STDERR_FILENO) != 0), Resolviendo(Resolviendo),
          Inicio(std::chrono::steady_clock::now()) {}

    // Whether it is worth waking up for.
    bool Pendiente() const { return Activo; }

    void Mostrar(qint64 Hechos, qint64 Bytes, qint64 Tamano) {
        if (!Activo || std::chrono::steady_clock::now() - Inicio < std::chrono::seconds(3))
            return;
        const auto Ahora = std::chrono::steady_clock::now();
        if (Visible && Ahora - Ultima < std::chrono::milliseconds(500))
            return;
        Ultima = Ahora;
        QString Texto = QStringLiteral("\r%1 %2 sudokus")
                            .arg(Resolviendo ? QStringLiteral("Resueltos") : QStringLiteral("Comprobados"))
                            .arg(Hechos);
        if (Tamano > 0)
            Texto += QStringLiteral(" (%1 %)").arg(std::min<qint64>(100, Bytes * 100 / Tamano));
        Texto += QStringLiteral("\033[K");
        std::fputs(Texto.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        Visible = true;
    }

    // Off the screen before any other line reaches the terminal.
    void Borrar() {
        if (!Visible)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        Visible = false;
    }

  private:
    bool Activo;
    bool Resolviendo;
    bool Visible = false;
    std::chrono::steady_clock::time_point Inicio, Ultima;
};

// Standard output as a stream: whole records, written as they come,
// without ever blocking where a signal could not end the wait.
class Flujo {
  public:
    void Anadir(const QByteArray& Bytes) { Pendiente += Bytes; }
    bool Lleno() const { return Pendiente.size() >= 64 * 1024; }
    bool Vacio() const { return Pendiente.isEmpty(); }

    // Empties the buffer; the failure, when a write failed; Senal set when
    // a signal came while waiting.
    std::optional<FalloFichero> Vaciar() {
        qsizetype Hecho = 0;
        while (Hecho < Pendiente.size()) {
            pollfd P{STDOUT_FILENO, POLLOUT, 0};
            if (!Esperar(&P, 1, -1))
                return std::nullopt;
            // At most a pipe's atomic size: a pipe that polls writable
            // takes it whole, without blocking.
            const qsizetype Trozo = std::min<qsizetype>(Pendiente.size() - Hecho, PIPE_BUF);
            const ssize_t N = write(STDOUT_FILENO, Pendiente.constData() + Hecho, Trozo);
            if (N < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (N < 0)
                return FalloDeErrno(errno);
            Hecho += N;
        }
        Pendiente.clear();
        return std::nullopt;
    }

  private:
    QByteArray Pendiente;
};

} // namespace

int EjecutarOrdenPuzles(const OrdenPuzles& Orden) {
    const bool Resolviendo = Orden.Orden == OrdenPuzles::Cual::Resolver;
    const QString Opcion = Resolviendo ? QStringLiteral("--resolver") : QStringLiteral("--comprobar");
    // --comprobar writes its lines to standard output and, with --texto,
    // the puzzles to that file; --resolver the solutions to one or the other.
    const bool TextoEstandar = !Orden.Texto.isEmpty() && NombraSalidaEstandar(Orden.Texto);
    const bool ConFichero = !Orden.Texto.isEmpty() && !TextoEstandar;
    if (!Resolviendo && TextoEstandar) {
        Decir(QStringLiteral("con «--comprobar», la salida estándar lleva ya una línea por "
                             "sudoku: «--texto» necesita el nombre de un fichero."));
        return 2;
    }
    // Writing over the text being read would lose it, or make it endless.
    const bool Pantalla = !Resolviendo || !ConFichero;
    for (const QByteArray& Salida : {ConFichero ? Orden.Texto : QByteArray(),
                                     Pantalla ? QByteArrayLiteral("-") : QByteArray()})
        if (!Salida.isEmpty() && EntradaEsSalida(Orden.Fichero, Salida)) {
            Decir(QStringLiteral("%1 se lee con «%2», y no puede ser también la salida%3.")
                      .arg(NombreDeFicheroPuzles(Orden.Fichero), Opcion,
                           Salida == "-" ? QStringLiteral(" estándar")
                                         : QStringLiteral(" de «--texto»")));
            return 2;
        }
    CapturarSenales();
    if (SalidaEstandarCerrada() && Pantalla) {
        Decir(QStringLiteral("no se puede escribir en la salida estándar: está cerrada."));
        return 1;
    }
    std::optional<SalidaSegura> Fichero;
    if (ConFichero) {
        Fichero.emplace(Orden.Texto);
        if (const auto F = Fichero->Preparar()) {
            Decir(TrasElPrograma(QStringLiteral("No se puede escribir «%1»: %2.")
                                     .arg(MostrarRuta(Orden.Texto), DescribirFallo(*F))));
            return 1;
        }
    }
    auto Abierta = FuentePuzles::Abrir(Orden.Fichero);
    if (const auto* F = std::get_if<FalloPuzles>(&Abierta)) {
        Decir(F->Mensaje + u'.');
        return F->Estado;
    }
    FuentePuzles& Fuente = std::get<FuentePuzles>(Abierta);
    struct stat Datos {};
    const qint64 Tamano =
        fstat(Fuente.Descriptor(), &Datos) == 0 && S_ISREG(Datos.st_mode) ? Datos.st_size : 0;

    const PedidoPuzles Pedido{Resolviendo, Orden.Pasos, !Resolviendo && ConFichero, Orden.Formato};
    int Tubo[2];
    if (pipe2(Tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
        Decir(DescribirFallo(FalloDeErrno(errno)) + u'.');
        return 1;
    }
    const Descriptor Lectura(Tubo[0]), Escritura(Tubo[1]);
    const int Hilos = std::max(1, Orden.Hilos);
    Taller Obrador(
        Hilos, [&](const PuzleLeido& P, qint64 N) { return Responder(P, N, Pedido); },
        Escritura.Fd);
    if (Obrador.SinHilos()) {
        Decir(QStringLiteral("el sistema no deja crear ningún hilo de trabajo."));
        return 1;
    }
    // Enough ahead of the slowest puzzle to keep every thread busy.
    const std::size_t Capacidad = static_cast<std::size_t>(Hilos) * 64;

    LectorPuzles Lector;
    Flujo Estandar;
    Progreso Barra(Resolviendo);
    const QString Nombre = NombreDeFicheroPuzles(Orden.Fichero);
    qint64 Numero = 0, Respondidos = 0, EnFichero = 0, EnPantalla = 0;
    bool Malos = false, SinUna = false, Acabada = false, NotacionDada = false;

    // Gives up: the file's earlier content stays; no runtime folder to remove.
    const auto Abandonar = [&](int Estado) {
        Barra.Borrar();
        if (Fichero)
            Fichero->Descartar();
        std::fflush(stderr);
        // The workers may be deep in a puzzle: no waiting for them.
        std::_Exit(Estado);
    };
    const auto FalloSalida = [&](const FalloFichero& F, bool EnEstandar) {
        Decir(TrasElPrograma(
            EnEstandar ? QStringLiteral("No se puede escribir en la salida estándar: %1.")
                             .arg(DescribirFallo(F))
                       : QStringLiteral("No se puede escribir «%1»: %2.")
                             .arg(MostrarRuta(Orden.Texto), DescribirFallo(F))));
        Abandonar(1);
    };
    const auto VaciarPantalla = [&] {
        // The progress line goes first when both reach one terminal.
        if (!Estandar.Vacio())
            Barra.Borrar();
        if (const auto F = Estandar.Vaciar())
            FalloSalida(*F, true);
        if (Senal != 0)
            Abandonar(128 + Senal);
    };
    const auto AlFichero = [&](const QByteArray& Registro) {
        if (Registro.isEmpty())
            return;
        if (EnFichero++ > 0)
            Fichero->write("\n", 1);
        Fichero->write(Registro);
        if (const auto& F = Fichero->FalloDeEscritura())
            FalloSalida(*F, false);
    };
    const auto Escribir = [&](const Respuesta& R) {
        if (!R.Avisos.isEmpty()) {
            // In order with standard output, when both reach one terminal.
            VaciarPantalla();
            Barra.Borrar();
            std::fwrite(R.Avisos.constData(), 1, static_cast<size_t>(R.Avisos.size()), stderr);
            std::fflush(stderr);
        }
        // The notation, once, before the first puzzle with steps.
        QByteArray ConNotacion;
        const QByteArray* Salida = &R.Salida;
        if (R.ConPasos && !std::exchange(NotacionDada, true)) {
            ConNotacion = LineaNotacion() + R.Salida;
            Salida = &ConNotacion;
        }
        Malos = Malos || R.Estado == 2;
        SinUna = SinUna || R.Estado == 3;
        if (R.Estado != 2)
            ++Respondidos;
        if (Resolviendo && ConFichero) {
            AlFichero(*Salida);
        } else if (!Salida->isEmpty()) {
            if (Resolviendo && EnPantalla++ > 0)
                Estandar.Anadir("\n");
            Estandar.Anadir(*Salida);
        }
        AlFichero(R.Fichero);
        if (Estandar.Lleno())
            VaciarPantalla();
    };
    const auto Repartir = [&] {
        while (Obrador.Dentro() < Capacidad) {
            auto Pieza = Lector.Sacar();
            if (!Pieza)
                break;
            if (auto* E = std::get_if<ErrorTexto>(&*Pieza))
                Obrador.Poner(Respuesta{{}, {},
                                        QStringLiteral("%1: %2, línea %3: %4.\n")
                                            .arg(Programa(), Nombre)
                                            .arg(E->Linea)
                                            .arg(E->Motivo)
                                            .toUtf8(),
                                        2});
            else
                Obrador.Encargar(std::move(std::get<PuzleLeido>(*Pieza)), ++Numero);
        }
        Obrador.Empezar();
    };

    for (;;) {
        if (Senal != 0)
            Abandonar(128 + Senal);
        while (auto R = Obrador.Siguiente())
            Escribir(*R);
        Repartir();
        // Read while there is room, and while a read does not wait.
        bool Listo = true;
        while (!Acabada && Obrador.Dentro() < Capacidad && Listo) {
            if (Fuente.PuedeEsperar()) {
                pollfd P{Fuente.Descriptor(), POLLIN, 0};
                Listo = poll(&P, 1, 0) > 0;
                if (!Listo)
                    break;
            }
            const Resultado<bool> Leido = Fuente.Leer(Lector);
            if (!Leido) {
                Decir(Leido.Error().Motivo + u'.');
                Abandonar(1);
            }
            Acabada = !*Leido;
            Repartir();
            if (Senal != 0)
                Abandonar(128 + Senal);
        }
        if (Acabada && Obrador.Dentro() == 0 && !Lector.HayPiezas())
            break;
        while (auto R = Obrador.Siguiente())
            Escribir(*R);
        if (Acabada && Obrador.Dentro() == 0)
            continue;
        VaciarPantalla();
        Barra.Mostrar(Respondidos, Fuente.Leidos(), Tamano);
        // Nothing to do until an answer is ready, or more input is.
        pollfd Fds[2] = {{Lectura.Fd, POLLIN, 0}, {Fuente.Descriptor(), POLLIN, 0}};
        const bool Entrada = !Acabada && Obrador.Dentro() < Capacidad;
        Esperar(Fds, Entrada ? 2 : 1, Barra.Pendiente() ? 500 : -1);
        char Vacio[256];
        while (read(Lectura.Fd, Vacio, sizeof Vacio) > 0) {
        }
    }
    Barra.Borrar();
    VaciarPantalla();
    if (Numero == 0 && !Malos) {
        Decir(QStringLiteral("%1: no hay ningún sudoku.").arg(Nombre));
        Malos = true;
    }
    if (Fichero) {
        // Nothing to write: an earlier file stays as it was.
        if (EnFichero == 0)
            Fichero->Descartar();
        else if (const auto F = Fichero->Confirmar())
            FalloSalida(*F, false);
    }
    return Malos ? 2 : SinUna ? 3 : 0;
}
