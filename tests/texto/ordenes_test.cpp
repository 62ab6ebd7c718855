// What --comprobar says of a puzzle, and how --pasos words a step.
#include "NombresNivel.h"
#include "OrdenesPuzles.h"

#include "Soluciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A parse error records a non-fatal failure and returns an empty PuzleLeido, so the test goes on
// and fails on its own checks; on success, only the first puzzle of the text is kept.
PuzleLeido UnoDe(const QByteArray& Texto) {
    auto R = LeerPuzles(Texto);
    if (auto* E = std::get_if<ErrorTexto>(&R)) {
        ADD_FAILURE() << E->Motivo.toStdString();
        return {};
    }
    return std::get<std::vector<PuzleLeido>>(R).front();
}

// Project Euler's first grid, and its solution.
const QByteArray Euler =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
// Appended after a blank line, it becomes the solution a puzzle text gives with its clues, as the
// diagnosis cases show.
const QByteArray SolucionEuler =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// Soluciones and Bien are compared exactly, while Resumen only has to appear somewhere in the
// summary. PrintTo makes gtest show a failing case by its name and not by its bytes.
struct CasoDiagnostico {
    const char* Nombre;
    QByteArray Texto;
    int Soluciones;
    bool Bien;
    const char* Resumen; // the summary it starts with or holds
    friend void PrintTo(const CasoDiagnostico& C, std::ostream* S) { *S << C.Nombre; }
};

class Diagnosis : public ::testing::TestWithParam<CasoDiagnostico> {};

// The text goes through the same reader as a user's file, so each case also checks that the layout
// of clues and given solution is read as intended.
TEST_P(Diagnosis, SaysWhatThePuzzleIs) {
    const CasoDiagnostico& C = GetParam();
    const Diagnostico D = Diagnosticar(UnoDe(C.Texto));
    EXPECT_EQ(D.Soluciones, C.Soluciones);
    EXPECT_EQ(D.Bien(), C.Bien);
    EXPECT_TRUE(D.Resumen.contains(QString::fromUtf8(C.Resumen))) << D.Resumen.toStdString();
}

// The Empty case expects a count of 2 even though an empty grid has many solutions, and TwoClues
// builds row 1 from "55" plus 79 dots to fill 81 cells. In AnotherSolutionGiven, Euler's solution
// starts 48, so the text given starts 84, and f1c1 is reported as 8 where it should be 4.
INSTANTIATE_TEST_SUITE_P(
    Table, Diagnosis,
    ::testing::Values(
        CasoDiagnostico{"OneSolution", Euler + '\n', 1, true,
                        "una solución · fácil · 1,2 · técnica más difícil: solitario oculto en "
                        "bloque"},
        CasoDiagnostico{"ItsOwnSolutionGiven", Euler + "\n\n" + SolucionEuler + '\n', 1, true,
                        "· la solución dada es la suya"},
        // The given solution with its first two digits swapped.
        CasoDiagnostico{"AnotherSolutionGiven", Euler + "\n\n84" + SolucionEuler.mid(2) + '\n', 1,
                        false, "· la solución dada no es esa: en f1c1 dice 8, y es 4"},
        CasoDiagnostico{
            "TwoClues InARow", "55" + QByteArray(79, '.') + '\n', 0, false,
            "sin solución: las pistas de f1c1 y de f1c2 son las dos un 5 en la misma fila"},
        // Row 1 holds 1 to 8 and its last cell's column a 9: no clue clashes,
        // and that cell takes no digit.
        CasoDiagnostico{"NoClashNoCompletion", "12345678.........9" + QByteArray(63, '.') + '\n', 0,
                        false, "sin solución: ninguna pista choca con otra"},
        CasoDiagnostico{"Empty", QByteArray(81, '.') + '\n', 2, false, "varias soluciones: en f"}),
    [](const auto& Info) {
        // gtest names may hold only letters, digits and underscores, so the space in "TwoClues
        // InARow" is dropped, giving TwoCluesInARow.
        std::string N = Info.param.Nombre;
        std::erase(N, ' ');
        return N;
    });

