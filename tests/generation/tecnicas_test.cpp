// The technique table pinned: for each technique a small 9x9 puzzle whose
// hardest step is that technique, graded with its rating and level; and the
// explainer's steps replayed on the clues up to the solution.
#include "BusquedaLenta.h"
#include "Calificador.h"
#include "Generador.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

Planteamiento Nueve(const std::string& Pistas) {
    Planteamiento P;
    P.Forma = FormaPuzle::UnaRejilla;
    P.Pistas[0] = LeerRejilla(Pistas);
    return P;
}

struct CasoTecnica {
    const char* Nombre;
    Tecnica Cual;
    int Decimas; // its rating: the puzzle's
    Nivel Grado; // its level: the puzzle's
    std::string Pistas;
};

class TechniqueTable : public ::testing::TestWithParam<CasoTecnica> {};

// The ratings and levels are written here a second time on purpose: a
// change to the table must be a change to this test too.
TEST_P(TechniqueTable, APuzzleThatNeedsItIsGradedByItsRowAndLevel) {
    const CasoTecnica& Caso = GetParam();
    const Planteamiento P = Nueve(Caso.Pistas);
    const Calificacion Nota = Calificar(P);
    ASSERT_TRUE(Nota.Resuelta);
    EXPECT_EQ(Nota.Decimas, Caso.Decimas);
    EXPECT_EQ(Nota.NivelDe(), Caso.Grado);
    const auto T = static_cast<std::size_t>(Caso.Cual);
    EXPECT_GT(Nota.Pasos[T], 0);
    for (std::size_t Mas = T + 1; Mas < Nota.Pasos.size(); ++Mas) {
        EXPECT_EQ(Nota.Pasos[Mas], 0) << TablaTecnicas[Mas].Nombre;
    }
    EXPECT_EQ(Ficha(Caso.Cual).Cual, Caso.Cual);

    // It needs exactly this technique: the easier ones stop short.
    EXPECT_TRUE(Calificar(P, Caso.Decimas).Resuelta);
    EXPECT_FALSE(Calificar(P, Caso.Decimas - 1).Resuelta);
    // Within its level's bound, and beyond the bound of the level below.
    EXPECT_TRUE(Calificar(P, DecimasMaximas(Caso.Grado)).Resuelta);
    EXPECT_TRUE(CalificarHasta(P, Caso.Grado).Resuelta);
    if (Caso.Grado != Nivel::Facil) {
        const auto Debajo = static_cast<Nivel>(static_cast<int>(Caso.Grado) - 1);
        EXPECT_FALSE(CalificarHasta(P, Debajo).Resuelta);
    }
}

