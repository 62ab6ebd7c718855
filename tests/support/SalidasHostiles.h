#pragma once
// The places a user's output may be sent to, hostile or unlucky, as one
// table that every writer of the program is run against: the state file's
// writer, the book and IMPRIMIR's PDF. Each case prepares its place in a
// fresh folder and says what must happen: written, or refused with a
// reason (and whether before any work), the earlier file byte for byte,
// and nothing new left in the folder.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace salidas {

constexpr uid_t Nadie = 65534; // Debian's "nobody"

// What a case prepared: where to write, and what must stay as it is.
struct Sitio {
    QByteArray Ruta;
    QByteArray Vigilado;           // a file whose bytes must not change (may be empty: none)
    std::string BytesVigilado;     // its bytes before
    rlim_t Limite = RLIM_INFINITY; // RLIMIT_FSIZE for the writer
};

// Mount points to undo, whatever happens.
class Montajes {
  public:
    ~Montajes() {
        for (auto I = Puntos.rbegin(); I != Puntos.rend(); ++I)
            umount2(I->constData(), MNT_DETACH);
    }
    // A tmpfs of Tamano bytes at Punto; false where mounting is not allowed.
    bool Tmpfs(const QByteArray& Punto, int Tamano) {
        if (mkdir(Punto.constData(), 0755) != 0)
            return false;
        const QByteArray Opciones = "size=" + QByteArray::number(Tamano);
        if (mount("tmpfs", Punto.constData(), "tmpfs", 0, Opciones.constData()) != 0)
            return false;
        Puntos.push_back(Punto);
        return true;
    }
    std::vector<QByteArray> Puntos;
};

