// Where the window goes at start-up: centred on the whole screen, but never
// with its title bar off the screen. The table checks the rule; the window
// test runs it on the offscreen platform's screen.
#include "Sudoku.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct CasoColocacion {
    const char* Nombre;
    QRect Pantalla;
    QRect Disponible;
    QSizeF Marco;
    QPoint Esperada;
};

class Placement : public ::testing::TestWithParam<CasoColocacion> {};

TEST_P(Placement, CentredOrAtTheAvailableStart) {
    const CasoColocacion& C = GetParam();
    EXPECT_EQ(PosicionVentana(C.Pantalla, C.Disponible, C.Marco), C.Esperada);
}

// The window's frame at 96 dpi (804 x 620 and a frame), and twice that.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        CasoColocacion{
            "FitsAndIsCentred", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {804, 620}, {238, 202}},
        CasoColocacion{"CentredOnTheWholeScreenBesideAPanel",
                       {0, 0, 1280, 1024},
                       {0, 0, 1280, 992},
                       {812, 650},
                       {234, 187}},
        CasoColocacion{"HalfPixelsRoundAsBefore",
                       {0, 0, 1280, 1024},
                       {0, 0, 1280, 1024},
                       {805, 621},
                       {238, 202}},
        CasoColocacion{
            "ScaledTwiceOn1280x1024", {0, 0, 640, 512}, {0, 0, 640, 512}, {804, 620}, {0, 0}},
        CasoColocacion{"TooBigOnTheRightScreenUnderATopPanel",
                       {1280, 0, 1024, 768},
                       {1280, 28, 1024, 740},
                       {1608, 1240},
                       {1280, 28}},
        CasoColocacion{"TooBigOnAScreenLeftOfTheFirst",
                       {-800, 0, 800, 600},
                       {-800, 0, 800, 600},
                       {812, 650},
                       {-800, 0}},
        CasoColocacion{"TooLowOnlyStaysCentredAcross",
                       {0, 0, 1920, 600},
                       {0, 0, 1920, 600},
                       {812, 650},
                       {554, 0}},
        CasoColocacion{"TooNarrowOnlyStaysCentredDown",
                       {0, 0, 800, 1200},
                       {0, 0, 800, 1200},
                       {812, 650},
                       {0, 275}},
        CasoColocacion{"FitsButCentringWouldPutItUnderAPanel",
                       {0, 0, 1280, 1024},
                       {0, 64, 1280, 960},
                       {812, 950},
                       {234, 64}},
        CasoColocacion{"FitsExactly", {0, 0, 812, 650}, {0, 0, 812, 650}, {812, 650}, {0, 0}},
        CasoColocacion{"NoScreen", {}, {}, {812, 650}, {0, 0}}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// The window itself, shown on the offscreen screen: the usual one, where it
// has its full size, or (with SUDOKU_PANTALLA_PEQUENA set) one smaller than
// the window and away from the origin, where it is drawn smaller to fit.
// Either way it lies on the screen, centred, and a click on a cell reaches
// that cell.
TEST(PlacementOnTheScreen, TheWholeWindowLiesOnTheScreenCentred) {
    Sudoku Ventana;
    Ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
    const QRect Pantalla = Ventana.screen()->geometry();
    const QRect Marco = Ventana.frameGeometry();
    if (qEnvironmentVariableIsSet("SUDOKU_PANTALLA_PEQUENA")) {
        ASSERT_LT(Pantalla.height(), 620);
        ASSERT_NE(Pantalla.topLeft(), QPoint(0, 0));
        EXPECT_LT(Ventana.Escala().Paso, EscalaVentana::PasoCompleto);
    } else {
        EXPECT_EQ(Ventana.Escala(), EscalaVentana{});
        EXPECT_EQ(Ventana.size(), QSize(804, 620));
    }
    EXPECT_TRUE(Pantalla.contains(Marco)) << Marco.width() << " x " << Marco.height();
    const QPoint Desvio = Pantalla.center() - Marco.center();
    EXPECT_LE(std::abs(Desvio.x()), 1) << Marco.x();
    EXPECT_LE(std::abs(Desvio.y()), 1) << Marco.y();

    const PosicionCelda P{Rejilla::E, 3, 3, 9}; // the last cell, at the far corner
    Ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
    QTest::mouseClick(Ventana.windowHandle(), Qt::LeftButton, {},
                      CeldaEnVentana(P, Ventana.Escala()).center());
    EXPECT_EQ(QApplication::focusWidget(), Ventana.Celda(P));
}

// At every scale each option holds its whole round button, which the style
// draws at its own size: on a small screen, scaled by Qt or not, the
// options are lower than the button unless the window makes room.
TEST(PlacementOnTheScreen, EveryOptionHoldsItsWholeRoundButton) {
    Sudoku Ventana;
    Ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
    for (QRadioButton* Opcion : Ventana.findChildren<QRadioButton*>()) {
        SCOPED_TRACE(Opcion->text().toStdString());
        QStyleOptionButton Estilo;
        Estilo.initFrom(Opcion);
        const QRect Boton =
            Opcion->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &Estilo, Opcion);
        EXPECT_TRUE(Opcion->rect().contains(Boton))
            << "button " << Boton.y() << "+" << Boton.height() << " in " << Opcion->height();
    }
}

} // namespace
