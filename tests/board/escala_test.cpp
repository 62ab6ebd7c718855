// The window's twips in fewer pixels, for a screen too small for it. At
// full size every place is the 96-dpi one; at every smaller scale the board
// keeps its one-pixel details and the panels stay beside it, inside the
// window; the scale chosen is the largest that fits.
#include "Disposicion.h"

#include <gtest/gtest.h>

namespace {

constexpr int PasoCompleto = EscalaVentana::PasoCompleto;

TEST(WindowScale, AtFullSizeEveryPlaceIsThePixelsAt96Dpi) {
    const EscalaVentana Completa;
    EXPECT_EQ(ClienteEnVentana(Completa), QSize(804, 620));
    for (const CeldaDispuesta& D : DisposicionCeldas)
        EXPECT_EQ(CeldaEnVentana(D.Posicion, Completa), EnPixeles(D.Rectangulo))
            << NombreCelda(D.Posicion).toStdString();
    for (const LineaTwips& L : Lineas)
        EXPECT_EQ(EnTableroVentana(L, Completa), EnPixeles(L));
    EXPECT_EQ(EnTableroVentana(ExtensionTablero, Completa), EnPixeles(ExtensionTablero));
    for (const PanelDispuesto& P : Paneles)
        EXPECT_EQ(EnVentana(P.Rectangulo, Completa), EnPixeles(P.Rectangulo)) << P.Titulo;
    EXPECT_EQ(EnVentana(LetraCeldaTwips, Completa), 16);
    EXPECT_EQ(EnVentana(LetraControlesTwips, Completa), 13);
}

class EveryScale : public ::testing::TestWithParam<int> {
  protected:
    EscalaVentana E{GetParam()};
    QRect Celda(Rejilla R, int Z, int V, int I) const { return CeldaEnVentana({R, Z, V, I}, E); }
};

TEST_P(EveryScale, CellsOverlapByOnePixelInABlockAndStandOnePixelApartBetweenBlocks) {
    const int Lado = E.Paso + 1;
    for (const CeldaDispuesta& D : DisposicionCeldas)
        ASSERT_EQ(CeldaEnVentana(D.Posicion, E).size(), QSize(Lado, Lado))
            << NombreCelda(D.Posicion).toStdString();
    for (Rejilla R : TodasLasRejillas) {
        SCOPED_TRACE(LetraRejilla(R));
        // Along the top row of the grid: three cells, a gap, three cells...
        for (int V = 1; V <= 3; ++V) {
            EXPECT_EQ(Celda(R, 1, V, 2).left(), Celda(R, 1, V, 1).right()); // one pixel shared
            EXPECT_EQ(Celda(R, 1, V, 3).left(), Celda(R, 1, V, 2).right());
            if (V < 3) { // one pixel between two blocks
                EXPECT_EQ(Celda(R, 1, V + 1, 1).left(), Celda(R, 1, V, 3).right() + 2);
            }
        }
        // ... and down its left column.
        for (int Z = 1; Z <= 3; ++Z) {
            EXPECT_EQ(Celda(R, Z, 1, 4).top(), Celda(R, Z, 1, 1).bottom());
            if (Z < 3) {
                EXPECT_EQ(Celda(R, Z + 1, 1, 1).top(), Celda(R, Z, 1, 7).bottom() + 2);
            }
        }
    }
    // Grid A's corner blocks lie cell on cell on the outer grids'.
    struct Compartido {
        int Z, V;
        Rejilla Otra;
        int OtraZ, OtraV;
    };
    for (const Compartido& C : {Compartido{1, 1, Rejilla::B, 3, 3},
                                {1, 3, Rejilla::C, 3, 1},
                                {3, 1, Rejilla::D, 1, 3},
                                {3, 3, Rejilla::E, 1, 1}})
        for (int I = 1; I <= 9; ++I)
            EXPECT_EQ(Celda(Rejilla::A, C.Z, C.V, I), Celda(C.Otra, C.OtraZ, C.OtraV, I));
}

TEST_P(EveryScale, AGridsFrameLiesTwoPixelsBeforeItsFirstCellAndOneAfterItsLast) {
    // Line5, Line4, Line2, Line6: the top, bottom, left and right of grid B.
    const QRect Primera = Celda(Rejilla::B, 1, 1, 1), Ultima = Celda(Rejilla::B, 3, 3, 9);
    EXPECT_EQ(EnTableroVentana(Lineas[4], E).y1(), Primera.top() - 2);
    EXPECT_EQ(EnTableroVentana(Lineas[5], E).y1(), Ultima.bottom() + 2);
    EXPECT_EQ(EnTableroVentana(Lineas[6], E).x1(), Primera.left() - 2);
    EXPECT_EQ(EnTableroVentana(Lineas[7], E).x1(), Ultima.right() + 2);
    // Line1(1), the top of A between B and C: from B's right frame line to C's left.
    const QLine ArribaDeA = EnTableroVentana(Lineas[1], E);
    EXPECT_EQ(ArribaDeA.y1(), Celda(Rejilla::A, 1, 1, 1).top() - 2);
    EXPECT_EQ(ArribaDeA.x1(), EnTableroVentana(Lineas[7], E).x1() - 2);
    EXPECT_EQ(ArribaDeA.x2(), Celda(Rejilla::C, 1, 1, 1).left());
}

TEST_P(EveryScale, TheBoardAndThePanelsKeepTheirPlacesInsideTheWindow) {
    const QRect Cliente(QPoint(0, 0), ClienteEnVentana(E));
    const QRect Tablero = EnTableroVentana(ExtensionTablero, E);
    EXPECT_TRUE(Cliente.contains(Tablero)) << Tablero.right() << " " << Tablero.bottom();
    for (const LineaTwips& L : Lineas) {
        const QLine Linea = EnTableroVentana(L, E);
        EXPECT_TRUE(Tablero.contains(Linea.p1()) && Tablero.contains(Linea.p2()));
    }
    for (const PanelDispuesto& P : Paneles) {
        SCOPED_TRACE(P.Titulo);
        const QRect Panel = EnVentana(P.Rectangulo, E);
        EXPECT_TRUE(Cliente.contains(Panel));
        EXPECT_GT(Panel.left(), Tablero.right() + 1);
        // In proportion: within a pixel of the full size's, scaled.
        EXPECT_NEAR(Panel.width(), EnPixeles(P.Rectangulo).width() * E.Factor(), 1);
    }
    EXPECT_NEAR(Cliente.width(), 804 * E.Factor(), 1);
    EXPECT_NEAR(Cliente.height(), 620 * E.Factor(), 1);
    // The digits stay legible: 8 pixels at the smallest scale.
    EXPECT_GE(EnVentana(LetraCeldaTwips, E), 8);
}

INSTANTIATE_TEST_SUITE_P(Pitches, EveryScale,
                         ::testing::Range(EscalaVentana::PasoMinimo, PasoCompleto + 1));

// The scale taken is the largest whose window fits, and the next larger
// does not: along each direction alone and both at once.
TEST(WindowScale, TheLargestThatFitsIsTaken) {
    const auto Cabe = [](const EscalaVentana& E, const QSize& Hueco) {
        const QSize C = ClienteEnVentana(E);
        return C.width() <= Hueco.width() && C.height() <= Hueco.height();
    };
    for (int Lado = 0; Lado <= 1300; Lado += 7)
        for (const QSize Hueco :
             {QSize(Lado, 2000), QSize(2000, Lado), QSize(Lado, Lado * 3 / 4)}) {
            SCOPED_TRACE(testing::Message() << Hueco.width() << " x " << Hueco.height());
            const EscalaVentana E = EscalaQueCabe(Hueco);
            if (E.Paso > EscalaVentana::PasoMinimo) {
                EXPECT_TRUE(Cabe(E, Hueco));
            }
            if (E.Paso < PasoCompleto) {
                EXPECT_FALSE(Cabe(EscalaVentana{E.Paso + 1}, Hueco));
            }
        }
    EXPECT_EQ(EscalaQueCabe({804, 620}).Paso, PasoCompleto);
    EXPECT_EQ(EscalaQueCabe({804, 619}).Paso, PasoCompleto - 1);
    EXPECT_EQ(EscalaQueCabe({0, 0}).Paso, EscalaVentana::PasoMinimo);
}

} // namespace
