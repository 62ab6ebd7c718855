// The state file: its exact bytes, the round trip of every cell, damaged
// files, and saves that cannot be written.
#include "FicheroEstado.h"
#include "Generador.h"
#include "TableroMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace {

QByteArray Leer(const QString& Ruta) {
    QFile F(Ruta);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void Escribir(const QString& Ruta, const QByteArray& Bytes) {
    QFile F(Ruta);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    ASSERT_EQ(F.write(Bytes), Bytes.size());
}

QByteArray Unir(const std::vector<QByteArray>& Lineas, const QByteArray& Fin = "\r\n") {
    QByteArray Bytes;
    for (const QByteArray& L : Lineas)
        Bytes += L + Fin;
    return Bytes;
}

// The file's line number (from 1) of a cell's text, computed from the
// layout of the file rather than by walking the grids.
int LineaTexto(const PosicionCelda& P) {
    return 1 + 2 * (81 * static_cast<int>(P.R) + 9 * (3 * (P.Z - 1) + (P.V - 1)) + (P.Indice - 1));
}

void ParaCadaCelda(const std::function<void(const PosicionCelda&)>& F) {
    for (Rejilla R : TodasLasRejillas)
        RecorrerRejilla(R, F);
}

class FicheroEstadoTest : public testing::Test {
  protected:
    QTemporaryDir Directorio;
    QString Ruta = Directorio.filePath(NombreFicheroEstado);
};

// ---- Exact bytes

TEST_F(FicheroEstadoTest, TableroVacioSon405ParesDeLineaVaciaYCero) {
    TableroMemoria Tablero;
    ASSERT_TRUE(GuardarEstado(Tablero, Ruta).Guardado);
    const QByteArray Bytes = Leer(Ruta);
    EXPECT_EQ(Bytes.size(), 2025);
    EXPECT_EQ(Bytes, QByteArray("\r\n0\r\n").repeated(405));
}

TEST_F(FicheroEstadoTest, PistaYCeldaVaciaAlPrincipioDeA) {
    TableroMemoria Tablero;
    Tablero.En({Rejilla::A, 1, 1, 1}) = {QStringLiteral("7"), 1, true};
    ASSERT_TRUE(GuardarEstado(Tablero, Ruta).Guardado);
    EXPECT_TRUE(Leer(Ruta).startsWith("\x37\x0D\x0A\x31\x0D\x0A\x0D\x0A\x30\x0D\x0A"));
}

TEST_F(FicheroEstadoTest, TrasCrearCadaPistaEsSuCifraYUnoYLoDemasVacioYCero) {
    TableroMemoria Tablero;
    AzarSemilla Azar(20261217);
    Generador Gen(Azar);
    Gen.CrearSudoku(Tablero, false, Ruta);
    ASSERT_TRUE(GuardarEstado(Tablero, Ruta).Guardado);

    const QList<QByteArray> Lineas = Leer(Ruta).split('\n');
    ASSERT_EQ(Lineas.size(), 811); // the last CR LF leaves an empty tail
    EXPECT_TRUE(Lineas.last().isEmpty());
    int Pistas = 0;
    ParaCadaCelda([&](const PosicionCelda& P) {
        const int N = LineaTexto(P);
        const QByteArray Texto = Lineas[N - 1];
        const QByteArray Marca = Lineas[N];
        if (Tablero.DragMode(P) == 1) {
            ++Pistas;
            ASSERT_EQ(Texto.size(), 2);
            EXPECT_TRUE(Texto[0] >= '1' && Texto[0] <= '9');
            EXPECT_EQ(Texto, Tablero.Texto(P).toLatin1() + '\r');
            EXPECT_EQ(Marca, "1\r");
        } else {
            EXPECT_EQ(Texto, "\r");
            EXPECT_EQ(Marca, "0\r");
        }
    });
    EXPECT_EQ(Pistas, 5 * Gen.NumeroPistas);
}

// ---- Round trip

// A board that uses what the file can hold: blanks, accents, the bytes
// 0x80-0x9F, long texts, both marks, distinct texts on overlapping cells.
TableroMemoria TableroVariado() {
    const QStringList Muestras{QString(),
                               QStringLiteral(" "),
                               QStringLiteral("  4 5  "),
                               QStringLiteral("\t"),
                               QStringLiteral("ñandú"),
                               QStringLiteral("€"),
                               QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"),
                               QStringLiteral("ÀÿÞß ¡¿"),
                               QString(1000, u'8'),
                               QStringLiteral("9")};
    TableroMemoria Tablero;
    int N = 0;
    ParaCadaCelda([&](const PosicionCelda& P) {
        Tablero.PonerTexto(P, Muestras[N % Muestras.size()] + QString::number(N / 7));
        Tablero.PonerDragMode(P, static_cast<std::int16_t>(N % 3 == 0));
        Tablero.PonerVisible(P, P.R != Rejilla::A); // grid A hidden, as in "Normal"
        ++N;
    });
    return Tablero;
}

TEST_F(FicheroEstadoTest, GuardarYRecuperarDevuelveCadaTextoYMarcaSinTocarLaVisibilidad) {
    const TableroMemoria Original = TableroVariado();
    ASSERT_TRUE(GuardarEstado(Original, Ruta).Guardado);

    TableroMemoria Destino; // all shown, empty
    Destino.PonerVisible({Rejilla::C, 2, 2, 5}, false);
    const ResultadoRecuperacion R = RecuperarEstado(Destino, Ruta);
    ASSERT_EQ(R.Estado, Recuperacion::Recuperado) << R.Motivo.toStdString();
    EXPECT_TRUE(MensajeRecuperacion(R, Ruta).isEmpty());

    ParaCadaCelda([&](const PosicionCelda& P) {
        EXPECT_EQ(Destino.Texto(P), Original.Texto(P));
        EXPECT_EQ(Destino.DragMode(P), Original.DragMode(P));
        EXPECT_EQ(Destino.Visible(P), !(P == PosicionCelda{Rejilla::C, 2, 2, 5}));
    });
    // Saving again gives the same bytes.
    const QByteArray Primera = Leer(Ruta);
    ASSERT_TRUE(GuardarEstado(Destino, Ruta).Guardado);
    EXPECT_EQ(Leer(Ruta), Primera);
}

TEST_F(FicheroEstadoTest, UnTextoQueElFicheroNoGuardaImpideGuardarYDejaElAnterior) {
    TableroMemoria Tablero;
    ASSERT_TRUE(GuardarEstado(Tablero, Ruta).Guardado);
    Tablero.PonerTexto({Rejilla::D, 3, 1, 4}, QStringLiteral("5中"));
    const ResultadoGuardado R = GuardarEstado(Tablero, Ruta);
    EXPECT_FALSE(R.Guardado);
    EXPECT_TRUE(R.Motivo.contains(QStringLiteral("CeldaD31(4)"))) << R.Motivo.toStdString();
    EXPECT_EQ(Leer(Ruta), QByteArray("\r\n0\r\n").repeated(405));
}

// ---- Reading lines

TEST(LeerLinea, CrOCrLfTerminanUnaLineaYUnLfSueltoEsUnCaracter) {
    LectorEstado Lector("a\r\nb\rc\nd\r\r\ne");
    std::vector<QByteArray> Lineas;
    QByteArrayView Linea;
    while (Lector.LeerLinea(Linea))
        Lineas.emplace_back(Linea.toByteArray());
    EXPECT_EQ(Lineas, (std::vector<QByteArray>{"a", "b", "c\nd", "", "e"}));
    EXPECT_EQ(Lector.LineasLeidas(), 5);
    EXPECT_FALSE(Lector.LeerLinea(Linea)); // past the end, again
}

TEST(LeerLinea, UnCrAlFinalNoDejaOtraLineaYUnFicheroVacioNoTieneNinguna) {
    LectorEstado Lector("x\r");
    QByteArrayView Linea;
    ASSERT_TRUE(Lector.LeerLinea(Linea));
    EXPECT_EQ(Linea, "x");
    EXPECT_FALSE(Lector.LeerLinea(Linea));
    LectorEstado Vacio{QByteArrayView()};
    EXPECT_FALSE(Vacio.LeerLinea(Linea));
}

// ---- Marks

struct CasoMarca {
    const char* Linea;
    std::optional<std::int16_t> Valor;
};

class ConvertirMarcaTest : public testing::TestWithParam<CasoMarca> {};

TEST_P(ConvertirMarcaTest, Convierte) {
    EXPECT_EQ(ConvertirMarca(GetParam().Linea), GetParam().Valor) << '"' << GetParam().Linea << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ConvertirMarcaTest,
    testing::Values(
        CasoMarca{"0", 0}, CasoMarca{"1", 1}, CasoMarca{" 1 ", 1}, CasoMarca{"\t0\t", 0},
        CasoMarca{"01", 1}, CasoMarca{"+1", 1}, CasoMarca{"-0", 0}, CasoMarca{"0.5", 0},
        CasoMarca{"1.5", 2}, CasoMarca{"2.5", 2}, CasoMarca{"-2.5", -2}, CasoMarca{"0.500001", 1},
        CasoMarca{"1.4999", 1}, CasoMarca{".5", 0}, CasoMarca{"1.", 1}, CasoMarca{"-0.4", 0},
        CasoMarca{"32767", 32767}, CasoMarca{"32767.5", std::nullopt}, CasoMarca{"32766.5", 32766},
        CasoMarca{"-32768", -32768}, CasoMarca{"-32768.5", -32768},
        CasoMarca{"32768", std::nullopt}, CasoMarca{"-32769", std::nullopt},
        CasoMarca{"0000000000000000000001", 1}, CasoMarca{"99999999999999999999999", std::nullopt},
        CasoMarca{"", std::nullopt}, CasoMarca{"  ", std::nullopt}, CasoMarca{"abc", std::nullopt},
        CasoMarca{"1 1", std::nullopt}, CasoMarca{"1e0", std::nullopt},
        CasoMarca{".", std::nullopt}, CasoMarca{"-", std::nullopt}, CasoMarca{"1\n", std::nullopt},
        CasoMarca{"1,0", std::nullopt}, CasoMarca{"- 1", std::nullopt}));

// ---- Damaged files

// The lines of a board whose every text is "f" and every mark 0.
std::vector<QByteArray> LineasValidas() {
    std::vector<QByteArray> Lineas;
    for (int I = 0; I < 405; ++I) {
        Lineas.emplace_back("f");
        Lineas.emplace_back("0");
    }
    return Lineas;
}

QByteArray ConMarca(int Linea, const QByteArray& Marca) {
    std::vector<QByteArray> Lineas = LineasValidas();
    Lineas[Linea - 1] = Marca;
    return Unir(Lineas);
}

struct CasoFichero {
    const char* Nombre;
    QByteArray Bytes;
    // For a file that restores: the mark it gives the first cell of grid A.
    std::optional<std::int16_t> MarcaA111;
};

class FicheroDanadoTest : public FicheroEstadoTest,
                          public testing::WithParamInterface<CasoFichero> {};

// A board that differs from every file of the table in every cell.
TableroMemoria TableroPrevio() {
    TableroMemoria Tablero;
    ParaCadaCelda([&](const PosicionCelda& P) {
        Tablero.PonerTexto(P, QStringLiteral("previo"));
        Tablero.PonerDragMode(P, 1);
        Tablero.PonerVisible(P, P.R != Rejilla::B);
    });
    return Tablero;
}

TEST_P(FicheroDanadoTest, SoloUnFicheroEnteroCambiaElTablero) {
    const CasoFichero& Caso = GetParam();
    Escribir(Ruta, Caso.Bytes);
    const TableroMemoria Previo = TableroPrevio();
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);

    if (!Caso.MarcaA111) {
        EXPECT_EQ(R.Estado, Recuperacion::Danado);
        EXPECT_FALSE(R.Motivo.isEmpty());
        EXPECT_TRUE(Tablero == Previo) << "a damaged file changed the board";
        const QString Mensaje = MensajeRecuperacion(R, Ruta);
        EXPECT_TRUE(Mensaje.contains(R.Motivo) && Mensaje.contains(Ruta));
        return;
    }
    ASSERT_EQ(R.Estado, Recuperacion::Recuperado) << R.Motivo.toStdString();
    const PosicionCelda A111{Rejilla::A, 1, 1, 1};
    EXPECT_EQ(Tablero.DragMode(A111), *Caso.MarcaA111);
    ParaCadaCelda([&](const PosicionCelda& P) {
        EXPECT_EQ(Tablero.Texto(P), QStringLiteral("f"));
        if (!(P == A111)) {
            EXPECT_EQ(Tablero.DragMode(P), 0);
        }
        EXPECT_EQ(Tablero.Visible(P), Previo.Visible(P));
    });
}

