// The state file against hostile and unlucky files: special files, huge
// files, links planted by someone else, saves killed half-way, files of
// other owners, and the reasons the user is given.
#include "FicheroEstado.h"
#include "FicheroSeguro.h"
#include "FicherosPrueba.h"
#include "SalidasHostiles.h"
#include "TableroMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Owner and group handed to chown and lchown to make a file or link belong to someone other than
// the saver; every test that uses it skips unless it runs as root.
constexpr uid_t Nadie = 65534; // the "nobody" user and "nogroup" group of Debian

// The path as local 8-bit bytes, the form Qt itself hands to the system, so the POSIX calls here
// act on the same entry as QFile and QDir.
QByteArray C(const QString& Ruta) {
    return QFile::encodeName(Ruta);
}

// A board unlike the default one: every cell of every grid gets its own text ("p0", "p1", ...) and
// alternating drag modes. N is incremented inside the text argument, so the first cell gets "p0"
// with N = 1 and so Pista, and the second gets "p1" with N = 2 and so Ordinaria. Two calls build
// equal boards, which lets tests compare against a fresh call.
TableroMemoria TableroPrevio() {
    TableroMemoria Tablero;
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            Tablero.PonerTexto(P, QStringLiteral("p%1").arg(N++));
            Tablero.PonerDragMode(P, N % 2 != 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
        }
    return Tablero;
}

// A file of exactly N bytes whose 810 lines are all valid: texts of x and
// marks "000000", padded by longer texts.
QByteArray FicheroValidoDe(qint64 N) {
    QByteArray Bytes;
    // Each of the 405 text and mark pairs costs 2 bytes for the CRLF after the text plus 8 for
    // "000000\r\n", so 4050 bytes are fixed. N = 4053 gives a first text of "xxx" and empty texts
    // after it, for any limit of at least 3. The size comes out exact only for N from 4050 to 4050
    // + 405 × LongitudMaximaTexto.
    qint64 Resto = N - 405 * (2 + 8); // empty texts and 6-byte marks
    for (int I = 0; I < 405; ++I) {
        // Each text is capped at the line limit, so the surplus fills the earliest texts first and
        // every line stays valid.
        const qint64 Texto = std::min<qint64>(Resto, LongitudMaximaTexto);
        Resto -= Texto;
        Bytes += QByteArray(Texto, 'x') + "\r\n000000\r\n";
    }
    return Bytes;
}

// Every entry of the folder, hidden ones included.
QStringList Entradas(const QString& Carpeta) {
    // Sorted by name, so two listings of the same folder compare equal as lists whatever order the
    // directory returns its entries in.
    return QDir(Carpeta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Each test gets a fresh temporary folder that is removed afterwards, and Ruta is the state file's
// name inside it.
class HostileFiles : public testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp stops the test before its body runs, so no test writes
        // outside a valid folder.
        ASSERT_TRUE(Directorio.isValid());
        // A hang is a failure, within seconds, and not a test run that never ends.
        alarm(20);
    }
    // Cancels the pending SIGALRM, so it cannot fire during a later test, where its default action
    // would end the whole run.
    void TearDown() override { alarm(0); }
    QTemporaryDir Directorio;
    // Initialised from Directorio, so Directorio must stay declared above it.
    QString Ruta = Directorio.filePath(NombreFicheroEstado);
};

// ---- Special files in the file's place

struct CasoEspecial {
    const char* Nombre;
    // Puts the special entry at the path. An ASSERT inside it returns only from the lambda, not
    // from the test.
    std::function<void(const QString& Ruta)> Preparar;
    // The state RecuperarEstado must report for this entry.
    Recuperacion AlRecuperar;
    bool SeGuarda;             // a save replaces it
    const char* PalabraMotivo; // in the reason of a refused restore or save
};

// Combines the fixture's folder and alarm with one row of the table below.
class SpecialFile : public HostileFiles, public testing::WithParamInterface<CasoEspecial> {};