// For each technique, the first step it takes on a small 9x9 that needs
// it, as --pasos and the hint word it: the technique, its pattern drawn out,
// then what it places and removes. What it places is the solution's digit,
// and what it removes never is.
struct CasoFrase {
    // Shown in gtest's parameter name, so it must hold no space.
    const char* Nombre;
    // The technique whose first step is looked for; other techniques may act before it in the same
    // explanation.
    Tecnica Cual;
    // 81 characters in reading order, a dot for an empty cell, read as a single 9x9 grid.
    const char* Pistas;
    // Compared whole, so a change to the wording, the order of cells or the grouping of removals
    // breaks the case.
    const char* Frase;
};

class StepSentence : public ::testing::TestWithParam<CasoFrase> {};

// Each sentence names cells as fRcC, row then column counted from 1, and groups removals by digit,
// separated by semicolons.
TEST_P(StepSentence, DrawsThePatternOutInTheRowAndColumnNotation) {
    const CasoFrase& Caso = GetParam();
    const Planteamiento P = UnoDe(QByteArray(Caso.Pistas) + '\n').Puzle;
    // The sentences carry no grid letter, which holds only for a single grid.
    ASSERT_EQ(P.Forma, FormaPuzle::UnaRejilla);
    // A limit of 2 is enough to tell one solution from more; the checks below need Cuenta.Primera
    // to be the only solution.
    const Recuento Cuenta = ContarSoluciones(P, 2);
    ASSERT_EQ(Cuenta.Soluciones, 1);
    const Explicacion E = Explicar(P);
    // The first step of the wanted technique, wherever it falls among the steps of the
    // explanation.
    const auto S = std::find_if(E.Pasos.begin(), E.Pasos.end(),
                                [&](const Paso& X) { return X.Cual == Caso.Cual; });
    ASSERT_NE(S, E.Pasos.end());
    EXPECT_EQ(DescribirPaso(*S, P.Forma).toStdString(), std::string(Caso.Frase));
    // Since the solution is unique, a placed digit that differs from it, or a removed digit that
    // matches it, would be a wrong step; the streamed cell name says which one.
    for (const Cambio& C : S->Colocados)
        EXPECT_EQ(C.D, DigitoEn(Cuenta.Primera, C.Celda))
            << NombreEn(C.Celda, P.Forma).toStdString();
    for (const Cambio& C : S->Quitados)
        EXPECT_NE(C.D, DigitoEn(Cuenta.Primera, C.Celda))
            << NombreEn(C.Celda, P.Forma).toStdString();
}

