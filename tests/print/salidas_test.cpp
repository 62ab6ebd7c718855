// The book and IMPRIMIR's PDF against the table of hostile and unlucky
// places (tests/support/SalidasHostiles.h): the book as the user runs it
// (exit status, its one line on standard error, nothing else said), and
// both in process, where a refusal must come before the first puzzle.
#include "FicheroSeguro.h"
#include "Impresion.h"
#include "Libro.h"
#include "SalidasHostiles.h"
#include "Sudoku.h"

#include <QPushButton>

namespace {

using namespace salidas;

// The program under test; SUDOKU_PROGRAMA in the environment runs another
// build against the same table.
QByteArray Programa() {
    const QByteArray Otro = qgetenv("SUDOKU_PROGRAMA");
    return Otro.isEmpty() ? QByteArray(SUDOKU_PROGRAMA) : Otro;
}

class OutputPlace : public testing::TestWithParam<Caso> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Directorio.Ruta.isEmpty());
        L = GetParam().Preparar(Directorio.Ruta, Puntos, Saltar);
        if (L)
            Antes = Inventario(Directorio.Ruta);
    }

    // What is left must be what was there before, plus the file when written.
    void ExpectNadaMas() {
        if (!L->Vigilado.isEmpty()) {
            EXPECT_EQ(LeerBytes(L->Vigilado), L->BytesVigilado);
        }
        EXPECT_EQ(Inventario(Directorio.Ruta), Antes);
    }

    CarpetaCaso Directorio;
    Montajes Puntos;
    std::string Saltar;
    std::optional<Sitio> L;
    std::string Antes;
};

using BookOutput = OutputPlace;

TEST_P(BookOutput, StatusMessageAndWhatIsLeft) {
    const Caso& C = GetParam();
    if (!L)
        GTEST_SKIP() << Saltar;
    const QByteArray Ejecutable = Programa();
    // Standard error goes to the pipe; no display, no runtime folder.
    const auto [Error, Estado] = EnHijo(L->Limite, [&](int Tubo) {
        dup2(Tubo, STDERR_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("QT_QPA_PLATFORM");
        const char* Argumentos[] = {Ejecutable.constData(), "--libro", L->Ruta.constData(),
                                    "--cantidad",           "4",       nullptr};
        execv(Ejecutable.constData(), const_cast<char* const*>(Argumentos));
        return 127;
    });
    const QString Dicho = QString::fromUtf8(Error);
    if (C.SeEscribe) {
        EXPECT_EQ(Estado, 0) << Dicho.toStdString();
        EXPECT_TRUE(Dicho.isEmpty()) << Dicho.toStdString();
        EXPECT_TRUE(LeerBytes(L->Ruta).starts_with("%PDF-"));
        EXPECT_NE(LeerBytes(L->Ruta).rfind("%%EOF"), std::string::npos);
        return;
    }
    EXPECT_EQ(Estado, 1) << Dicho.toStdString();
    // One line: the path as given, and the reason in Spanish.
    EXPECT_EQ(Dicho.count(u'\n'), 1) << Dicho.toStdString();
    EXPECT_TRUE(Dicho.contains(QStringLiteral("no se puede escribir"))) << Dicho.toStdString();
    EXPECT_TRUE(Dicho.contains(QString::fromUtf8(C.Palabra))) << Dicho.toStdString();
    EXPECT_TRUE(Dicho.contains(MostrarRuta(L->Ruta))) << Dicho.toStdString();
    ExpectNadaMas();

    // In process: a refusal before any work makes no puzzle at all.
    if (L->Limite != RLIM_INFINITY)
        return;
    OpcionesLibro O;
    O.Fichero = L->Ruta;
    O.Cantidad = 4;
    int Paginas = 0;
    const auto F = EscribirLibro(O, [&](int, int) { return ++Paginas, true; });
    ASSERT_TRUE(F.has_value());
    EXPECT_EQ(Paginas == 0, C.AntesDeEmpezar) << Paginas << " pages made";
    ExpectNadaMas();
}

INSTANTIATE_TEST_SUITE_P(Table, BookOutput, testing::ValuesIn(Casos()), NombreCaso);

// IMPRIMIR's "keep as PDF": the same places, the page of a created board
// with the user's notes in its open cells: a page larger than the space
// the full disk leaves beside the earlier file (three pages of 4 KB).
using PageOutput = OutputPlace;

TEST_P(PageOutput, WrittenWholeOrRefusedWithTheReason) {
    const Caso& C = GetParam();
    if (!L)
        GTEST_SKIP() << Saltar;
    Sudoku Ventana;
    Ventana.Controles().Command1->click();
    for (const PosicionCelda& P : CeldasDelTablero)
        if (Ventana.DragMode(P) == ModoArrastre::Ordinaria)
            Ventana.PonerTexto(P, QStringLiteral("nota %1%2%3-%4")
                                      .arg(QChar::fromLatin1(LetraRejilla(P.R)))
                                      .arg(P.Z)
                                      .arg(P.V)
                                      .arg(P.Indice));
    const PaginaTablero Pagina{Ventana.Tablero(), Ventana.ColoresImpresion()};
    const auto [Dicho, Estado] = EnHijo(L->Limite, [&](int Tubo) {
        const auto F = GuardarPaginaPdf(Pagina, L->Ruta);
        const QByteArray Motivo = F ? F->Motivo.toUtf8() : QByteArray();
        return write(Tubo, Motivo.constData(), Motivo.size()) == Motivo.size() ? 0 : 3;
    });
    ASSERT_EQ(Estado, 0);
    const QString Motivo = QString::fromUtf8(Dicho);
    if (C.SeEscribe) {
        EXPECT_TRUE(Motivo.isEmpty()) << Motivo.toStdString();
        EXPECT_TRUE(LeerBytes(L->Ruta).starts_with("%PDF-"));
        // Else the full disk and the size limit would not stop it.
        EXPECT_GT(LeerBytes(L->Ruta).size(), 12u * 1024);
        return;
    }
    EXPECT_TRUE(Motivo.contains(QString::fromUtf8(C.Palabra))) << Motivo.toStdString();
    EXPECT_TRUE(Motivo.contains(MostrarRuta(L->Ruta))) << Motivo.toStdString();
    ExpectNadaMas();
}

INSTANTIATE_TEST_SUITE_P(Table, PageOutput, testing::ValuesIn(Casos()), NombreCaso);

} // namespace