std::vector<CasoFichero> CasosFichero() {
    std::vector<QByteArray> Cortas = LineasValidas();
    Cortas.pop_back();
    std::vector<QByteArray> Largas = LineasValidas();
    Largas.insert(Largas.end(), {"sobra", "7", "y mas", "abc"});
    const QByteArray Valido = Unir(LineasValidas());
    QByteArray SinFinal = Valido;
    SinFinal.chop(2);
    QByteArray CrCrLf = Valido;
    CrCrLf.replace(0, 3, "f\r\r\n");
    return {
        {"vacio", {}, std::nullopt},
        {"809_lineas", Unir(Cortas), std::nullopt},
        {"solo_LF", Unir(LineasValidas(), "\n"), std::nullopt},
        {"marca_2", ConMarca(2, "2"), std::nullopt},
        {"marca_abc_en_la_ultima_linea", ConMarca(810, "abc"), std::nullopt},
        {"marca_vacia", ConMarca(2, ""), std::nullopt},
        {"marca_1_5", ConMarca(2, "1.5"), std::nullopt},
        {"marca_2_5", ConMarca(2, "2.5"), std::nullopt},
        {"marca_menos_1", ConMarca(2, "-1"), std::nullopt},
        {"marca_enorme", ConMarca(2, "123456789012345678901234567890"), std::nullopt},
        {"byte_0x81_en_un_texto", ConMarca(401, "a\x81"), std::nullopt},
        {"LF_en_un_texto", ConMarca(1, "a\nb"), std::nullopt},
        {"CR_de_mas", CrCrLf, std::nullopt},
        {"valido", Valido, 0},
        {"marca_con_blancos", ConMarca(2, " 1 "), 1},
        {"marca_0_5", ConMarca(2, "0.5"), 0},
        {"marca_0_51", ConMarca(2, "0.51"), 1},
        {"solo_CR", Unir(LineasValidas(), "\r"), 0},
        {"ultima_linea_sin_fin", SinFinal, 0},
        {"mas_de_810_lineas", Unir(Largas), 0},
        {"basura_tras_810_lineas", Valido + QByteArray("\x81\0\n", 3), 0},
    };
}

