/*
 * Reads a file of puzzles in one of two ways. LeerFicheroPuzles takes standard input for "-", or
 * opens the path with AbrirParaLeer; it refuses anything past TamanoMaximoPuzles, reads the whole
 * with LeerEntero and hands the bytes to LeerPuzlesDe, which parses them with LeerPuzles. A failed
 * read gives status 1, and text that is too large or is no puzzle text gives status 2.
 * FuentePuzles instead keeps a descriptor of its own from Abrir. Each call to Leer then reads once
 * and passes finished lines to a LectorPuzles through Linea. This goes on until the end, where
 * Leer calls Terminar and returns false.
 */
#include "LecturaPuzles.h"

#include "FicheroSeguro.h"
#include "SalidaPedida.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

namespace {

// Status 1: the file could not be read. The message is the name, then the reason.
FalloPuzles NoSeLee(const QString& Nombre, const QString& Motivo) {
    return FalloPuzles{1, QStringLiteral("%1: %2").arg(Nombre, Motivo)};
}

// The reason for a file whose size was known before reading, with that size and the bound.
QString Demasiado(qint64 Tamano) {
    return QStringLiteral("mide %1 bytes, y no se leen ficheros de sudokus de más de %2")
        .arg(Tamano)
        .arg(TamanoMaximoPuzles);
}

} // namespace

// Any path other than "-" is shown in guillemets, as MostrarRuta writes it.
QString NombreDeFicheroPuzles(const QByteArray& Ruta) {
    if (Ruta == "-")
        return QStringLiteral("la entrada estándar");
    return QStringLiteral("«%1»").arg(MostrarRuta(Ruta));
}

LecturaPuzles LeerPuzlesDe(const QByteArray& Bytes, const QString& Nombre) {
    // Read up to one byte past the bound: its whole size is not known.
    if (Bytes.size() > TamanoMaximoPuzles)
        return FalloPuzles{2, QStringLiteral("%1: pasa de %2 bytes, y no se leen ficheros de "
                                             "sudokus más grandes")
                                  .arg(Nombre)
                                  .arg(TamanoMaximoPuzles)};
    // LeerPuzles gives either an ErrorTexto or the puzzles read.
    auto Leido = LeerPuzles(Bytes);
    if (auto* E = std::get_if<ErrorTexto>(&Leido)) {
        const QString Donde =
            E->Linea > 0 ? QStringLiteral("%1, línea %2").arg(Nombre).arg(E->Linea) : Nombre;
        return FalloPuzles{2, QStringLiteral("%1: %2").arg(Donde, E->Motivo)};
    }
    auto& Puzles = std::get<std::vector<PuzleLeido>>(Leido);
    // Well-formed text with no puzzle in it is still a failure of the text (status 2).
    if (Puzles.empty())
        return FalloPuzles{2, QStringLiteral("%1: no hay ningún sudoku").arg(Nombre)};
    return std::move(Puzles);
}

LecturaPuzles LeerFicheroPuzles(const QByteArray& Ruta) {
    const QString Nombre = NombreDeFicheroPuzles(Ruta);
    if (Ruta == "-") {
        // Standard input has no size known in advance, so only the read's bound limits it.
        const Resultado<QByteArray> Bytes = LeerEntero(STDIN_FILENO, TamanoMaximoPuzles);
        if (!Bytes)
            return NoSeLee(Nombre, Bytes.Error().Motivo);
        return LeerPuzlesDe(*Bytes, Nombre);
    }
    const auto Apertura = AbrirParaLeer(QFile::decodeName(Ruta));
    if (!Apertura)
        return NoSeLee(Nombre, Apertura.Error().Motivo);
    // An empty optional with no error means the path leads to no file.
    if (!*Apertura)
        return NoSeLee(Nombre, QStringLiteral("no existe"));
    // Its size is known: a larger file is refused unread.
    if ((*Apertura)->Tamano > TamanoMaximoPuzles)
        return FalloPuzles{2, QStringLiteral("%1: %2").arg(Nombre, Demasiado((*Apertura)->Tamano))};
    // The file may grow after its size was taken, so the read keeps the same bound and
    // LeerPuzlesDe checks it again.
    const Resultado<QByteArray> Bytes = LeerEntero((*Apertura)->Fichero.Fd, TamanoMaximoPuzles);
    if (!Bytes)
        return NoSeLee(Nombre, Bytes.Error().Motivo);
    return LeerPuzlesDe(*Bytes, Nombre);
}

// Only the first puzzle of the file is used. A failure of the file is wrapped in one sentence;
// F->Mensaje already starts with the file's name.
Resultado<TableroMemoria> PuzleParaVentana(const QByteArray& Ruta) {
    const LecturaPuzles Leido = LeerFicheroPuzles(Ruta);
    if (const auto* F = std::get_if<FalloPuzles>(&Leido))
        return Fallo{QStringLiteral("No se ha podido abrir ningún sudoku de %1.").arg(F->Mensaje)};
    const PuzleLeido& Primero = std::get<std::vector<PuzleLeido>>(Leido).front();
    // When TableroDePuzle gives nothing, the message names the first puzzle's line and sends the
    // user to the text commands.
    if (auto Tablero = TableroDePuzle(Primero))
        return std::move(*Tablero);
    return Fallo{QStringLiteral("El primer sudoku de %1 (línea %2) es una sola rejilla de 9 x 9, "
                                "y el tablero muestra cinco rejillas cruzadas o cuatro separadas. "
                                "Las órdenes «--comprobar» y «--resolver» sí lo leen.")
                     .arg(NombreDeFicheroPuzles(Ruta))
                     .arg(Primero.Linea)};
}

