// The one safe way to write a user's file, against the table of hostile and
// unlucky places: a content of 256 KB streamed in small writes either
// replaces the file whole, or the earlier file stays byte for byte and
// nothing is left behind; refusals come before any byte is written.
#include "FicheroSeguro.h"
#include "SalidasHostiles.h"

namespace {

using namespace salidas;

QByteArray Contenido() {
    QByteArray Bytes;
    for (int I = 0; Bytes.size() < 256 * 1024; ++I)
        Bytes += "linea " + QByteArray::number(I) + '\n';
    return Bytes;
}

class SafeOutput : public testing::TestWithParam<Caso> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Directorio.Ruta.isEmpty());
        alarm(60);
    }
    void TearDown() override { alarm(0); }
    CarpetaCaso Directorio;
};

TEST_P(SafeOutput, WritesWholeOrLeavesEverythingAsItWas) {
    const Caso& C = GetParam();
    Montajes Puntos;
    std::string Saltar;
    const QByteArray& Carpeta = Directorio.Ruta;
    const std::optional<Sitio> L = C.Preparar(Carpeta, Puntos, Saltar);
    if (!L)
        GTEST_SKIP() << Saltar;
    const std::string Antes = Inventario(Carpeta);
    const QByteArray Bytes = Contenido();

    // "P" and the reason when Preparar refuses, "C" and the reason when
    // Confirmar does, "" when written.
    const auto [Dicho, Estado] = EnHijo(L->Limite, [&](int Tubo) {
        SalidaSegura Salida(L->Ruta);
        QByteArray Respuesta;
        if (const auto F = Salida.Preparar()) {
            Respuesta = "P" + DescribirFallo(*F).toUtf8();
        } else {
            for (qsizetype I = 0; I < Bytes.size(); I += 1000)
                Salida.write(Bytes.constData() + I, std::min<qsizetype>(1000, Bytes.size() - I));
            if (const auto G = Salida.Confirmar())
                Respuesta = "C" + DescribirFallo(*G).toUtf8();
        }
        return write(Tubo, Respuesta.constData(), Respuesta.size()) == Respuesta.size() ? 0 : 3;
    });
    ASSERT_EQ(Estado, 0);
    const QString Motivo = QString::fromUtf8(Dicho);

    if (C.SeEscribe) {
        EXPECT_TRUE(Dicho.isEmpty()) << Motivo.toStdString();
        EXPECT_TRUE(LeerBytes(L->Ruta) == Bytes.toStdString());
        return;
    }
    ASSERT_FALSE(Dicho.isEmpty()) << "written where it must not be";
    EXPECT_EQ(Dicho.front(), C.AntesDeEmpezar ? 'P' : 'C') << Motivo.toStdString();
    EXPECT_TRUE(Motivo.contains(QString::fromUtf8(C.Palabra))) << Motivo.toStdString();
    if (!L->Vigilado.isEmpty()) {
        EXPECT_EQ(LeerBytes(L->Vigilado), L->BytesVigilado);
    }
    EXPECT_EQ(Inventario(Carpeta), Antes);
}

INSTANTIATE_TEST_SUITE_P(Table, SafeOutput, testing::ValuesIn(Casos()), NombreCaso);

// Two files put in place together: when the second cannot be renamed (a
// folder full of files took its name meanwhile), the first, already in
// place, is put back as it was, or removed where there was none, and
// nothing is left behind.
class TwoFilesTogether : public testing::TestWithParam<bool> {};