INSTANTIATE_TEST_SUITE_P(Tabla, FicheroDanadoTest, testing::ValuesIn(CasosFichero()),
                         [](const testing::TestParamInfo<CasoFichero>& Info) {
                             return Info.param.Nombre;
                         });

TEST_F(FicheroEstadoTest, SinFicheroNadaCambiaYNadaSeDice) {
    const TableroMemoria Previo = TableroPrevio();
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);
    EXPECT_EQ(R.Estado, Recuperacion::SinFichero);
    EXPECT_TRUE(MensajeRecuperacion(R, Ruta).isEmpty());
    EXPECT_TRUE(Tablero == Previo);
}

TEST_F(FicheroEstadoTest, UnDirectorioConElNombreDelFicheroNoSePuedeLeer) {
    ASSERT_TRUE(QDir(Directorio.path()).mkdir(NombreFicheroEstado));
    const TableroMemoria Previo = TableroPrevio();
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);
    EXPECT_EQ(R.Estado, Recuperacion::NoLegible);
    EXPECT_FALSE(MensajeRecuperacion(R, Ruta).isEmpty());
    EXPECT_TRUE(Tablero == Previo);
}

// ---- Saves that fail (also as root: permissions alone do not stop root)

TEST_F(FicheroEstadoTest, GuardarSobreUnDirectorioFallaYLoDejaComoEstaba) {
    ASSERT_TRUE(QDir(Directorio.path()).mkdir(NombreFicheroEstado));
    Escribir(Ruta + QStringLiteral("/dentro"), "intacto");
    const ResultadoGuardado R = GuardarEstado(TableroVariado(), Ruta);
    EXPECT_FALSE(R.Guardado);
    EXPECT_FALSE(R.Motivo.isEmpty());
    EXPECT_TRUE(QFileInfo(Ruta).isDir());
    EXPECT_EQ(Leer(Ruta + QStringLiteral("/dentro")), "intacto");
    EXPECT_EQ(QDir(Directorio.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{NombreFicheroEstado});
}

TEST_F(FicheroEstadoTest, GuardarBajoUnFicheroQueNoEsDirectorioFalla) {
    const QString Fichero = Directorio.filePath(QStringLiteral("no_es_directorio"));
    Escribir(Fichero, "intacto");
    const QString Dentro = Fichero + u'/' + NombreFicheroEstado;
    const ResultadoGuardado R = GuardarEstado(TableroMemoria(), Dentro);
    EXPECT_FALSE(R.Guardado);
    const QString Mensaje = MensajeGuardado(R, Dentro);
    EXPECT_TRUE(Mensaje.contains(Dentro) && Mensaje.contains(R.Motivo)) << Mensaje.toStdString();
    EXPECT_EQ(Leer(Fichero), "intacto");
}

// A disk that fills up in the middle of the save: the file size limit makes
// every write past 1,000 bytes fail, for root too.
TEST_F(FicheroEstadoTest, UnDiscoLlenoAMitadDeGuardarDejaElFicheroAnteriorIntacto) {
    const TableroMemoria Anterior = TableroVariado();
    ASSERT_TRUE(GuardarEstado(Anterior, Ruta).Guardado);
    const QByteArray Antes = Leer(Ruta);
    ASSERT_GT(Antes.size(), 1000);

    rlimit Limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Limite), 0);
    const rlimit Previo = Limite;
    Limite.rlim_cur = 1000;
    const auto SenalPrevia = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limite), 0);
    const ResultadoGuardado R = GuardarEstado(TableroMemoria(), Ruta);
    setrlimit(RLIMIT_FSIZE, &Previo);
    std::signal(SIGXFSZ, SenalPrevia);

    EXPECT_FALSE(R.Guardado);
    EXPECT_FALSE(R.Motivo.isEmpty());
    EXPECT_EQ(Leer(Ruta), Antes);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(Directorio.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{NombreFicheroEstado});
}

