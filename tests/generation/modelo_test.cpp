// The working grid, the stored centre grid, seeding and the band/stack exchanges.
#include "Generador.h"
#include "Validez.h"

#include <gtest/gtest.h>

namespace {

// A valid grid with a distinct digit pattern in every block.
Cuadricula GridDePrueba() {
    Cuadricula G;
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            for (int X = 1; X <= 3; ++X)
                for (int Y = 1; Y <= 3; ++Y) {
                    // Each digit comes from the cell's row and column across the whole grid, so
                    // every row, column and block holds 1 to 9; for example, block (2,1), cell
                    // (2,1) is row 4, column 0, giving (3·1 + 1 + 0) % 9 + 1 = 5.
                    const int Fila = 3 * (Z - 1) + X - 1, Columna = 3 * (V - 1) + Y - 1;
                    G(Z, V, X, Y) =
                        static_cast<Digito>((3 * (Fila % 3) + Fila / 3 + Columna) % 9 + 1);
                }
    return G;
}

// Azar is declared before Gen because Gen is built from it, and members start in declaration
// order. The fixed seed 7 makes every test run alike.
class Model : public ::testing::Test {
  protected:
    AzarSemilla Azar{7};
    Generador Gen{Azar};
};

TEST_F(Model, FreshGeneratorHoldsOnlyZeros) {
    EXPECT_EQ(Gen.Base, Cuadricula{});
    EXPECT_EQ(Gen.SolucionA, Cuadricula{});
}

TEST_F(Model, StoredSolutionSurvivesLaterWorkOnBase) {
    Gen.Base = GridDePrueba();
    ASSERT_TRUE(EsSudokuValido(Gen.Base));
    Gen.GuardarSolucion();
    EXPECT_EQ(Gen.SolucionA, GridDePrueba());

    // Base is changed after storing, so the equality that follows shows SolucionA is a separate
    // copy rather than a view of Base.
    Gen.Base(2, 3, 1, 1) = 0; // what a reveal does
    EXPECT_EQ(Gen.SolucionA, GridDePrueba());
    Gen.BorrarBase();
    EXPECT_EQ(Gen.Base, Cuadricula{});
    EXPECT_EQ(Gen.SolucionA, GridDePrueba());

    // Storing the emptied Base overwrites the earlier solution with zeros, so GuardarSolucion
    // copies Base as it stands and does not merge.
    Gen.GuardarSolucion();
    EXPECT_EQ(Gen.SolucionA, Cuadricula{});
}

struct CasoSiembra {
    Rejilla R;
    int Z, V; // block of A that is copied
};

class Seeding : public Model, public ::testing::WithParamInterface<CasoSiembra> {};

// Base is still all zeros from the fresh generator, so any non-zero cell outside block (1,1) would
// come from the seeding itself.
TEST_P(Seeding, CopiesTheSharedBlockOfAIntoBlock11Only) {
    const auto [R, Z, V] = GetParam();
    Gen.SolucionA = GridDePrueba();
    Gen.SembrarBloque(R);
    EXPECT_TRUE(BloquesIguales(Gen.Base, 1, 1, Gen.SolucionA, Z, V));
    // The seeded block is cleared in a copy, so the rest of Base can be compared with an empty
    // grid.
    Cuadricula SinSemilla = Gen.Base;
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            SinSemilla(1, 1, X, Y) = 0;
    EXPECT_EQ(SinSemilla, Cuadricula{});
    EXPECT_EQ(Gen.SolucionA, GridDePrueba());
}

INSTANTIATE_TEST_SUITE_P(OuterGrids, Seeding,
                         ::testing::Values(CasoSiembra{Rejilla::B, 1, 1},
                                           CasoSiembra{Rejilla::C, 1, 3},
                                           CasoSiembra{Rejilla::D, 3, 1},
                                           CasoSiembra{Rejilla::E, 3, 3}));

TEST_F(Model, ExchangesMoveWholeBlocks) {
    const Cuadricula Antes = GridDePrueba();

    Gen.Base = Antes;
    // Bands 1 and 3 swap and band 2 stays put, which keeps the grid valid. A second swap undoes
    // the first.
    Gen.CambiarFilasBloque();
    for (int V = 1; V <= 3; ++V) {
        EXPECT_TRUE(BloquesIguales(Gen.Base, 1, V, Antes, 3, V));
        EXPECT_TRUE(BloquesIguales(Gen.Base, 2, V, Antes, 2, V));
        EXPECT_TRUE(BloquesIguales(Gen.Base, 3, V, Antes, 1, V));
    }
    EXPECT_TRUE(EsSudokuValido(Gen.Base));
    Gen.CambiarFilasBloque();
    EXPECT_EQ(Gen.Base, Antes);

    Gen.CambiarColumnasBloque();
    for (int Z = 1; Z <= 3; ++Z) {
        EXPECT_TRUE(BloquesIguales(Gen.Base, Z, 1, Antes, Z, 3));
        EXPECT_TRUE(BloquesIguales(Gen.Base, Z, 2, Antes, Z, 2));
        EXPECT_TRUE(BloquesIguales(Gen.Base, Z, 3, Antes, Z, 1));
    }
    EXPECT_TRUE(EsSudokuValido(Gen.Base));
    Gen.CambiarColumnasBloque();
    EXPECT_EQ(Gen.Base, Antes);
}

TEST_F(Model, BothExchangesTurnTheBlocksAboutTheCentre) {
    const Cuadricula Antes = GridDePrueba();
    Gen.Base = Antes;
    // Block (Z,V) lands on (4−Z,4−V); for example, (1,2) goes to (3,2), and the centre stays.
    Gen.CambiarFilasColumnasBloque();
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            EXPECT_TRUE(BloquesIguales(Gen.Base, Z, V, Antes, 4 - Z, 4 - V)) << Z << V;

    const Cuadricula Ambos = Gen.Base;
    Gen.Base = Antes;
    // Columns then rows must match the combined exchange.
    Gen.CambiarColumnasBloque();
    Gen.CambiarFilasBloque();
    EXPECT_EQ(Gen.Base, Ambos);
}

} // namespace
