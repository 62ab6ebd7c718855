// Creations completed to one solution, over thousands of seeded runs in both
// modes: one solution as seen, every clue of the creation kept, every added
// clue a seen cell that was empty and now shows the solution's digit.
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

void ComprobarUnica(std::uint64_t Semilla, const CasoUnica& Caso, bool Lento) {
    SCOPED_TRACE(testing::Message() << "seed " << Semilla << ", clues " << Caso.Pistas
                                    << (Caso.Normal ? ", Normal" : ", Cruzado"));
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Caso.Pistas;
    TableroMemoria Tablero;
    Gen.CrearSudoku(Tablero, Caso.Normal);
    const TableroMemoria Creado = Tablero;

    const ResultadoUnica R = CompletarUnica(Tablero, Caso.Normal, Azar);
    ASSERT_TRUE(R.Unica);

    const Planteamiento P = PlanteamientoVisto(Tablero, Caso.Normal);
    EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 1);
    if (Lento) {
        EXPECT_EQ(ContarLento(P, 2), 1);
    }
    for (Rejilla G : TodasLasRejillas)
        if (!Caso.Normal || G != Rejilla::A) {
            EXPECT_TRUE(EsSudokuValido(R.Solucion[static_cast<std::size_t>(G)]));
        }
    if (!Caso.Normal) {
        EXPECT_TRUE(BloquesCompartidosIguales(R.Solucion));
    }

    std::array<int, 5> Anadidas{};
    for (Rejilla G : TodasLasRejillas)
        RecorrerRejilla(G, [&](const PosicionCelda& Q) {
            const auto& Antes = Creado.En(Q);
            const auto& Ahora = Tablero.En(Q);
            const auto Gs = static_cast<std::size_t>(G);
            const int Lugar =
                3 * (Q.Z - 1) * 9 + (Q.Indice - 1) / 3 * 9 + 3 * (Q.V - 1) + (Q.Indice - 1) % 3;
            const QString Digito = QString::number(DigitoEn(R.Solucion[Gs], Lugar));
            if (Antes.DragMode == ModoArrastre::Pista) {
                ASSERT_EQ(Ahora, Antes); // a clue of the creation stays as it was
                if (CeldaALaVista(Q, Caso.Normal)) {
                    EXPECT_EQ(Ahora.Texto, Digito); // and the solution goes through it
                }
                return;
            }
            if (Ahora == Antes)
                return;
            ++Anadidas[Gs];
            EXPECT_TRUE(CeldaALaVista(Q, Caso.Normal)) << "added under grid A";
            EXPECT_TRUE(Antes.Texto.isEmpty());
            EXPECT_EQ(Ahora.DragMode, ModoArrastre::Pista);
            EXPECT_EQ(Ahora.Texto, Digito);
            EXPECT_EQ(Ahora.Visible, Antes.Visible);
        });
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
        Tablero.PonerTexto(Q, QStringLiteral("5"));
        Tablero.PonerDragMode(Q, ModoArrastre::Pista);
    }
    const TableroMemoria Antes = Tablero;
    const ResultadoUnica R = CompletarUnica(Tablero, true, Azar);
    EXPECT_FALSE(R.Unica);
    EXPECT_TRUE(Tablero == Antes);
}

} // namespace
