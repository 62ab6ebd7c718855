// Puzzles made to a level: one solution as seen, the generated grid; graded
// at the asked level, and the level confirmed by a second rater written
// apart from the engine; every grid of a four-grid puzzle at the level;
// symmetric clues; made again alike from the same seed.
#include "BusquedaLenta.h"
#include "CalificadorSencillo.h"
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
    Simetria S = Simetria::Central;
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
    return CrearSudokuConNivel(Gen, Azar, TipoDe(Caso.Normal), Caso.Objetivo, Caso.S);
}

// Steps of colouring or chains in a grade.
int PasosDeCadenas(const Calificacion& Nota) {
    int N = 0;
    for (const FichaTecnica& F : TablaTecnicas)
        if (F.NivelMinimo == Nivel::Experto)
            N += Nota.Pasos[static_cast<std::size_t>(F.Cual)];
    return N;
}

// The level of one puzzle (a Samurai, or one grid alone) held against the
// second rater, which knows singles, locked candidates and pairs only; the
// harder levels' upper ends against the engine with a ceiling and the
// counter.
void ConfirmarNivel(const Planteamiento& P, Nivel Objetivo) {
    const GradoSencillo Grado = CalificarSencillo(P);
    switch (Objetivo) {
    case Nivel::Facil:
        EXPECT_EQ(Grado, GradoSencillo::Solitarios);
        break;
    case Nivel::Medio:
        EXPECT_EQ(Grado, GradoSencillo::BloqueosYPares);
        break;
    case Nivel::Dificil:
        EXPECT_EQ(Grado, GradoSencillo::MasQueEso);
        EXPECT_TRUE(CalificarHasta(P, Nivel::Dificil).Resuelta);
        break;
    case Nivel::Experto: {
        EXPECT_EQ(Grado, GradoSencillo::MasQueEso);
        EXPECT_FALSE(CalificarHasta(P, Nivel::Dificil).Resuelta);
        const Calificacion Nota = Calificar(P);
        EXPECT_TRUE(Nota.Resuelta);
        EXPECT_GT(PasosDeCadenas(Nota), 0);
        break;
    }
    case Nivel::Diabolico: {
        // Beyond the chains: trials finish it or nothing does.
        EXPECT_EQ(Grado, GradoSencillo::MasQueEso);
        EXPECT_FALSE(CalificarHasta(P, Nivel::Experto).Resuelta);
        const Calificacion Nota = Calificar(P);
        EXPECT_EQ(Nota.NivelDe(), Nivel::Diabolico);
        if (Nota.Resuelta) {
            EXPECT_GT(Nota.Pasos[static_cast<std::size_t>(Tecnica::Prueba)], 0);
        }
        EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 1);
        break;
    }
    }
}

Planteamiento Sola(const Planteamiento& P, Rejilla R) {
    Planteamiento S;
    S.Forma = FormaPuzle::UnaRejilla;
    S.Pistas[0] = P.Pistas[static_cast<std::size_t>(R)];
    return S;
}

class GradedPuzzle : public ::testing::TestWithParam<CasoNivel> {};

TEST_P(GradedPuzzle, IsUniqueAsSeenTheGeneratedGridAndOfItsLevel) {
    const CasoNivel& Caso = GetParam();
    for (std::uint64_t Semilla = 1; Semilla <= 2; ++Semilla) {
        SCOPED_TRACE(testing::Message() << "seed " << Semilla);
        const ResultadoNivel H =
            Hacer(Semilla * 31 + static_cast<std::uint64_t>(Caso.Objetivo), Caso);
        ASSERT_TRUE(H.Logrado()) << H.Fracaso.toStdString();
        const Planteamiento Visto = PlanteamientoVisto(H.Tablero);
        if (Caso.Normal) {
            for (const Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
                SCOPED_TRACE(testing::Message() << "grid " << static_cast<int>(R));
                ConfirmarNivel(Sola(Visto, R), Caso.Objetivo);
            }
        } else {
            ConfirmarNivel(Visto, Caso.Objetivo);
        }
        EXPECT_EQ(EsSimetrico(Visto), Caso.S == Simetria::Central);
        EXPECT_FALSE(HayBloqueVacio(Visto));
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
                      CasoNivel{Nivel::Diabolico, false, 29}, CasoNivel{Nivel::Facil, true, 31},
                      CasoNivel{Nivel::Medio, true, 27}, CasoNivel{Nivel::Dificil, true, 29},
                      CasoNivel{Nivel::Experto, true, 25}, CasoNivel{Nivel::Diabolico, true, 29},
                      CasoNivel{Nivel::Medio, false, 29, Simetria::Ninguna},
                      CasoNivel{Nivel::Experto, true, 29, Simetria::Ninguna}),
    [](const auto& Info) {
        return std::string(Nombre(Info.param.Objetivo)) +
               (Info.param.Normal ? "Normal" : "Cruzado") + std::to_string(Info.param.Pistas) +
               (Info.param.S == Simetria::Central ? "" : "Libre");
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
            for (const PosicionCelda& Q : CeldasDe(G)) {
                const auto& Celda = H.Tablero.En(Q);
                const auto Gs = static_cast<std::size_t>(G);
                const int L =
                    3 * (Q.Z - 1) * 9 + (Q.Indice - 1) / 3 * 9 + 3 * (Q.V - 1) + (Q.Indice - 1) % 3;
                const Digito D = DigitoEn(H.Puzle.Pistas[Gs], L);
                EXPECT_EQ(Celda.Visible, !Normal || G != Rejilla::A);
                EXPECT_TRUE(Celda.Texto.isEmpty()) << "clues are digits, and no text was typed";
                if (Celda.DragMode == ModoArrastre::Pista) {
                    EXPECT_EQ(Celda.Cifra, DigitoEn(H.Respuesta[Gs], L));
                    PistasDeA += G == Rejilla::A;
                } else {
                    EXPECT_EQ(Celda.Cifra, 0);
                }
                if (CeldaALaVista(Q, TipoDe(Normal))) {
                    EXPECT_EQ(Celda.DragMode == ModoArrastre::Pista, D != 0);
                }
            }
        if (Normal) {
            EXPECT_EQ(PistasDeA, Caso.Pistas);
        }
    }
}

