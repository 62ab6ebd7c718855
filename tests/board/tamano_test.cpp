// A window manager's request to maximize or fill the screen: the window
// goes back to normal, at its own size, with its controls and board as they
// were (under Wayland the request comes from Qt's own title bar).
#include "Sudoku.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QStringList Tablero(const Sudoku& Ventana) {
    QStringList Textos;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R))
            Textos.append(Ventana.Texto(P));
    return Textos;
}

class StateRequest : public ::testing::TestWithParam<Qt::WindowState> {};

TEST_P(StateRequest, TheWindowKeepsItsSize) {
    Sudoku Ventana;
    Ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
    Ventana.Controles().Command1->click();
    const QSize Tamano = Ventana.size();
    const QRect Boton = Ventana.Controles().Command1->geometry();
    const QStringList Antes = Tablero(Ventana);

    for (int Vez = 1; Vez <= 2; ++Vez) {
        Ventana.windowHandle()->setWindowStates(GetParam());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return Ventana.windowState() == Qt::WindowNoState && Ventana.size() == Tamano &&
                   Ventana.windowHandle()->windowStates() == Qt::WindowNoState;
        })) << "request "
            << Vez << ": state " << Ventana.windowState().toInt() << ", size " << Ventana.width()
            << " x " << Ventana.height();
        EXPECT_EQ(Ventana.minimumSize(), Tamano);
        EXPECT_EQ(Ventana.maximumSize(), Tamano);
        EXPECT_EQ(Ventana.Controles().Command1->geometry(), Boton);
        EXPECT_EQ(Tablero(Ventana), Antes);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, StateRequest,
                         ::testing::Values(Qt::WindowMaximized, Qt::WindowFullScreen),
                         [](const auto& Info) {
                             return Info.param == Qt::WindowMaximized ? "Maximize" : "FullScreen";
                         });

} // namespace
