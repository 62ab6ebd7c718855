// Creations completed to one solution, over thousands of seeded runs in both
// layouts: one solution as seen, and it is the generated grid; every clue of
// the creation kept; every added clue a seen cell that was empty; every clue
// of the board, hidden and covered ones too, the generated grid's digit.
#include "BusquedaLenta.h"
#include "Generador.h"
#include "Soluciones.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

namespace {

struct CasoUnica {
    std::int16_t Pistas;
    bool Normal;
};

class Unique : public ::testing::TestWithParam<CasoUnica> {};

TipoSudoku TipoDe(const CasoUnica& Caso) {
    return Caso.Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado;
}

void ComprobarUnica(std::uint64_t Semilla, const CasoUnica& Caso, bool Lento) {
    SCOPED_TRACE(testing::Message() << "seed " << Semilla << ", clues " << Caso.Pistas
                                    << (Caso.Normal ? ", Normal" : ", Cruzado"));
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Caso.Pistas;
    SudokuNuevo Nuevo = Gen.Crear(TipoDe(Caso));
    TableroMemoria& Tablero = Nuevo.Tablero;
    const Rejillas& Respuesta = Nuevo.Respuesta;
    const TableroMemoria Creado = Tablero;

    const ResultadoUnica R = CompletarUnica(Tablero, Respuesta, Azar);
    ASSERT_TRUE(R.Unica);

    // The one solution as seen is the generated grid.
    const Planteamiento P = PlanteamientoVisto(Tablero);
    EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 1);
    if (Lento) {
        EXPECT_EQ(ContarLento(P, 2), 1);
    }
    for (Rejilla G : TodasLasRejillas)
        if (!Caso.Normal || G != Rejilla::A) {
            const auto Gs = static_cast<std::size_t>(G);
            EXPECT_TRUE(EsSudokuValido(Respuesta[Gs]));
            EXPECT_EQ(R.Solucion[Gs], Respuesta[Gs]) << "grid " << LetraRejilla(G);
        }
    if (!Caso.Normal) {
        EXPECT_TRUE(BloquesCompartidosIguales(Respuesta));
    }
    // A board of four grids shown in the five-grid layout, as a restore
    // after a change of layout shows it, still has the answer for solution.
    if (Caso.Normal) {
        TableroMemoria Cruzado = Tablero;
        Cruzado.PonerTipo(TipoSudoku::Cruzado);
        EXPECT_EQ(ContarSoluciones(PlanteamientoVisto(Cruzado), 1).Soluciones, 1);
    }

    std::array<int, 5> Anadidas{};
    for (const PosicionCelda& Q : CeldasDelTablero) {
        const auto& Antes = Creado.En(Q);
        const auto& Ahora = Tablero.En(Q);
        const auto Gs = static_cast<std::size_t>(Q.R);
        // Every clue, seen, hidden or covered, is the answer's digit.
        if (Ahora.DragMode == ModoArrastre::Pista) {
            EXPECT_EQ(Ahora.Cifra, DigitoEn(Respuesta, Q)) << NombreCelda(Q).toStdString();
            EXPECT_TRUE(Ahora.Texto.isEmpty()) << NombreCelda(Q).toStdString();
        }
        if (Antes.DragMode == ModoArrastre::Pista) {
            ASSERT_EQ(Ahora, Antes); // a clue of the creation stays as it was
            continue;
        }
        if (Ahora == Antes)
            continue;
        ++Anadidas[Gs];
        EXPECT_TRUE(CeldaALaVista(Q, TipoDe(Caso))) << "added where the user cannot see it";
        EXPECT_TRUE(Antes.Texto.isEmpty());
        EXPECT_EQ(Antes.Cifra, 0);
        EXPECT_EQ(Ahora.DragMode, ModoArrastre::Pista);
        EXPECT_EQ(Ahora.Visible, Antes.Visible);
    }
    EXPECT_EQ(Anadidas, R.Anadidas);
}

TEST_P(Unique, SeededCreationsEndWithOneSolutionAndKeepEveryClue) {
    for (std::uint64_t Semilla = 1; Semilla <= 300; ++Semilla)
        ComprobarUnica(Semilla * 8 + static_cast<std::uint64_t>(GetParam().Pistas), GetParam(),
                       Semilla <= 3);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Unique,
                         ::testing::Values(CasoUnica{31, false}, CasoUnica{29, false},
                                           CasoUnica{27, false}, CasoUnica{25, false},
                                           CasoUnica{31, true}, CasoUnica{29, true},
                                           CasoUnica{27, true}, CasoUnica{25, true}),
                         [](const auto& Info) {
                             return std::to_string(Info.param.Pistas) +
                                    (Info.param.Normal ? "Normal" : "Cruzado");
                         });

// A board with no solution is left as it was, and said to be so.
TEST(Unique, ABoardWithoutSolutionIsLeftAlone) {
    AzarSemilla Azar(9);
    TableroMemoria Tablero;
    for (int Indice : {1, 2}) { // two 5s in one block of grid B
        const PosicionCelda Q{Rejilla::B, 1, 1, Indice};
        Tablero.PonerCifra(Q, 5);
        Tablero.PonerDragMode(Q, ModoArrastre::Pista);
    }
    Tablero.PonerTipo(TipoSudoku::Normal);
    const TableroMemoria Antes = Tablero;
    const ResultadoUnica R = CompletarUnica(Tablero, Rejillas{}, Azar);
    EXPECT_FALSE(R.Unica);
    EXPECT_TRUE(Tablero == Antes);
}

} // namespace
