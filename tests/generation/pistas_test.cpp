// The clue reveal: which cells become clues, what they show, what Base keeps.
#include "AzarGuion.h"
#include "Generador.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// r for which floor(3 r + 1) is the coordinate C.
double Tirada(int C) {
    // Taking the middle of each third keeps the floor off a boundary. For C = 2, r = 1/3 + 1/6 =
    // 0.5, and 3 × 0.5 + 1 = 2.5 floors to 2.
    return (C - 1) / 3.0 + 1 / 6.0;
}

// Each position gives four draws in the order Z, V, X, Y. CellIndex relies on that order to match
// the arguments of Base.
std::vector<double> Tiradas(std::initializer_list<std::array<int, 4>> Posiciones) {
    std::vector<double> Guion;
    for (const auto& P : Posiciones)
        for (int C : P)
            Guion.push_back(Tirada(C));
    return Guion;
}

// The comparison adds 1 for each cell of grid R whose drag mode is Pista.
int ContarPistas(const TableroMemoria& T, Rejilla R) {
    int N = 0;
    for (const PosicionCelda& P : CeldasDe(R))
        N += T.DragMode(P) == ModoArrastre::Pista;
    return N;
}

class Reveal : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(Reveal, ShowsExactlyNDistinctCluesWithTheirDigits) {
    // A clue is a cell that MostrarPistas set to 0 in Base. Its digit must reach T from the full
    // copy Completa, while every other cell keeps its Base digit and a default T cell.
    for (std::uint64_t Semilla = 1; Semilla <= 50; ++Semilla) {
        AzarSemilla Azar(Semilla);
        Generador Gen(Azar);
        Gen.NumeroPistas = GetParam();
        Gen.CrearBase(Relleno::Nuevo);
        const Cuadricula Completa = Gen.Base;
        TableroMemoria T;
        Gen.MostrarPistas(Rejilla::B, T);

        int Ceros = 0;
        for (const PosicionCelda& P : CeldasDe(Rejilla::B)) {
            const int X = P.X(), Y = P.Y();
            const bool Pista = Gen.Base(P.Z, P.V, X, Y) == 0;
            Ceros += Pista;
            if (Pista) {
                EXPECT_EQ(T.Cifra(P), Completa(P.Z, P.V, X, Y));
                EXPECT_TRUE(T.En(P).Texto.isEmpty()) << "a clue is a digit, not a text";
                EXPECT_EQ(T.DragMode(P), ModoArrastre::Pista);
            } else {
                EXPECT_EQ(Gen.Base(P.Z, P.V, X, Y), Completa(P.Z, P.V, X, Y));
                EXPECT_EQ(T.En(P), TableroMemoria::Celda{});
            }
        }
        // Counting zeros in Base equals the clue count only if a position is never counted twice.
        EXPECT_EQ(Ceros, GetParam()) << "seed " << Semilla;
        EXPECT_EQ(ContarPistas(T, Rejilla::B), GetParam()) << "seed " << Semilla;
        for (Rejilla Otra : {Rejilla::A, Rejilla::C, Rejilla::D, Rejilla::E})
            EXPECT_EQ(ContarPistas(T, Otra), 0);
        // This rebuilds a board holding only grid B's cells of T. Equality proves that no cell of
        // grids A, C, D or E was written.
        EXPECT_EQ(T, [&] {
            TableroMemoria Solo;
            for (const PosicionCelda& P : CeldasDe(Rejilla::B))
                Solo.En(P) = T.En(P);
            return Solo;
        }()) << "cells of other grids were written";
    }
}

// Each value is the number of clues asked for in one run of 50 seeds.
INSTANTIATE_TEST_SUITE_P(Difficulties, Reveal, ::testing::Values(31, 29, 27, 25));