inline void EscribirBytes(const QByteArray& Ruta, const QByteArray& Bytes) {
    const int Fd = open(Ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(Fd, 0) << Ruta.constData() << ": " << std::strerror(errno);
    ASSERT_EQ(write(Fd, Bytes.constData(), Bytes.size()), Bytes.size());
    close(Fd);
}

inline std::string LeerBytes(const QByteArray& Ruta) {
    QByteArray Bytes;
    const int Fd = open(Ruta.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0)
        return "<unreadable>";
    char Bufer[65536];
    for (ssize_t N; (N = read(Fd, Bufer, sizeof Bufer)) > 0;)
        Bytes.append(Bufer, N);
    close(Fd);
    return Bytes.toStdString();
}

// Every entry under Carpeta (hidden ones too), with its kind and size, one a line.
inline std::string Inventario(const QByteArray& Carpeta) {
    QStringList Lista;
    QDirIterator I(QFile::decodeName(Carpeta),
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDirIterator::Subdirectories);
    while (I.hasNext()) {
        I.next();
        const QFileInfo Info = I.fileInfo();
        Lista << I.filePath() + (Info.isSymLink() ? QStringLiteral(" ->")
                                 : Info.isDir()   ? QStringLiteral("/")
                                                  : QStringLiteral(" %1").arg(Info.size()));
    }
    Lista.sort();
    return Lista.join(u'\n').toStdString();
}

// Removes Carpeta and everything in it, whatever bytes the names hold
// (QTemporaryDir cannot remove a name that is not valid in the locale).
inline void BorrarTodo(const QByteArray& Carpeta) {
    nftw(
        Carpeta.constData(),
        [](const char* Ruta, const struct stat*, int, FTW*) {
            remove(Ruta);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

// A fresh folder for a case, removed afterwards with whatever is in it.
class CarpetaCaso {
  public:
    CarpetaCaso() {
        QByteArray Plantilla = QFile::encodeName(QDir::tempPath()) + "/salida-XXXXXX";
        if (mkdtemp(Plantilla.data()) != nullptr)
            Ruta = Plantilla;
    }
    ~CarpetaCaso() {
        if (!Ruta.isEmpty())
            BorrarTodo(Ruta);
    }
    CarpetaCaso(const CarpetaCaso&) = delete;
    CarpetaCaso& operator=(const CarpetaCaso&) = delete;
    QByteArray Ruta;
};

struct Caso {
    const char* Nombre;
    // Prepares the place under Carpeta; nothing, with Saltar set, where it
    // cannot be made here (no root, no mounting).
    std::function<std::optional<Sitio>(const QByteArray& Carpeta, Montajes&, std::string& Saltar)>
        Preparar;
    bool SeEscribe;
    const char* Palabra; // in the reason of a refusal
    bool AntesDeEmpezar; // refused before any work is done
};

// A PDF's first bytes, as --libro replaces only a PDF.
inline const QByteArray ViejoContenido = "%PDF-1.4\n% el libro de antes, que debe quedar igual\n";

inline Sitio ConAnterior(const QByteArray& Ruta, rlim_t Limite = RLIM_INFINITY) {
    EscribirBytes(Ruta, ViejoContenido);
    return Sitio{Ruta, Ruta, ViejoContenido.toStdString(), Limite};
}

inline bool EsRoot(std::string& Saltar) {
    if (geteuid() == 0)
        return true;
    Saltar = "needs root (another user's link, a device node, a mount)";
    return false;
}

// A folder shared by everyone (sticky, world-writable), owned by root, and a
// link in it planted by nobody.
inline QByteArray Plantar(const QByteArray& Carpeta, const QByteArray& Nombre,
                          const QByteArray& Destino) {
    const QByteArray Compartida = Carpeta + "/compartida";
    mkdir(Compartida.constData(), 0755);
    chmod(Compartida.constData(), 01777);
    const QByteArray Enlace = Compartida + '/' + Nombre;
    EXPECT_EQ(symlink(Destino.constData(), Enlace.constData()), 0) << std::strerror(errno);
    EXPECT_EQ(lchown(Enlace.constData(), Nadie, Nadie), 0) << std::strerror(errno);
    return Enlace;
}

// A tmpfs of Tamano bytes at Punto, holding an earlier file; nothing,
// with Saltar set, where it cannot be mounted.
inline std::optional<Sitio> EnTmpfs(const QByteArray& Punto, int Tamano, Montajes& M,
                                    std::string& Saltar) {
    if (!EsRoot(Saltar))
        return std::nullopt;
    if (!M.Tmpfs(Punto, Tamano)) {
        Saltar = "cannot mount a tmpfs here";
        return std::nullopt;
    }
    return ConAnterior(Punto + "/salida.pdf");
}

// A case whose place is what Crear makes at the name (root only if SoloRoot).
inline auto EnSuLugar(int (*Crear)(const char*), bool SoloRoot = false) {
    return [=](const QByteArray& C, Montajes&, std::string& S) -> std::optional<Sitio> {
        if (SoloRoot && !EsRoot(S))
            return std::nullopt;
        const QByteArray Ruta = C + "/salida.pdf";
        EXPECT_EQ(Crear(Ruta.constData()), 0) << std::strerror(errno);
        return Sitio{Ruta, {}, {}};
    };
}

inline std::vector<Caso> Casos() {
    using L = std::optional<Sitio>;
    return {
        {"Missing",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             return Sitio{C + "/salida.pdf", {}, {}};
         },
         true, "", false},
        {"Regular",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             return ConAnterior(C + "/salida.pdf");
         },
         true, "", false},
        {"Fifo", EnSuLugar([](const char* R) { return mkfifo(R, 0644); }), false, "tubería", true},
        {"DeviceNode",
         EnSuLugar([](const char* R) { return mknod(R, S_IFCHR | 0666, makedev(1, 3)); }, true),
         false, "dispositivo", true},
        {"Folder", EnSuLugar([](const char* R) { return mkdir(R, 0755); }), false, "carpeta", true},
        {"PlantedLink",
         [](const QByteArray& C, Montajes&, std::string& S) -> L {
             if (!EsRoot(S))
                 return std::nullopt;
             Sitio Victima = ConAnterior(C + "/privado.pdf");
             Victima.Ruta = Plantar(C, "salida.pdf", Victima.Vigilado);
             return Victima;
         },
         false, "otro usuario", true},
        {"DanglingPlantedLink",
         [](const QByteArray& C, Montajes&, std::string& S) -> L {
             if (!EsRoot(S))
                 return std::nullopt;
             return Sitio{Plantar(C, "salida.pdf", C + "/creado-por-el-enlace.pdf"), {}, {}};
         },
         false, "otro usuario", true},
        {"PlantedFolderLink",
         [](const QByteArray& C, Montajes&, std::string& S) -> L {
             if (!EsRoot(S))
                 return std::nullopt;
             EXPECT_EQ(mkdir((C + "/privada").constData(), 0700), 0);
             Sitio Victima = ConAnterior(C + "/privada/salida.pdf");
             Victima.Ruta = Plantar(C, "atajo", C + "/privada") + "/salida.pdf";
             return Victima;
         },
         false, "otro usuario", true},
        {"NonUtf8Name",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             EXPECT_EQ(mkdir((C + "/carpeta-\xe9").constData(), 0755), 0);
             return Sitio{C + "/carpeta-\xe9/libro-\xff.pdf", {}, {}};
         },
         true, "", false},
        {"NameTooLong",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             return Sitio{C + '/' + QByteArray(300, 'x') + ".pdf", {}, {}};
         },
         false, "nombre es demasiado largo", true},
        {"FolderThatTakesNoFiles",
         [](const QByteArray&, Montajes&, std::string&) -> L {
             return Sitio{"/proc/sudoku-velta-salida.pdf", {}, {}};
         },
         false, "no admite ficheros nuevos", true},
        {"MissingFolder",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             return Sitio{C + "/no/existe/salida.pdf", {}, {}};
         },
         false, "no existe", true},
        {"ReadOnlyFileSystem",
         [](const QByteArray& C, Montajes& M, std::string& S) -> L {
             const L Antes = EnTmpfs(C + "/ro", 1 << 20, M, S);
             if (Antes && mount(nullptr, (C + "/ro").constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                                nullptr) != 0) {
                 S = "cannot remount read-only here";
                 return std::nullopt;
             }
             return Antes;
         },
         false, "solo lectura", true},
        {"FullDisk",
         [](const QByteArray& C, Montajes& M, std::string& S) -> L {
             const L Antes = EnTmpfs(C + "/lleno", 64 * 1024, M, S);
             // All but 8 KB taken.
             if (Antes)
                 EscribirBytes(C + "/lleno/relleno", QByteArray(48 * 1024, 'r'));
             return Antes;
         },
         false, "espacio", false},
        {"FileSizeLimit",
         [](const QByteArray& C, Montajes&, std::string&) -> L {
             return ConAnterior(C + "/salida.pdf", 8 * 1024);
         },
         false, "tamaño máximo de fichero", false},
    };
}

