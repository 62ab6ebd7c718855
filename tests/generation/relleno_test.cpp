// The random filler: the two digit tests, band restarts and complete fills.
#include "AzarGuion.h"
#include "Generador.h"
#include "RellenoReferencia.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Celda {
    int Z, V, X, Y;
};

// Where one digit 5 stands, and what the two tests answer for 5 at (2, 2, 2, 2).
struct CasoPrueba {
    const char* Nombre;
    Celda Donde;
    bool Horizontal;
    bool Vertical;
};

class DigitTests : public ::testing::TestWithParam<CasoPrueba> {};

// The reference tests answer as the rule says, and the filler places 5 at
// the cursor exactly when both let it: with start digit 5 it takes 5, or
// else the next free digit, 6.
TEST_P(DigitTests, LookOnlyAtTheBlockTheRowToTheLeftAndTheColumnAbove) {
    const auto& Caso = GetParam();
    AzarGuion Azar({0.5}); // floor(9 * 0.5 + 1) = 5
    Generador Gen(Azar);
    Gen.Base(Caso.Donde.Z, Caso.Donde.V, Caso.Donde.X, Caso.Donde.Y) = 5;
    EXPECT_EQ(referencia::ElementoHorizontalValido(Gen.Base, 5, 2, 2, 2), Caso.Horizontal);
    EXPECT_EQ(referencia::ElementoVerticalValido(Gen.Base, 5, 2, 2, 2), Caso.Vertical);
    // Another digit is never affected.
    EXPECT_TRUE(referencia::ElementoHorizontalValido(Gen.Base, 4, 2, 2, 2));
    EXPECT_TRUE(referencia::ElementoVerticalValido(Gen.Base, 4, 2, 2, 2));

    std::int16_t Z = 2, V = 2, X = 2, Y = 2;
    Gen.ObtenerElementoBase(Z, V, X, Y, Relleno::Nuevo);
    EXPECT_TRUE(Azar.GuionAgotado());
    EXPECT_EQ((std::vector<int>{Z, V, X, Y}), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(Gen.Base(2, 2, 2, 2), Caso.Horizontal && Caso.Vertical ? 5 : 6);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DigitTests,
    ::testing::Values(CasoPrueba{"SameBlockLaterCell", {2, 2, 3, 3}, false, false},
                      CasoPrueba{"SameBlockEarlierCell", {2, 2, 1, 1}, false, false},
                      CasoPrueba{"RowToTheLeft", {2, 1, 2, 3}, false, true},
                      CasoPrueba{"OtherRowToTheLeft", {2, 1, 1, 3}, true, true},
                      CasoPrueba{"RowToTheRight", {2, 3, 2, 1}, true, true},
                      CasoPrueba{"ColumnAbove", {1, 2, 3, 2}, true, false},
                      CasoPrueba{"OtherColumnAbove", {1, 2, 3, 1}, true, true},
                      CasoPrueba{"ColumnBelow", {3, 2, 1, 2}, true, true},
                      CasoPrueba{"DiagonalBlockAbove", {1, 1, 2, 2}, true, true}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Snapshots of Base taken at every reseed, i.e. at the start of every attempt
// to place a digit.
struct Grabacion {
    std::vector<Cuadricula> Fotos;
};

int DigitosEn(const Cuadricula& G) {
    int N = 0;
    for (int I = 0; I < 81; ++I)
        N += G(I / 27 + 1, I / 9 % 3 + 1, I / 3 % 3 + 1, I % 3 + 1) != 0;
    return N;
}

// Start digit 1 everywhere makes the filler greedy. With block (1, 1) as
// 123/456/789 (filled so, or seeded so), block (1, 2) becomes 456/123, after
// which (1, 2, 3, 1) has no digit left: a forced dead end.
std::vector<double> Voraz(int N) {
    return std::vector<double>(static_cast<size_t>(N), 0.0);
}

struct CasoReinicio {
    const char* Nombre;
    Relleno Modo;
    int PrimerBloqueBorrado; // restart column
    int Muerto;              // placements before the dead end
};

class Band1Restart : public ::testing::TestWithParam<CasoReinicio> {};

TEST_P(Band1Restart, ClearsFromTheRestartColumnAndResumesAfterItsFirstCell) {
    const auto& Caso = GetParam();
    AzarGuion Azar(Voraz(Caso.Muerto), 99);
    Generador Gen(Azar);
    Grabacion G;
    Azar.Observar = [&] { G.Fotos.push_back(Gen.Base); };

    Cuadricula Semilla;
    if (Caso.Modo == Relleno::Sembrado) {
        for (int X = 1; X <= 3; ++X)
            for (int Y = 1; Y <= 3; ++Y)
                Gen.Base(1, 1, X, Y) = static_cast<Digito>(3 * (X - 1) + Y);
        Semilla = Gen.Base;
    }
    Gen.CrearBase(Caso.Modo);
    ASSERT_TRUE(EsSudokuValido(Gen.Base)) << Dibujar(Gen.Base);
    if (Caso.Modo == Relleno::Sembrado) {
        EXPECT_TRUE(BloquesIguales(Gen.Base, 1, 1, Semilla, 1, 1));
    }

    // Photo Muerto is the start of the placement that finds no digit; the next
    // one is taken right after the restart has cleared the band.
    const int Muerto = Caso.Muerto;
    ASSERT_GT(G.Fotos.size(), static_cast<size_t>(Muerto + 3));
    const Cuadricula& Antes = G.Fotos[Muerto];
    const Cuadricula& Borrado = G.Fotos[Muerto + 1];
    EXPECT_EQ(Antes(1, 2, 2, 3), 3) << Dibujar(Antes);
    EXPECT_EQ(Antes(1, 2, 3, 1), 0);

    for (int V = 1; V <= 3; ++V)
        for (int X = 1; X <= 3; ++X)
            for (int Y = 1; Y <= 3; ++Y) {
                const bool Borrable = V >= Caso.PrimerBloqueBorrado;
                EXPECT_EQ(Borrado(1, V, X, Y), Borrable ? 0 : Antes(1, V, X, Y))
                    << V << X << Y << "\n"
                    << Dibujar(Borrado);
            }

    // The restarted placement puts its digit at (1, a, 1, 1); the next visit of
    // the fill loop is (1, a, 1, 2).
    const int A = Caso.PrimerBloqueBorrado;
    const Cuadricula& Siguiente = G.Fotos[Muerto + 2];
    EXPECT_NE(Siguiente(1, A, 1, 1), 0);
    EXPECT_EQ(DigitosEn(Siguiente), DigitosEn(Borrado) + 1);
    const Cuadricula& Despues = G.Fotos[Muerto + 3];
    EXPECT_NE(Despues(1, A, 1, 2), 0);
    EXPECT_EQ(DigitosEn(Despues), DigitosEn(Siguiente) + 1);
    EXPECT_EQ(Despues(1, A, 1, 3), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Band1Restart,
                         ::testing::Values(CasoReinicio{"FreshGrid", Relleno::Nuevo, 1, 15},
                                           CasoReinicio{"SeededGrid", Relleno::Sembrado, 2, 6}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// Band 1 as 123456789 / 456789123 / 789123456 leaves the greedy filler no
// digit for (2, 1, 3, 3): a restart in band 2 with band 1 complete above.
TEST(Band2Restart, ClearsTheWholeBandAndNothingAbove) {
    AzarGuion Azar(Voraz(9), 5);
    Generador Gen(Azar);
    for (int V = 1; V <= 3; ++V)
        for (int X = 1; X <= 3; ++X)
            for (int Y = 1; Y <= 3; ++Y)
                Gen.Base(1, V, X, Y) =
                    static_cast<Digito>((3 * (X - 1) + 3 * (V - 1) + Y - 1) % 9 + 1);
    const Cuadricula Banda1 = Gen.Base;

    for (int K = 0; K < 8; ++K) {
        std::int16_t Z = 2, V = 1, X = static_cast<std::int16_t>(K / 3 + 1),
                     Y = static_cast<std::int16_t>(K % 3 + 1);
        Gen.ObtenerElementoBase(Z, V, X, Y, Relleno::Nuevo);
        ASSERT_EQ((std::vector<int>{Z, V, X, Y}), (std::vector<int>{2, 1, K / 3 + 1, K % 3 + 1}));
    }
    std::int16_t Z = 2, V = 1, X = 3, Y = 3;
    Gen.ObtenerElementoBase(Z, V, X, Y, Relleno::Nuevo);

    EXPECT_EQ((std::vector<int>{Z, V, X, Y}), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_TRUE(Azar.GuionAgotado());
    EXPECT_NE(Gen.Base(2, 1, 1, 1), 0);
    Cuadricula Esperado = Banda1;
    Esperado(2, 1, 1, 1) = Gen.Base(2, 1, 1, 1);
    EXPECT_EQ(Gen.Base, Esperado) << Dibujar(Gen.Base);
}

TEST(Fill, FreshFillsAreValid) {
    for (std::uint64_t Semilla = 1; Semilla <= 2000; ++Semilla) {
        AzarSemilla Azar(Semilla);
        Generador Gen(Azar);
        Gen.CrearBase(Relleno::Nuevo);
        ASSERT_TRUE(EsSudokuValido(Gen.Base)) << "seed " << Semilla << "\n" << Dibujar(Gen.Base);
    }
}

TEST(Fill, SeededFillsKeepTheirSeedAndAreValid) {
    for (std::uint64_t Semilla = 1; Semilla <= 500; ++Semilla) {
        AzarSemilla Azar(Semilla);
        Generador Gen(Azar);
        Gen.CrearBase(Relleno::Nuevo);
        Gen.GuardarSolucion();
        for (Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
            Gen.BorrarBase();
            Gen.SembrarBloque(R);
            const Cuadricula Semillero = Gen.Base;
            Gen.CrearBase(Relleno::Sembrado);
            ASSERT_TRUE(BloquesIguales(Gen.Base, 1, 1, Semillero, 1, 1)) << "seed " << Semilla;
            ASSERT_TRUE(EsSudokuValido(Gen.Base)) << "seed " << Semilla << "\n"
                                                  << Dibujar(Gen.Base);
        }
    }
}

// The fill loop written out, one direct call per cell: each call reads
// Base afresh.
void RellenarCeldaACelda(Generador& Gen, Relleno Modo) {
    for (std::int16_t Z = 1; Z <= 3; ++Z)
        for (std::int16_t V = 1; V <= 3; ++V) {
            if (Modo == Relleno::Sembrado && Z == 1 && V == 1)
                continue;
            for (std::int16_t X = 1; X <= 3; ++X)
                for (std::int16_t Y = 1; Y <= 3; ++Y)
                    Gen.ObtenerElementoBase(Z, V, X, Y, Modo);
        }
}

// CrearBase keeps running marks of what it placed instead of scanning; with
// the same draws it must make the very grid the reference scans make,
// restarts and all, and so must the fill loop of direct calls.
TEST(Fill, RunningMarksMakeTheGridTheScansMake) {
    for (std::uint64_t Semilla = 1; Semilla <= 300; ++Semilla) {
        for (Rejilla R : {Rejilla::A, Rejilla::B, Rejilla::E}) {
            const Relleno Modo = R == Rejilla::A ? Relleno::Nuevo : Relleno::Sembrado;
            AzarSemilla AzarRapido(Semilla), AzarLento(Semilla), AzarReferencia(Semilla);
            Generador Rapido(AzarRapido), Lento(AzarLento), Referencia(AzarReferencia);
            for (Generador* G : {&Rapido, &Lento, &Referencia}) {
                G->CrearBase(Relleno::Nuevo); // a solution to seed from
                G->GuardarSolucion();
                G->BorrarBase();
                if (Modo == Relleno::Sembrado)
                    G->SembrarBloque(R);
            }
            Rapido.CrearBase(Modo);
            RellenarCeldaACelda(Lento, Modo);
            referencia::CrearBase(Referencia.Base, AzarReferencia, Modo);
            ASSERT_EQ(Rapido.Base, Referencia.Base) << "seed " << Semilla << "\n"
                                                    << Dibujar(Rapido.Base) << "\n"
                                                    << Dibujar(Referencia.Base);
            ASSERT_EQ(Lento.Base, Referencia.Base) << "seed " << Semilla << "\n"
                                                   << Dibujar(Lento.Base) << "\n"
                                                   << Dibujar(Referencia.Base);
        }
    }
}

// Stale digits outside the seed must not steer the fill: with the same
// draws it makes the grid it makes from a clean seed.
TEST(Fill, StaleDigitsOnEntryDoNotSteerTheFill) {
    AzarSemilla Solucion(7);
    Generador Gen(Solucion);
    Gen.CrearBase(Relleno::Nuevo);
    Gen.GuardarSolucion();
    const Cuadricula Rancio = Gen.Base;

    Cuadricula Hechos[2];
    for (bool Limpio : {true, false}) {
        AzarSemilla Azar(8);
        Generador G(Azar);
        G.SolucionA = Gen.SolucionA;
        G.Base = Limpio ? Cuadricula{} : Rancio;
        G.SembrarBloque(Rejilla::C);
        G.CrearBase(Relleno::Sembrado);
        Hechos[Limpio] = G.Base;
    }
    EXPECT_EQ(Hechos[0], Hechos[1]) << Dibujar(Hechos[0]) << "\n" << Dibujar(Hechos[1]);
    EXPECT_TRUE(EsSudokuValido(Hechos[0]));
}

} // namespace
