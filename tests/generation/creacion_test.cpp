// Whole creations: five valid grids that agree on their shared blocks, and
// exactly the asked number of clues in each, over many seeded runs.
#include "AzarGuion.h"
#include "Generador.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

namespace {

struct Compartido {
    Rejilla R;
    int Z, V;   // the outer grid's shared block
    int ZA, VA; // the same block in A
};
constexpr std::array<Compartido, 4> Compartidos{{{Rejilla::B, 3, 3, 1, 1},
                                                 {Rejilla::C, 3, 1, 1, 3},
                                                 {Rejilla::D, 1, 3, 3, 1},
                                                 {Rejilla::E, 1, 1, 3, 3}}};

// Checks one creation; returns false at the first broken property.
void ComprobarCreacion(std::uint64_t Semilla, std::int16_t Pistas, bool Normal) {
    SCOPED_TRACE(testing::Message() << "seed " << Semilla << ", clues " << Pistas
                                    << (Normal ? ", Normal" : ", Samurai"));
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Pistas;
    const SudokuNuevo Nuevo = Gen.Crear(Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado);
    ASSERT_EQ(Nuevo.Tablero.Tipo(), Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado);

    for (Rejilla R : TodasLasRejillas) {
        const Cuadricula& Completa = Nuevo.Respuesta[static_cast<size_t>(R)];
        ASSERT_TRUE(EsSudokuValido(Completa)) << LetraRejilla(R) << "\n" << Dibujar(Completa);

        int N = 0;
        for (const PosicionCelda& P : CeldasDe(R)) {
            const auto& C = Nuevo.Tablero.En(P);
            if (C.DragMode == ModoArrastre::Pista) {
                ++N;
                EXPECT_EQ(C.Cifra, Completa[P]);
                EXPECT_TRUE(C.Texto.isEmpty()) << "a clue is a digit, not a text";
            } else {
                EXPECT_EQ(C.DragMode, ModoArrastre::Ordinaria);
                EXPECT_EQ(C.Cifra, 0);
                EXPECT_TRUE(C.Texto.isEmpty());
            }
            EXPECT_EQ(C.Visible, !(Normal && R == Rejilla::A));
        }
        EXPECT_EQ(N, Pistas) << LetraRejilla(R);
    }
    // Grid A was kept whole before its reveal emptied Base, and the outer
    // grids were seeded from it.
    EXPECT_EQ(Nuevo.Respuesta[0], Gen.SolucionA);
    for (const auto& S : Compartidos)
        EXPECT_TRUE(BloquesIguales(Nuevo.Respuesta[static_cast<size_t>(S.R)], S.Z, S.V,
                                   Gen.SolucionA, S.ZA, S.VA))
            << LetraRejilla(S.R);
}

class Creations : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(Creations, TenThousandSeededCreationsKeepEveryInvariant) {
    for (std::uint64_t Semilla = 1; Semilla <= 10000; ++Semilla) {
        ComprobarCreacion(Semilla * 4 + static_cast<std::uint64_t>(GetParam()), GetParam(),
                          Semilla % 2 == 0);
        if (HasFatalFailure() || HasNonfatalFailure())
            return; // the trace names the seed; one failing creation is enough
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Creations, ::testing::Values(31, 29, 27, 25));

TEST(Creation, ClockSeededCreationsKeepEveryInvariant) {
    AzarReloj Azar;
    Generador Gen(Azar);
    for (int I = 0; I < 200; ++I) {
        const SudokuNuevo Nuevo = Gen.Crear(TipoSudoku::Cruzado);
        for (Rejilla R : TodasLasRejillas)
            ASSERT_TRUE(EsSudokuValido(Nuevo.Respuesta[static_cast<size_t>(R)]));
        for (const auto& S : Compartidos)
            ASSERT_TRUE(BloquesIguales(Nuevo.Respuesta[static_cast<size_t>(S.R)], S.Z, S.V,
                                       Gen.SolucionA, S.ZA, S.VA));
    }
}

// A creation starts from scratch whatever the generator made before, and
// shows or hides grid A for the mode. (Deleting the state file is the
// window's part.)
TEST(Creation, EachCreationIsNewAndFollowsTheMode) {
    AzarSemilla Azar(11);
    Generador Gen(Azar);
    const SudokuNuevo Primera = Gen.Crear(TipoSudoku::Cruzado);
    for (const PosicionCelda& P : CeldasDelTablero)
        EXPECT_TRUE(Primera.Tablero.Visible(P)) << "Samurai shows grid A";

    const SudokuNuevo Segunda = Gen.Crear(TipoSudoku::Normal);
    EXPECT_NE(Segunda.Respuesta, Primera.Respuesta);
    for (const PosicionCelda& P : CeldasDelTablero)
        EXPECT_EQ(Segunda.Tablero.Visible(P), P.R != Rejilla::A);
}

TEST(Creation, NormalModeStillWritesGridAAsClues) {
    AzarSemilla Azar(12);
    Generador Gen(Azar);
    Gen.NumeroPistas = 25;
    const TableroMemoria T = Gen.Crear(TipoSudoku::Normal).Tablero;
    int Pistas = 0;
    for (const PosicionCelda& P : CeldasDe(Rejilla::A)) {
        Pistas += T.DragMode(P) == ModoArrastre::Pista;
        EXPECT_FALSE(T.Visible(P));
    }
    EXPECT_EQ(Pistas, 25);
}

} // namespace