TEST_P(SpecialFile, RestoreNeitherBlocksNorReadsUnboundedAndChangesNothing) {
    const CasoEspecial& Caso = GetParam();
    Caso.Preparar(Ruta);
    // The board starts as a copy of a full board, so any partial load on a refused restore shows
    // up in the comparison below.
    const TableroMemoria Previo = TableroPrevio();
    TableroMemoria Tablero = Previo;

    const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);

    EXPECT_EQ(R.Estado, Caso.AlRecuperar) << R.Motivo.toStdString();
    if (R.Estado != Recuperacion::Recuperado) {
        EXPECT_TRUE(Tablero == Previo) << "the board changed";
    }
    const QString Mensaje = MensajeRecuperacion(R, Ruta);
    // Only unreadable or damaged files get a message, and it must quote the absolute path between
    // «» together with the row's reason word. Recuperado and SinFichero must produce an empty
    // message, so a first run with no file stays silent.
    if (R.Estado == Recuperacion::NoLegible || R.Estado == Recuperacion::Danado) {
        EXPECT_TRUE(Mensaje.contains(u'«' + Ruta + u'»')) << Mensaje.toStdString();
        EXPECT_TRUE(Mensaje.contains(QString::fromUtf8(Caso.PalabraMotivo)))
            << Mensaje.toStdString();
    } else {
        EXPECT_TRUE(Mensaje.isEmpty()) << Mensaje.toStdString();
    }
}

TEST_P(SpecialFile, SaveReplacesOnlyARegularFile) {
    const CasoEspecial& Caso = GetParam();
    Caso.Preparar(Ruta);
    struct stat Antes {};
    // lstat and not stat, so the entry itself is recorded: a broken link or a link to itself still
    // counts as something being there.
    const bool HabiaAlgo = lstat(C(Ruta).constData(), &Antes) == 0;
    // Taken before the save, so a temporary file left after a refusal would show up as a new
    // entry.
    const QStringList EntradasAntes = Entradas(Directorio.path());

    const std::optional<Fallo> R = GuardarEstado(TableroPrevio(), Ruta);

    // GuardarEstado returns no value on success, so success must match the row's SeGuarda.
    ASSERT_EQ(!R.has_value(), Caso.SeGuarda) << (R ? R->Motivo : QString()).toStdString();
    if (Caso.SeGuarda) {
        TableroMemoria Leido;
        // A replaced entry must now hold exactly the saved board.
        EXPECT_EQ(RecuperarEstado(Leido, Ruta).Estado, Recuperacion::Recuperado);
        EXPECT_TRUE(Leido == TableroPrevio());
        return;
    }
    // Refused: the entry is what it was, nothing new in the folder.
    struct stat Despues {};
    ASSERT_EQ(lstat(C(Ruta).constData(), &Despues) == 0, HabiaAlgo);
    if (HabiaAlgo) {
        // The same inode and mode prove the special entry was neither replaced nor turned into a
        // regular file.
        EXPECT_EQ(Despues.st_ino, Antes.st_ino);
        EXPECT_EQ(Despues.st_mode, Antes.st_mode);
    }
    EXPECT_EQ(Entradas(Directorio.path()), EntradasAntes);
    const QString Mensaje = R ? R->Motivo : QString();
    // The reason must name the full path and the kind of entry that made the save refuse.
    EXPECT_TRUE(Mensaje.contains(u'«' + Ruta + u'»')) << Mensaje.toStdString();
    EXPECT_TRUE(Mensaje.contains(QString::fromUtf8(Caso.PalabraMotivo))) << Mensaje.toStdString();
    // None of these was an earlier save.
    EXPECT_FALSE(Mensaje.contains(QStringLiteral("no ha cambiado"))) << Mensaje.toStdString();
}

// symlink stores Destino as given, so a relative target is resolved against the link's own folder,
// as in OwnLinkIsFollowedAndStays. A failed ASSERT returns only from this helper.
void Enlazar(const QString& Destino, const QString& Ruta) {
    ASSERT_EQ(symlink(C(Destino).constData(), C(Ruta).constData()), 0) << std::strerror(errno);
}

