// The grader: published 9x9 puzzles graded by their hardest technique, and
// over many seeded puzzles (thinned Samurai boards, separate grids, some with
// a wrong clue) never a finished grid that is not the one solution.
#include "BusquedaLenta.h"
#include "Calificador.h"
#include "Generador.h"
#include "TableroMemoria.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

const std::string ClasicoResuelto =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// One grid as grid B of a "Normal" board whose other grids are solved: the
// board's grade is the grid's.
Planteamiento ComoRejillaB(const std::string& Pistas) {
    Planteamiento P;
    P.Forma = FormaPuzle::CuatroRejillas;
    P.Pistas[1] = LeerRejilla(Pistas);
    for (std::size_t G = 2; G < 5; ++G)
        P.Pistas[G] = LeerRejilla(ClasicoResuelto);
    return P;
}

struct CasoPublicado {
    const char* Nombre;
    std::string Pistas;
    bool Resuelta;
    int Decimas; // the hardest step
};

class PublishedPuzzle : public ::testing::TestWithParam<CasoPublicado> {};

TEST_P(PublishedPuzzle, IsGradedByItsHardestTechnique) {
    const CasoPublicado& Caso = GetParam();
    const Calificacion Nota = Calificar(ComoRejillaB(Caso.Pistas));
    EXPECT_FALSE(Nota.Contradictoria);
    EXPECT_EQ(Nota.Resuelta, Caso.Resuelta);
    EXPECT_EQ(Nota.Decimas, Caso.Decimas);
    if (Nota.Resuelta) {
        const RecuentoRejilla R = ContarSolucionesRejilla(LeerRejilla(Caso.Pistas), 2);
        ASSERT_EQ(R.Soluciones, 1);
        EXPECT_EQ(Nota.Solucion[1], R.Primera);
    }
}

