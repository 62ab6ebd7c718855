// The board drawn two ways at one scale: the window's own painting of its
// widgets, on white and without its panels, and the board value drawn by
// the drawing module in the colours "IMPRIMIR" gives it, as the page and
// the book draw it. They must make the same image, but for antialiasing:
// the printed page is what the window shows.

#include "Dibujo.h"
#include "Sudoku.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CasoDibujo {
    const char* Nombre;
    TipoSudoku Tipo;
};

class TwoPaths : public ::testing::TestWithParam<CasoDibujo> {};

QImage Lienzo(const QSize& Tamano) {
    QImage Imagen(Tamano, QImage::Format_RGB32);
    Imagen.fill(Qt::white);
    return Imagen;
}

// Pixels whose colours differ by more than antialiasing would make them.
int PixelesDistintos(const QImage& A, const QImage& B) {
    int Distintos = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            const QColor P = A.pixelColor(X, Y), Q = B.pixelColor(X, Y);
            const int D = std::max({std::abs(P.red() - Q.red()), std::abs(P.green() - Q.green()),
                                    std::abs(P.blue() - Q.blue())});
            Distintos += D > 96;
        }
    return Distintos;
}

TEST_P(TwoPaths, TheWindowAndTheBoardValueDrawAlike) {
    Sudoku Ventana;
    const ControlesVentana& C = Ventana.Controles();
    (GetParam().Tipo == TipoSudoku::Normal ? C.SuDoKuNormal : C.SuDoKuCruzado)->click();
    C.Command1->click();
    // The user's entries: one digit, a word, a text longer than its cell,
    // and one out of sight, in the first open cells of each grid.
    const QString Entradas[] = {QStringLiteral("7"), QStringLiteral("ab"),
                                QStringLiteral("123456789"), QStringLiteral("x")};
    for (Rejilla R : TodasLasRejillas) {
        int K = 0;
        for (const PosicionCelda& P : CeldasDe(R))
            if (Ventana.DragMode(P) == ModoArrastre::Ordinaria && K < 4)
                Ventana.PonerTexto(P, Entradas[K++]);
    }
    const TableroMemoria Tablero = Ventana.Tablero();
    ASSERT_EQ(Tablero.Tipo(), GetParam().Tipo);

    // The window's own painting: white, without the panels, in the
    // window's pixels.
    QPalette Blanca = Ventana.palette();
    Blanca.setColor(QPalette::Window, Qt::white);
    Ventana.setPalette(Blanca);
    for (QGroupBox* Panel : {C.Frame1, C.Frame2, C.Frame3})
        Panel->hide();
    QImage PorVentana = Lienzo(Ventana.size());
    Ventana.render(&PorVentana);

    // The board value, in the colours of the printed page.
    const ColoresTablero Colores = Ventana.ColoresImpresion();
    QImage PorTablero = Lienzo(Ventana.size());
    {
        QPainter Pintor(&PorTablero);
        DibujarTableroVentana(Pintor, Tablero, Colores);
    }

    const int Distintos = PixelesDistintos(PorVentana, PorTablero);
    EXPECT_EQ(Distintos, 0);
    // Not two blank pictures: frame lines, cell frames and clues are there.
    EXPECT_GT(PixelesDistintos(PorTablero, Lienzo(Ventana.size())), 10000);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TwoPaths,
                         ::testing::Values(CasoDibujo{"Samurai", TipoSudoku::Cruzado},
                                           CasoDibujo{"Normal", TipoSudoku::Normal}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

} // namespace