// Each row's Nombre becomes the test name, so the names must stay unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialFile,
    testing::Values(
        CasoEspecial{"tuberia_con_nombre",
                     [](const QString& R) { ASSERT_EQ(mkfifo(C(R).constData(), 0644), 0); },
                     Recuperacion::NoLegible, false, "tubería"},
        CasoEspecial{"enlace_a_dev_zero",
                     [](const QString& R) { Enlazar(QStringLiteral("/dev/zero"), R); },
                     Recuperacion::NoLegible, false, "dispositivo"},
        CasoEspecial{"un_byte_de_mas",
                     [](const QString& R) {
                         // Sparse: its size is all that counts.
                         QFile F(R);
                         ASSERT_TRUE(F.open(QIODevice::WriteOnly));
                         // Resizing a fresh file leaves a hole, so the file is one byte over the
                         // limit without that many bytes being written, and only the size check
                         // can reject it.
                         ASSERT_TRUE(F.resize(TamanoMaximoFicheroEstado + 1));
                     },
                     Recuperacion::Danado, true, "bytes"},
        CasoEspecial{"dos_gigas",
                     [](const QString& R) {
                         QFile F(R);
                         ASSERT_TRUE(F.open(QIODevice::WriteOnly));
                         // The shift is done in 64 bits: 2 << 30 is 2147483648, one past the
                         // largest int.
                         ASSERT_TRUE(F.resize(qint64(2) << 30));
                     },
                     Recuperacion::Danado, true, "bytes"},
        CasoEspecial{
            "justo_el_limite",
            [](const QString& R) { Escribir(R, FicheroValidoDe(TamanoMaximoFicheroEstado)); },
            Recuperacion::Recuperado, true, ""},
        CasoEspecial{"una_linea_demasiado_larga",
                     [](const QString& R) {
                         // A single text one byte over the limit, with only a short mark after it.
                         // The restore must reject it as damaged from that line, without needing
                         // all 810 lines.
                         Escribir(R, QByteArray(LongitudMaximaTexto + 1, 'x') + "\r\n0\r\n");
                     },
                     Recuperacion::Danado, true, "más de 1024 caracteres"},
        CasoEspecial{"carpeta", [](const QString& R) { ASSERT_TRUE(QDir().mkdir(R)); },
                     Recuperacion::NoLegible, false, "carpeta"},
        CasoEspecial{"enlace_roto",
                     [](const QString& R) { Enlazar(R + QStringLiteral(".destino"), R); },
                     Recuperacion::SinFichero, false, "no existe"},
        CasoEspecial{"enlace_a_si_mismo", [](const QString& R) { Enlazar(R, R); },
                     Recuperacion::NoLegible, false, "ciclo"},
        CasoEspecial{"no_hay_nada", [](const QString&) {}, Recuperacion::SinFichero, true, ""}),
    [](const testing::TestParamInfo<CasoEspecial>& Info) { return Info.param.Nombre; });

// A link to a file of the user's is followed both ways; the link stays.
TEST_F(HostileFiles, OwnLinkIsFollowedAndStays) {
    const QString Destino = Directorio.filePath(QStringLiteral("partida.qdt"));
    Escribir(Destino, "viejo");
    // The relative target "partida.qdt" resolves inside the temporary folder, next to the link.
    Enlazar(QStringLiteral("partida.qdt"), Ruta);
    ASSERT_FALSE(GuardarEstado(TableroPrevio(), Ruta));
    // The save wrote through the link to its target and did not replace the link with a regular
    // file.
    EXPECT_TRUE(QFileInfo(Ruta).isSymLink());
    TableroMemoria Leido;
    EXPECT_EQ(RecuperarEstado(Leido, Ruta).Estado, Recuperacion::Recuperado);
    EXPECT_TRUE(Leido == TableroPrevio());
    // Both reads reach the same file, one directly and one through the link.
    EXPECT_EQ(Leer(Destino).size(), Leer(Ruta).size());
}

// ---- A link planted by another user in a shared folder

struct CasoPlantado {
    const char* Nombre;
    // 01777 is world-writable with the sticky bit; 01775 is sticky but not writable by others.
    mode_t ModoCarpeta;
    bool EnlaceDeOtro; // the link belongs to nobody, not to the saver
    bool SeSigue;
};

class PlantedLink : public HostileFiles, public testing::WithParamInterface<CasoPlantado> {};