TEST_F(FicheroEstadoTest, GuardarReemplazaElFicheroAnteriorEntero) {
    // An old file longer than the new one: nothing of it may remain.
    Escribir(Ruta, QByteArray(10000, 'x'));
    ASSERT_TRUE(GuardarEstado(TableroMemoria(), Ruta).Guardado);
    EXPECT_EQ(Leer(Ruta).size(), 2025);
    ResultadoGuardado Hecho;
    Hecho.Guardado = true;
    EXPECT_TRUE(MensajeGuardado(Hecho, Ruta).isEmpty());
}

TEST_F(FicheroEstadoTest, UnNombreRelativoSeResuelveEnElDirectorioActualDeCadaVez) {
    const QString Antes = QDir::currentPath();
    QTemporaryDir Otro;
    ASSERT_TRUE(QDir::setCurrent(Directorio.path()));
    TableroMemoria Tablero;
    Tablero.PonerTexto({Rejilla::E, 3, 3, 9}, QStringLiteral("uno"));
    const bool Primero = GuardarEstado(Tablero, NombreFicheroEstado).Guardado;
    ASSERT_TRUE(QDir::setCurrent(Otro.path()));
    const ResultadoRecuperacion Ninguno = RecuperarEstado(Tablero, NombreFicheroEstado);
    ASSERT_TRUE(QDir::setCurrent(Antes));

    EXPECT_TRUE(Primero);
    EXPECT_TRUE(QFile::exists(Ruta));
    EXPECT_EQ(Ninguno.Estado, Recuperacion::SinFichero);
}

} // namespace
