// The counter on clue sets that creation never makes but clue removal can:
// few clues, all in one grid, or an outer grid at odds with grid A. Each is
// answered within a node budget far above what it needs, where a search
// that left an outer grid unchecked until A was complete ran for minutes,
// and sparse sets taken from solved boards (ConjuntosHostiles.h).
#include "BusquedaLenta.h"
#include "ConjuntosHostiles.h"
#include "Soluciones.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One solution, and none: two 9x9 clue sets that are slow for singles alone.
const std::string Unica9 =
    ".....2.........45......5..721..67..44..9...7.6...14...9.2........6....93.5..9..26";
const std::string SinSolucion9 =
    "...73.......6...52......3.7..3......8.....6.1.978.4...97..5..4..4..7...3..8.9....";
const std::string Clasico =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string ClasicoResuelto =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

Planteamiento Solo(Rejilla R, const std::string& Pistas, FormaPuzle Forma = FormaPuzle::Samurai) {
    Planteamiento P;
    P.Forma = Forma;
    P.Pistas[static_cast<std::size_t>(R)] = LeerRejilla(Pistas);
    return P;
}

// Grid A the classic puzzle; grid B the same puzzle turned upside down
// (rows reversed), so that B's corner under A must repeat A's first rows
// upside down: no digit of A's block (1, 1) fits.
Planteamiento BEnContraDeA() {
    Planteamiento P = Solo(Rejilla::A, Clasico);
    const Cuadricula A = LeerRejilla(Clasico);
    for (int L = 0; L < 81; ++L)
        DigitoEn(P.Pistas[1], L) = DigitoEn(A, Casilla(8 - L / 9, L % 9));
    return P;
}

// A Samurai from the five grids' lines, A to E.
Planteamiento Samurai(const std::array<std::string_view, 5>& Lineas) {
    Planteamiento P;
    for (std::size_t G = 0; G < 5; ++G)
        P.Pistas[G] = LeerRejilla(std::string(Lineas[G]));
    return P;
}

template <std::size_t I> Planteamiento Disperso() {
    return Samurai(SamuraisDispersos[I]);
}
template <std::size_t I> Planteamiento Errante() {
    return Samurai(SamuraisErrantes[I]);
}
template <std::size_t I> Planteamiento NueveErrante() {
    return Solo(Rejilla::A, std::string(NuevesErrantes[I]), FormaPuzle::UnaRejilla);
}
template <std::size_t I> Planteamiento SamuraiLento() {
    return Samurai(SamuraisLentos[I]);
}
template <std::size_t I> Planteamiento DeCola() {
    return Samurai(SamuraisDeCola[I]);
}
template <std::size_t I> Planteamiento Tramado() {
    return Samurai(SamuraisTramados[I]);
}
template <std::size_t I> Planteamiento NueveLento() {
    return Solo(Rejilla::A, std::string(NuevesLentos[I]), FormaPuzle::UnaRejilla);
}

struct CasoHostil {
    const char* Nombre;
    Planteamiento (*Hacer)();
    int Esperado; // solutions, up to 2
    // Tens of thousands of nodes take milliseconds; these need far fewer.
    // The wandering sets once took from 350 (a lone 9x9) to 400,000 nodes.
    long long Presupuesto = 20000;
};

class HostileClues : public ::testing::TestWithParam<CasoHostil> {};