// The rows follow the kernel's rule for protected links. A link in a sticky, world-writable folder
// is refused when its owner is neither the follower nor the folder's owner. The link is followed
// in a folder without the sticky bit, and in a folder that others cannot write.
TEST_P(PlantedLink, IsFollowedOnlyAsTheKernelWould) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    const CasoPlantado& Caso = GetParam();
    const QString Compartida = Directorio.filePath(QStringLiteral("compartida"));
    ASSERT_TRUE(QDir().mkdir(Compartida));
    // chmod is needed to set the sticky bit, because mkdir applies the umask and leaves out the
    // 01000 bit.
    ASSERT_EQ(chmod(C(Compartida).constData(), Caso.ModoCarpeta), 0);
    const QString Victima = Directorio.filePath(QStringLiteral("notes.txt"));
    Escribir(Victima, "mis notas\n");
    const QString Enlace = Compartida + u'/' + NombreFicheroEstado;
    Enlazar(Victima, Enlace);
    if (Caso.EnlaceDeOtro) {
        // lchown changes the owner of the link itself; chown would follow it and change the owner
        // of the victim file.
        ASSERT_EQ(lchown(C(Enlace).constData(), Nadie, Nadie), 0);
    }

    const std::optional<Fallo> R = GuardarEstado(TableroPrevio(), Enlace);

    EXPECT_EQ(!R.has_value(), Caso.SeSigue) << (R ? R->Motivo : QString()).toStdString();
    EXPECT_TRUE(QFileInfo(Enlace).isSymLink());
    // Only the link remains in the shared folder: no temporary file is left there, whether the
    // save went through or was refused.
    EXPECT_EQ(Entradas(Compartida), QStringList{NombreFicheroEstado});
    if (Caso.SeSigue) {
        EXPECT_NE(Leer(Victima), "mis notas\n");
        return;
    }
    // On refusal the target keeps its bytes, and the reason blames the link's owner.
    EXPECT_EQ(Leer(Victima), "mis notas\n");
    EXPECT_TRUE(R->Motivo.contains(QStringLiteral("otro usuario"))) << R->Motivo.toStdString();
    // Reading through it is refused the same way, and says so.
    TableroMemoria Tablero;
    const ResultadoRecuperacion L = RecuperarEstado(Tablero, Enlace);
    EXPECT_EQ(L.Estado, Recuperacion::NoLegible);
    // The board read through a refused link stays the default, empty one.
    EXPECT_TRUE(Tablero == TableroMemoria());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedLink,
    testing::Values(CasoPlantado{"ajeno_en_carpeta_sticky_de_todos", 01777, true, false},
                    CasoPlantado{"propio_en_carpeta_sticky_de_todos", 01777, false, true},
                    CasoPlantado{"ajeno_en_carpeta_sin_sticky", 0777, true, true},
                    CasoPlantado{"ajeno_en_carpeta_sticky_no_de_todos", 01775, true, true}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// ---- Temporary files

// The name pattern, so a test can find them.
bool EsTemporal(const QString& Nombre) {
    // Only the prefix is checked, which is looser than the save's own match: the "otro_nombre" row
    // shares the prefix but must survive.
    return Nombre.startsWith(PrefijoTemporal(NombreFicheroEstado));
}

void Envejecer(const QString& Ruta) {
    // Access and modification times are set 10 minutes back. With AT_SYMLINK_NOFOLLOW a link's own
    // times change, not its target's.
    const timespec Tiempos[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, C(Ruta).constData(), Tiempos, AT_SYMLINK_NOFOLLOW), 0);
}

// A save killed between writing its temporary file and the rename leaves
// that file; the next save removes it.
TEST_F(HostileFiles, TheTemporaryFileOfAKilledSaveGoesWithTheNext) {
    // An earlier save of the empty board, so there is a file whose bytes must survive the killed
    // save.
    ASSERT_FALSE(GuardarEstado(TableroMemoria(), Ruta));
    const QByteArray Antes = Leer(Ruta);
    // The kill happens in a child, so only the child dies and the test process goes on to inspect
    // the folder.
    const pid_t Hijo = fork();
    ASSERT_GE(Hijo, 0);
    if (Hijo == 0) {
        // The callback runs at the point the test's comment above describes, and SIGKILL ends the
        // child with no cleanup.
        ReemplazarFichero(Ruta, *ContenidoEstado(TableroPrevio()), [] { raise(SIGKILL); });
        // Reached only if the callback returns; _exit skips the exit handlers that the child
        // inherited from the test process.
        _exit(0);
    }
    int Estado = 0;
    ASSERT_EQ(waitpid(Hijo, &Estado, 0), Hijo);
    ASSERT_TRUE(WIFSIGNALED(Estado) && WTERMSIG(Estado) == SIGKILL);
    EXPECT_EQ(Leer(Ruta), Antes);
    QStringList Quedan = Entradas(Directorio.path());
    // Exactly the state file plus one other entry, which must be the temporary file left by the
    // killed save.
    ASSERT_EQ(Quedan.size(), 2) << Quedan.join(u' ').toStdString();
    // The listing is sorted by name, so the temporary file is whichever entry is not the state
    // file.
    const QString Temporal = Quedan[0] == NombreFicheroEstado ? Quedan[1] : Quedan[0];
    EXPECT_TRUE(EsTemporal(Temporal)) << Temporal.toStdString();
    // Time passes; the user saves again.
    Envejecer(Directorio.filePath(Temporal));

    ASSERT_FALSE(GuardarEstado(TableroPrevio(), Ruta));

    // After the next save only the state file remains, because the aged leftover temporary file
    // was removed.
    EXPECT_EQ(Entradas(Directorio.path()), QStringList{NombreFicheroEstado});
}

