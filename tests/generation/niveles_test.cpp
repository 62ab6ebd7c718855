// Puzzles made to a level: one solution as seen, the generated grid; graded
// at the asked level; made again alike from the same seed.
#include "BusquedaLenta.h"
#include "Niveles.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoNivel {
    Nivel Objetivo;
    bool Normal;
    std::int16_t Pistas;
};

const char* Nombre(Nivel N) {
    switch (N) {
    case Nivel::Facil:
        return "Facil";
    case Nivel::Medio:
        return "Medio";
    case Nivel::Dificil:
        return "Dificil";
    case Nivel::Experto:
        return "Experto";
    case Nivel::Diabolico:
        return "Diabolico";
    }
    return "";
}

TipoSudoku TipoDe(bool Normal) {
    return Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado;
}

ResultadoNivel Hacer(std::uint64_t Semilla, const CasoNivel& Caso) {
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Caso.Pistas;
    return CrearSudokuConNivel(Gen, Azar, TipoDe(Caso.Normal), Caso.Objetivo);
}

class GradedPuzzle : public ::testing::TestWithParam<CasoNivel> {};

TEST_P(GradedPuzzle, IsUniqueAsSeenTheGeneratedGridAndOfItsLevel) {
    const CasoNivel& Caso = GetParam();
    for (std::uint64_t Semilla = 1; Semilla <= (Caso.Normal ? 3u : 1u); ++Semilla) {
        SCOPED_TRACE(testing::Message() << "seed " << Semilla);
        const ResultadoNivel H =
            Hacer(Semilla * 31 + static_cast<std::uint64_t>(Caso.Objetivo), Caso);
        const Planteamiento Visto = PlanteamientoVisto(H.Tablero);
        EXPECT_EQ(Visto.Pistas, H.Puzle.Pistas);
        EXPECT_GE(H.Intentos, 1);

        // The generated grid: valid grids that agree where they overlap.
        for (int G = Caso.Normal ? 1 : 0; G < 5; ++G) {
            EXPECT_TRUE(EsSudokuValido(H.Respuesta[static_cast<std::size_t>(G)]));
        }
        EXPECT_TRUE(BloquesCompartidosIguales(H.Respuesta));

        const Recuento C = ContarSoluciones(Visto, 2);
        ASSERT_EQ(C.Soluciones, 1);
        for (int G = Caso.Normal ? 1 : 0; G < 5; ++G) {
            const auto Gs = static_cast<std::size_t>(G);
            EXPECT_EQ(C.Primera[Gs], H.Respuesta[Gs]) << "grid " << G;
        }

        const Calificacion Nota = Calificar(Visto);
        EXPECT_EQ(Nota.NivelDe(), Caso.Objetivo) << "rated " << Nota.Decimas;
        EXPECT_EQ(Nota.Decimas, H.Nota.Decimas);
        EXPECT_FALSE(Nota.Contradictoria);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GradedPuzzle,
    ::testing::Values(CasoNivel{Nivel::Facil, false, 29}, CasoNivel{Nivel::Medio, false, 29},
                      CasoNivel{Nivel::Dificil, false, 25}, CasoNivel{Nivel::Experto, false, 31},
                      CasoNivel{Nivel::Facil, true, 31}, CasoNivel{Nivel::Medio, true, 27},
                      CasoNivel{Nivel::Dificil, true, 29}, CasoNivel{Nivel::Experto, true, 25}),
    [](const auto& Info) {
        return std::string(Nombre(Info.param.Objetivo)) +
               (Info.param.Normal ? "Normal" : "Cruzado") + std::to_string(Info.param.Pistas);
    });

// A seen cell is a clue exactly where the puzzle has one, showing the
// answer's digit. Unseen cells stay as the creation wrote them: in "Normal"
// grid A hidden with its drawn clues, in "Cruzado" every cell shown.
TEST(GradedPuzzle, TheBoardShowsThePuzzleAndLeavesUnseenCellsAsCreated) {
    for (const bool Normal : {false, true}) {
        SCOPED_TRACE(Normal ? "Normal" : "Cruzado");
        const CasoNivel Caso{Nivel::Medio, Normal, 27};
        const ResultadoNivel H = Hacer(77, Caso);
        int PistasDeA = 0;
        for (Rejilla G : TodasLasRejillas)
            RecorrerRejilla(G, [&](const PosicionCelda& Q) {
                const auto& Celda = H.Tablero.En(Q);
                const auto Gs = static_cast<std::size_t>(G);
                const int L =
                    3 * (Q.Z - 1) * 9 + (Q.Indice - 1) / 3 * 9 + 3 * (Q.V - 1) + (Q.Indice - 1) % 3;
                const Digito D = DigitoEn(H.Puzle.Pistas[Gs], L);
                EXPECT_EQ(Celda.Visible, !Normal || G != Rejilla::A);
                if (Celda.DragMode == ModoArrastre::Pista) {
                    EXPECT_EQ(Celda.Texto, QString::number(DigitoEn(H.Respuesta[Gs], L)));
                    PistasDeA += G == Rejilla::A;
                } else {
                    EXPECT_TRUE(Celda.Texto.isEmpty());
                }
                if (CeldaALaVista(Q, TipoDe(Normal))) {
                    EXPECT_EQ(Celda.DragMode == ModoArrastre::Pista, D != 0);
                }
            });
        if (Normal) {
            EXPECT_EQ(PistasDeA, Caso.Pistas);
        }
    }
}

TEST(GradedPuzzle, TheSameSeedMakesTheSamePuzzlesAndAnotherOthers) {
    const CasoNivel Caso{Nivel::Dificil, true, 29};
    AzarSemilla Una(2026), Otra(2026), Distinta(2027);
    Generador G1(Una), G2(Otra), G3(Distinta);
    for (int Puzle = 0; Puzle < 3; ++Puzle) { // a book's run: one source, puzzle after puzzle
        const TipoSudoku Tipo = TipoDe(Caso.Normal);
        const ResultadoNivel R1 = CrearSudokuConNivel(G1, Una, Tipo, Caso.Objetivo);
        const ResultadoNivel R2 = CrearSudokuConNivel(G2, Otra, Tipo, Caso.Objetivo);
        const ResultadoNivel R3 = CrearSudokuConNivel(G3, Distinta, Tipo, Caso.Objetivo);
        EXPECT_TRUE(R1.Tablero == R2.Tablero);
        EXPECT_EQ(R1.Puzle.Pistas, R2.Puzle.Pistas);
        EXPECT_EQ(R1.Respuesta, R2.Respuesta);
        EXPECT_EQ(R1.Intentos, R2.Intentos);
        EXPECT_NE(R1.Puzle.Pistas, R3.Puzle.Pistas);
    }
}

} // namespace