class RevealFixture : public ::testing::Test {
  protected:
    // Seed 3 fills a complete grid, which is copied into a Generador driven by the script. The
    // script's draws then only pick clue positions.
    void Preparar(std::vector<double> Guion) {
        AzarSemilla Relleno(3);
        Generador Completo(Relleno);
        Completo.CrearBase(Relleno::Nuevo);
        Azar = std::make_unique<AzarGuion>(std::move(Guion));
        Gen = std::make_unique<Generador>(*Azar);
        Gen->Base = Completo.Base;
    }
    // Azar is declared before Gen, so Gen is destroyed first.
    std::unique_ptr<AzarGuion> Azar;
    std::unique_ptr<Generador> Gen;
    TableroMemoria T;
};

struct CasoIndice {
    int X, Y, Indice;
};

class CellIndex : public RevealFixture, public ::testing::WithParamInterface<CasoIndice> {};

// The cell index inside block (2, 3) is 3(X − 1) + Y. For example, (3, 2) gives 8.
TEST_P(CellIndex, RowAndColumnInTheBlockGiveTheIndex) {
    const auto [X, Y, Indice] = GetParam();
    Preparar(Tiradas({{2, 3, X, Y}}));
    Gen->NumeroPistas = 1;
    const Digito D = Gen->Base(2, 3, X, Y);
    Gen->MostrarPistas(Rejilla::C, T);
    EXPECT_EQ(T.Cifra({Rejilla::C, 2, 3, Indice}), D);
    EXPECT_EQ(T.DragMode({Rejilla::C, 2, 3, Indice}), ModoArrastre::Pista);
    EXPECT_EQ(ContarPistas(T, Rejilla::C), 1);
    EXPECT_EQ(Gen->Base(2, 3, X, Y), 0);
}

INSTANTIATE_TEST_SUITE_P(Corners, CellIndex,
                         ::testing::Values(CasoIndice{1, 1, 1}, CasoIndice{1, 3, 3},
                                           CasoIndice{3, 1, 7}, CasoIndice{3, 3, 9},
                                           CasoIndice{3, 2, 8}, CasoIndice{2, 2, 5}));

TEST_F(RevealFixture, ARepeatedDrawIsNotCounted) {
    // The second draw repeats (1, 1, 1, 1), where Base already holds 0. So the third draw supplies
    // the second clue, and the script ends exactly used up.
    Preparar(Tiradas({{1, 1, 1, 1}, {1, 1, 1, 1}, {3, 2, 1, 3}}));
    Gen->NumeroPistas = 2;
    const Cuadricula Completa = Gen->Base;
    Gen->MostrarPistas(Rejilla::A, T);
    EXPECT_TRUE(Azar->GuionAgotado());
    EXPECT_EQ(ContarPistas(T, Rejilla::A), 2);
    EXPECT_EQ(T.Cifra({Rejilla::A, 1, 1, 1}), Completa(1, 1, 1, 1));
    EXPECT_EQ(T.Cifra({Rejilla::A, 3, 2, 3}), Completa(3, 2, 1, 3));
}

TEST_F(RevealFixture, NoCluesWritesNothing) {
    // With zero clues the empty script is never read, and Base and T stay as they were.
    Preparar({});
    Gen->NumeroPistas = 0;
    const Cuadricula Completa = Gen->Base;
    Gen->MostrarPistas(Rejilla::E, T);
    EXPECT_EQ(Gen->Base, Completa);
    EXPECT_EQ(T, TableroMemoria{});
}

TEST_F(RevealFixture, NeverAsksForMoreCluesThanBaseHolds) {
    Preparar({});
    Gen->NumeroPistas = 31;
    for (int I = 0; I < 81 - 5; ++I)
        Gen->Base(I / 27 + 1, I / 9 % 3 + 1, I / 3 % 3 + 1, I % 3 + 1) = 0;
    Gen->MostrarPistas(Rejilla::D, T);
    EXPECT_EQ(ContarPistas(T, Rejilla::D), 5);
    EXPECT_EQ(Gen->Base, Cuadricula{});
}

TEST_F(RevealFixture, EachRevealReseedsOnce) {
    Preparar({});
    // Each MostrarPistas call raises Resiembras by exactly one.
    const int Antes = Azar->Resiembras;
    Gen->MostrarPistas(Rejilla::A, T);
    EXPECT_EQ(Azar->Resiembras, Antes + 1);
}

} // namespace
