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

// The reference tests, the rule the filler is held to (see
// RunningMarksMakeTheGridTheScansMake), answer as the rule says.
TEST_P(DigitTests, LookOnlyAtTheBlockTheRowToTheLeftAndTheColumnAbove) {
    const auto& Caso = GetParam();
    Cuadricula Base;
    Base(Caso.Donde.Z, Caso.Donde.V, Caso.Donde.X, Caso.Donde.Y) = 5;
    EXPECT_EQ(referencia::ElementoHorizontalValido(Base, 5, 2, 2, 2), Caso.Horizontal);
    EXPECT_EQ(referencia::ElementoVerticalValido(Base, 5, 2, 2, 2), Caso.Vertical);
    // Another digit is never affected.
    EXPECT_TRUE(referencia::ElementoHorizontalValido(Base, 4, 2, 2, 2));
    EXPECT_TRUE(referencia::ElementoVerticalValido(Base, 4, 2, 2, 2));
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

// Band 1 drawn as 123456789 / 456789123 / 789123456 (each start digit the
// digit wanted), then start digit 1 leaves the greedy filler no digit for
// (2, 1, 3, 3): a restart in band 2 with band 1 complete above.
TEST(Band2Restart, ClearsTheWholeBandAndNothingAboveAndResumesAtItsStart) {
    std::vector<double> Guion;
    Cuadricula Banda1;
    for (int V = 1; V <= 3; ++V)
        for (int X = 1; X <= 3; ++X)
            for (int Y = 1; Y <= 3; ++Y) {
                const int D = (3 * (X - 1) + 3 * (V - 1) + Y - 1) % 9 + 1;
                Banda1(1, V, X, Y) = static_cast<Digito>(D);
                Guion.push_back((D - 1) / 9.0 + 1 / 18.0); // floor(9 r + 1) = D
            }
    const std::vector<double> Voraces = Voraz(9); // eight placements and the dead end
    Guion.insert(Guion.end(), Voraces.begin(), Voraces.end());
    AzarGuion Azar(Guion, 5);
    Generador Gen(Azar);
    Grabacion G;
    Azar.Observar = [&] { G.Fotos.push_back(Gen.Base); };

    Gen.CrearBase(Relleno::Nuevo);
    ASSERT_TRUE(EsSudokuValido(Gen.Base)) << Dibujar(Gen.Base);

    // Photo 35 is the start of the placement at (2, 1, 3, 3), which finds
    // no digit; photo 36 is taken right after the restart.
    ASSERT_GT(G.Fotos.size(), 38u);
    const Cuadricula& Antes = G.Fotos[35];
    Cuadricula Octavo = Banda1;
    for (int K = 0; K < 8; ++K)
        Octavo(2, 1, K / 3 + 1, K % 3 + 1) = Antes(2, 1, K / 3 + 1, K % 3 + 1);
    EXPECT_EQ(Antes, Octavo) << Dibujar(Antes);
    EXPECT_EQ(DigitosEn(Antes), 27 + 8);
    EXPECT_EQ(G.Fotos[36], Banda1) << Dibujar(G.Fotos[36]);

    // The restarted placement puts its digit at (2, 1, 1, 1); the fill goes
    // on at (2, 1, 1, 2).
    Cuadricula Esperado = Banda1;
    Esperado(2, 1, 1, 1) = G.Fotos[37](2, 1, 1, 1);
    EXPECT_NE(Esperado(2, 1, 1, 1), 0);
    EXPECT_EQ(G.Fotos[37], Esperado) << Dibujar(G.Fotos[37]);
    EXPECT_NE(G.Fotos[38](2, 1, 1, 2), 0);
    EXPECT_EQ(DigitosEn(G.Fotos[38]), 27 + 2);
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

// CrearBase keeps running marks of what it placed instead of scanning; with
// the same draws it must make the very grid the reference scans make,
// restarts and all.
TEST(Fill, RunningMarksMakeTheGridTheScansMake) {
    for (std::uint64_t Semilla = 1; Semilla <= 300; ++Semilla) {
        for (Rejilla R : {Rejilla::A, Rejilla::B, Rejilla::E}) {
            const Relleno Modo = R == Rejilla::A ? Relleno::Nuevo : Relleno::Sembrado;
            AzarSemilla AzarRapido(Semilla), AzarReferencia(Semilla);
            Generador Rapido(AzarRapido), Referencia(AzarReferencia);
            for (Generador* G : {&Rapido, &Referencia}) {
                G->CrearBase(Relleno::Nuevo); // a solution to seed from
                G->GuardarSolucion();
                G->BorrarBase();
                if (Modo == Relleno::Sembrado)
                    G->SembrarBloque(R);
            }
            Rapido.CrearBase(Modo);
            referencia::CrearBase(Referencia.Base, AzarReferencia, Modo);
            ASSERT_EQ(Rapido.Base, Referencia.Base) << "seed " << Semilla << "\n"
                                                    << Dibujar(Rapido.Base) << "\n"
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
