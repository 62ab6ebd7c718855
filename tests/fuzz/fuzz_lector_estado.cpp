// Feeds arbitrary bytes to the state file reader, from memory and through
// the whole restore path from a file (open, type and size checks, streaming
// reads). Beyond not crashing, it checks the reader's promises: a file it
// refuses leaves the board as it was, a board it accepts saves to a file
// that reads back the same, and the file path agrees with the memory one
// (but for a file over the size bound, refused unread).
#include "FicheroEstado.h"
#include "TableroMemoria.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

TableroMemoria TableroPrevio() {
    TableroMemoria Tablero;
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            Tablero.PonerTexto(P, QStringLiteral("p%1").arg(N));
            Tablero.PonerDragMode(P, N % 2 != 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
            Tablero.PonerVisible(P, N % 3 != 0);
            ++N;
        }
    return Tablero;
}

// A file in memory-backed storage where there is one, written whole.
const QString& RutaFichero() {
    static const QString Ruta = [] {
        const QString Carpeta = QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm")
                                    : QDir::tempPath();
        return Carpeta + QStringLiteral("/fuzz-estado-%1.QDT").arg(getpid());
    }();
    return Ruta;
}

void Escribir(const std::uint8_t* Datos, std::size_t Tamano) {
    const int Fd = open(QFile::encodeName(RutaFichero()).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (Fd < 0)
        std::abort();
    for (std::size_t Hecho = 0; Hecho < Tamano;) {
        const ssize_t N = write(Fd, Datos + Hecho, Tamano - Hecho);
        if (N <= 0)
            std::abort();
        Hecho += static_cast<std::size_t>(N);
    }
    close(Fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    static const TableroMemoria Previo = TableroPrevio();
    const QByteArrayView Bytes(reinterpret_cast<const char*>(Datos),
                               static_cast<qsizetype>(Tamano));
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstadoDe(Bytes, Tablero);

    Escribir(Datos, Tamano);
    TableroMemoria DelFichero = Previo;
    const ResultadoRecuperacion F = RecuperarEstado(DelFichero, RutaFichero());
    if (static_cast<qint64>(Tamano) > TamanoMaximoFicheroEstado) {
        if (F.Estado != Recuperacion::Danado || !(DelFichero == Previo))
            std::abort();
    } else if (F.Estado != R.Estado || F.Motivo != R.Motivo || !(DelFichero == Tablero)) {
        std::abort();
    }

    if (R.Estado != Recuperacion::Recuperado) {
        if (R.Estado != Recuperacion::Danado || R.Motivo.isEmpty() || !(Tablero == Previo))
            std::abort();
        return 0;
    }
    const Resultado<QByteArray> Copia = ContenidoEstado(Tablero);
    if (!Copia)
        std::abort(); // a restored cell that cannot be saved again
    TableroMemoria Otra = Previo;
    if (RecuperarEstadoDe(*Copia, Otra).Estado != Recuperacion::Recuperado || !(Otra == Tablero))
        std::abort();
    return 0;
}