// A level that does not come out within the tries ends there: with a few
// tries, four grids each beyond every chain do not.
TEST(GradedPuzzle, ALevelOutOfReachEndsAfterItsTries) {
    AzarSemilla Azar(5);
    Generador Gen(Azar);
    const LimitesNivel Pocos{3, 2, 2};
    const ResultadoNivel H = CrearSudokuConNivel(Gen, Azar, TipoSudoku::Normal, Nivel::Diabolico,
                                                 Simetria::Central, Pocos);
    EXPECT_FALSE(H.Logrado());
    EXPECT_TRUE(H.Fracaso.contains(QStringLiteral("en 3 creaciones"))) << H.Fracaso.toStdString();
    EXPECT_GE(H.Intentos, Pocos.Creaciones * Pocos.AdelgazadosRejilla);
    EXPECT_LE(H.Intentos, Pocos.Creaciones * Pocos.AdelgazadosRejilla * 4);
}

TEST(GradedPuzzle, TheSameSeedMakesTheSamePuzzlesAndAnotherOthers) {
    const CasoNivel Caso{Nivel::Dificil, true, 29};
    AzarSemilla Una(2026), Otra(2026), Distinta(2027);
    Generador G1(Una), G2(Otra), G3(Distinta);
    for (int Puzle = 0; Puzle < 3; ++Puzle) { // a book's run: one source, puzzle after puzzle
        const TipoSudoku Tipo = TipoDe(Caso.Normal);
        const ResultadoNivel R1 = CrearSudokuConNivel(G1, Una, Tipo, Caso.Objetivo, Caso.S);
        const ResultadoNivel R2 = CrearSudokuConNivel(G2, Otra, Tipo, Caso.Objetivo, Caso.S);
        const ResultadoNivel R3 = CrearSudokuConNivel(G3, Distinta, Tipo, Caso.Objetivo, Caso.S);
        EXPECT_TRUE(R1.Tablero == R2.Tablero);
        EXPECT_EQ(R1.Puzle.Pistas, R2.Puzle.Pistas);
        EXPECT_EQ(R1.Respuesta, R2.Respuesta);
        EXPECT_EQ(R1.Intentos, R2.Intentos);
        EXPECT_NE(R1.Puzle.Pistas, R3.Puzle.Pistas);
    }
}

// A book's puzzle without a level: its drawn clues drawn again as many a
// grid (or one more, for a last pair), in symmetric pairs, every clue the
// answer's; then completed to one solution, still symmetric. Without
// symmetry the drawn clues all stay.
TEST(SymmetricDraw, KeepsTheCountAndGivesOneSolution) {
    for (const TipoSudoku Tipo : {TipoSudoku::Cruzado, TipoSudoku::Normal})
        for (const Simetria S : {Simetria::Central, Simetria::Ninguna}) {
            SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(Tipo) << " symmetry "
                                            << static_cast<int>(S));
            AzarSemilla Azar(77);
            Generador Gen(Azar);
            Gen.NumeroPistas = 25;
            const SudokuNuevo Nuevo = Gen.Crear(Tipo);
            const Planteamiento Antes = PlanteamientoVisto(Nuevo.Tablero);
            Planteamiento P = Antes;
            SortearSimetricas(P, Nuevo.Respuesta, S, Azar);
            EXPECT_EQ(EsSimetrico(P), S == Simetria::Central);
            std::array<int, 5> Cuantas{}, Eran{};
            for (const PosicionCelda& C : CeldasDelTablero) {
                if (!CeldaEnJuego(C, P.Forma))
                    continue;
                const auto G =
                    P.Forma == FormaPuzle::Samurai ? std::size_t{0} : static_cast<std::size_t>(C.R);
                Eran[G] += DigitoEn(Antes.Pistas, C) != 0;
                Cuantas[G] += DigitoEn(P.Pistas, C) != 0;
                if (DigitoEn(P.Pistas, C) != 0) {
                    EXPECT_EQ(DigitoEn(P.Pistas, C), DigitoEn(Nuevo.Respuesta, C));
                }
            }
            for (std::size_t G = 0; G < 5; ++G) {
                EXPECT_GE(Cuantas[G], Eran[G]) << "grid " << G;
                EXPECT_LE(Cuantas[G], Eran[G] + 1) << "grid " << G;
            }
            if (S == Simetria::Ninguna) {
                EXPECT_EQ(P.Pistas, Antes.Pistas);
            }
            const ResultadoUnica U = PistasSimetricas(P, Nuevo.Respuesta, S, Azar);
            ASSERT_TRUE(U.Unica);
            EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 1);
            EXPECT_EQ(EsSimetrico(P), S == Simetria::Central);
        }
}

} // namespace