namespace {

// A line's bytes kept: every character of the longest line read, in UTF-8.
constexpr qsizetype BytesLineaGuardados = MaximoCaracteresLinea * 4 + 2;
// Bytes asked for by each read in Leer, held in a buffer on the stack.
constexpr qsizetype TamanoLectura = 64 * 1024;

} // namespace

// "-", or a path that leads to one of this process's descriptors, is used through that descriptor
// and not reopened. An fstat failing with EBADF means nothing is open there, so /dev/fd/7 with 7
// closed reads as "no existe". Any other path goes through AbrirParaLeer, and Espera stays false.
std::variant<FuentePuzles, FalloPuzles> FuentePuzles::Abrir(const QByteArray& Ruta) {
    FuentePuzles F;
    F.Nombre = NombreDeFicheroPuzles(Ruta);
    const std::optional<int> Propio =
        Ruta == "-" ? std::optional<int>(STDIN_FILENO) : DescriptorNombrado(Ruta);
    if (Propio) {
        struct stat Datos {};
        if (fstat(*Propio, &Datos) != 0)
            return NoSeLee(F.Nombre, errno == EBADF ? QStringLiteral("no existe")
                                                    : DescribirFallo(FalloDeErrno(errno)));
        // Standard input takes whatever it was given; a path to a
        // descriptor, what a path would take, and a stream besides.
        if (Ruta != "-") {
            if (S_ISDIR(Datos.st_mode))
                return NoSeLee(F.Nombre, DescribirFallo({CausaFallo::EsCarpeta, EISDIR, {}}));
            if (!S_ISREG(Datos.st_mode) && !S_ISFIFO(Datos.st_mode) && !S_ISSOCK(Datos.st_mode) &&
                !isatty(*Propio))
                return NoSeLee(F.Nombre, DescribirFallo({CausaFallo::NoEsFicheroNormal, 0,
                                                         QStringLiteral("un dispositivo")}));
        }
        // The descriptor is duplicated at number 3 or above, closed on exec. Dropping Fichero
        // later closes only the copy, and the copy never takes a standard stream's number.
        F.Fichero = ::Descriptor(fcntl(*Propio, F_DUPFD_CLOEXEC, 3));
        if (F.Fichero.Fd < 0)
            return NoSeLee(F.Nombre, DescribirFallo(FalloDeErrno(errno)));
        // A pipe, socket or terminal may block on read, so the caller waits for it. A regular file
        // never waits.
        F.Espera = !S_ISREG(Datos.st_mode);
        return F;
    }
    auto Apertura = AbrirParaLeer(QFile::decodeName(Ruta));
    if (!Apertura)
        return NoSeLee(F.Nombre, Apertura.Error().Motivo);
    if (!*Apertura)
        return NoSeLee(F.Nombre, QStringLiteral("no existe"));
    F.Fichero = std::move((*Apertura)->Fichero);
    return F;
}

// Lines are numbered from 1. The bytes kept, whether the line was cut and the full character count
// go to Lector, and all three are reset for the next line.
void FuentePuzles::Linea(LectorPuzles& Lector) {
    Lector.Anadir(Actual, ++Numero, Cortada, Caracteres);
    Actual.clear();
    Caracteres = 0;
    Cortada = false;
}

Resultado<bool> FuentePuzles::Leer(LectorPuzles& Lector) {
    // A negative descriptor means there is nothing to read, so the call answers false, as at the
    // end.
    if (Fichero.Fd < 0)
        return false;
    char Bufer[TamanoLectura];
    ssize_t N;
    do
        N = read(Fichero.Fd, Bufer, sizeof Bufer);
    while (N < 0 && errno == EINTR);
    // A non-blocking descriptor with nothing ready is no failure: true, and the caller waits and
    // calls again.
    if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (N < 0)
        return Fallo{QStringLiteral("%1: %2").arg(Nombre, DescribirFallo(FalloDeErrno(errno))),
                     errno};
    if (N == 0) {
        if (!Actual.isEmpty() || Caracteres > 0)
            Linea(Lector);
        Lector.Terminar();
        Fichero = ::Descriptor();
        return false;
    }
    // Counts every byte read, including bytes cut from long lines.
    Bytes += N;
    const char* P = Bufer;
    const char* const Fin = Bufer + N;
    // Splits the buffer at each "\n". A line that spans reads stays in Actual and Caracteres
    // between calls.
    while (P < Fin) {
        const char* Salto = static_cast<const char*>(std::memchr(P, '\n', Fin - P));
        const char* Hasta = Salto ? Salto : Fin;
        // Characters counted without keeping them: a UTF-8 character has
        // one byte that is not a continuation byte.
        for (const char* C = P; C < Hasta; ++C)
            Caracteres += (static_cast<unsigned char>(*C) & 0xC0) != 0x80;
        // Cabe is what still fits under BytesLineaGuardados. With room for 10 more bytes and 30
        // before the "\n", 10 are kept, the other 20 are only counted, and Cortada is set.
        const qsizetype Cabe = std::min<qsizetype>(Hasta - P, BytesLineaGuardados - Actual.size());
        if (Cabe > 0)
            Actual.append(P, Cabe);
        if (Cabe < Hasta - P)
            Cortada = true;
        if (!Salto)
            break;
        // A "\r" before the "\n" is no character of the line.
        if (Caracteres > 0 && Salto > P && Salto[-1] == '\r')
            --Caracteres;
        else if (Salto == P && Actual.endsWith('\r'))
            --Caracteres;
        // The line is handed on, and the scan goes on past its "\n".
        Linea(Lector);
        P = Salto + 1;
    }
    return true;
}
