#include "FicheroSeguro.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <deque>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed in a row before giving up, as the kernel does.
constexpr int SaltosMaximos = 40;

// Temporary files no running save holds, and older than this, are left
// over from a save that was killed: longer than the moment between
// creating a file and locking it.
constexpr time_t EdadTemporalAbandonado = 2;

int Reintentar(const std::function<int()>& Llamada) {
    int R;
    do
        R = Llamada();
    while (R < 0 && errno == EINTR);
    return R;
}

QString QueEs(mode_t Modo) {
    if (S_ISFIFO(Modo))
        return QStringLiteral("una tubería con nombre");
    if (S_ISCHR(Modo) || S_ISBLK(Modo))
        return QStringLiteral("un dispositivo");
    if (S_ISSOCK(Modo))
        return QStringLiteral("un socket");
    return QStringLiteral("algo que no es un fichero");
}

// The kernel's fs.protected_symlinks rule for a link in folder Carpeta.
bool SeSigueElEnlace(const struct stat& Enlace, const struct stat& Carpeta) {
    const bool Compartida = (Carpeta.st_mode & S_ISVTX) && (Carpeta.st_mode & S_IWOTH);
    return !Compartida || Enlace.st_uid == geteuid() || Enlace.st_uid == Carpeta.st_uid;
}

// Where a path leads: the folder that holds its last name, open, and what
// is there under that name (never a link: links are followed).
struct Destino {
    Descriptor Carpeta;
    QByteArray Nombre;
    bool Existe = false;
    struct stat Datos {};
};