const std::vector<CasoTecnica> CasosTecnicas{
    CasoTecnica{
        "HiddenSingleInBlock", Tecnica::SolitarioOcultoEnBloque, 12, Nivel::Facil,
        ".17..8...4.3..7....6..9..72..53.......16....4.......68.8.1...2.....7...52.....8.."},
    CasoTecnica{
        "HiddenSingleInLine", Tecnica::SolitarioOcultoEnLinea, 15, Nivel::Facil,
        ".8.5..1....7.8..46.6..3.....2.....9.8....36...36..9..5......5.49..8.......4...8.."},
    CasoTecnica{
        "NakedSingle", Tecnica::SolitarioDesnudo, 23, Nivel::Facil,
        "9..2...5....3....2...7.1...52.......6....9..4...84....8..5..1.93......8..62...7.."},
    CasoTecnica{
        "Pointing", Tecnica::Apuntado, 26, Nivel::Medio,
        "98.....6.5....2.9......3.....2.6..3......4256....3.4...2.1....7.39.8.....1......."},
    CasoTecnica{
        "Claiming", Tecnica::Reclamado, 28, Nivel::Medio,
        "8......9..7...3.4.63...7......9.2......7...8.45.......32.65...956....4..74...96.8"},
    CasoTecnica{
        "NakedPair", Tecnica::ParDesnudo, 30, Nivel::Medio,
        "...3....29...6...4213..4...4.68..........685..2.9.7.3..38.............49...5..7.."},
    // Found by thinning made grids: the pairs' level tried first, a published
    // X-Wing example is finished by a hidden pair too.
    CasoTecnica{
        "XWing", Tecnica::AlaX, 32, Nivel::Dificil,
        "...4...83........5..3.9.7..2..9...4..7.......9...3..1.3.7..5.....16..2.......4..8"},
    CasoTecnica{
        "HiddenPair", Tecnica::ParOculto, 34, Nivel::Medio,
        "..5......6..234....1.....47.......84...95......1.7..6.84.....1........3.2..5..4.."},
    CasoTecnica{
        "NakedTriple", Tecnica::TrioDesnudo, 36, Nivel::Dificil,
        ".3..6.....6.9.....41...52..3.81...471..2...........9.16.....8...8..3....7...92..4"},
    CasoTecnica{
        "Swordfish", Tecnica::PezEspada, 38, Nivel::Dificil,
        ".........57..1.23..92...5.....9....1...4..35..24.8....9....4.......7.....18.....6"},
    CasoTecnica{
        "HiddenTriple", Tecnica::TrioOculto, 40, Nivel::Dificil,
        ".1..6..8.5.......27.....6.4.5...1.....26.5.4.3.8..2........4......7...184......39"},
    CasoTecnica{
        "XYWing", Tecnica::AlaXY, 42, Nivel::Dificil,
        "....4...1..1...74.9.......2..63...98..96.4..335.1...2...7.1..5...8......2....8..."},
    CasoTecnica{
        "XYZWing", Tecnica::AlaXYZ, 44, Nivel::Dificil,
        ".18.956...3..7...4....2.8.5.6..38..2..1..7........25.918.5...9..........79..8...."},
    CasoTecnica{
        "NakedQuad", Tecnica::CuartetoDesnudo, 50, Nivel::Dificil,
        "..5.6.1...8.142...76.....3....2....6.....78.....4.697.6...2..8..3.9.5....5..1...."},
    CasoTecnica{
        "Jellyfish", Tecnica::Medusa, 52, Nivel::Dificil,
        "...9..3.6...2.......145.8......2.....6.7...4.4..5..2...3.6.9....9..8...16......9."},
    CasoTecnica{
        "HiddenQuad", Tecnica::CuartetoOculto, 54, Nivel::Dificil,
        ".97.8.3.......6..28....49...1.3..5694......2....2.98...62....7...3......1........"},
    // Found by thinning made grids; a chain's rating grows with its length.
    CasoTecnica{
        "SimpleColouring", Tecnica::ColoreadoSimple, 65, Nivel::Experto,
        "2..1.6.5....7.2.38.3...5.46.......9..5......36....14....3....89...2.......5.13..."},
    CasoTecnica{
        "XChain", Tecnica::CadenaX, 67, Nivel::Experto,
        "12.3.....4..6.239..5..8......35........86...2.......57.7..9.......4...6.2.5......"},
    CasoTecnica{
        "XYChain", Tecnica::CadenaXY, 68, Nivel::Experto,
        "4.....8..3.....2.....8.2.1...3....46..23...9.57...6.2....1.....68...3...7..425..."},
    CasoTecnica{
        "AlternatingChain", Tecnica::CadenaAlterna, 72, Nivel::Experto,
        "2.54...9.3...........68.2..6..........39....1..1.7..4...4..8.5.1.7...43.....4..1."},
    // Past the chains: a published hard 9x9 whose one trial is short.
    CasoTecnica{
        "Trial", Tecnica::Prueba, 76, Nivel::Diabolico,
        "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5....."}};