inline std::string NombreCaso(const testing::TestParamInfo<Caso>& Info) {
    return Info.param.Nombre;
}

// Runs Trabajo in a child process under file-size limit Limite (SIGXFSZ
// ignored, so a write past it fails with EFBIG instead of killing), and
// returns what it wrote to its pipe, and its exit status (-1 if killed).
inline std::pair<QByteArray, int> EnHijo(rlim_t Limite,
                                         const std::function<int(int Tubo)>& Trabajo) {
    int Tubo[2];
    if (pipe2(Tubo, O_CLOEXEC) != 0)
        return {"pipe failed", -1};
    const pid_t Hijo = fork();
    if (Hijo == 0) {
        close(Tubo[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Tope{Limite, Limite};
        setrlimit(RLIMIT_FSIZE, &Tope);
        _exit(Trabajo(Tubo[1]));
    }
    close(Tubo[1]);
    QByteArray Leido;
    char Bufer[4096];
    for (ssize_t N; (N = read(Tubo[0], Bufer, sizeof Bufer)) > 0;)
        Leido.append(Bufer, N);
    close(Tubo[0]);
    int Estado = 0;
    waitpid(Hijo, &Estado, 0);
    return {Leido, WIFEXITED(Estado) ? WEXITSTATUS(Estado) : -1};
}

} // namespace salidas