// Published puzzles: technique tutorials' examples, the classic newspaper
// puzzle, and famous ones beyond every technique here. Each needs the named
// technique as its hardest step; the famous two are left unfinished, AI
// Escargot after some trials.
INSTANTIATE_TEST_SUITE_P(
    Table, PublishedPuzzle,
    ::testing::Values(
        CasoPublicado{"HiddenSinglesInBlocks",
                      "530070000600195000098000060800060003400803001700020006060000280000419005"
                      "000080079",
                      true, 12},
        CasoPublicado{"Pointing",
                      "070010050900300007000080000000000200012004900000100005003900406006001070"
                      "780530000",
                      true, 26},
        CasoPublicado{"NakedPair",
                      "000005094000940300020007000400060008301000500008000070052070000007009000"
                      "800302060",
                      true, 30},
        // An X-Wing example that a hidden pair finishes too: the pairs' level
        // is tried before the fish.
        CasoPublicado{"XWingOrHiddenPair",
                      "100000569492056108056109240009640801064010000218035604040500016905061402"
                      "621000005",
                      true, 34},
        CasoPublicado{"HiddenPair",
                      "300000000040600008100004035800000600000000080500002900604030000005700820"
                      "073500040",
                      true, 34},
        CasoPublicado{"SwordfishThenXYWing",
                      "000000042700200000000509800200090006050046000090802700000010903000000567"
                      "006000008",
                      true, 42},
        CasoPublicado{"XYWing",
                      "009020000060000057800030010500009040702600000094003206000060008600000009"
                      "000004100",
                      true, 42},
        CasoPublicado{"XYZWing",
                      "000400600050030000309100200180605004000000000700901053001009408000060010"
                      "002007000",
                      true, 44},
        CasoPublicado{"XYZWingAgain",
                      "017000200000300907932000804000571080000402000080936000806000473709003000"
                      "003000620",
                      true, 44},
        CasoPublicado{"EasterMonster",
                      "100000002090400050006000700050903000000070000000850040700000600030009080"
                      "002000001",
                      false, 0},
        CasoPublicado{"AIEscargot",
                      "100007090030020008009600500005300900010080002600004000300000010040000007"
                      "007000300",
                      false, 83}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A complete Samurai solution from a seeded creation made unique.
Rejillas SamuraiResuelto(std::uint64_t Semilla) {
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    SudokuNuevo Nuevo = Gen.Crear(TipoSudoku::Cruzado);
    return CompletarUnica(Nuevo.Tablero, Nuevo.Respuesta, Azar).Solucion;
}

// The cells of the solution, taken out in a seeded order as long as the
// board stays unique: boards that need more than singles.
Planteamiento Adelgazado(const Rejillas& S, bool Normal, std::mt19937& Azar) {
    Planteamiento P{S, Normal ? FormaPuzle::CuatroRejillas : FormaPuzle::Samurai};
    std::vector<std::pair<std::size_t, int>> Orden;
    for (std::size_t G = Normal ? 1 : 0; G < 5; ++G)
        for (int L = 0; L < 81; ++L)
            if (Normal || G == 0 || LugarEnA(static_cast<Rejilla>(G), L) < 0)
                Orden.emplace_back(G, L);
    std::shuffle(Orden.begin(), Orden.end(), Azar);
    for (const auto& [G, L] : Orden) {
        Digito& D = DigitoEn(P.Pistas[G], L);
        const Digito Antes = D;
        D = 0;
        if (ContarSoluciones(P, 2).Soluciones != 1)
            D = Antes;
    }
    return P;
}

// Whatever the board, a finished grid is the one solution, checked without
// the grader: valid grids, the clues kept, and a count of one.
void ComprobarNota(const Planteamiento& P, const Calificacion& Nota, const Rejillas* Conocida) {
    if (Conocida != nullptr) {
        // Every clue is in a known solution: a sound technique never
        // removes that solution's digit, so no cell runs out of candidates.
        EXPECT_FALSE(Nota.Contradictoria);
    }
    if (!Nota.Resuelta)
        return;
    EXPECT_FALSE(Nota.Contradictoria);
    for (int G = P.Forma == FormaPuzle::CuatroRejillas ? 1 : 0; G < 5; ++G) {
        EXPECT_TRUE(EsSudokuValido(Nota.Solucion[static_cast<std::size_t>(G)])) << "grid " << G;
    }
    EXPECT_TRUE(RespetaPlanteamiento(Nota.Solucion, P));
    const Recuento R = ContarSoluciones(P, 2);
    EXPECT_EQ(R.Soluciones, 1);
    EXPECT_EQ(R.Primera, Nota.Solucion);
    if (Conocida != nullptr)
        for (int G = P.Forma == FormaPuzle::CuatroRejillas ? 1 : 0; G < 5; ++G) {
            const auto Gs = static_cast<std::size_t>(G);
            EXPECT_EQ(Nota.Solucion[Gs], (*Conocida)[Gs]) << "grid " << G;
        }
}

TEST(GraderProperty, ThinnedSamuraiBoardsAreSolvedOnlyToTheirSolution) {
    std::mt19937 Azar(18);
    std::array<int, NumeroNiveles> PorNivel{};
    for (std::uint64_t Semilla = 1; Semilla <= 12; ++Semilla) {
        SCOPED_TRACE(testing::Message() << "seed " << Semilla);
        const Rejillas S = SamuraiResuelto(Semilla);
        const Planteamiento P = Adelgazado(S, Semilla % 3 == 0, Azar);
        const Calificacion Nota = Calificar(P);
        ComprobarNota(P, Nota, &S);
        ++PorNivel[static_cast<std::size_t>(Nota.NivelDe())];
    }
    // Thinned boards reach past singles: the harder techniques were run.
    EXPECT_GT(PorNivel[2] + PorNivel[3] + PorNivel[4], 0);
}

// Separate grids as created (few of them unique), and the same with one
// clue changed: a grid is finished only where the plain search finds one
// solution, and it is that solution.
TEST(GraderProperty, CreatedGridsAreFinishedOnlyWhenThePlainSearchAgrees) {
    std::mt19937 Azar(7);
    int Terminadas = 0;
    for (std::uint64_t Semilla = 1; Semilla <= 150; ++Semilla) {
        SCOPED_TRACE(testing::Message() << "seed " << Semilla);
        AzarSemilla Fuente(Semilla);
        Generador Gen(Fuente);
        Gen.NumeroPistas = static_cast<std::int16_t>(31 + Semilla % 10);
        Planteamiento P = PlanteamientoVisto(Gen.Crear(TipoSudoku::Normal).Tablero);
        if (Semilla % 2 == 0) {
            Digito& D = DigitoEn(P.Pistas[1 + Azar() % 4], static_cast<int>(Azar() % 81));
            D = static_cast<Digito>(1 + Azar() % 9);
        }
        const Calificacion Nota = Calificar(P);
        ComprobarNota(P, Nota, nullptr);
        for (std::size_t G = 1; G < 5; ++G) { // each grid alone, the others solved
            Planteamiento Una = ComoRejillaB(ClasicoResuelto);
            Una.Pistas[1] = P.Pistas[G];
            const Calificacion NotaUna = Calificar(Una);
            ComprobarNota(Una, NotaUna, nullptr);
            if (NotaUna.Resuelta) {
                ++Terminadas;
                EXPECT_EQ(ContarLentoRejilla(P.Pistas[G], 2), 1) << Dibujar(P.Pistas[G]);
                EXPECT_TRUE(RespetaPistas(NotaUna.Solucion[1], P.Pistas[G]));
            }
        }
    }
    EXPECT_GT(Terminadas, 0);
}

// A clash among the clues is reported, not solved around.
TEST(GraderProperty, ClashingCluesAreReported) {
    Planteamiento P = ComoRejillaB(ClasicoResuelto);
    DigitoEn(P.Pistas[1], 0) = 0;
    DigitoEn(P.Pistas[1], 1) = 0;
    DigitoEn(P.Pistas[1], 2) = 5; // two 5s in row 1
    const Calificacion Nota = Calificar(P);
    EXPECT_TRUE(Nota.Contradictoria);
    EXPECT_FALSE(Nota.Resuelta);
    EXPECT_EQ(Nota.NivelDe(), NivelMasAllaDeLaTabla);
}

// The level is the highest of the techniques used, whatever their counts.
TEST(GraderLevels, FollowTheHardestTechniqueUsed) {
    struct Caso {
        std::vector<Tecnica> Usadas;
        Nivel Esperado;
    };
    for (const Caso& C : std::vector<Caso>{
             {{}, Nivel::Facil},
             {{Tecnica::SolitarioOcultoEnBloque, Tecnica::SolitarioDesnudo}, Nivel::Facil},
             {{Tecnica::SolitarioOcultoEnBloque, Tecnica::Apuntado}, Nivel::Medio},
             {{Tecnica::Reclamado}, Nivel::Medio},
             {{Tecnica::ParDesnudo, Tecnica::Reclamado}, Nivel::Medio},
             {{Tecnica::ParOculto, Tecnica::AlaX}, Nivel::Dificil},
             {{Tecnica::CuartetoOculto}, Nivel::Dificil},
             {{Tecnica::ColoreadoSimple, Tecnica::ParDesnudo}, Nivel::Experto},
             {{Tecnica::CadenaAlterna}, Nivel::Experto},
         }) {
        Calificacion Nota;
        Nota.Resuelta = true;
        for (const Tecnica T : C.Usadas)
            ++Nota.Pasos[static_cast<std::size_t>(T)];
        EXPECT_EQ(Nota.NivelDe(), C.Esperado) << C.Usadas.size();
    }
    Calificacion SinTerminar;
    EXPECT_EQ(SinTerminar.NivelDe(), Nivel::Diabolico);
}

// Within a level is not within a rating: this X-Wing example is finished by
// a hidden pair and an X-Wing (tried after the pairs' level), so it is past
// medio although the X-Wing is rated below the hidden pair; under a ceiling
// of 3.2 the X-Wing alone finishes it.
TEST(GraderLevels, ALevelIsItsTechniquesNotARatingRange) {
    const Planteamiento P = ComoRejillaB(
        "100000569492056108056109240009640801064010000218035604040500016905061402621000005");
    EXPECT_FALSE(CalificarHasta(P, Nivel::Medio).Resuelta);
    EXPECT_TRUE(CalificarHasta(P, Nivel::Dificil).Resuelta);
    EXPECT_TRUE(Calificar(P, DecimasMaximas(Nivel::Medio)).Resuelta);
    const Calificacion SoloAlaX = Calificar(P, DecimasDe(Tecnica::AlaX));
    EXPECT_TRUE(SoloAlaX.Resuelta);
    EXPECT_EQ(SoloAlaX.Pasos[static_cast<std::size_t>(Tecnica::ParOculto)], 0);
    const Calificacion Nota = Calificar(P);
    EXPECT_EQ(Nota.NivelDe(), Nivel::Dificil);
    EXPECT_GT(Nota.Pasos[static_cast<std::size_t>(Tecnica::ParOculto)], 0);

    // Tried level by level; the longest chain looked for within experto.
    const auto Puesto = [](Tecnica T) {
        return std::find(OrdenDeIntento.begin(), OrdenDeIntento.end(), T) - OrdenDeIntento.begin();
    };
    EXPECT_LT(Puesto(Tecnica::ParOculto), Puesto(Tecnica::AlaX));
    EXPECT_LT(Puesto(Tecnica::CuartetoOculto), Puesto(Tecnica::ColoreadoSimple));
    EXPECT_GE(DecimasMaximas(Nivel::Experto),
              DecimasDeCadena(DecimasDe(Tecnica::CadenaAlterna), MaximoNodosCadena));
}

} // namespace