INSTANTIATE_TEST_SUITE_P(Table, TechniqueTable, ::testing::ValuesIn(CasosTecnicas),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// Every technique of the table has its case above.
TEST(TechniqueTable, EveryRowHasACase) {
    for (const FichaTecnica& F : TablaTecnicas) {
        EXPECT_TRUE(std::any_of(CasosTecnicas.begin(), CasosTecnicas.end(),
                                [&](const CasoTecnica& C) { return C.Cual == F.Cual; }))
            << F.Nombre;
    }
}

// A puzzle the table does not finish is beyond it, whatever its hardest
// step so far; one without any step needed is easy.
TEST(TechniqueTable, ThePuzzlesAtTheEndsOfTheScale) {
    const Planteamiento Monstruo =
        Nueve("1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..");
    const Calificacion Nota = Calificar(Monstruo);
    EXPECT_FALSE(Nota.Resuelta);
    EXPECT_EQ(Nota.NivelDe(), NivelMasAllaDeLaTabla);
    EXPECT_EQ(DecimasMaximas(NivelMasAllaDeLaTabla), SinTope);

    const Planteamiento Lleno =
        Nueve("534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    const Calificacion Hecho = Calificar(Lleno);
    EXPECT_TRUE(Hecho.Resuelta);
    EXPECT_EQ(Hecho.Decimas, 0);
    EXPECT_EQ(Hecho.NivelDe(), Nivel::Facil);
}

// Four separate grids: the board's grade is its hardest grid's, and each
// grid keeps its own.
TEST(TechniqueTable, FourGridsAreGradedEachOnItsOwn) {
    Planteamiento P;
    P.Forma = FormaPuzle::CuatroRejillas;
    const auto Caso = [](Tecnica T) {
        return LeerRejilla(
            std::find_if(CasosTecnicas.begin(), CasosTecnicas.end(), [&](const CasoTecnica& C) {
                return C.Cual == T;
            })->Pistas);
    };
    P.Pistas[1] = Caso(Tecnica::Apuntado);
    P.Pistas[2] = Caso(Tecnica::AlaX);
    P.Pistas[3] = LeerRejilla(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    P.Pistas[4] = Caso(Tecnica::SolitarioDesnudo);
    const Calificacion Nota = Calificar(P);
    EXPECT_TRUE(Nota.Resuelta);
    EXPECT_EQ(Nota.Decimas, 32);
    EXPECT_EQ(Nota.NivelDe(), Nivel::Dificil);
    const std::array<std::pair<int, Nivel>, 4> Esperadas{
        {{26, Nivel::Medio}, {32, Nivel::Dificil}, {0, Nivel::Facil}, {23, Nivel::Facil}}};
    for (std::size_t G = 1; G < 5; ++G) {
        EXPECT_TRUE(Nota.PorRejilla[G].Resuelta) << G;
        EXPECT_EQ(Nota.PorRejilla[G].Decimas, Esperadas[G - 1].first) << G;
        EXPECT_EQ(Nota.PorRejilla[G].NivelDe, Esperadas[G - 1].second) << G;
    }

    // A grid beyond the table leaves the others graded.
    P.Pistas[3] = LeerRejilla(
        "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..");
    const Calificacion ConUna = Calificar(P);
    EXPECT_FALSE(ConUna.Resuelta);
    EXPECT_FALSE(ConUna.PorRejilla[3].Resuelta);
    EXPECT_EQ(ConUna.PorRejilla[3].NivelDe, NivelMasAllaDeLaTabla);
    EXPECT_EQ(ConUna.PorRejilla[2].NivelDe, Nivel::Dificil);
}

// The steps of Explicar, replayed on the clues: each placement is the one
// solution's digit at a cell not yet filled, each removal a digit the
// solution does not hold there; at the end every cell is filled. The
// explanation's grade is Calificar's.
void Reproducir(const Planteamiento& P) {
    const Recuento Cuenta = ContarSoluciones(P, 2);
    ASSERT_EQ(Cuenta.Soluciones, 1);
    const Explicacion E = Explicar(P);
    const Calificacion Nota = Calificar(P);
    EXPECT_EQ(E.Nota.Decimas, Nota.Decimas);
    EXPECT_EQ(E.Nota.Pasos, Nota.Pasos);
    EXPECT_EQ(E.Nota.Resuelta, Nota.Resuelta);

    Rejillas Hecho = P.Pistas;
    // The grade counts the steps before the first search.
    std::array<int, NumeroTecnicas> Usadas{};
    bool Buscado = false;
    for (std::size_t I = 0; I < E.Pasos.size(); ++I) {
        const Paso& S = E.Pasos[I];
        SCOPED_TRACE(testing::Message() << "step " << I);
        EXPECT_FALSE(S.Celdas.empty());
        EXPECT_NE(S.Digitos, 0);
        if (S.Cual) {
            if (!Buscado)
                ++Usadas[static_cast<std::size_t>(*S.Cual)];
        } else {
            EXPECT_EQ(S.Colocados.size(), 1u) << "a search step places one digit";
            EXPECT_TRUE(S.Quitados.empty());
            EXPECT_FALSE(Nota.Resuelta);
            Buscado = true;
        }
        EXPECT_FALSE(S.Colocados.empty() && S.Quitados.empty());
        for (const auto* Lista : {&S.Celdas}) {
            for (const PosicionCelda& Q : *Lista) {
                EXPECT_TRUE(CeldaEnJuego(Q, P.Forma)) << NombreCelda(Q).toStdString();
            }
        }
        for (const Cambio& C : S.Colocados) {
            ASSERT_TRUE(CeldaEnJuego(C.Celda, P.Forma)) << NombreCelda(C.Celda).toStdString();
            EXPECT_EQ(DigitoEn(Hecho, C.Celda), 0) << NombreCelda(C.Celda).toStdString();
            EXPECT_EQ(C.D, DigitoEn(Cuenta.Primera, C.Celda));
            DigitoEn(Hecho, C.Celda) = C.D;
        }
        for (const Cambio& C : S.Quitados) {
            EXPECT_TRUE(CeldaEnJuego(C.Celda, P.Forma)) << NombreCelda(C.Celda).toStdString();
            EXPECT_NE(C.D, DigitoEn(Cuenta.Primera, C.Celda));
        }
    }
    EXPECT_EQ(Usadas, Nota.Pasos);
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, P.Forma)) {
            ASSERT_EQ(DigitoEn(Hecho, Q), DigitoEn(Cuenta.Primera, Q))
                << NombreCelda(Q).toStdString();
        }
}

TEST(Explainer, StepsReplayedOnTheCluesReachTheSolution) {
    for (const CasoTecnica& Caso :
         {CasoTecnica{
              "", Tecnica::AlaX, 0, Nivel::Facil,
              ".7.1...69.5..7...2....5.........26....368......45.31....7......1.....9.3.6...4..."},
          CasoTecnica{"", Tecnica::CuartetoOculto, 0, Nivel::Facil,
                      ".97.8.3.......6..28....49...1.3..5694......2....2.98...62....7...3......1..."
                      "....."}}) {
        SCOPED_TRACE(Caso.Pistas);
        Reproducir(Nueve(Caso.Pistas));
    }
}

// Where not even trials go on, a search places one digit and the
// techniques take over again: Easter Monster needs a few such digits, each
// a step of its own, and its trials finish the rest.
TEST(Explainer, WhereTrialsStopASearchPlacesOneDigitAndTheTechniquesGoOn) {
    const Planteamiento Monstruo =
        Nueve("1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1");
    Reproducir(Monstruo);
    const Explicacion E = Explicar(Monstruo);
    EXPECT_FALSE(E.Nota.Resuelta);
    const auto Busquedas = std::count_if(E.Pasos.begin(), E.Pasos.end(),
                                         [](const Paso& S) { return !S.Cual.has_value(); });
    EXPECT_GE(Busquedas, 1);
    EXPECT_LT(Busquedas, 10);
    ASSERT_FALSE(E.Pasos.empty());
    EXPECT_TRUE(E.Pasos.back().Cual.has_value()) << "the techniques finish it";
    EXPECT_TRUE(std::any_of(E.Pasos.begin(), E.Pasos.end(),
                            [](const Paso& S) { return S.Cual == Tecnica::Prueba; }));
}

// Trials explain the diabólico 9x9s trials finish without any search, and
// rate them above every chain.
TEST(Explainer, TrialsFinishDiabolicoPuzzlesWithoutSearch) {
    for (const char* Pistas :
         {"6.2.5.........4.3..........43...8....1....2........7..5..27...........81...6.....",
          "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..",
          ".6.5.1.9.1...9..539....7....4.8...7.......5.8.817.5.3.....5.2............76..8...",
          "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5....."}) {
        SCOPED_TRACE(Pistas);
        const Planteamiento P = Nueve(Pistas);
        Reproducir(P);
        const Explicacion E = Explicar(P);
        EXPECT_TRUE(E.Nota.Resuelta);
        EXPECT_EQ(E.Nota.NivelDe(), Nivel::Diabolico);
        EXPECT_GT(E.Nota.Decimas, DecimasMaximas(Nivel::Experto));
        EXPECT_FALSE(CalificarHasta(P, Nivel::Experto).Resuelta);
        for (const Paso& S : E.Pasos)
            EXPECT_TRUE(S.Cual.has_value()) << "a search step";
    }
}

// Samurai and four separate grids made by the generator, completed to one
// solution: the steps name the cells the user sees (a shared cell by grid
// A's address) and, for four grids, come grid by grid.
TEST(Explainer, BoardsOfEachLayoutAreExplainedCellByCellAsSeen) {
    for (const TipoSudoku Tipo : {TipoSudoku::Cruzado, TipoSudoku::Normal}) {
        SCOPED_TRACE(Tipo == TipoSudoku::Normal ? "Normal" : "Cruzado");
        AzarSemilla Azar(44);
        Generador Gen(Azar);
        Gen.NumeroPistas = 25;
        SudokuNuevo Nuevo = Gen.Crear(Tipo);
        CompletarUnica(Nuevo.Tablero, Nuevo.Respuesta, Azar);
        const Planteamiento P = PlanteamientoVisto(Nuevo.Tablero);
        Reproducir(P);
        int Anterior = 0;
        for (const Paso& S : Explicar(P).Pasos)
            for (const Cambio& C : S.Colocados) {
                const int Rejilla = static_cast<int>(C.Celda.R);
                if (Tipo == TipoSudoku::Normal) {
                    EXPECT_GE(Rejilla, Anterior);
                }
                Anterior = Rejilla;
            }
    }
}

} // namespace
