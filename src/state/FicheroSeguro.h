#pragma once
// Opening, reading and writing a user's file as a careful user would, at
// the level of the operating system: no blocking on special files, no
// reading without a bound, no writing through a link planted by someone
// else, and a replacement that is atomic, durable and leaves nothing behind.
// Every file the program writes goes through SalidaSegura.
//
// Paths are bytes, as the system takes them, whatever the locale. Every
// component of a path is looked at in turn: a symbolic link anywhere in it
// is followed only where the kernel's fs.protected_symlinks would follow
// it (outside a folder that is both sticky and world-writable, or when the
// link belongs to the user or to the folder's owner).

#include "Fallo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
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
    FaltaCarpeta,       // a folder named in the path does not exist
    CarpetaSinFicheros, // the folder takes no new files (a virtual file system)
    EsCarpeta,          // a folder where the file should be
    NoEsFicheroNormal,  // a pipe, device or socket where the file should be
    DemasiadoGrande,    // EFBIG: past the file-size limit (ulimit -f)
    NombreLargo,        // a name in the path longer than NAME_MAX; Detalle not empty: a folder's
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
QString DescribirFallo(const FalloFichero& Problema);

// The same as the program's one failure shape.
Fallo AFallo(const FalloFichero& F);

// Ruta made absolute against the working directory, also when that folder
// has been removed (as /proc still names it), for messages: as MostrarRuta.
QString RutaAbsoluta(const QString& Ruta);

// A file name's bytes for the user: UTF-8 as it is, and each byte that is
// not part of valid UTF-8, and each control character, as \xNN (\n, \r,
// \t, and \\ for a backslash), so two different names never look alike and
// nothing in a name acts on the terminal.
QString MostrarBytes(QByteArrayView Bytes);

// The same for a text that came from the user (an option, a value).
QString MostrarTexto(const QString& Texto);

// The whole path of Ruta (bytes), for messages: made absolute, but with its
// ".." as given, as the kernel takes it after a link.
QString MostrarRuta(const QByteArray& Ruta);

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

// Where Ruta leads, to tell two names of one file apart from two files:
// the file itself when there is one (a link or another name of it leads to
// the same), else its folder and its name there. Nothing when the path
// cannot be followed.
struct LugarFichero {
    dev_t Dispositivo = 0;
    ino_t Inodo = 0;
    QByteArray Nombre; // in the folder Dispositivo, Inodo; empty for an existing file
    bool operator==(const LugarFichero&) const = default;
};
std::optional<LugarFichero> LugarDe(const QByteArray& Ruta);

// ---- Reading

struct FicheroParaLeer {
    Descriptor Fichero; // open, non-blocking, on a regular file
    qint64 Tamano = 0;
};

// Opens Ruta for reading, following links only as the kernel's rule does.
// Nothing (no failure) when there is no file, or a link to nothing.
// Anything but a regular file is refused without being opened for
// reading, so a pipe or a device never blocks and never feeds endless
// bytes; the type is checked again on the open descriptor.
Resultado<std::optional<FicheroParaLeer>> AbrirParaLeer(const QString& Ruta);

// The whole of an open file, read at once: at most Maximo bytes, and one
// more to tell a file that grew past them (the caller checks the size).
Resultado<QByteArray> LeerEntero(int Fd, qint64 Maximo);

// ---- Writing

// A new content for the file at Ruta, streamed: a device to write to (the
// PDF writer writes straight into it), and a commit that replaces the old
// file only when every byte reached the disk.
//
// Preparar checks everything that can be known before any work: links
// along the path, that the name is a regular file or missing (a pipe,
// device, socket or folder is refused), that the name is not too long, and
// that the folder takes a new file, by making the temporary file beside
// the target: without a name (O_TMPFILE) where the file system allows, so
// that a killed run leaves nothing, else as ".NAME.guardando-XXXXXX";
// locked while in use, and under that name for the moment of the rename. Each write
// goes through a buffer whose every write to the disk is checked; the
// first failure is kept, later writes fail at once, and Confirmar then
// fails the whole. Confirmar flushes the file, gives it the old file's
// permission bits, ACL and extended attributes (and its owner and group
// where the user may set them), renames it over the target and flushes
// the folder. Whatever does not end in a rename removes the temporary
// file: the earlier file stays byte for byte, and nothing is left behind.
class SalidaSegura : public QIODevice {
  public:
    explicit SalidaSegura(QByteArray Ruta);
    ~SalidaSegura() override;

    std::optional<FalloFichero> Preparar();
    // AntesDeRenombrar runs just before the rename (tests stop the process there).
    std::optional<FalloFichero> Confirmar(const std::function<void()>& AntesDeRenombrar = {});
    // Gives up: the temporary file goes, the target is untouched.
    void Descartar();

    // Confirmar in steps, for several files that are put in place together
    // (ConfirmarJuntas): Completar does all but the rename; Colocar renames,
    // and when Deshacible swaps the new file with the earlier one (which
    // then waits under the temporary name); Deshacer puts the earlier file
    // back (or removes a new one where there was none); Terminar drops the
    // earlier file and flushes the folder. Any failure discards.
    std::optional<FalloFichero> Completar();
    std::optional<FalloFichero> Colocar(bool Deshacible);
    void Deshacer();
    void Terminar();

    bool HabiaAnterior() const { return Anterior; }
    // The first write that failed, if one has.
    const std::optional<FalloFichero>& FalloDeEscritura() const { return Primero; }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Datos, qint64 Tamano) override;

  private:
    std::optional<FalloFichero> Vaciar();
    void Fracasar(const FalloFichero& F);

    QByteArray Ruta;
    Descriptor Carpeta;  // the folder that holds the target, open
    QByteArray Nombre;   // the target's name in that folder (a link's target for a link)
    QByteArray Temporal; // its temporary file's name, while it has one
    Descriptor Fichero;  // the temporary file, open for writing
    QByteArray Bufer;
    std::optional<FalloFichero> Primero; // the first failure
    bool Anterior = false;
    bool Colocada = false; // renamed into place
    bool Cambiado = false; // by swapping with the earlier file, kept under Temporal
    std::pair<dev_t, ino_t> Inodo{};
};

// ---- Replacing

struct ResultadoReemplazo {
    std::optional<FalloFichero> Problema;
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