TEST_P(HostileClues, AreCountedWithinANodeBudget) {
    const CasoHostil& Caso = GetParam();
    const Planteamiento P = Caso.Hacer();
    const Recuento R = ContarSoluciones(P, 2);
    EXPECT_EQ(R.Soluciones, Caso.Esperado);
    EXPECT_LE(R.Nodos, Caso.Presupuesto);
    if (R.Soluciones >= 1) {
        EXPECT_TRUE(RespetaPlanteamiento(R.Primera, P));
        if (P.Forma == FormaPuzle::Samurai) {
            EXPECT_TRUE(BloquesCompartidosIguales(R.Primera));
        }
        for (const Rejilla G : TodasLasRejillas)
            if (RejillaEnJuego(P.Forma, G)) {
                EXPECT_TRUE(EsSudokuValido(R.Primera[static_cast<std::size_t>(G)]))
                    << LetraRejilla(G);
            }
    }
    if (R.Soluciones >= 2) {
        EXPECT_TRUE(RespetaPlanteamiento(R.Segunda, P));
        EXPECT_NE(R.Primera, R.Segunda);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileClues,
    ::testing::Values(
        CasoHostil{"EmptyBoard", [] { return Planteamiento{}; }, 2},
        CasoHostil{"GridAAlone", [] { return Solo(Rejilla::A, Clasico); }, 2},
        CasoHostil{"UniqueNineAsGridEAlone", [] { return Solo(Rejilla::E, Unica9); }, 2},
        CasoHostil{"UnsolvableNineAsGridEAlone", [] { return Solo(Rejilla::E, SinSolucion9); }, 0},
        CasoHostil{"UnsolvableNineAsGridAAlone", [] { return Solo(Rejilla::A, SinSolucion9); }, 0},
        CasoHostil{"UnsolvableNineInNormalMode",
                   [] { return Solo(Rejilla::C, SinSolucion9, FormaPuzle::CuatroRejillas); }, 0},
        CasoHostil{"GridBAtOddsWithGridA", BEnContraDeA, 0},
        CasoHostil{"SparseSamurai1", Disperso<0>, 2}, CasoHostil{"SparseSamurai2", Disperso<1>, 2},
        CasoHostil{"SparseSamurai3", Disperso<2>, 2}, CasoHostil{"SparseSamurai4", Disperso<3>, 2},
        // Grid A alone, its shared blocks narrowed by the outer grids,
        // has no completion that singles find out quickly.
        CasoHostil{"WanderingSamurai1", Errante<0>, 2, 2000},
        CasoHostil{"WanderingSamurai2", Errante<1>, 2, 2000},
        CasoHostil{"WanderingSamurai3", Errante<2>, 2, 2000},
        CasoHostil{"WanderingSamurai4", Errante<3>, 2, 2000},
        // They take 6,815, 2,091, 2,188, 2,307 and 1,164 nodes; without the
        // looks at single grids alone the third and fourth take 8,883 and
        // 4,777.
        CasoHostil{"SlowSamurai1", SamuraiLento<0>, 2, 10000},
        CasoHostil{"SlowSamurai2", SamuraiLento<1>, 2, 3000},
        CasoHostil{"SlowSamurai3", SamuraiLento<2>, 2, 3000},
        CasoHostil{"SlowSamurai4", SamuraiLento<3>, 2, 3000},
        CasoHostil{"SlowSamurai5", SamuraiLento<4>, 2, 2000},
        // They took 86,733, 31,864 and 29,327 nodes when every listing
        // round came before the search went on; now 4,000 to 7,000. The
        // other two: 31,000 and 27,000 (most in one outer grid alone).
        CasoHostil{"TailSamurai1", DeCola<0>, 2, 20000},
        CasoHostil{"TailSamurai2", DeCola<1>, 2, 25000},
        CasoHostil{"TailSamurai3", DeCola<2>, 2, 100000},
        CasoHostil{"TailSamurai4", DeCola<3>, 2, 20000},
        CasoHostil{"TailSamurai5", DeCola<4>, 2, 100000},
        // The crafted family: 15,000 to 100,000 nodes each, most of them
        // listing the outer grids' possible shared blocks; searched through
        // A without the lists, 1.6 to 18 million. Budgets about four times
        // the nodes.
        CasoHostil{"CraftedSamurai1", Tramado<0>, 0, 100000},
        CasoHostil{"CraftedSamurai2", Tramado<1>, 0, 100000},
        CasoHostil{"CraftedSamurai3", Tramado<2>, 0, 160000},
        CasoHostil{"CraftedSamurai4", Tramado<3>, 0, 100000},
        CasoHostil{"CraftedSamurai5", Tramado<4>, 0, 100000},
        CasoHostil{"CraftedSamurai6", Tramado<5>, 0, 100000},
        CasoHostil{"CraftedSamurai7", Tramado<6>, 0, 400000},
        CasoHostil{"WanderingNine1", NueveErrante<0>, 2, 400},
        CasoHostil{"WanderingNine2", NueveErrante<1>, 2, 400},
        CasoHostil{"WanderingNine3", NueveErrante<2>, 2, 400},
        // They took 1,300 to 3,100 nodes.
        CasoHostil{"SlowNine1", NueveLento<0>, 2, 200},
        CasoHostil{"SlowNine2", NueveLento<1>, 2, 200},
        CasoHostil{"SlowNine3", NueveLento<2>, 2, 200},
        CasoHostil{"SlowNine4", NueveLento<3>, 2, 200},
        CasoHostil{
            "TwentyClueNine",
            [] { return Solo(Rejilla::A, std::string(NueveDeVeinte), FormaPuzle::UnaRejilla); }, 2},
        CasoHostil{
            "TwentyClueNineAsGridD",
            [] { return Solo(Rejilla::D, std::string(NueveDeVeinte), FormaPuzle::CuatroRejillas); },
            2}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Lone grids that were slow for a search branching on cells with singles
// only (it gave up and started over in another order), and published hard
// ones: the count is exact, and the two solutions differ.
struct Reinicio {
    std::string Nombre;
    std::string Pistas;
    int Esperado; // up to 2
};

class SlowLoneGrids : public ::testing::TestWithParam<Reinicio> {};

TEST_P(SlowLoneGrids, CountsExactly) {
    const Reinicio& Caso = GetParam();
    const Cuadricula Pistas = LeerRejilla(Caso.Pistas);
    const Recuento R = ContarSoluciones(Solo(Rejilla::A, Caso.Pistas, FormaPuzle::UnaRejilla), 2);
    EXPECT_LE(R.Nodos, 1000);
    ASSERT_EQ(R.Soluciones, Caso.Esperado);
    for (int K = 0; K < R.Soluciones; ++K) {
        const Cuadricula& S = (K == 0 ? R.Primera : R.Segunda)[0];
        EXPECT_TRUE(EsSudokuValido(S) && RespetaPistas(S, Pistas)) << Dibujar(S);
    }
    if (R.Soluciones == 2) {
        EXPECT_NE(R.Primera[0], R.Segunda[0]);
    }
}

std::vector<Reinicio> CasosReinicio() {
    std::vector<Reinicio> Casos;
    for (const auto Linea : NuevesReiniciados)
        Casos.push_back({"Sparse" + std::to_string(Casos.size() + 1), std::string(Linea), 2});
    Casos.push_back({"HardWithOneSolution", std::string(NueveDuro), 1});
    // Met again in another order, the one solution must count once.
    int Permutado = 0;
    for (const auto Linea : NuevesDurosPermutados)
        Casos.push_back({"HardPermuted" + std::to_string(++Permutado), std::string(Linea), 1});
    Casos.push_back({"HardWithNone", std::string(NueveDuroSinSolucion), 0});
    return Casos;
}

INSTANTIATE_TEST_SUITE_P(Table, SlowLoneGrids, ::testing::ValuesIn(CasosReinicio()),
                         [](const auto& Info) { return Info.param.Nombre; });

// The sparse ones have two solutions or more by the plain search too, and
// the hard one is the published solution.
TEST(SlowLoneGrids, FixturesAreWhatTheySeem) {
    for (const auto Linea : NuevesReiniciados)
        EXPECT_EQ(ContarLentoRejilla(LeerRejilla(std::string(Linea)), 2), 2) << Linea;
    EXPECT_EQ(ContarSolucionesRejilla(LeerRejilla(std::string(NueveDuro)), 2).Primera,
              LeerRejilla(std::string(NueveDuroResuelto)));
}

// The lone grids themselves: the unique one has its one solution, the other
// none.
TEST(HostileClues, TheNineByNineSetsAreWhatTheySeem) {
    EXPECT_EQ(ContarSolucionesRejilla(LeerRejilla(Unica9), 2).Soluciones, 1);
    EXPECT_EQ(ContarSolucionesRejilla(LeerRejilla(SinSolucion9), 2).Soluciones, 0);
}

// Grid B of BEnContraDeA alone has one solution; with A's solved corner
// copied in, none: the clash is between the grids, not inside B.
TEST(HostileClues, GridBClashesOnlyWithGridA) {
    const Planteamiento P = BEnContraDeA();
    const Cuadricula B = P.Pistas[1];
    ASSERT_EQ(ContarSolucionesRejilla(B, 2).Soluciones, 1);
    Cuadricula ConEsquina = B;
    const Cuadricula A = LeerRejilla(ClasicoResuelto);
    for (int L = 0; L < 81; ++L)
        if (const int LA = LugarEnA(Rejilla::B, L); LA >= 0)
            DigitoEn(ConEsquina, L) = DigitoEn(A, LA);
    EXPECT_EQ(ContarSolucionesRejilla(ConEsquina, 2).Soluciones, 0);
}

} // namespace
