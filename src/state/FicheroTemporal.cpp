/*
 * Holds output too big for memory in a file with no name in the temporary folder. Abrir must come
 * first. The unbuffered device hands each write to writeData, which collects it in Bufer. Vaciar
 * writes Bufer out and keeps the first failure in Primero. Leer calls Vaciar before each pread, so
 * reads see every byte written.
 */
#include "FicheroTemporal.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough to make a write of the PDF writer's many small pieces rare.
constexpr qsizetype TamanoBufer = 256 * 1024;

} // namespace

FicheroTemporal::~FicheroTemporal() {
    Cerrar();
}

QByteArray FicheroTemporal::Carpeta() {
    // An empty TMPDIR counts as unset.
    const QByteArray Dada = qgetenv("TMPDIR");
    return Dada.isEmpty() ? QByteArray("/tmp") : Dada;
}

std::optional<FalloFichero> FicheroTemporal::Abrir() {
    Cerrar();
    const QByteArray Ruta = Carpeta();
    int Fd;
    do
        Fd = ::open(Ruta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    while (Fd < 0 && errno == EINTR);
    // Only these errno values lead to the named fallback, taken to mean the folder cannot hold
    // unnamed files; any other failure is returned as it is.
    if (Fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return FalloDeErrno(errno);
    if (Fd < 0) {
        // No unnamed files there: a name that is gone before any byte.
        QByteArray Plantilla = Ruta + "/sudoku-velta-XXXXXX";
        Fd = mkostemp(Plantilla.data(), O_CLOEXEC);
        if (Fd < 0)
            return FalloDeErrno(errno);
        unlink(Plantilla.constData());
    }
    Fichero = Descriptor(Fd);
    Bufer.clear();
    Escritos = 0;
    Primero.reset();
    // Unbuffered, so every write reaches writeData at once and Bufer is the only buffer.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return std::nullopt;
}

qint64 FicheroTemporal::writeData(const char* Datos, qint64 Cuantos) {
    if (Primero || Fichero.Fd < 0)
        return -1;
    Bufer.append(Datos, Cuantos);
    Escritos += Cuantos;
    // Written out only at the threshold: with 3 KiB pieces, the 86th write brings Bufer to 258
    // KiB, past 256 KiB, and all of it goes out in one Vaciar.
    if (Bufer.size() >= TamanoBufer && Vaciar())
        return -1;
    return Cuantos;
}

std::optional<FalloFichero> FicheroTemporal::Vaciar() {
    if (Primero)
        return Primero;
    qsizetype Hecho = 0;
    while (Hecho < Bufer.size()) {
        const ssize_t N = ::write(Fichero.Fd, Bufer.constData() + Hecho,
                                static_cast<size_t>(Bufer.size() - Hecho));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0) {
            // A write that takes zero bytes is treated as a full disk. The failure stays in
            // Primero, so every later writeData and Vaciar fails at once.
            Primero = FalloDeErrno(N < 0 ? errno : ENOSPC);
            Bufer.clear();
            return Primero;
        }
        Hecho += N;
    }
    Bufer.clear();
    return std::nullopt;
}

std::optional<FalloFichero> FicheroTemporal::Leer(qint64 Desde, char* Datos, qint64 Cuantos) {
    if (const auto F = Vaciar())
        return F;
    while (Cuantos > 0) {
        const ssize_t N = pread(Fichero.Fd, Datos, static_cast<size_t>(Cuantos), Desde);
        if (N < 0 && errno == EINTR)
            continue;
        // A file that ends before Cuantos bytes have been read counts as EIO.
        if (N <= 0)
            return FalloDeErrno(N < 0 ? errno : EIO);
        Datos += N;
        Desde += N;
        Cuantos -= N;
    }
    return std::nullopt;
}

void FicheroTemporal::Cerrar() {
    if (isOpen())
        QIODevice::close();
    Fichero = Descriptor();
    Bufer.clear();
    Bufer.squeeze();
    Escritos = 0;
}