Descriptor AbrirCarpeta(int Desde, const char* Nombre) {
    return Descriptor(openat(Desde, Nombre, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The path's names in order, without empty ones and ".".
void PonerDelante(std::deque<QByteArray>& Nombres, const QByteArray& Ruta) {
    const QList<QByteArray> Partes = Ruta.split('/');
    for (auto I = Partes.crbegin(); I != Partes.crend(); ++I)
        if (!I->isEmpty() && *I != ".")
            Nombres.push_front(*I);
}

// Walks Ruta one name at a time from an open folder, as the kernel would,
// but follows a link only under the protected-link rule; the folders are
// held open, so none can be swapped for a link on the way.
std::variant<Destino, FalloFichero> Resolver(const QByteArray& Ruta) {
    if (Ruta.isEmpty())
        return FalloFichero{CausaFallo::FaltaCarpeta, ENOENT, {}};
    if (Ruta.endsWith('/'))
        return FalloFichero{CausaFallo::EsCarpeta, EISDIR, {}};
    Descriptor Carpeta = AbrirCarpeta(AT_FDCWD, Ruta.startsWith('/') ? "/" : ".");
    if (Carpeta.Fd < 0)
        return FalloDeErrno(errno);
    std::deque<QByteArray> Nombres;
    PonerDelante(Nombres, Ruta);
    if (Nombres.empty())
        return FalloFichero{CausaFallo::EsCarpeta, EISDIR, {}};
    int Saltos = 0;
    // Whether the name now last came from a link's own text: only then is
    // a missing file a link to nothing. A link to a folder met on the way
    // ("L/nuevo.txt", "L/../nuevo.txt") leaves the user's own last name.
    bool UltimoDeEnlace = false;
    QByteArray Visto = Ruta.startsWith('/') ? QByteArray() : QByteArray(".");
    while (!Nombres.empty()) {
        const QByteArray Nombre = Nombres.front();
        Nombres.pop_front();
        const bool Ultimo = Nombres.empty();
        if (Nombre.size() > NAME_MAX)
            return FalloFichero{CausaFallo::NombreLargo, ENAMETOOLONG,
                                Ultimo ? QString() : QStringLiteral("carpeta")};
        struct stat Datos {};
        if (fstatat(Carpeta.Fd, Nombre.constData(), &Datos, AT_SYMLINK_NOFOLLOW) != 0) {
            const int Error = errno;
            if (Error != ENOENT)
                return FalloDeErrno(Error);
            if (UltimoDeEnlace && Ultimo)
                return FalloFichero{CausaFallo::EnlaceRoto, Error,
                                    MostrarBytes(Visto + '/' + Nombre)};
            if (!Ultimo)
                return FalloFichero{CausaFallo::FaltaCarpeta, Error, {}};
            // Nothing there: fine, unless the folder itself is gone.
            struct stat DeLaCarpeta {};
            if (fstat(Carpeta.Fd, &DeLaCarpeta) != 0 || DeLaCarpeta.st_nlink == 0)
                return FalloFichero{CausaFallo::CarpetaInexistente, ENOENT, {}};
            return Destino{std::move(Carpeta), Nombre, false, {}};
        }
        if (S_ISLNK(Datos.st_mode)) {
            if (++Saltos > SaltosMaximos)
                return FalloFichero{CausaFallo::CicloDeEnlaces, ELOOP, {}};
            struct stat DeLaCarpeta {};
            if (fstat(Carpeta.Fd, &DeLaCarpeta) != 0)
                return FalloDeErrno(errno);
            if (!SeSigueElEnlace(Datos, DeLaCarpeta))
                return FalloFichero{CausaFallo::EnlaceRechazado, EACCES, {}};
            if (Ultimo)
                UltimoDeEnlace = true;
            QByteArray Texto(PATH_MAX, Qt::Uninitialized);
            const ssize_t N =
                readlinkat(Carpeta.Fd, Nombre.constData(), Texto.data(), Texto.size());
            if (N < 0)
                return FalloDeErrno(errno);
            if (N >= Texto.size())
                return FalloFichero{CausaFallo::RutaNoValida, ENAMETOOLONG, {}};
            Texto.truncate(N);
            if (Texto.startsWith('/')) {
                Carpeta = AbrirCarpeta(AT_FDCWD, "/");
                Visto.clear();
                if (Carpeta.Fd < 0)
                    return FalloDeErrno(errno);
            }
            PonerDelante(Nombres, Texto);
            if (Nombres.empty() || Texto.endsWith('/'))
                return FalloFichero{CausaFallo::EsCarpeta, EISDIR, {}};
            continue;
        }
        if (Ultimo)
            return Destino{std::move(Carpeta), Nombre, true, Datos};
        if (!S_ISDIR(Datos.st_mode))
            return FalloFichero{CausaFallo::RutaNoValida, ENOTDIR, {}};
        Carpeta = AbrirCarpeta(Carpeta.Fd, Nombre.constData());
        if (Carpeta.Fd < 0)
            return FalloDeErrno(errno);
        Visto += '/' + Nombre;
    }
    return FalloFichero{CausaFallo::EsCarpeta, EISDIR, {}};
}

std::optional<FalloFichero> ComprobarTipo(const struct stat& Datos) {
    if (S_ISDIR(Datos.st_mode))
        return FalloFichero{CausaFallo::EsCarpeta, EISDIR, {}};
    if (!S_ISREG(Datos.st_mode))
        return FalloFichero{CausaFallo::NoEsFicheroNormal, 0, QueEs(Datos.st_mode)};
    return std::nullopt;
}

QByteArray NombreAzaroso(const QByteArray& Prefijo) {
    static constexpr char Letras[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray Nombre = Prefijo;
    for (int I = 0; I < 6; ++I)
        Nombre += Letras[QRandomGenerator::global()->bounded(int(sizeof Letras - 1))];
    return Nombre;
}

bool EsNombreTemporal(const QByteArray& Nombre, const QByteArray& Prefijo) {
    if (!Nombre.startsWith(Prefijo) || Nombre.size() != Prefijo.size() + 6)
        return false;
    for (qsizetype I = Prefijo.size(); I < Nombre.size(); ++I)
        if (!std::isalnum(static_cast<unsigned char>(Nombre[I])))
            return false;
    return true;
}

// Removes the temporary files of earlier saves that were killed before
// their rename: the user's own, older than a save's first moments, and
// held by no running save.
void LimpiarAbandonados(int Carpeta, const QByteArray& Prefijo) {
    const int Copia = fcntl(Carpeta, F_DUPFD_CLOEXEC, 0);
    if (Copia < 0)
        return;
    DIR* Lista = fdopendir(Copia);
    if (Lista == nullptr) {
        close(Copia);
        return;
    }
    const time_t Ahora = time(nullptr);
    while (const dirent* Entrada = readdir(Lista)) {
        const QByteArray Nombre(Entrada->d_name);
        if (!EsNombreTemporal(Nombre, Prefijo))
            continue;
        struct stat Datos {};
        if (fstatat(Carpeta, Entrada->d_name, &Datos, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(Datos.st_mode) || Datos.st_uid != geteuid() ||
            Ahora - Datos.st_mtime < EdadTemporalAbandonado)
            continue;
        const Descriptor Fichero(
            openat(Carpeta, Entrada->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (Fichero.Fd < 0 || flock(Fichero.Fd, LOCK_EX | LOCK_NB) != 0)
            continue; // a save under way holds it
        struct stat Abierto {};
        if (fstat(Fichero.Fd, &Abierto) == 0 && Abierto.st_ino == Datos.st_ino &&
            Abierto.st_dev == Datos.st_dev)
            unlinkat(Carpeta, Entrada->d_name, 0);
    }
    closedir(Lista);
}

// The permission bits the owning group really had: under an ACL the
// mode's group bits are the mask, and the group's own entry may give less.
mode_t BitsDeGrupoEfectivos(acl_t Acl, mode_t Modo) {
    int Grupo = -1, Mascara = 7;
    acl_entry_t Entrada;
    for (int Cual = ACL_FIRST_ENTRY; acl_get_entry(Acl, Cual, &Entrada) == 1;
         Cual = ACL_NEXT_ENTRY) {
        acl_tag_t Etiqueta;
        acl_permset_t Permisos;
        if (acl_get_tag_type(Entrada, &Etiqueta) != 0 || acl_get_permset(Entrada, &Permisos) != 0)
            continue;
        const int Bits = (acl_get_perm(Permisos, ACL_READ) == 1 ? 4 : 0) |
                         (acl_get_perm(Permisos, ACL_WRITE) == 1 ? 2 : 0) |
                         (acl_get_perm(Permisos, ACL_EXECUTE) == 1 ? 1 : 0);
        if (Etiqueta == ACL_GROUP_OBJ)
            Grupo = Bits;
        else if (Etiqueta == ACL_MASK)
            Mascara = Bits;
    }
    if (Grupo < 0)
        return Modo;
    return (Modo & ~mode_t(070)) | mode_t((Grupo & Mascara) << 3);
}

// Gives Destino the ACL and extended attributes of Origen (libacl and
// libattr do the copying). What cannot be set (a security label, a file
// system without them) is left out; a left-out ACL leaves the group with no
// more than it had.
void CopiarAtributos(int Origen, int Destino, mode_t Modo) {
    (void)attr_copy_fd(nullptr, Origen, nullptr, Destino, nullptr, nullptr);
    if (perm_copy_fd(nullptr, Origen, nullptr, Destino, nullptr) == 0)
        return;
    if (acl_t Acl = acl_get_fd(Origen)) {
        (void)fchmod(Destino, BitsDeGrupoEfectivos(Acl, Modo) & 0777);
        acl_free(Acl);
    }
}

std::optional<FalloFichero> EscribirTodo(int Fd, QByteArrayView Contenido) {
    for (qsizetype Escritos = 0; Escritos < Contenido.size();) {
        const ssize_t N = write(Fd, Contenido.data() + Escritos, Contenido.size() - Escritos);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return FalloDeErrno(N < 0 ? errno : ENOSPC);
        Escritos += N;
    }
    return std::nullopt;
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& Otro) noexcept {
    if (this != &Otro) {
        if (Fd >= 0)
            close(Fd);
        Fd = Otro.Soltar();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (Fd >= 0)
        close(Fd);
}

FalloFichero FalloDeErrno(int Errno) {
    switch (Errno) {
    case EACCES:
    case EPERM:
        return {CausaFallo::Permiso, Errno, {}};
    case EROFS:
        return {CausaFallo::SoloLectura, Errno, {}};
    case ENOSPC:
    case EDQUOT:
        return {CausaFallo::SinEspacio, Errno, {}};
    case ENOENT:
        return {CausaFallo::CarpetaInexistente, Errno, {}};
    case EISDIR:
        return {CausaFallo::EsCarpeta, Errno, {}};
    case EFBIG:
        return {CausaFallo::DemasiadoGrande, Errno, {}};
    case ELOOP:
        return {CausaFallo::CicloDeEnlaces, Errno, {}};
    case ENOTDIR:
    case ENAMETOOLONG:
        return {CausaFallo::RutaNoValida, Errno, {}};
    case ENXIO:
    case ENODEV:
        return {CausaFallo::NoEsFicheroNormal, Errno, QStringLiteral("un dispositivo")};
    default:
        return {CausaFallo::Sistema, Errno, {}};
    }
}

QString DescribirFallo(const FalloFichero& Problema) {
    switch (Problema.Causa) {
    case CausaFallo::Permiso:
        return QStringLiteral("permiso denegado");
    case CausaFallo::SoloLectura:
        return QStringLiteral("el sistema de ficheros es de solo lectura");
    case CausaFallo::SinEspacio:
        return Problema.Errno == EDQUOT ? QStringLiteral("se ha agotado su cuota de disco")
                                     : QStringLiteral("no queda espacio en el disco");
    case CausaFallo::CarpetaInexistente:
        return QStringLiteral("la carpeta ya no existe");
    case CausaFallo::FaltaCarpeta:
        return QStringLiteral("una de las carpetas de la ruta no existe");
    case CausaFallo::CarpetaSinFicheros:
        return QStringLiteral("la carpeta no admite ficheros nuevos");
    case CausaFallo::EsCarpeta:
        return QStringLiteral("en su lugar hay una carpeta");
    case CausaFallo::NoEsFicheroNormal:
        return QStringLiteral("no es un fichero normal, sino %1")
            .arg(Problema.Detalle.isEmpty() ? QStringLiteral("algo especial") : Problema.Detalle);
    case CausaFallo::DemasiadoGrande:
        return QStringLiteral("supera el tamaño máximo de fichero permitido");
    case CausaFallo::NombreLargo:
        return Problema.Detalle.isEmpty()
                   ? QStringLiteral("el nombre es demasiado largo (más de %1 bytes)").arg(NAME_MAX)
                   : QStringLiteral("el nombre de una de sus carpetas es demasiado largo (más de "
                                    "%1 bytes)")
                         .arg(NAME_MAX);
    case CausaFallo::EnlaceRechazado:
        return QStringLiteral("es un enlace simbólico de otro usuario en una carpeta compartida "
                              "(con el bit «sticky»), y no se sigue por seguridad");
    case CausaFallo::EnlaceRoto:
        return QStringLiteral("es un enlace simbólico a «%1», que no existe; no se crea un "
                              "fichero allí")
            .arg(Problema.Detalle);
    case CausaFallo::CicloDeEnlaces:
        return QStringLiteral("es un enlace simbólico que no lleva a ningún fichero (forma un "
                              "ciclo)");
    case CausaFallo::RutaNoValida:
        return Problema.Errno == ENAMETOOLONG
                   ? QStringLiteral("la ruta es demasiado larga")
                   : QStringLiteral("una parte de la ruta no es una carpeta");
    case CausaFallo::Sistema:
        break;
    }
    switch (Problema.Errno) {
    case EIO:
        return QStringLiteral("error de entrada o salida del disco");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados ficheros abiertos");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("el fichero está en uso");
    case EPIPE:
        return QStringLiteral("nadie lee ya la tubería");
    default: {
        const char* Nombre = strerrorname_np(Problema.Errno);
        return QStringLiteral("error del sistema %1")
            .arg(Nombre != nullptr ? QString::fromLatin1(Nombre) : QString::number(Problema.Errno));
    }
    }
}

Fallo AFallo(const FalloFichero& F) {
    return Fallo{DescribirFallo(F), F.Errno};
}

QString MostrarBytes(QByteArrayView Bytes) {
    static constexpr char Reemplazo[] = "\xEF\xBF\xBD";
    const auto Escapar = [](unsigned char B) {
        switch (B) {
        case '\n':
            return QStringLiteral("\\n");
        case '\r':
            return QStringLiteral("\\r");
        case '\t':
            return QStringLiteral("\\t");
        case '\\':
            return QStringLiteral("\\\\");
        default:
            return QStringLiteral("\\x%1").arg(B, 2, 16, QLatin1Char('0'));
        }
    };
    QString Texto;
    for (qsizetype I = 0; I < Bytes.size();) {
        const auto B = static_cast<unsigned char>(Bytes[I]);
        // A control character would act on the terminal (an escape sequence
        // clears it, a carriage return hides what came before).
        if (B < 0x20 || B == 0x7F || B == '\\') {
            Texto += Escapar(B);
            ++I;
            continue;
        }
        const qsizetype Largo = B < 0x80             ? 1
                                : (B & 0xE0) == 0xC0 ? 2
                                : (B & 0xF0) == 0xE0 ? 3
                                : (B & 0xF8) == 0xF0 ? 4
                                                     : 0;
        bool Vale = Largo > 0 && I + Largo <= Bytes.size();
        for (qsizetype J = 1; Vale && J < Largo; ++J)
            Vale = (static_cast<unsigned char>(Bytes[I + J]) & 0xC0) == 0x80;
        QString Trozo;
        if (Vale) {
            // Overlong forms and surrogates decode to the replacement character.
            const QByteArrayView Secuencia = Bytes.sliced(I, Largo);
            Trozo = QString::fromUtf8(Secuencia);
            Vale = !Trozo.contains(QChar::ReplacementCharacter) || Secuencia == Reemplazo;
        }
        // The C1 controls (U+0080 to U+009F) act on some terminals too: both
        // their bytes are shown.
        if (Vale && Trozo.size() == 1 && Trozo[0].unicode() >= 0x80 && Trozo[0].unicode() < 0xA0) {
            Texto += Escapar(B) + Escapar(static_cast<unsigned char>(Bytes[I + 1]));
            I += 2;
            continue;
        }
        if (!Vale) {
            Texto += Escapar(B);
            ++I;
            continue;
        }
        Texto += Trozo;
        I += Largo;
    }
    return Texto;
}

QString MostrarTexto(const QString& Texto) {
    return MostrarBytes(Texto.toUtf8());
}

namespace {

// The working directory's path, also when that folder has been removed.
QByteArray CarpetaDeTrabajo() {
    char Buffer[PATH_MAX];
    if (getcwd(Buffer, sizeof Buffer) != nullptr)
        return Buffer;
    const ssize_t N = readlink("/proc/self/cwd", Buffer, sizeof Buffer - 1);
    QByteArray Carpeta = N > 0 ? QByteArray(Buffer, N) : QByteArray(".");
    if (Carpeta.endsWith(" (deleted)"))
        Carpeta.chop(10);
    return Carpeta;
}

// Ruta made absolute, as the kernel reads it: only "." and repeated
// slashes go, which never change where a path leads; ".." stays, as it is
// taken after any link before it.
QByteArray Absoluta(const QByteArray& Ruta) {
    const QByteArray Entera = Ruta.startsWith('/') ? Ruta : CarpetaDeTrabajo() + '/' + Ruta;
    QByteArray Limpia;
    for (const QByteArray& Parte : Entera.split('/'))
        if (!Parte.isEmpty() && Parte != ".")
            Limpia += '/' + Parte;
    if (Limpia.isEmpty() || Ruta.endsWith('/'))
        Limpia += '/';
    return Limpia;
}

} // namespace

QString MostrarRuta(const QByteArray& Ruta) {
    return MostrarBytes(Absoluta(Ruta));
}

QString RutaAbsoluta(const QString& Ruta) {
    return MostrarRuta(QFile::encodeName(Ruta));
}

Resultado<std::optional<FicheroParaLeer>> AbrirParaLeer(const QString& Ruta) {
    auto Resuelto = Resolver(QFile::encodeName(Ruta));
    if (auto* F = std::get_if<FalloFichero>(&Resuelto)) {
        if (F->Causa == CausaFallo::EnlaceRoto || F->Causa == CausaFallo::CarpetaInexistente ||
            F->Causa == CausaFallo::FaltaCarpeta)
            return std::optional<FicheroParaLeer>();
        return AFallo(*F);
    }
    const Destino& Final = std::get<Destino>(Resuelto);
    if (!Final.Existe)
        return std::optional<FicheroParaLeer>();
    if (auto F = ComprobarTipo(Final.Datos))
        return AFallo(*F);

    // Non-blocking and not following a link: if the entry changed since it
    // was looked at, this open cannot hang, and the check below refuses it.
    Descriptor Fichero(Reintentar([&] {
        return openat(Final.Carpeta.Fd, Final.Nombre.constData(),
                      O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    }));
    if (Fichero.Fd < 0) {
        if (errno == ENOENT)
            return std::optional<FicheroParaLeer>();
        return AFallo(FalloDeErrno(errno));
    }
    struct stat Datos {};
    if (fstat(Fichero.Fd, &Datos) != 0)
        return AFallo(FalloDeErrno(errno));
    if (auto F = ComprobarTipo(Datos))
        return AFallo(*F);
    return std::optional<FicheroParaLeer>(FicheroParaLeer{std::move(Fichero), Datos.st_size});
}

Resultado<QByteArray> LeerEntero(int Fd, qint64 Maximo) {
    QByteArray Bytes(Maximo + 1, Qt::Uninitialized);
    qint64 Leidos = 0;
    while (Leidos < Bytes.size()) {
        const ssize_t N =
            read(Fd, Bytes.data() + Leidos, static_cast<size_t>(Bytes.size() - Leidos));
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0)
            return AFallo(FalloDeErrno(errno));
        if (N == 0)
            break;
        Leidos += N;
    }
    Bytes.truncate(Leidos);
    return Bytes;
}

std::optional<LugarFichero> LugarDe(const QByteArray& Ruta) {
    auto Resuelto = Resolver(Ruta);
    const auto* Final = std::get_if<Destino>(&Resuelto);
    if (Final == nullptr)
        return std::nullopt;
    if (Final->Existe)
        return LugarFichero{Final->Datos.st_dev, Final->Datos.st_ino, {}};
    struct stat Carpeta {};
    if (fstat(Final->Carpeta.Fd, &Carpeta) != 0)
        return std::nullopt;
    return LugarFichero{Carpeta.st_dev, Carpeta.st_ino, Final->Nombre};
}

QString PrefijoTemporal(const QString& Nombre) {
    return u'.' + Nombre + QStringLiteral(".guardando-");
}

namespace {

// The temporary file's prefix for a target named Nombre: the name is cut
// so that the temporary's own name is never too long where the target's
// is not.
QByteArray PrefijoTemporalBytes(const QByteArray& Nombre) {
    constexpr qsizetype Anadido = 1 + 11 + 6; // ".", ".guardando-", XXXXXX
    return '.' + Nombre.left(NAME_MAX - Anadido) + ".guardando-";
}

// A buffer this large turns the PDF writer's many small writes into few.
constexpr qsizetype TamanoBufer = 256 * 1024;

// A new file could not be made in folder Carpeta.
FalloFichero FalloAlCrear(int Carpeta, int Error) {
    struct stat Datos {};
    if (Error == ENOENT && (fstat(Carpeta, &Datos) != 0 || Datos.st_nlink == 0))
        return FalloFichero{CausaFallo::CarpetaInexistente, ENOENT, {}};
    // The folder is there, and still no file can be made in it (/proc).
    if (Error == ENOENT)
        return FalloFichero{CausaFallo::CarpetaSinFicheros, ENOENT, {}};
    return FalloDeErrno(Error);
}

} // namespace

SalidaSegura::SalidaSegura(QByteArray Ruta) : Ruta(std::move(Ruta)) {}

SalidaSegura::~SalidaSegura() {
    Descartar();
}

std::optional<FalloFichero> SalidaSegura::Preparar() {
    auto Resuelto = Resolver(Ruta);
    if (auto* F = std::get_if<FalloFichero>(&Resuelto))
        return *F;
    Destino& Final = std::get<Destino>(Resuelto);
    // Something that is not a file is no earlier file.
    if (Final.Existe)
        if (auto F = ComprobarTipo(Final.Datos))
            return F;
    Anterior = Final.Existe;
    Nombre = Final.Nombre;
    // A folder open for reading, to list and to flush; one that may not be
    // read is still written to.
    Carpeta = Descriptor(openat(Final.Carpeta.Fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Carpeta.Fd < 0)
        Carpeta = std::move(Final.Carpeta);

    const QByteArray Prefijo = PrefijoTemporalBytes(Nombre);
    LimpiarAbandonados(Carpeta.Fd, Prefijo);

    // A new file gets the usual 0666 less the umask; a replaced one starts
    // private and gets the old bits once its owner is right. The file has
    // no name until it is complete, where the file system allows: a run
    // that is killed leaves nothing.
    const mode_t ModoInicial = Anterior ? 0600 : 0666;
    Fichero = Descriptor(Reintentar(
        [&] { return openat(Carpeta.Fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, ModoInicial); }));
    if (Fichero.Fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return FalloAlCrear(Carpeta.Fd, errno);
    if (Fichero.Fd >= 0 && flock(Fichero.Fd, LOCK_EX) != 0)
        return FalloDeErrno(errno);
    for (int Intento = 0; Fichero.Fd < 0 && Intento < 100; ++Intento) {
        Temporal = NombreAzaroso(Prefijo);
        Fichero = Descriptor(Reintentar([&] {
            return openat(Carpeta.Fd, Temporal.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModoInicial);
        }));
        if (Fichero.Fd < 0 && errno != EEXIST) {
            const int Error = errno;
            Temporal.clear();
            return FalloAlCrear(Carpeta.Fd, Error);
        }
        if (Fichero.Fd < 0)
            continue;
        // Locked while in use; a clean-up that got in before the lock has
        // unlinked it, and another name is tried.
        struct stat Datos {};
        if (flock(Fichero.Fd, LOCK_EX) != 0 || fstat(Fichero.Fd, &Datos) != 0 ||
            Datos.st_nlink == 0)
            Fichero = Descriptor();
    }
    if (Fichero.Fd < 0) {
        Temporal.clear();
        return FalloDeErrno(EEXIST);
    }
    Bufer.reserve(TamanoBufer);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return std::nullopt;
}

void SalidaSegura::Fracasar(const FalloFichero& F) {
    if (!Primero) {
        Primero = F;
        setErrorString(DescribirFallo(F));
    }
}

std::optional<FalloFichero> SalidaSegura::Vaciar() {
    if (!Primero && !Bufer.isEmpty())
        if (auto F = EscribirTodo(Fichero.Fd, Bufer))
            Fracasar(*F);
    Bufer.clear();
    return Primero;
}

qint64 SalidaSegura::writeData(const char* Datos, qint64 Tamano) {
    if (Primero || Fichero.Fd < 0)
        return -1;
    if (Bufer.size() + Tamano > TamanoBufer && Vaciar())
        return -1;
    if (Tamano >= TamanoBufer) {
        if (auto F = EscribirTodo(Fichero.Fd, QByteArrayView(Datos, Tamano))) {
            Fracasar(*F);
            return -1;
        }
        return Tamano;
    }
    Bufer.append(Datos, Tamano);
    return Tamano;
}

void SalidaSegura::Descartar() {
    if (isOpen())
        close();
    Fichero = Descriptor();
    // Before the rename it is the new file; after an exchange, the earlier one.
    if (!Temporal.isEmpty())
        unlinkat(Carpeta.Fd, Temporal.constData(), 0);
    Temporal.clear();
}

std::optional<FalloFichero> SalidaSegura::Completar() {
    const auto Abandonar = [&](const FalloFichero& F) {
        Descartar();
        return std::optional<FalloFichero>(F);
    };
    if (Fichero.Fd < 0)
        return Abandonar(Primero.value_or(FalloDeErrno(EBADF)));
    if (auto F = Vaciar())
        return Abandonar(*F);
    // A full disk may only show when the data reach it.
    if (fsync(Fichero.Fd) != 0 && errno != EINVAL)
        return Abandonar(FalloDeErrno(errno));

    // The target as it is now: what was checked may have changed since.
    struct stat Viejo {};
    if (fstatat(Carpeta.Fd, Nombre.constData(), &Viejo, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(Viejo.st_mode))
            return Abandonar(FalloFichero{CausaFallo::EnlaceRechazado, EACCES, {}});
        if (auto F = ComprobarTipo(Viejo))
            return Abandonar(*F);
        Anterior = true;
        // Owner and group as they were where the user may set them: root
        // both, the owner the group (to a group of the owner's only). A
        // refused change keeps the new file's own: the save goes on.
        if (geteuid() == 0)
            (void)(fchown(Fichero.Fd, Viejo.st_uid, Viejo.st_gid) == 0);
        else if (geteuid() == Viejo.st_uid)
            (void)(fchown(Fichero.Fd, static_cast<uid_t>(-1), Viejo.st_gid) == 0);
        // After fchown, which clears some bits.
        if (fchmod(Fichero.Fd, Viejo.st_mode & 0777) != 0)
            return Abandonar(FalloDeErrno(errno));
        const Descriptor Origen(openat(Carpeta.Fd, Nombre.constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (Origen.Fd >= 0)
            CopiarAtributos(Origen.Fd, Fichero.Fd, Viejo.st_mode);
    } else {
        Anterior = false;
    }
    // A file made without a name gets one now, for the moment before the rename.
    if (Temporal.isEmpty()) {
        const QByteArray Propio = "/proc/self/fd/" + QByteArray::number(Fichero.Fd);
        const QByteArray Prefijo = PrefijoTemporalBytes(Nombre);
        for (int Intento = 0; Temporal.isEmpty() && Intento < 100; ++Intento) {
            const QByteArray Nuevo = NombreAzaroso(Prefijo);
            if (linkat(AT_FDCWD, Propio.constData(), Carpeta.Fd, Nuevo.constData(),
                       AT_SYMLINK_FOLLOW) == 0)
                Temporal = Nuevo;
            else if (errno != EEXIST)
                return Abandonar(FalloAlCrear(Carpeta.Fd, errno));
        }
        if (Temporal.isEmpty())
            return Abandonar(FalloDeErrno(EEXIST));
    }
    struct stat Nuevo {};
    if (fstat(Fichero.Fd, &Nuevo) == 0)
        Inodo = {Nuevo.st_dev, Nuevo.st_ino};
    close();
    // Some file systems report a failed write only when the file is closed.
    if (::close(Fichero.Soltar()) != 0 && errno != EINTR)
        return Abandonar(FalloDeErrno(errno));
    return std::nullopt;
}

std::optional<FalloFichero> SalidaSegura::Colocar(bool Deshacible) {
    const auto Abandonar = [&](int Error) {
        Descartar();
        return std::optional<FalloFichero>(FalloDeErrno(Error));
    };
    if (Temporal.isEmpty())
        return Abandonar(EBADF);
    Cambiado = false;
    if (Deshacible) {
        // A swap takes anything in the target's place (a folder too): what
        // is there is looked at again, as a rename would.
        struct stat Viejo {};
        Anterior = fstatat(Carpeta.Fd, Nombre.constData(), &Viejo, AT_SYMLINK_NOFOLLOW) == 0;
        if (Anterior && S_ISLNK(Viejo.st_mode)) {
            Descartar();
            return FalloFichero{CausaFallo::EnlaceRechazado, EACCES, {}};
        }
        if (Anterior)
            if (auto F = ComprobarTipo(Viejo)) {
                Descartar();
                return F;
            }
    }
    if (Deshacible && Anterior) {
        // The two swap names: the earlier file stays, under the temporary
        // name, until the whole group is in place.
        if (renameat2(Carpeta.Fd, Temporal.constData(), Carpeta.Fd, Nombre.constData(),
                      RENAME_EXCHANGE) == 0) {
            Cambiado = true;
            Colocada = true;
            return std::nullopt;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return Abandonar(errno);
        // A file system that cannot swap: a plain rename, not undone.
    }
    if (renameat(Carpeta.Fd, Temporal.constData(), Carpeta.Fd, Nombre.constData()) != 0)
        return Abandonar(errno);
    Temporal.clear();
    Colocada = true;
    return std::nullopt;
}

void SalidaSegura::Deshacer() {
    if (!Colocada)
        return Descartar();
    if (Cambiado) {
        // Swapped back; the temporary name then holds the new file, and goes.
        (void)renameat2(Carpeta.Fd, Temporal.constData(), Carpeta.Fd, Nombre.constData(),
                        RENAME_EXCHANGE);
    } else if (!Anterior) {
        // There was nothing: the new file goes, if it is still the one put there.
        struct stat Datos {};
        if (fstatat(Carpeta.Fd, Nombre.constData(), &Datos, AT_SYMLINK_NOFOLLOW) == 0 &&
            Datos.st_dev == Inodo.first && Datos.st_ino == Inodo.second)
            unlinkat(Carpeta.Fd, Nombre.constData(), 0);
    }
    Colocada = false;
    Descartar();
    fsync(Carpeta.Fd);
}

void SalidaSegura::Terminar() {
    Descartar();
    // The rename lasts through a power loss only once the folder is on disk.
    fsync(Carpeta.Fd);
}

std::optional<FalloFichero> SalidaSegura::Confirmar(const std::function<void()>& AntesDeRenombrar) {
    if (auto F = Completar())
        return F;
    if (AntesDeRenombrar)
        AntesDeRenombrar();
    if (auto F = Colocar(false))
        return F;
    Terminar();
    return std::nullopt;
}

ResultadoReemplazo ReemplazarFichero(const QString& Ruta, QByteArrayView Contenido,
                                     const std::function<void()>& AntesDeRenombrar) {
    SalidaSegura Salida(QFile::encodeName(Ruta));
    if (auto F = Salida.Preparar())
        return {F, Salida.HabiaAnterior()};
    Salida.write(Contenido.data(), Contenido.size());
    return {Salida.Confirmar(AntesDeRenombrar), Salida.HabiaAnterior()};
}