// One puzzle for each technique, each checked to have a single solution. In Pointing, for example,
// the 1 of block 1 fits only f2c3 and f3c3, both in column 3, so the 1 goes from that column's
// other cells f5c3 and f6c3.
const std::vector<CasoFrase> CasosFrase{
    CasoFrase{"HiddenSingleInBlock", Tecnica::SolitarioOcultoEnBloque,
              ".17..8...4.3..7....6..9..72..53.......16....4.......68.8.1...2.....7...52.....8..",
              "solitario oculto en bloque · en el bloque 1 el 2 solo cabe en f2c2 · coloca 2 en "
              "f2c2"},
    CasoFrase{"HiddenSingleInLine", Tecnica::SolitarioOcultoEnLinea,
              ".8.5..1....7.8..46.6..3.....2.....9.8....36...36..9..5......5.49..8.......4...8..",
              "solitario oculto en línea · en la columna 2 el 4 solo cabe en f5c2 · coloca 4 en "
              "f5c2"},
    CasoFrase{"NakedSingle", Tecnica::SolitarioDesnudo,
              "9..2...5....3....2...7.1...52.......6....9..4...84....8..5..1.93......8..62...7..",
              "solitario desnudo · a f5c4 solo le queda el 1 · coloca 1 en f5c4"},
    CasoFrase{"Pointing", Tecnica::Apuntado,
              "98.....6.5....2.9......3.....2.6..3......4256....3.4...2.1....7.39.8.....1.......",
              "apuntado · en el bloque 1 el 1 solo cabe en f2c3 y f3c3, en la columna 3 · quita "
              "1 de f5c3, f6c3"},
    CasoFrase{"Claiming", Tecnica::Reclamado,
              "8......9..7...3.4.63...7......9.2......7...8.45.......32.65...956....4..74...96.8",
              "reclamado · en la columna 7 el 2 solo cabe en f2c7 y f3c7, en el bloque 3 · "
              "quita 2 de f3c8, f3c9"},
    CasoFrase{"NakedPair", Tecnica::ParDesnudo,
              "...3....29...6...4213..4...4.68..........685..2.9.7.3..38.............49...5..7..",
              "par desnudo · en la columna 2, f4c2 y f8c2 solo tienen las cifras 5 y 7 · quita "
              "5 de f1c2, f2c2; quita 7 de f1c2, f2c2, f5c2"},
    CasoFrase{"XWing", Tecnica::AlaX,
              "...4...83........5..3.9.7..2..9...4..7.......9...3..1.3.7..5.....16..2.......4..8",
              "ala X · el 5 de las filas 3 y 6 solo cabe en las columnas 2 y 4 (f3c2, f3c4, "
              "f6c2 y f6c4) · quita 5 de f1c2, f8c2"},
    CasoFrase{"HiddenPair", Tecnica::ParOculto,
              "..5......6..234....1.....47.......84...95......1.7..6.84.....1........3.2..5..4..",
              "par oculto · en la fila 4, las cifras 5 y 7 solo caben en f4c1 y f4c7 · quita 3 "
              "de f4c1, f4c7; quita 9 de f4c1, f4c7; quita 1 de f4c7; quita 2 de f4c7"},
    CasoFrase{"NakedTriple", Tecnica::TrioDesnudo,
              ".3..6.....6.9.....41...52..3.81...471..2...........9.16.....8...8..3....7...92..4",
              "trío desnudo · en la columna 6, f5c6, f7c6 y f8c6 solo tienen las cifras 4, 6 y "
              "7 · quita 4 de f1c6, f2c6; quita 7 de f1c6, f2c6, f6c6; quita 6 de f6c6"},
    CasoFrase{"Swordfish", Tecnica::PezEspada,
              ".........57..1.23..92...5.....9....1...4..35..24.8....9....4.......7.....18.....6",
              "pez espada · el 3 de las filas 3, 6 y 9 solo cabe en las columnas 1, 4 y 6 "
              "(f3c1, f3c4, f6c1, f6c4, f6c6, f9c1, f9c4 y f9c6) · quita 3 de f1c1, f4c1, f1c4, "
              "f1c6, f4c6"},
    CasoFrase{"HiddenTriple", Tecnica::TrioOculto,
              ".1..6..8.5.......27.....6.4.5...1.....26.5.4.3.8..2........4......7...184......39",
              "trío oculto · en el bloque 2, las cifras 1, 2 y 5 solo caben en f1c4, f3c4 y "
              "f3c5 · quita 4 de f1c4; quita 9 de f1c4, f3c4, f3c5; quita 3 de f3c4, f3c5; "
              "quita 8 de f3c4, f3c5"},
    CasoFrase{"XYWing", Tecnica::AlaXY,
              "....4...1..1...74.9.......2..63...98..96.4..335.1...2...7.1..5...8......2....8...",
              "ala XY · pivote f1c6 {5,6}, pinzas f3c5 {6,7} y f4c6 {5,7}: el 7 de una pinza es "
              "cierto · quita 7 de f4c5, f5c5"},
    CasoFrase{"XYZWing", Tecnica::AlaXYZ,
              ".18.956...3..7...4....2.8.5.6..38..2..1..7........25.918.5...9..........79..8....",
              "ala XYZ · pivote f3c4 {1,3,6}, pinzas f2c6 {1,6} y f3c8 {1,3}: el 1 de una pinza "
              "es cierto · quita 1 de f3c6"},
    CasoFrase{"NakedQuad", Tecnica::CuartetoDesnudo,
              "..5.6.1...8.142...76.....3....2....6.....78.....4.697.6...2..8..3.9.5....5..1....",
              "cuarteto desnudo · en el bloque 9, f8c7, f8c8, f8c9 y f9c8 solo tienen las "
              "cifras 1, 2, 4 y 6 · quita 1 de f7c9; quita 2 de f9c7, f9c9; quita 4 de f9c7, "
              "f9c9"},
    CasoFrase{"Jellyfish", Tecnica::Medusa,
              "...9..3.6...2.......145.8......2.....6.7...4.4..5..2...3.6.9....9..8...16......9.",
              "medusa · el 7 de las filas 3, 4, 6 y 8 solo cabe en las columnas 1, 2, 8 y 9 "
              "(f3c2, f3c8, f4c1, f4c9, f6c2, f6c9, f8c1 y f8c8) · quita 7 de f1c1, f2c2, f9c2, "
              "f1c8"},
    CasoFrase{"HiddenQuad", Tecnica::CuartetoOculto,
              ".97.8.3.......6..28....49...1.3..5694......2....2.98...62....7...3......1........",
              "cuarteto oculto · en el bloque 8, las cifras 2, 4, 6 y 7 solo caben en f8c4, "
              "f8c5, f9c4 y f9c5 · quita 1 de f8c4, f8c5; quita 5 de f8c4, f8c5, f9c4, f9c5; "
              "quita 8 de f8c4, f9c4; quita 9 de f8c4, f8c5, f9c4, f9c5"},
    CasoFrase{"SimpleColouring", Tecnica::ColoreadoSimple,
              "2..1.6.5....7.2.38.3...5.46.......9..5......36....14....3....89...2.......5.13...",
              "coloreado simple · colores del 9: {f3c4, f8c6, f9c1} y {f3c5, f9c4, f5c6} · "
              "quita 9 de f5c1"},
    CasoFrase{"XChain", Tecnica::CadenaX,
              "12.3.....4..6.239..5..8......35........86...2.......57.7..9.......4...6.2.5......",
              "cadena X · (1) f3c6 = (1) f2c5 - (1) f2c9 = (1) f8c9 - (1) f7c8 = (1) f4c8 · "
              "quita 1 de f4c6"},
    CasoFrase{"XYChain", Tecnica::CadenaXY,
              "4.....8..3.....2.....8.2.1...3....46..23...9.57...6.2....1.....68...3...7..425...",
              "cadena XY · (1) f1c5 = (3) f1c5 - (3) f3c5 = (7) f3c5 - (7) f3c7 = (3) f3c7 - "
              "(3) f6c7 = (1) f6c7 · quita 1 de f6c5"},
    CasoFrase{"AlternatingChain", Tecnica::CadenaAlterna,
              "2.54...9.3...........68.2..6..........39....1..1.7..4...4..8.5.1.7...43.....4..1.",
              "cadena alterna · (5) f3c6 = (5) f3c9 - (5) f2c7 = (1) f2c7 - (1) f2c6 = (1) f4c6 "
              "· quita 5 de f4c6"},
    CasoFrase{"Trial", Tecnica::Prueba,
              "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5.....",
              "prueba · si (1) f8c1 → (7) f8c4 → (6) f8c8 → (9) f8c2: f7c1 se queda sin "
              "candidatos · quita 1 de f8c1"},
};

