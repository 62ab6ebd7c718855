#pragma once
// Opening, reading and replacing a file as a careful user would, at the
// level of the operating system: no blocking on special files, no reading
// without a bound, no writing through a link planted by someone else, and
// a replacement that is atomic, durable and leaves nothing behind.
//
// Symbolic links are followed only where the kernel's fs.protected_symlinks
// would follow them: outside a folder that is both sticky and world-writable,
// or when the link belongs to the user or to the folder's owner.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

enum class CausaFallo {
    Permiso,            // EACCES, EPERM
    SoloLectura,        // EROFS
    SinEspacio,         // ENOSPC, EDQUOT
    CarpetaInexistente, // the folder is gone
    EsCarpeta,          // a folder where the file should be
    NoEsFicheroNormal,  // a pipe, device or socket where the file should be
    DemasiadoGrande,    // EFBIG, or over the caller's bound
    EnlaceRechazado,    // a link that the protected-link rule does not follow
    EnlaceRoto,         // a link to nothing
    CicloDeEnlaces,     // ELOOP, or links that never end
    RutaNoValida,       // ENOTDIR, ENAMETOOLONG: a part of the path is not a folder
    Sistema,            // anything else; Errno says what
};

struct FalloFichero {
    CausaFallo Causa = CausaFallo::Sistema;
    int Errno = 0;
    QString Detalle; // for EnlaceRoto: where the link points; for NoEsFicheroNormal: what it is
};

// The failure classified from an errno value.
FalloFichero FalloDeErrno(int Errno);

// A reason for the user, in Spanish, with no full stop at the end.
QString DescribirFallo(const FalloFichero& Fallo);

// Ruta made absolute against the working directory, also when that folder
// has been removed (as /proc still names it).
QString RutaAbsoluta(const QString& Ruta);

// An open file descriptor, closed on destruction.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int Fd) : Fd(Fd) {}
    Descriptor(Descriptor&& Otro) noexcept : Fd(Otro.Soltar()) {}
    Descriptor& operator=(Descriptor&& Otro) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int Fd = -1;
    int Soltar() { return std::exchange(Fd, -1); }
};

// ---- Reading

struct FicheroParaLeer {
    Descriptor Fichero; // open, non-blocking, on a regular file
    qint64 Tamano = 0;
};
struct SinFicheroParaLeer {}; // no file, or a link to nothing: nothing to say

// Opens Ruta for reading, following links only as the kernel's rule does.
// Anything but a regular file is refused without being opened for reading,
// so a pipe or a device never blocks and never feeds endless bytes; the
// type is checked again on the open descriptor. A file larger than
// TamanoMaximo is refused as DemasiadoGrande without reading it.
std::variant<FicheroParaLeer, SinFicheroParaLeer, FalloFichero> AbrirParaLeer(const QString& Ruta,
                                                                              qint64 TamanoMaximo);

// ---- Replacing

struct ResultadoReemplazo {
    std::optional<FalloFichero> Fallo;
    bool HabiaAnterior = false; // a file was there before (and, on failure, still is as it was)
};

// Replaces the file at Ruta by Contenido. A link at Ruta is followed only
// as the kernel's rule allows, never to create a file where a dangling link
// points; the link itself stays. The bytes go to a temporary file beside
// the target, named ".NAME.guardando-XXXXXX" and locked while in use, that
// is flushed, given the old file's permission bits, extended attributes and
// ACL (and its owner and group where the user may set them), renamed over
// the target, and the folder is flushed after. Hard links are not kept: the
// name gets a new file. Temporary files of this kind that belong to the user and
// that no running save holds are removed first. AntesDeRenombrar runs just
// before the rename (tests stop the process there).
ResultadoReemplazo ReemplazarFichero(const QString& Ruta, QByteArrayView Contenido,
                                     const std::function<void()>& AntesDeRenombrar = {});

// The start of the names of the temporary files for a target named Nombre.
QString PrefijoTemporal(const QString& Nombre);
