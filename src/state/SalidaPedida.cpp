/*
 * Sends an output either to a file through SalidaSegura or, when its path names standard output,
 * into a FicheroTemporal that is copied to descriptor 1 only when the output is committed. A path
 * names standard output when it is "-" or when its links lead to this process's /proc folder of
 * descriptors. EntradaEsSalida and MismoDestino compare device and inode to find two names for one
 * file. ConfirmarJuntas commits several outputs in four passes: complete, place, copy to standard
 * output, finish. A failure in any pass undoes every file output.
 */
#include "SalidaPedida.h"

#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True only when descriptor 1 was closed at start. Descriptor 1 is then /dev/null, so every later
// check of standard output reads this flag first.
bool Cerrada = false;

// Links followed in a row before giving up, as the kernel does.
constexpr int SaltosMaximos = 40;

// Whether Carpeta (a real path) is this process's folder of open
// descriptors: /proc/PID/fd or /proc/PID/task/TID/fd.
bool EsCarpetaDeDescriptores(const QByteArray& Carpeta) {
    // Only the process id is compared with getpid. For a process 1234, "/proc/1234/fd" and
    // "/proc/1234/task/1240/fd" both match.
    static const QRegularExpression Forma(QStringLiteral("^/proc/(\\d+)(/task/\\d+)?/fd$"));
    const QRegularExpressionMatch M = Forma.match(QString::fromLatin1(Carpeta));
    return M.hasMatch() && M.captured(1).toLongLong() == getpid();
}

QByteArray CarpetaReal(const QByteArray& Carpeta) {
    char Real[PATH_MAX];
    // A path such as "/x" gives an empty folder, which here means the root. An empty result means
    // the folder cannot be resolved, and callers treat it as a path that cannot be followed.
    if (realpath(Carpeta.isEmpty() ? "/" : Carpeta.constData(), Real) == nullptr)
        return {};
    return Real;
}

// Waits until a descriptor set to not block takes more.
bool EsperarEscritura(int Fd) {
    pollfd P{Fd, POLLOUT, 0};
    int R;
    // No timeout: this blocks until the descriptor takes more. False only when poll itself fails.
    do
        R = poll(&P, 1, -1);
    while (R < 0 && errno == EINTR);
    return R > 0;
}

} // namespace