// Case names here hold no spaces, so they serve as gtest names as they stand.
INSTANTIATE_TEST_SUITE_P(Table, StepSentence, ::testing::ValuesIn(CasosFrase),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// Any technique added to TablaTecnicas without a sentence case here fails, and the message names
// it.
TEST(StepSentence, EveryRowHasACase) {
    for (const FichaTecnica& F : TablaTecnicas) {
        EXPECT_TRUE(std::any_of(CasosFrase.begin(), CasosFrase.end(), [&](const CasoFrase& C) {
            return C.Cual == F.Cual;
        })) << F.Nombre;
    }
}

// A Samurai's shared cell is named by the grid whose units the step works
// in; a search step says it places one digit.
TEST(Steps, SharedCellsAreNamedByTheGridTheStepWorksIn) {
    Paso Ala;
    Ala.Cual = Tecnica::AlaX;
    // Digits are a bit mask with bit d for digit d, so 1u << 4 is the 4 in the sentence.
    Ala.Digitos = 1u << 4;
    // Grid B's rows 2 and 7, columns 3 and 8: B f7c8 lies under A's f1c2.
    Ala.Unidades = {{Rejilla::B, TipoUnidad::Fila, 1},
                    {Rejilla::B, TipoUnidad::Fila, 6},
                    {Rejilla::B, TipoUnidad::Columna, 2},
                    {Rejilla::B, TipoUnidad::Columna, 7}};
    // Rows, columns and unit numbers count from 0 here: B (1, 2) is B f2c3, and A (0, 1) is A
    // f1c2, which is also B f7c8.
    Ala.Celdas = {CeldaEnRejilla(Rejilla::B, 1, 2), CeldaEnRejilla(Rejilla::B, 1, 7),
                  CeldaEnRejilla(Rejilla::B, 6, 2), CeldaEnRejilla(Rejilla::A, 0, 1)};
    // A (2, 1) is A f3c2, which in B's terms is six rows and six columns further on, so the
    // sentence calls it B f9c8.
    Ala.Quitados = {{CeldaEnRejilla(Rejilla::A, 2, 1), 4}, {CeldaEnRejilla(Rejilla::B, 4, 2), 4}};
    Ala.Vista = Rejilla::B;
    EXPECT_EQ(
        DescribirPaso(Ala, FormaPuzle::Samurai),
        QStringLiteral("ala X · el 4 de las filas 2 y 7 de B solo cabe en las columnas 3 y "
                       "8 de B (B f2c3, B f2c8, B f7c3 y B f7c8) · quita 4 de B f9c8, B f5c3"));
    // The same cells in a step of grid A's are A's.
    Ala.Vista = Rejilla::A;
    // With A as the view, the shared cell is called A f1c2 and not B f7c8.
    EXPECT_TRUE(DescribirPaso(Ala, FormaPuzle::Samurai).contains(u"B f7c3 y A f1c2"));

    // A trial in grid D that ends in the block D shares with A: the block
    // and A's f7c1 named as D's.
    Paso Prueba;
    Prueba.Cual = Tecnica::Prueba;
    // 1u << 8 is the 8 that finds no place.
    Prueba.Digitos = 1u << 8;
    // The chain runs D (3, 7) = D f4c8 with 8, then D f4c7 with 7, then A (6, 0) = A f7c1, which
    // is D f1c7 six rows and six columns back.
    Prueba.Nodos = {{CeldaEnRejilla(Rejilla::D, 3, 7), 8},
                    {CeldaEnRejilla(Rejilla::D, 3, 6), 7},
                    {CeldaEnRejilla(Rejilla::A, 6, 0), 8}};
    // A's block index 6 is its seventh block, the one it shares with D, where it is D's block 3.
    Prueba.UnidadSinLugar = UnidadTablero{Rejilla::A, TipoUnidad::Bloque, 6};
    Prueba.SinLugar = 8;
    Prueba.Quitados = {{CeldaEnRejilla(Rejilla::D, 3, 7), 8}};
    Prueba.Vista = Rejilla::D;
    EXPECT_EQ(DescribirPaso(Prueba, FormaPuzle::Samurai).toStdString(),
              "prueba · si (8) D f4c8 → (7) D f4c7 → (8) D f1c7: el 8 no cabe en el bloque 3 de "
              "D · quita 8 de D f4c8");

    // Only Colocados is set here. Block (3, 3), cell 9 is the grid's last cell, named f9c9 with no
    // grid letter because the form is a single grid.
    Paso Busqueda;
    Busqueda.Colocados = {{{Rejilla::A, 3, 3, 9}, 1}};
    EXPECT_EQ(DescribirPaso(Busqueda, FormaPuzle::UnaRejilla),
              QStringLiteral("sin técnica conocida: búsqueda · una cifra por búsqueda; luego, "
                             "otra vez las técnicas · coloca 1 en f9c9"));
}

TEST(Grades, DecimalComma) {
    Calificacion Nota;
    Nota.Resuelta = true;
    // Tenths, printed with a decimal comma: 15 becomes 1,5.
    Nota.Decimas = 15;
    // Step counts are indexed by technique; one hidden single in a line goes with the easy grade
    // expected here.
    Nota.Pasos[static_cast<std::size_t>(Tecnica::SolitarioOcultoEnLinea)] = 1;
    EXPECT_EQ(NotaLegible(Nota), QStringLiteral("fácil · 1,5"));
    Nota.Resuelta = false;
    // An unsolved grade is given as more than the table's limit, split into whole units and
    // tenths, so a value of 123 would read 12,3.
    EXPECT_EQ(NotaLegible(Nota), QStringLiteral("diabólico · más de %1,%2")
                                     .arg(DecimasDeLaTabla / 10)
                                     .arg(DecimasDeLaTabla % 10));
}

} // namespace
