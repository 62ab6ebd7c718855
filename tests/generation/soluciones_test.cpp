// The solution counter: a table of lone grids and Samurai boards with known
// counts, and a cross-check against a plain backtracking search.
#include "BusquedaLenta.h"
#include "Generador.h"
#include "Soluciones.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const std::string Clasico =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string ClasicoResuelto =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

struct CasoRejilla {
    const char* Nombre;
    std::string Pistas;
    int Limite;
    int Esperado;
};

class GridCount : public ::testing::TestWithParam<CasoRejilla> {};

TEST_P(GridCount, CountsUpToTheLimitAndReturnsDifferingSolutions) {
    const CasoRejilla& Caso = GetParam();
    const Cuadricula Pistas = LeerRejilla(Caso.Pistas);
    const RecuentoRejilla R = ContarSolucionesRejilla(Pistas, Caso.Limite);
    EXPECT_EQ(R.Soluciones, Caso.Esperado);
    if (R.Soluciones >= 1) {
        EXPECT_TRUE(EsSudokuValido(R.Primera));
        EXPECT_TRUE(RespetaPistas(R.Primera, Pistas));
    }
    if (R.Soluciones >= 2) {
        EXPECT_TRUE(EsSudokuValido(R.Segunda));
        EXPECT_TRUE(RespetaPistas(R.Segunda, Pistas));
        EXPECT_NE(R.Primera, R.Segunda);
    }
    if (Caso.Esperado == 1) {
        EXPECT_EQ(R.Primera, LeerRejilla(ClasicoResuelto));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridCount,
    ::testing::Values(
        CasoRejilla{"Empty", std::string(81, '0'), 2, 2},
        CasoRejilla{"EmptyUpToFive", std::string(81, '0'), 5, 5},
        CasoRejilla{"Classic", Clasico, 2, 1}, CasoRejilla{"ClassicSolved", ClasicoResuelto, 2, 1},
        // Rows 4 and 5, columns 6 and 9 of the solution: 1 and 3 swap.
        CasoRejilla{"DeadlyRectangle",
                    "534678912672195348198342567859760420426850790713924856961537284287419635"
                    "345286179",
                    5, 2},
        CasoRejilla{"DeadlyRectangleLimitOne",
                    "534678912672195348198342567859760420426850790713924856961537284287419635"
                    "345286179",
                    1, 1},
        // A 1 where the one solution has 4: no clue clashes, yet nothing fits.
        CasoRejilla{"WrongButNoClash",
                    "531070000600195000098000060800060003400803001700020006060000280000419005"
                    "000080079",
                    2, 0},
        CasoRejilla{"TwoFivesInARow",
                    "535070000600195000098000060800060003400803001700020006060000280000419005"
                    "000080079",
                    2, 0}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A complete Samurai solution: the one solution of a seeded creation made
// unique, its digits relabelled by Permutacion.
Rejillas SamuraiCompleto(const std::array<Digito, 10>& Permutacion, std::uint64_t Semilla = 1) {
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Rejillas S = Gen.Crear(TipoSudoku::Cruzado).Respuesta;
    for (auto& G : S)
        for (int L = 0; L < 81; ++L)
            DigitoEn(G, L) = Permutacion[static_cast<std::size_t>(DigitoEn(G, L))];
    return S;
}

constexpr std::array<Digito, 10> Identidad{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The solution without the cells where Quitar says so.
template <typename Funcion>
Planteamiento Sin(const Rejillas& S, FormaPuzle Forma, Funcion&& Quitar) {
    Planteamiento P{S, Forma};
    for (int G = 0; G < 5; ++G)
        for (int L = 0; L < 81; ++L)
            if (Quitar(G, L))
                DigitoEn(P.Pistas[static_cast<std::size_t>(G)], L) = 0;
    return P;
}

void ComprobarSoluciones(const Recuento& R, const Planteamiento& P) {
    if (R.Soluciones == 0)
        return;
    const int Primera = P.Forma == FormaPuzle::CuatroRejillas ? 1 : 0;
    for (int G = Primera; G < 5; ++G) {
        const auto Gs = static_cast<std::size_t>(G);
        EXPECT_TRUE(EsSudokuValido(R.Primera[Gs])) << "grid " << G;
        if (R.Soluciones >= 2) {
            EXPECT_TRUE(EsSudokuValido(R.Segunda[Gs])) << "grid " << G;
        }
    }
    EXPECT_TRUE(RespetaPlanteamiento(R.Primera, P));
    if (R.Soluciones >= 2) {
        EXPECT_TRUE(RespetaPlanteamiento(R.Segunda, P));
        EXPECT_NE(R.Primera, R.Segunda);
    }
    if (P.Forma == FormaPuzle::Samurai) {
        EXPECT_TRUE(BloquesCompartidosIguales(R.Primera));
    }
}

TEST(SamuraiCount, TheEmptyBoardHasManyAndItsSolutionOne) {
    const Rejillas S = SamuraiCompleto(Identidad);
    for (const Cuadricula& G : S)
        ASSERT_TRUE(EsSudokuValido(G));
    ASSERT_TRUE(BloquesCompartidosIguales(S));
    EXPECT_EQ(ContarSoluciones(Planteamiento{}, 3).Soluciones, 3);
    const Planteamiento Lleno{S, FormaPuzle::Samurai};
    const Recuento R = ContarSoluciones(Lleno, 2);
    EXPECT_EQ(R.Soluciones, 1);
    EXPECT_EQ(R.Primera, S);
}

TEST(SamuraiCount, AThinnedSolutionStaysUnique) {
    const Rejillas S = SamuraiCompleto({0, 4, 9, 1, 7, 2, 8, 3, 6, 5});
    // About a fifth of the cells gone, at random.
    std::mt19937 Azar(3);
    const Planteamiento P = Sin(S, FormaPuzle::Samurai, [&](int, int) { return Azar() % 5 == 0; });
    const Recuento R = ContarSoluciones(P, 2);
    ComprobarSoluciones(R, P);
    EXPECT_EQ(R.Soluciones, 1);
    EXPECT_EQ(R.Primera, S);
    EXPECT_EQ(ContarLento(P, 2), 1);
}

// Cells of A and B taken out of a full board, in a seeded order, as long as
// the board stays unique when B's digits under A are copied where the user
// sees them (into A), until it is no longer unique without that copy. B's
// own cells under A still hold their digits: the user does not see them, so
// they must not decide anything.
Planteamiento SoloLasPistasOcultasDecidirian(const Rejillas& S, Planteamiento& Visto) {
    Planteamiento Oculto{S, FormaPuzle::Samurai};
    auto Copiar = [](const Planteamiento& P) {
        Planteamiento V = P;
        for (int L = 0; L < 81; ++L)
            if (const int LA = LugarEnA(Rejilla::B, L); LA >= 0)
                DigitoEn(V.Pistas[0], LA) = DigitoEn(P.Pistas[1], L);
        return V;
    };
    std::vector<std::pair<int, int>> Orden;
    for (int G = 0; G < 2; ++G)
        for (int L = 0; L < 81; ++L)
            if (G == 0 || LugarEnA(Rejilla::B, L) < 0)
                Orden.emplace_back(G, L);
    std::shuffle(Orden.begin(), Orden.end(), std::mt19937(5));
    for (const auto& [G, L] : Orden) {
        Digito& D = DigitoEn(Oculto.Pistas[static_cast<std::size_t>(G)], L);
        const Digito Antes = D;
        D = 0;
        if (ContarSoluciones(Copiar(Oculto), 2).Soluciones != 1) {
            D = Antes;
            continue;
        }
        if (ContarSoluciones(Oculto, 2).Soluciones >= 2)
            break;
    }
    Visto = Copiar(Oculto);
    return Oculto;
}

TEST(SamuraiCount, CluesHiddenUnderGridADoNotCount) {
    const Rejillas S = SamuraiCompleto(Identidad);
    Planteamiento Visto;
    const Planteamiento Oculto = SoloLasPistasOcultasDecidirian(S, Visto);
    ASSERT_EQ(ContarSoluciones(Visto, 5).Soluciones, 1);
    ASSERT_EQ(ContarLento(Visto, 2), 1);

    const Recuento R = ContarSoluciones(Oculto, 2);
    ComprobarSoluciones(R, Oculto);
    EXPECT_EQ(R.Soluciones, 2);
    EXPECT_EQ(ContarLento(Oculto, 2), 2);
}

TEST(SamuraiCount, NormalModeIgnoresGridAAndMultipliesTheGrids) {
    const Rejillas S = SamuraiCompleto(Identidad);
    // Grid A empty and wrong: it is not part of the puzzle.
    Planteamiento P = Sin(S, FormaPuzle::CuatroRejillas, [](int G, int) { return G == 0; });
    DigitoEn(P.Pistas[0], 0) = 1;
    DigitoEn(P.Pistas[0], 1) = 1;
    EXPECT_EQ(ContarSoluciones(P, 5).Soluciones, 1);

    // Deadly rectangles in two grids: 2 x 2 solutions.
    for (const Rejilla R : {Rejilla::C, Rejilla::E}) {
        const auto G = static_cast<std::size_t>(R);
        const auto Rect = RectanguloMortal(S[G]);
        ASSERT_TRUE(Rect.has_value());
        for (int L : *Rect)
            DigitoEn(P.Pistas[G], L) = 0;
    }
    const Recuento R = ContarSoluciones(P, 5);
    ComprobarSoluciones(R, P);
    EXPECT_EQ(R.Soluciones, 4);
    EXPECT_EQ(ContarSoluciones(P, 3).Soluciones, 3);
}

TEST(SamuraiCount, ContradictoryCluesGiveNone) {
    const Rejillas S = SamuraiCompleto(Identidad);
    // A clash between an outer grid's seen cell and grid A across their
    // shared block's row.
    Planteamiento P =
        Sin(S, FormaPuzle::Samurai, [](int G, int L) { return G == 0 || L % 3 == 0; });
    const int LB = Casilla(6, 0); // B's row 7, outside the shared block
    const int LA = Casilla(0, 0); // A's row 1, in the shared block
    DigitoEn(P.Pistas[0], LA) = DigitoEn(S[1], LB) == 9 ? 8 : 9;
    DigitoEn(P.Pistas[1], LB) = DigitoEn(P.Pistas[0], LA);
    EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 0);
    EXPECT_EQ(ContarLento(P, 2), 0);
}

// Random boards from solutions with cells taken out, some with a digit
// changed: the counter and the plain search agree, up to a limit of 3.
TEST(CrossedCount, AgreesWithAPlainSearchOnSmallRandomCases) {
    std::mt19937 Azar(20261217);
    for (int Caso = 0; Caso < 300; ++Caso) {
        SCOPED_TRACE(testing::Message() << "case " << Caso);
        std::array<Digito, 10> Permutacion = Identidad;
        std::shuffle(Permutacion.begin() + 1, Permutacion.end(), Azar);
        const Rejillas S = SamuraiCompleto(Permutacion, static_cast<std::uint64_t>(Caso % 7));
        const bool Normal = Caso % 3 == 0;
        const int Hueco = 20 + static_cast<int>(Azar() % 36); // percent of cells taken out
        Planteamiento P = Sin(S, Normal ? FormaPuzle::CuatroRejillas : FormaPuzle::Samurai,
                              [&](int, int) { return static_cast<int>(Azar() % 100) < Hueco; });
        if (Caso % 4 == 1) { // one wrong clue
            auto& G = P.Pistas[Azar() % 5];
            Digito& D = DigitoEn(G, static_cast<int>(Azar() % 81));
            D = static_cast<Digito>(1 + Azar() % 9);
        }
        const int Lento = ContarLento(P, 3);
        const Recuento R = ContarSoluciones(P, 3);
        ASSERT_EQ(R.Soluciones, Lento);
        ComprobarSoluciones(R, P);
    }
}

TEST(LoneGridCount, AgreesWithAPlainSearchOnSmallRandomCases) {
    std::mt19937 Azar(17);
    const Cuadricula Base = LeerRejilla(ClasicoResuelto);
    for (int Caso = 0; Caso < 400; ++Caso) {
        SCOPED_TRACE(testing::Message() << "case " << Caso);
        std::array<Digito, 10> Permutacion = Identidad;
        std::shuffle(Permutacion.begin() + 1, Permutacion.end(), Azar);
        Cuadricula P;
        const int Hueco = 30 + static_cast<int>(Azar() % 26);
        for (int L = 0; L < 81; ++L)
            DigitoEn(P, L) = static_cast<int>(Azar() % 100) < Hueco
                                 ? 0
                                 : Permutacion[static_cast<std::size_t>(DigitoEn(Base, L))];
        if (Caso % 4 == 1)
            DigitoEn(P, static_cast<int>(Azar() % 81)) = static_cast<Digito>(1 + Azar() % 9);
        const RecuentoRejilla R = ContarSolucionesRejilla(P, 3);
        ASSERT_EQ(R.Soluciones, ContarLentoRejilla(P, 3)) << Dibujar(P);
        if (R.Soluciones >= 1) {
            EXPECT_TRUE(EsSudokuValido(R.Primera) && RespetaPistas(R.Primera, P));
        }
        if (R.Soluciones >= 2) {
            EXPECT_TRUE(EsSudokuValido(R.Segunda) && RespetaPistas(R.Segunda, P) &&
                        R.Primera != R.Segunda);
        }
    }
}

} // namespace