struct CasoTemporal {
    const char* Nombre;
    // Appended to the temporary-file prefix to form the leftover's name.
    const char* Sufijo;
    bool Viejo;
    bool DeOtro;
    bool Bloqueado; // a running save holds it
    // Whether the next save must remove the leftover.
    bool SeBorra;
};

class LeftoverTemporary : public HostileFiles, public testing::WithParamInterface<CasoTemporal> {};

TEST_P(LeftoverTemporary, OnlyTheUsersAbandonedOnesAreRemoved) {
    const CasoTemporal& Caso = GetParam();
    if (Caso.DeOtro && geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    const QString Temporal =
        Directorio.filePath(PrefijoTemporal(NombreFicheroEstado) + QLatin1String(Caso.Sufijo));
    Escribir(Temporal, "medio tablero");
    if (Caso.DeOtro) {
        ASSERT_EQ(chown(C(Temporal).constData(), Nadie, Nadie), 0);
    }
    // The file's own descriptor, opened before the save and closed after it, so the lock below
    // lasts through the whole save.
    const int Fd = open(C(Temporal).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Fd, 0);
    // Held through a descriptor of its own: a lock of this process counts too.
    if (Caso.Bloqueado) {
        // flock locks belong to the open file description, so the save's own open of the same file
        // still finds the lock taken.
        ASSERT_EQ(flock(Fd, LOCK_EX), 0);
    }
    if (Caso.Viejo)
        Envejecer(Temporal);

    ASSERT_FALSE(GuardarEstado(TableroPrevio(), Ruta));
    close(Fd);

    // Only the row that is old, owned by the saver, unlocked and named exactly like a temporary
    // file loses its leftover.
    EXPECT_EQ(QFileInfo::exists(Temporal), !Caso.SeBorra);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeftoverTemporary,
    testing::Values(CasoTemporal{"abandonado", "Ab12Cd", true, false, false, true},
                    CasoTemporal{"recien_creado", "Ab12Cd", false, false, false, false},
                    CasoTemporal{"en_uso", "Ab12Cd", true, false, true, false},
                    CasoTemporal{"de_otro_usuario", "Ab12Cd", true, true, false, false},
                    CasoTemporal{"otro_nombre", "Ab12Cd.bak", true, false, false, false}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// ---- Owner, group and mode of the replaced file

struct CasoDueno {
    const char* Nombre;
    mode_t Modo;
    bool DeOtro;
};

class ReplacedOwner : public HostileFiles, public testing::WithParamInterface<CasoDueno> {};

// The file must be replaced by a new inode that keeps the old permission bits, owner and group.
TEST_P(ReplacedOwner, KeepsModeOwnerAndGroup) {
    const CasoDueno& Caso = GetParam();
    if (Caso.DeOtro && geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    Escribir(Ruta, "viejo");
    // 0444 included: a rename needs write permission on the folder, not on the file, so a
    // read-only file is still replaced.
    ASSERT_EQ(chmod(C(Ruta).constData(), Caso.Modo), 0);
    if (Caso.DeOtro) {
        ASSERT_EQ(chown(C(Ruta).constData(), Nadie, Nadie), 0);
    }
    struct stat Antes {};
    // stat follows links, which makes no difference here because Ruta is a regular file.
    ASSERT_EQ(stat(C(Ruta).constData(), &Antes), 0);

    ASSERT_FALSE(GuardarEstado(TableroPrevio(), Ruta));

    struct stat Despues {};
    ASSERT_EQ(stat(C(Ruta).constData(), &Despues), 0);
    EXPECT_NE(Despues.st_ino, Antes.st_ino); // replaced, not written over
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    EXPECT_EQ(Despues.st_mode & 07777, Caso.Modo);
    // Keeping another user's owner and group requires the save to run as root, which the skip
    // above ensures.
    EXPECT_EQ(Despues.st_uid, Antes.st_uid);
    EXPECT_EQ(Despues.st_gid, Antes.st_gid);
    TableroMemoria Leido;
    EXPECT_EQ(RecuperarEstado(Leido, Ruta).Estado, Recuperacion::Recuperado);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplacedOwner,
                         testing::Values(CasoDueno{"privado", 0600, false},
                                         CasoDueno{"de_grupo", 0660, false},
                                         CasoDueno{"solo_lectura", 0444, false},
                                         CasoDueno{"de_otro_0640", 0640, true},
                                         CasoDueno{"de_otro_0604", 0604, true}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// Reads up to 4096 bytes of an extended attribute, following links. Any failure, whether the
// attribute is absent or its value is longer, gives an empty array.
QByteArray Atributo(const QString& Ruta, const char* Nombre) {
    QByteArray Valor(4096, '\0');
    const ssize_t N = getxattr(C(Ruta).constData(), Nombre, Valor.data(), Valor.size());
    return N < 0 ? QByteArray() : Valor.left(N);
}

// An ACL that lets another user write, and an attribute of the user's: both
// stay, and the owning group gains nothing through the ACL's mask.
TEST_F(HostileFiles, TheReplacedFileKeepsItsAclAndAttributes) {
    Escribir(Ruta, "viejo");
    ASSERT_EQ(chmod(C(Ruta).constData(), 0640), 0);
    // Skips on file systems that refuse user attributes.
    if (setxattr(C(Ruta).constData(), "user.nota", "hola", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    // Grants uid 65534 read and write through an access ACL, which also adds a mask entry.
    const QByteArray Orden = "setfacl -m u:65534:rw " + C(Ruta);
    if (std::system(Orden.constData()) != 0)
        GTEST_SKIP() << "no ACL here";
    // The raw ACL bytes, kept to compare byte for byte after the save.
    const QByteArray Acl = Atributo(Ruta, "system.posix_acl_access");
    ASSERT_FALSE(Acl.isEmpty());
    struct stat Antes {};
    ASSERT_EQ(stat(C(Ruta).constData(), &Antes), 0);

    ASSERT_FALSE(GuardarEstado(TableroPrevio(), Ruta));

    struct stat Despues {};
    ASSERT_EQ(stat(C(Ruta).constData(), &Despues), 0);
    EXPECT_NE(Despues.st_ino, Antes.st_ino);
    // With an ACL the group bits of st_mode carry the mask, so an unchanged full mode shows the
    // owning group gained nothing.
    EXPECT_EQ(Despues.st_mode, Antes.st_mode);
    EXPECT_EQ(Atributo(Ruta, "system.posix_acl_access"), Acl);
    EXPECT_EQ(Atributo(Ruta, "user.nota"), "hola");
}

TEST_F(HostileFiles, ANewFileTakesTheUmask) {
    // umask returns the previous mask. That mask is restored before any assertion, so a failure
    // cannot leave 027 in place for later tests.
    const mode_t Mascara = umask(027);
    const bool Guardado = !GuardarEstado(TableroPrevio(), Ruta);
    umask(Mascara);
    ASSERT_TRUE(Guardado);
    struct stat Datos {};
    ASSERT_EQ(stat(C(Ruta).constData(), &Datos), 0);
    // A new file is created as 0666 minus the umask: 0666 & ~027 is 0640.
    EXPECT_EQ(Datos.st_mode & 07777, 0640u);
}

// ---- Messages

TEST_F(HostileFiles, WithTheFolderGoneTheMessageSaysSoAndNamesNoEarlierFile) {
    const QString Antes = QDir::currentPath();
    const QString Carpeta = Directorio.filePath(QStringLiteral("borrada"));
    ASSERT_TRUE(QDir().mkdir(Carpeta));
    ASSERT_TRUE(QDir::setCurrent(Carpeta));
    // The folder is removed while it is the current directory, so the relative name points into a
    // directory that no longer exists.
    ASSERT_TRUE(QDir().rmdir(Carpeta));
    const std::optional<Fallo> R = GuardarEstado(TableroPrevio(), NombreFicheroEstado);
    const QString Mensaje = R ? R->Motivo : QString();
    // The current directory is restored before any assertion that could return early.
    ASSERT_TRUE(QDir::setCurrent(Antes));

    EXPECT_TRUE(R.has_value());
    // The reason still names the full path the folder had, though the folder is gone.
    EXPECT_TRUE(Mensaje.contains(u'«' + Carpeta + u'/' + NombreFicheroEstado + u'»'))
        << Mensaje.toStdString();
    EXPECT_TRUE(Mensaje.contains(QStringLiteral("la carpeta ya no existe")))
        << Mensaje.toStdString();
    EXPECT_FALSE(Mensaje.contains(QStringLiteral("no ha cambiado"))) << Mensaje.toStdString();
}

// A save refused before anything is written: the earlier file is named as
// unchanged when there is one, and only then.
TEST_F(HostileFiles, TheEarlierFileIsNamedOnlyWhenThereWasOne) {
    TableroMemoria Largo;
    // One text one character over the limit, in the cell that the reason must name as «rejilla C,
    // bloque 1 1, celda 1».
    Largo.PonerTexto({Rejilla::C, 1, 1, 1}, QString(LongitudMaximaTexto + 1, u'7'));
    // First with no file at the path, then with an earlier file, checking the unchanged-file
    // sentence both ways.
    for (const bool Habia : {false, true}) {
        if (Habia)
            Escribir(Ruta, "anterior");
        const std::optional<Fallo> R = GuardarEstado(Largo, Ruta);
        const QString Mensaje = R ? R->Motivo : QString();
        EXPECT_TRUE(R.has_value());
        EXPECT_TRUE(Mensaje.contains(QStringLiteral("«rejilla C, bloque 1 1, celda 1»")))
            << Mensaje.toStdString();
        EXPECT_EQ(Mensaje.contains(QStringLiteral("El fichero guardado antes no ha cambiado")),
                  Habia)
            << Mensaje.toStdString();
        // The refused save creates nothing when there was no file, and leaves the earlier file
        // when there was one.
        EXPECT_EQ(QFileInfo::exists(Ruta), Habia);
    }
    EXPECT_EQ(Leer(Ruta), "anterior");
}

// Saved by another user (nobody) into a folder that user may not write:
// the reason says so in Spanish, and the earlier file is named only when
// there was one.
TEST_F(HostileFiles, NoWritePermissionIsToldInSpanish) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to save as another user";
    // 0755 lets nobody enter the folder but not create files in it.
    ASSERT_EQ(chmod(C(Directorio.path()).constData(), 0755), 0);
    for (const bool Habia : {false, true}) {
        if (Habia)
            Escribir(Ruta, "anterior");
        // EnHijo returns the bytes the child wrote to the pipe and its exit status. Here 0 means
        // the save failed as expected, 1 that it wrongly succeeded, and 2 that the identity could
        // not be changed.
        const auto [Leido, Estado] = salidas::EnHijo(RLIM_INFINITY, [&](int Tubo) {
            // From inside the folder, by its name, as the window saves: the
            // folders above it may be closed to nobody (a private TMPDIR).
            if (chdir(C(Directorio.path()).constData()) != 0 || setgid(Nadie) != 0 ||
                setuid(Nadie) != 0)
                return 2;
            // The group is dropped before the user, because after setuid to nobody the process may
            // no longer call setgid.
            const std::optional<Fallo> R = GuardarEstado(TableroPrevio(), NombreFicheroEstado);
            const QByteArray Mensaje = R ? R->Motivo.toUtf8() : QByteArray();
            (void)!write(Tubo, Mensaje.constData(), Mensaje.size());
            return R ? 0 : 1;
        });
        ASSERT_EQ(Estado, 0) << "the save did not fail";
        const QString Mensaje = QString::fromUtf8(Leido);
        // canonicalPath resolves links in the temporary folder's path, matching the absolute path
        // the child obtains from inside that folder.
        const QString Completa =
            u'«' + QDir(Directorio.path()).canonicalPath() + u'/' + NombreFicheroEstado + u'»';
        EXPECT_TRUE(Mensaje.contains(Completa)) << Mensaje.toStdString();
        EXPECT_TRUE(Mensaje.contains(QStringLiteral("permiso denegado"))) << Mensaje.toStdString();
        EXPECT_EQ(Mensaje.contains(QStringLiteral("no ha cambiado")), Habia)
            << Mensaje.toStdString();
    }
    EXPECT_EQ(Leer(Ruta), "anterior");
}

TEST_F(HostileFiles, ARelativeNameIsShownWithItsWholePath) {
    const QString Antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Directorio.path()));
    // A folder with the state file's name makes both the save and the restore fail, so each gives
    // a reason to inspect.
    ASSERT_TRUE(QDir().mkdir(NombreFicheroEstado));
    const QString Guardado =
        GuardarEstado(TableroPrevio(), NombreFicheroEstado).value_or(Fallo{}).Motivo;
    TableroMemoria Tablero;
    const QString Recuperado =
        MensajeRecuperacion(RecuperarEstado(Tablero, NombreFicheroEstado), NombreFicheroEstado);
    // The current directory is restored before the assertions that compare the messages.
    ASSERT_TRUE(QDir::setCurrent(Antes));
    const QString Completa =
        u'«' + QDir(Directorio.path()).canonicalPath() + u'/' + NombreFicheroEstado + u'»';
    EXPECT_TRUE(Guardado.contains(Completa)) << Guardado.toStdString();
    EXPECT_TRUE(Recuperado.contains(Completa)) << Recuperado.toStdString();
}

// The common causes each get their own reason in Spanish, never the
// system's English text.
TEST(FailureReason, EachCommonCauseHasItsOwnSpanishReason) {
    // Each errno paired with a word its Spanish reason must contain.
    const std::vector<std::pair<int, const char*>> Casos{
        {EACCES, "permiso"},     {EPERM, "permiso"},
        {EROFS, "solo lectura"}, {ENOSPC, "espacio"},
        {EDQUOT, "cuota"},       {ENOENT, "carpeta ya no existe"},
        {EISDIR, "carpeta"},     {EFBIG, "tamaño máximo"},
        {ELOOP, "ciclo"},        {ENOTDIR, "no es una carpeta"},
        {EIO, "disco"},          {EXDEV, "EXDEV"},
    };
    QStringList Vistos;
    for (const auto& [Errno, Palabra] : Casos) {
        const QString Motivo = DescribirFallo(FalloDeErrno(Errno));
        EXPECT_TRUE(Motivo.contains(QString::fromUtf8(Palabra))) << Motivo.toStdString();
        // The reason must not contain the C library's own text for that errno.
        EXPECT_FALSE(Motivo.contains(QString::fromLocal8Bit(std::strerror(Errno))))
            << Motivo.toStdString();
        // EPERM may share the reason of EACCES, which comes before it; every other reason must
        // differ from all earlier ones.
        if (Errno != EPERM) {
            EXPECT_FALSE(Vistos.contains(Motivo)) << Motivo.toStdString();
        }
        Vistos.append(Motivo);
    }
}

// ---- Reading in pieces

// The same lines whether the bytes are at hand or arrive one at a time,
// a CR at the end of one read and its LF at the start of the next included.
TEST(StreamingReader, GivesTheSameLinesAsFromMemory) {
    // The input mixes CRLF, a lone CR, a lone LF, empty lines, and a line of exactly the maximum
    // length that must not count as too long.
    const QByteArray Datos("a\r\nb\rc\nd\r\r\ne\r\n\r\n" + QByteArray(LongitudMaximaTexto, 'z') +
                           "\rfin");
    std::vector<QByteArray> EnMemoria, PorPartes;
    LectorEstado Memoria(Datos);
    QByteArrayView Linea;
    while (Memoria.LeerLinea(Linea))
        EnMemoria.emplace_back(Linea.toByteArray());
    qsizetype Leidos = 0;
    // The source hands out one byte per call and 0 at the end, so every CRLF pair is split between
    // two reads.
    LectorEstado Partes([&](char* Destino, qsizetype) -> qsizetype {
        if (Leidos == Datos.size())
            return 0;
        *Destino = Datos[Leidos++];
        return 1;
    });
    while (Partes.LeerLinea(Linea))
        PorPartes.emplace_back(Linea.toByteArray());
    // The same eight lines must come from the whole buffer and from the byte-by-byte source.
    EXPECT_EQ(EnMemoria.size(), 8u);
    EXPECT_EQ(PorPartes, EnMemoria);
    EXPECT_FALSE(Partes.LineaLarga());
}

// An endless source without a CR: the reader stops after one bounded line.
TEST(StreamingReader, AnEndlessLineStopsAfterTheBound) {
    qint64 Servidos = 0;
    // An endless source of zero bytes with no CR; each call fills the whole buffer it is given and
    // counts what it served.
    LectorEstado Lector([&](char* Destino, qsizetype Tamano) -> qsizetype {
        std::memset(Destino, 0, static_cast<size_t>(Tamano));
        Servidos += Tamano;
        return Tamano;
    });
    QByteArrayView Linea;
    EXPECT_FALSE(Lector.LeerLinea(Linea));
    EXPECT_TRUE(Lector.LineaLarga());
    // The reader gives up after at most 64 KiB, so an endless line never grows its buffer without
    // bound.
    EXPECT_LE(Servidos, 64 * 1024);
}

} // namespace