TEST_P(TwoFilesTogether, ASecondThatFailsPutsTheFirstBack) {
    const bool ConAnterior = GetParam();
    CarpetaCaso Directorio;
    ASSERT_FALSE(Directorio.Ruta.isEmpty());
    const QByteArray Primero = Directorio.Ruta + "/libro.pdf";
    const QByteArray Segundo = Directorio.Ruta + "/libro.txt";
    if (ConAnterior)
        EscribirBytes(Primero, "el libro de antes");
    EscribirBytes(Segundo, "el texto de antes");
    SalidaSegura A(Primero), B(Segundo);
    ASSERT_FALSE(A.Preparar());
    ASSERT_FALSE(B.Preparar());
    A.write("el libro nuevo");
    B.write("el texto nuevo");
    ASSERT_FALSE(A.Completar());
    ASSERT_FALSE(B.Completar());
    ASSERT_EQ(unlink(Segundo.constData()), 0);
    ASSERT_EQ(mkdir(Segundo.constData(), 0755), 0);
    EscribirBytes(Segundo + "/dentro", "x");
    // What must be there at the end: the earlier files, no temporary one.
    const auto SinTemporales = [](const std::string& Lista) {
        std::string Quedan;
        for (const QString& Linea : QString::fromStdString(Lista).split(u'\n'))
            if (!Linea.contains(QStringLiteral(".guardando-")))
                Quedan += Linea.toStdString() + '\n';
        return Quedan;
    };
    const std::string Antes = SinTemporales(Inventario(Directorio.Ruta));

    ASSERT_FALSE(A.Colocar(true));
    EXPECT_EQ(LeerBytes(Primero), "el libro nuevo");
    EXPECT_TRUE(B.Colocar(true).has_value());
    A.Deshacer();

    if (ConAnterior)
        EXPECT_EQ(LeerBytes(Primero), "el libro de antes");
    else
        EXPECT_NE(access(Primero.constData(), F_OK), 0);
    EXPECT_EQ(Inventario(Directorio.Ruta) + '\n', Antes);
}

INSTANTIATE_TEST_SUITE_P(EarlierFile, TwoFilesTogether, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "There" : "None"; });

// Names reach the system byte for byte, and the user sees every byte.
TEST(ShownPath, InvalidBytesAreShownEscapedAndValidOnesAsTheyAre) {
    EXPECT_EQ(MostrarBytes("/tmp/a\xff"
                           "b"),
              QStringLiteral("/tmp/a\\xffb"));
    EXPECT_EQ(MostrarBytes("carpeta-\xe9/libro"), QStringLiteral("carpeta-\\xe9/libro"));
    EXPECT_EQ(MostrarBytes("a\xc3\xb1o"), QStringLiteral("año"));
    EXPECT_EQ(MostrarBytes("\xef\xbf\xbd"), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(MostrarBytes("\xc0\x80"), QStringLiteral("\\xc0\\x80")); // overlong
    EXPECT_EQ(MostrarBytes("\xe2\x82"), QStringLiteral("\\xe2\\x82")); // cut short
    // Nothing acts on the terminal: C0 and C1 controls and DEL escaped, and
    // a backslash too, so that an escaped byte never looks like a typed one.
    EXPECT_EQ(MostrarBytes("a\x1b[2Jb"), QStringLiteral("a\\x1b[2Jb"));
    EXPECT_EQ(MostrarBytes("l\nm\rn\to"), QStringLiteral("l\\nm\\rn\\to"));
    EXPECT_EQ(MostrarBytes(QByteArrayView("\x00\x7f", 2)), QStringLiteral("\\x00\\x7f"));
    EXPECT_EQ(MostrarBytes("\xc2\x9b"), QStringLiteral("\\xc2\\x9b")); // U+009B, a CSI
    EXPECT_EQ(MostrarBytes("\xc2\xa0"), QStringLiteral("\u00a0"));     // not a control
    EXPECT_EQ(MostrarBytes("a\\x1b"), QStringLiteral("a\\\\x1b"));
}

// A path is shown as the kernel reads it: "." and repeated slashes are
// nothing, ".." is kept (it is taken after a link before it).
TEST(ShownPath, KeepsTheDotDotAsGiven) {
    EXPECT_EQ(MostrarRuta("/a/./b//c"), QStringLiteral("/a/b/c"));
    EXPECT_EQ(MostrarRuta("/L/../x"), QStringLiteral("/L/../x"));
    EXPECT_TRUE(MostrarRuta("L/../x").endsWith(QStringLiteral("/L/../x")));
    EXPECT_TRUE(MostrarRuta("L/../x").startsWith(u'/'));
}

} // namespace