void AsegurarDescriptoresEstandar() {
    for (int Fd = 0; Fd <= 2; ++Fd) {
        // Only EBADF means the descriptor is closed.
        if (fcntl(Fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        if (Fd == STDOUT_FILENO)
            Cerrada = true;
        // open gives the lowest free descriptor. Lower ones are already filled, so Nulo is
        // normally Fd itself; dup2 covers any other case.
        const int Nulo = open("/dev/null", O_RDWR);
        if (Nulo >= 0 && Nulo != Fd) {
            dup2(Nulo, Fd);
            close(Nulo);
        }
    }
}

bool SalidaEstandarCerrada() {
    return Cerrada;
}

std::optional<int> DescriptorNombrado(const QByteArray& Ruta) {
    // The path's last name, followed link by link as the kernel would, until
    // it is a name in this process's folder of descriptors.
    QByteArray Actual = Ruta;
    // At most SaltosMaximos + 1 steps. Example: "/dev/stdout" is a link to "/proc/self/fd/1". Its
    // folder resolves to "/proc/1234/fd", so the result is 1.
    for (int Salto = 0; Salto <= SaltosMaximos; ++Salto) {
        if (Actual.isEmpty() || Actual.endsWith('/'))
            return std::nullopt;
        const qsizetype Barra = Actual.lastIndexOf('/');
        const QByteArray Carpeta = Barra < 0 ? QByteArray(".") : Actual.left(Barra);
        const QByteArray Nombre = Actual.mid(Barra + 1);
        const QByteArray Real = CarpetaReal(Carpeta);
        if (Real.isEmpty())
            return std::nullopt;
        if (EsCarpetaDeDescriptores(Real)) {
            bool Bien = false;
            const int Fd = Nombre.toInt(&Bien);
            // The name must be a plain decimal: "01", "+1" and " 1" are refused because they
            // differ from QByteArray::number of their value.
            if (!Bien || Fd < 0 || Nombre.startsWith('+') || QByteArray::number(Fd) != Nombre)
                return std::nullopt;
            return Fd;
        }
        struct stat Datos {};
        // A last name that is not a link cannot lead into the folder of descriptors.
        if (lstat(Actual.constData(), &Datos) != 0 || !S_ISLNK(Datos.st_mode))
            return std::nullopt;
        QByteArray Texto(PATH_MAX, Qt::Uninitialized);
        const ssize_t N = readlink(Actual.constData(), Texto.data(), Texto.size());
        // A text that fills the whole buffer may be cut short, so it is refused.
        if (N < 0 || N >= Texto.size())
            return std::nullopt;
        Texto.truncate(N);
        // A relative link is taken from the real folder that holds it, as the kernel does.
        Actual = Texto.startsWith('/') ? Texto : Real + '/' + Texto;
    }
    return std::nullopt;
}

bool NombraSalidaEstandar(const QByteArray& Ruta) {
    return Ruta == "-" || DescriptorNombrado(Ruta) == STDOUT_FILENO;
}

namespace {

// The existing file a path reads or writes: through a descriptor of this
// process when it names one ("-" is Estandar), else by the path.
std::optional<LugarFichero> FicheroExistente(const QByteArray& Ruta, int Estandar) {
    // For "-", Estandar gives the descriptor: standard input for an input, standard output for an
    // output.
    std::optional<int> Fd = Ruta == "-" ? std::optional<int>(Estandar) : DescriptorNombrado(Ruta);
    if (Fd) {
        struct stat Datos {};
        // A closed standard output, now /dev/null, and anything not a regular file, such as a
        // pipe, never count as the same file.
        if ((*Fd == STDOUT_FILENO && Cerrada) || fstat(*Fd, &Datos) != 0 || !S_ISREG(Datos.st_mode))
            return std::nullopt;
        return LugarFichero{Datos.st_dev, Datos.st_ino, {}};
    }
    const std::optional<LugarFichero> Lugar = LugarDe(Ruta);
    // A non-empty Nombre means no file exists there yet, so there is nothing to read and write at
    // once.
    if (!Lugar || !Lugar->Nombre.isEmpty())
        return std::nullopt;
    return Lugar;
}

} // namespace

bool EntradaEsSalida(const QByteArray& Entrada, const QByteArray& Salida) {
    const auto De = FicheroExistente(Entrada, STDIN_FILENO);
    const auto A = FicheroExistente(Salida, STDOUT_FILENO);
    return De && A && *De == *A;
}

bool MismoDestino(const QByteArray& A, const QByteArray& B) {
    // Two names for standard output are always one destination.
    const bool EstandarA = NombraSalidaEstandar(A), EstandarB = NombraSalidaEstandar(B);
    if (EstandarA && EstandarB)
        return true;
    if (EstandarA || EstandarB) {
        // Standard output sent to the very file the other names ("> x").
        struct stat Salida {};
        const std::optional<LugarFichero> Otro = LugarDe(EstandarA ? B : A);
        // Standard output counts only while it is open and a regular file, so a pipe never matches
        // a path.
        return !Cerrada && fstat(STDOUT_FILENO, &Salida) == 0 && S_ISREG(Salida.st_mode) && Otro &&
               *Otro == LugarFichero{Salida.st_dev, Salida.st_ino, {}};
    }
    // LugarDe gives folder and name for a missing file, so two paths to the same missing name also
    // compare equal.
    const std::optional<LugarFichero> LugarA = LugarDe(A), LugarB = LugarDe(B);
    return LugarA && LugarB && *LugarA == *LugarB;
}

SalidaPedida::SalidaPedida(QByteArray Ruta, ClaseSalida Clase)
    : Ruta(std::move(Ruta)), Clase(Clase) {}

QString SalidaPedida::Nombre() const {
    if (NombraSalidaEstandar(Ruta))
        return QStringLiteral("la salida estándar");
    return QStringLiteral("«%1»").arg(MostrarRuta(Ruta));
}

std::optional<Fallo> SalidaPedida::NoSeEscribe(const FalloFichero& F) const {
    const QString Donde = Estandar ? QStringLiteral("en la salida estándar") : Nombre();
    return Fallo{QStringLiteral("No se puede escribir %1: %2.").arg(Donde, DescribirFallo(F)),
                 F.Errno};
}

std::optional<Fallo> SalidaPedida::Preparar() {
    // Estandar is set only here, and NoSeEscribe reads it to phrase its message.
    Estandar = NombraSalidaEstandar(Ruta);
    if (!Estandar) {
        // A file output goes straight to SalidaSegura, and Espera stays unused.
        Fichero.emplace(Ruta);
        if (const auto F = Fichero->Preparar())
            return NoSeEscribe(*F);
        return std::nullopt;
    }
    if (Cerrada)
        return Fallo{QStringLiteral("No se puede escribir en la salida estándar: está cerrada."),
                     EBADF};
    struct stat Datos {};
    if (fstat(STDOUT_FILENO, &Datos) != 0)
        return NoSeEscribe(FalloDeErrno(errno));
    // A PDF on a terminal is only noise; a file or a pipe keeps it.
    if (Clase == ClaseSalida::Pdf && !S_ISREG(Datos.st_mode) && !S_ISFIFO(Datos.st_mode) &&
        !S_ISSOCK(Datos.st_mode))
        return Fallo{QStringLiteral("No se escribe un PDF en la salida estándar cuando es %1: "
                                    "rediríjala a un fichero o a una tubería.")
                         .arg(isatty(STDOUT_FILENO) ? QStringLiteral("un terminal")
                                                    : QStringLiteral("un dispositivo")),
                     0};
    // Nothing reaches descriptor 1 before commit: the bytes wait in Espera.
    if (const auto F = Espera.Abrir())
        return Fallo{QStringLiteral("No se puede escribir en la salida estándar: no se puede crear "
                                    "un fichero temporal en «%1»: %2.")
                         .arg(MostrarRuta(FicheroTemporal::Carpeta()),
                              DescribirFallo(*F)),
                     F->Errno};
    return std::nullopt;
}

QIODevice& SalidaPedida::Dispositivo() {
    // Valid only after Preparar has succeeded.
    if (Fichero)
        return *Fichero;
    return Espera;
}

void SalidaPedida::Descartar() {
    if (Fichero)
        Fichero->Descartar();
    Espera.Cerrar();
}

std::optional<FalloFichero> SalidaPedida::EscribirEnSalidaEstandar() {
    // A failed write to the waiting file is the output's failure.
    if (const auto F = Espera.Vaciar())
        return F;
    const qint64 Tamano = Espera.Tamano();
    const int Fd = STDOUT_FILENO;
    struct stat Datos {};
    const bool Normal = fstat(Fd, &Datos) == 0 && S_ISREG(Datos.st_mode);
    off_t Inicio = 0;
    if (Normal) {
        // Past the file-size limit the file would keep only a part: refused
        // before a byte is written.
        Inicio = (fcntl(Fd, F_GETFL) & O_APPEND) ? Datos.st_size : lseek(Fd, 0, SEEK_CUR);
        rlimit Limite{};
        if (Inicio >= 0 && getrlimit(RLIMIT_FSIZE, &Limite) == 0 &&
            Limite.rlim_cur != RLIM_INFINITY &&
            static_cast<rlim_t>(Inicio) + static_cast<rlim_t>(Tamano) > Limite.rlim_cur)
            return FalloDeErrno(EFBIG);
    }
    // A file that got only a part loses it again, if nothing else wrote to
    // it meanwhile.
    const auto Fracasar = [&](qint64 Escritos, int Error) {
        struct stat Ahora {};
        // The file is cut back to Inicio only when its size is exactly Inicio + Escritos; another
        // writer's bytes change the size and keep it untouched.
        if (Normal && Inicio >= 0 && fstat(Fd, &Ahora) == 0 && Ahora.st_size == Inicio + Escritos)
            (void)(ftruncate(Fd, Inicio) == 0);
        return FalloDeErrno(Error);
    };
    constexpr qint64 Trozo = 1 << 20;
    // Copies go in pieces of up to 1 MiB, read back from Espera, so the buffer never grows past
    // that.
    QByteArray Bytes(static_cast<qsizetype>(std::min(Tamano, Trozo)), Qt::Uninitialized);
    qint64 Escritos = 0;
    while (Escritos < Tamano) {
        const qint64 Cuantos = std::min(Tamano - Escritos, Trozo);
        if (const auto F = Espera.Leer(Escritos, Bytes.data(), Cuantos))
            return Fracasar(Escritos, F->Errno);
        qint64 Hecho = 0;
        while (Hecho < Cuantos) {
            const ssize_t N =
                write(Fd, Bytes.constData() + Hecho, static_cast<size_t>(Cuantos - Hecho));
            if (N > 0) {
                Hecho += N;
                continue;
            }
            if (N < 0 && errno == EINTR)
                continue;
            // A non-blocking standard output waits for room instead of failing.
            if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && EsperarEscritura(Fd))
                continue;
            // A write of zero bytes counts as a full disk.
            return Fracasar(Escritos + Hecho, N < 0 ? errno : ENOSPC);
        }
        Escritos += Cuantos;
    }
    // Espera is closed only after every byte has gone out.
    Espera.Cerrar();
    return std::nullopt;
}

std::optional<Fallo> ConfirmarJuntas(std::initializer_list<SalidaPedida*> Lista) {
    std::vector<SalidaPedida*> Salidas;
    for (SalidaPedida* S : Lista)
        if (S != nullptr)
            Salidas.push_back(S);
    // Deshacer is called on every file output, placed or not, and the message names the output
    // that failed.
    const auto Abandonar = [&](SalidaPedida* Culpable, const FalloFichero& F) {
        for (SalidaPedida* S : Salidas)
            if (S->Fichero)
                S->Fichero->Deshacer();
        return Culpable->NoSeEscribe(F);
    };
    // A single output is renamed without a swap; it only needs to be undoable when others may
    // still fail.
    const bool Varias = Salidas.size() > 1;
    for (SalidaPedida* S : Salidas)
        if (S->Fichero)
            if (const auto F = S->Fichero->Completar())
                return Abandonar(S, *F);
    // All files are completed before any rename, so a late failure to flush or copy attributes
    // leaves every target untouched.
    for (SalidaPedida* S : Salidas)
        if (S->Fichero)
            if (const auto F = S->Fichero->Colocar(Varias))
                return Abandonar(S, *F);
    // What cannot be taken back goes last.
    for (SalidaPedida* S : Salidas)
        if (S->Estandar)
            if (const auto F = S->EscribirEnSalidaEstandar())
                return Abandonar(S, *F);
    // Runs only when everything else succeeded: the earlier files are dropped and the folders
    // flushed.
    for (SalidaPedida* S : Salidas)
        if (S->Fichero)
            S->Fichero->Terminar();
    return std::nullopt;
}
