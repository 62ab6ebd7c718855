// Puzzles as text: the published fixtures in every form read alike, what
// is written reads back the same, and every fault is told at its line.
#include "LecturaPuzles.h"
#include "TextoPuzles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace {

QByteArray Fixture(const char* Nombre) {
    QFile F(QStringLiteral(PUZLES_DIR "/") + QLatin1String(Nombre));
    if (!F.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no fixture " << Nombre;
    return F.readAll();
}

std::vector<PuzleLeido> Leer(const QByteArray& Texto) {
    auto R = LeerPuzles(Texto);
    if (auto* E = std::get_if<ErrorTexto>(&R)) {
        ADD_FAILURE() << "line " << E->Linea << ": " << E->Motivo.toStdString();
        return {};
    }
    return std::get<std::vector<PuzleLeido>>(R);
}

int Pistas(const PuzleLeido& P) {
    int N = 0;
    for (const PosicionCelda& C : CeldasDelTablero)
        N += CeldaEnJuego(C, P.Puzle.Forma) && DigitoEn(P.Puzle.Pistas, C) != 0;
    return N;
}

// The same published Samurai puzzles as five lines of 81, as the board's
// frame and as space-separated tokens: the same clues, whatever the form.
TEST(PublishedPuzzles, EveryFormReadsTheSameClues) {
    const auto Lineas = Leer(Fixture("samurai-lineas.txt"));
    const auto Marco = Leer(Fixture("samurai-marco.txt"));
    const auto Fichas = Leer(Fixture("samurai-x.txt"));
    ASSERT_EQ(Lineas.size(), 3u);
    ASSERT_EQ(Marco.size(), 3u);
    ASSERT_EQ(Fichas.size(), 1u);
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(Lineas[I].Puzle.Forma, FormaPuzle::Samurai);
        EXPECT_EQ(Marco[I].Puzle.Forma, FormaPuzle::Samurai);
        EXPECT_EQ(Lineas[I].Escrito, FormaTexto::Lineas);
        EXPECT_EQ(Marco[I].Escrito, FormaTexto::Marco);
        EXPECT_EQ(Lineas[I].Puzle.Pistas, Marco[I].Puzle.Pistas) << "puzzle " << I + 1;
        EXPECT_TRUE(Lineas[I].Solucion.has_value()) << "the second group is the solution";
        EXPECT_FALSE(Marco[I].Solucion.has_value());
        EXPECT_GT(Pistas(Lineas[I]), 100);
    }
    EXPECT_EQ(Fichas[0].Escrito, FormaTexto::MarcoFichas);
    EXPECT_EQ(Fichas[0].Puzle.Pistas, Lineas[1].Puzle.Pistas);
    // The captions before a puzzle are its own, the file's heading included.
    ASSERT_EQ(Lineas[0].Leyendas.size(), 2);
    EXPECT_EQ(Lineas[0].Leyendas[1], QStringLiteral(" Samurai difícil 1"));
    EXPECT_EQ(Lineas[1].Leyendas, QStringList{QStringLiteral(" Samurai difícil 2")});
    // A caption line starts the next puzzle, not the solution of the last.
    EXPECT_EQ(Lineas[1].Linea, 17);
}

// Lone grids: a run of lines of 81, nine rows of nine with "#" captions,
// four lines as four separate grids.
TEST(PublishedPuzzles, LoneGridsAndFourGrids) {
    const auto Una = Leer(Fixture("una-linea-9x9.txt"));
    ASSERT_EQ(Una.size(), 12u);
    for (const PuzleLeido& P : Una)
        EXPECT_EQ(P.Puzle.Forma, FormaPuzle::UnaRejilla);
    EXPECT_EQ(Una[1].Linea, 3);

    const auto Sdk = Leer(Fixture("rejilla.sdk"));
    ASSERT_EQ(Sdk.size(), 1u);
    EXPECT_EQ(Sdk[0].Escrito, FormaTexto::Nueve);
    EXPECT_EQ(Sdk[0].Leyendas.size(), 2);
    // The same puzzle as the first line of the other file.
    EXPECT_EQ(Sdk[0].Puzle.Pistas, Una[0].Puzle.Pistas);

    const auto Cuatro = Leer(Fixture("cuatro-rejillas.txt"));
    ASSERT_EQ(Cuatro.size(), 1u);
    EXPECT_EQ(Cuatro[0].Puzle.Forma, FormaPuzle::CuatroRejillas);
    EXPECT_EQ(Cuatro[0].Puzle.Pistas[static_cast<std::size_t>(Rejilla::B)],
              Una[0].Puzle.Pistas[static_cast<std::size_t>(Rejilla::A)]);
}

// Windows line ends, trailing blanks and "0" for empty read as the plain file.
TEST(PublishedPuzzles, LineEndsBlanksAndZeros) {
    const QByteArray Original = Fixture("samurai-lineas.txt");
    QByteArray Otro = Original;
    Otro.replace("\n", " \t\r\n");
    QByteArray Ceros;
    for (const QByteArray& L : Original.split('\n'))
        Ceros += (L.startsWith('#') ? L : QByteArray(L).replace('.', '0')) + '\n';
    const auto A = Leer(Original), B = Leer(Otro), C = Leer(Ceros);
    ASSERT_EQ(A.size(), B.size());
    ASSERT_EQ(A.size(), C.size());
    for (std::size_t I = 0; I < A.size(); ++I) {
        EXPECT_EQ(A[I].Puzle.Pistas, B[I].Puzle.Pistas);
        EXPECT_EQ(A[I].Puzle.Pistas, C[I].Puzle.Pistas);
        EXPECT_EQ(A[I].Solucion, C[I].Solucion);
    }
}

// Every form a kind can be written in reads back as the same puzzle, the
// solution group with it.
TEST(Writing, EveryFormReadsBack) {
    const auto Samurai = Leer(Fixture("samurai-lineas.txt"));
    const auto Una = Leer(Fixture("una-linea-9x9.txt"));
    const auto Cuatro = Leer(Fixture("cuatro-rejillas.txt"));
    ASSERT_FALSE(Samurai.empty());
    ASSERT_FALSE(Una.empty());
    ASSERT_FALSE(Cuatro.empty());
    for (const PuzleLeido* P : {&Samurai[0], &Una[0], &Cuatro[0]})
        for (FormaTexto F :
             {FormaTexto::Marco, FormaTexto::MarcoFichas, FormaTexto::Lineas, FormaTexto::Nueve}) {
            QByteArray Texto;
            EscribirPuzle(Texto, F, P->Puzle.Forma, P->Puzle.Pistas, {QStringLiteral(" uno")});
            Rejillas Lleno = P->Solucion.value_or(P->Puzle.Pistas);
            for (const PosicionCelda& C : CeldasDelTablero)
                if (DigitoEn(Lleno, C) == 0)
                    DigitoEn(Lleno, C) = 1; // any full grid reads as a solution
            EscribirPuzle(Texto, F, P->Puzle.Forma, Lleno);
            const auto Leido = Leer(Texto);
            const std::string Caso = std::to_string(static_cast<int>(P->Puzle.Forma)) + "/" +
                                     std::to_string(static_cast<int>(F)) + ":\n" +
                                     Texto.toStdString();
            ASSERT_EQ(Leido.size(), 1u) << Caso;
            EXPECT_EQ(Leido[0].Puzle.Forma, P->Puzle.Forma) << Caso;
            EXPECT_EQ(Leido[0].Puzle.Pistas, P->Puzle.Pistas) << Caso;
            EXPECT_EQ(Leido[0].Escrito, FormaParaEscribir(F, P->Puzle.Forma)) << Caso;
            EXPECT_EQ(Leido[0].Leyendas, QStringList{QStringLiteral(" uno")}) << Caso;
            ASSERT_TRUE(Leido[0].Solucion.has_value()) << Caso;
            for (const PosicionCelda& C : CeldasDelTablero) {
                if (CeldaEnJuego(C, P->Puzle.Forma)) {
                    ASSERT_EQ(DigitoEn(*Leido[0].Solucion, C), DigitoEn(Lleno, C)) << Caso;
                }
            }
        }
}

// The frame as the book writes it: every row 21 characters, digits where
// clues are, "." for empty cells, spaces where no cell lies.
TEST(Writing, FrameIsExact) {
    Rejillas G{};
    DigitoEn(G, CeldaEnRejilla(Rejilla::A, 0, 0)) = 7; // under B's last block
    DigitoEn(G, CeldaEnRejilla(Rejilla::C, 0, 8)) = 3;
    QByteArray Samurai, Cuatro;
    EscribirPuzle(Samurai, FormaTexto::Marco, FormaPuzle::Samurai, G);
    EscribirPuzle(Cuatro, FormaTexto::Marco, FormaPuzle::CuatroRejillas, G);
    const QList<QByteArray> S = Samurai.split('\n'), N = Cuatro.split('\n');
    ASSERT_EQ(S.size(), 22);
    EXPECT_EQ(S[0], ".........   ........3");
    EXPECT_EQ(S[6], "......7..............");
    EXPECT_EQ(S[9], "      .........      ");
    // Without grid A, its corner belongs to B again, and its middle is empty.
    EXPECT_EQ(N[6], ".........   .........");
    EXPECT_EQ(N[9], QByteArray(21, ' '));
}

struct CasoMalo {
    const char* Nombre;
    QByteArray Texto;
    int Linea;
    const char* Motivo; // part of the reason
    friend void PrintTo(const CasoMalo& C, std::ostream* S) { *S << C.Nombre; }
};

QByteArray Repetir(const QByteArray& Linea, int Veces) {
    QByteArray T;
    for (int I = 0; I < Veces; ++I)
        T += Linea + '\n';
    return T;
}

const QByteArray Vacia81(81, '.');
// A Samurai whose outer grid B holds a 4 where grid A holds a 7, in the
// block they share (B's row 7, column 7 is A's row 1, column 1).
const QByteArray Choque = [] {
    QByteArray B = Vacia81, A = Vacia81;
    B[6 * 9 + 6] = '4';
    A[0] = '7';
    return B + '\n' + Vacia81 + '\n' + A + '\n' + Vacia81 + '\n' + Vacia81 + '\n';
}();
// A frame of four grids, 21 rows.
const QByteArray MarcoCuatro =
    Repetir(".........   .........", 9) + "\n\n\n" + Repetir(".........   .........", 9);

class BadText : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(BadText, ToldAtItsLine) {
    const CasoMalo& C = GetParam();
    auto R = LeerPuzles(C.Texto);
    ASSERT_TRUE(std::holds_alternative<ErrorTexto>(R));
    const ErrorTexto& E = std::get<ErrorTexto>(R);
    EXPECT_EQ(E.Linea, C.Linea) << E.Motivo.toStdString();
    EXPECT_TRUE(E.Motivo.contains(QString::fromUtf8(C.Motivo))) << E.Motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadText,
    ::testing::Values(
        CasoMalo{"NoPuzzleRow", "# a\nhola\n", 2, "no es la fila de ningún sudoku"},
        CasoMalo{"ShortLineInAGroup", Vacia81 + '\n' + QByteArray(80, '.') + '\n', 2,
                 "tiene 80 caracteres, y debe tener 81"},
        CasoMalo{"LetterForADigit", "\n" + QByteArray(40, '.') + 'a' + QByteArray(40, '.'), 2,
                 "«a» en la columna 41 no es una cifra del 1 al 9"},
        // A character that does not print is named by its code, not echoed.
        CasoMalo{"ControlCharacter", "..\x1b" + QByteArray(78, '.') + '\n', 1,
                 "«U+001B» en la columna 3 no es una cifra"},
        CasoMalo{"SharedBlocksDisagree", "# x\n" + Choque, 2,
                 "la rejilla B tiene un 4 en rejilla B, bloque 3 3, celda 1, y la rejilla A "
                 "(línea 4) un 7"},
        CasoMalo{"EightRowsOfNine", Repetir("123......", 8), 8, "y esta tiene 8"},
        CasoMalo{"TenRowsOfNine", Repetir("123......", 10), 10, "y esta tiene 10"},
        CasoMalo{"FrameCutShort", MarcoCuatro.left(MarcoCuatro.size() - 22), 20,
                 "el marco acaba en su fila 20"},
        CasoMalo{"CellOutsideEveryGrid", QByteArray(MarcoCuatro).replace(10, 1, "5"), 1,
                 "en la columna 11 hay una celda, y allí no llega ninguna rejilla"},
        CasoMalo{"MissingCell", QByteArray(MarcoCuatro).replace(22 * 2 + 3, 1, " "), 3,
                 "falta la celda de la columna 4"},
        CasoMalo{"CaptionInAFrame", QByteArray(MarcoCuatro).replace(22 * 9, 1, "#"), 10,
                 "un comentario en medio del marco"},
        CasoMalo{"TwentyTokens",
                 QByteArray("0 0 0 0 0 0 0 0 0 X X X 0 0 0 0 0 0 0 0 0\n") +
                     "0 0 0 0 0 0 0 0 0 X X X 0 0 0 0 0 0 0 0\n",
                 2, "tiene 20 fichas"},
        CasoMalo{"NotUtf8", "# uno\n# dos\n# \xff\n", 3, "no es texto UTF-8"},
        CasoMalo{"LongLine", "#" + QByteArray(1000, 'x') + '\n', 1,
                 "tiene 1001 caracteres, y no se leen líneas de más de 1000"},
        CasoMalo{"TooManyPuzzles", "# mil\n" + Repetir(Vacia81, MaximoPuzlesTexto + 1),
                 MaximoPuzlesTexto + 2, "más de 10000 sudokus"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A clue written in only one of the two lines that hold a shared block is
// a clue of both grids (the published sparse sets are written so).
TEST(SharedBlocks, AClueInOneLineIsInBoth) {
    QByteArray B = Vacia81, A = Vacia81;
    B[6 * 9 + 6] = '4'; // B's row 7, column 7: A's row 1, column 1
    const auto P = Leer(B + '\n' + Vacia81 + '\n' + A + '\n' + Vacia81 + '\n' + Vacia81 + '\n');
    ASSERT_EQ(P.size(), 1u);
    EXPECT_EQ(DigitoEn(P[0].Puzle.Pistas, CeldaEnRejilla(Rejilla::A, 0, 0)), 4);
    EXPECT_EQ(DigitoEn(P[0].Puzle.Pistas, CeldaEnRejilla(Rejilla::B, 6, 6)), 4);
    EXPECT_EQ(Pistas(P[0]), 1);
    const auto Escasos = Leer(Fixture("escasos.txt"));
    ASSERT_EQ(Escasos.size(), 5u);
    EXPECT_EQ(Escasos[4].Puzle.Forma, FormaPuzle::UnaRejilla);
}

// A line of 1,000 characters and 10,000 puzzles are still read.
TEST(BadText, LimitsAreInclusive) {
    const auto Mil = Leer("#" + QByteArray(999, 'x') + '\n' + Vacia81 + '\n');
    EXPECT_EQ(Mil.size(), 1u);
    const auto Muchos = Leer(Repetir(Vacia81, MaximoPuzlesTexto));
    EXPECT_EQ(Muchos.size(), static_cast<std::size_t>(MaximoPuzlesTexto));
}

// The window takes a puzzle as a creation leaves it: digits with the clue
// mark, in the layout its kind needs; a lone grid it cannot show.
TEST(Window, BoardOfAPuzzle) {
    const auto Samurai = Leer(Fixture("samurai-lineas.txt"));
    const auto Cuatro = Leer(Fixture("cuatro-rejillas.txt"));
    const auto Una = Leer(Fixture("rejilla.sdk"));
    ASSERT_FALSE(Samurai.empty() || Cuatro.empty() || Una.empty());
    for (const PuzleLeido* P : {&Samurai[0], &Cuatro[0]}) {
        const auto T = TableroDePuzle(*P);
        ASSERT_TRUE(T.has_value());
        EXPECT_EQ(T->Tipo(),
                  P->Puzle.Forma == FormaPuzle::Samurai ? TipoSudoku::Cruzado : TipoSudoku::Normal);
        for (const PosicionCelda& C : CeldasDelTablero) {
            const Digito D = RejillaEnJuego(P->Puzle.Forma, C.R) ? DigitoEn(P->Puzle.Pistas, C) : 0;
            EXPECT_EQ(T->Texto(C), D == 0 ? QString() : QString::number(D));
            EXPECT_EQ(T->DragMode(C), D == 0 ? ModoArrastre::Ordinaria : ModoArrastre::Pista);
        }
        EXPECT_EQ(DigitosVistos(*T), P->Puzle.Pistas);
    }
    EXPECT_FALSE(TableroDePuzle(Una[0]).has_value());
}

} // namespace

namespace {

// What a reader line by line gives for a text, in order: "P3" a puzzle
// whose first row is line 3 ("P3s" with its solution), "E5" a fault told
// at line 5.
std::string Piezas(const QByteArray& Texto) {
    LectorPuzles Lector;
    std::string Dicho;
    const auto Recoger = [&] {
        while (auto Pieza = Lector.Sacar()) {
            if (!Dicho.empty())
                Dicho += ' ';
            if (const auto* E = std::get_if<ErrorTexto>(&*Pieza))
                Dicho += 'E' + std::to_string(E->Linea);
            else
                Dicho += 'P' + std::to_string(std::get<PuzleLeido>(*Pieza).Linea) +
                         (std::get<PuzleLeido>(*Pieza).Solucion ? "s" : "");
        }
    };
    const QList<QByteArray> Lineas = Texto.split('\n');
    for (qsizetype N = 0; N < Lineas.size(); ++N) {
        if (N == Lineas.size() - 1 && Lineas[N].isEmpty())
            break;
        Lector.Anadir(Lineas[N], N + 1);
        Recoger();
    }
    Lector.Terminar();
    Recoger();
    return Dicho;
}

struct CasoSeguir {
    const char* Nombre;
    QByteArray Texto;
    const char* Piezas;
};

class ReadingGoesOn : public ::testing::TestWithParam<CasoSeguir> {};

} // namespace

// A fault is that puzzle's alone: the pieces after it are read as if it
// were not there, each at its line, in the text's order.
TEST_P(ReadingGoesOn, PastEachFault) {
    EXPECT_EQ(Piezas(GetParam().Texto), GetParam().Piezas);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingGoesOn,
    ::testing::Values(
        // Past five lines of 81 they are lone grids: a wrong one is one.
        CasoSeguir{"WrongLoneGrid", Repetir(Vacia81, 2) + "malo\n" + Repetir(Vacia81, 3),
                   "P1 P2 E3 P4 P5 P6"},
        // Five lines with a wrong one are a wrong Samurai, not four grids.
        CasoSeguir{"WrongSamurai", Repetir(Vacia81, 2) + "malo\n" + Repetir(Vacia81, 2) + "\n" +
                                       Vacia81 + '\n',
                   "E3 P7"},
        CasoSeguir{"WrongFrame", QByteArray(MarcoCuatro).replace(10, 1, "5") + "\n" + Vacia81 + '\n',
                   "E1 P23"},
        CasoSeguir{"RowOfNoPuzzleTakesItsGroup", "hola\n" + Repetir(Vacia81, 2) + "\n" + Vacia81 + '\n',
                   "E1 P5"},
        CasoSeguir{"TenRowsOfNine", Repetir("123......", 10) + "\n" + Vacia81 + '\n', "E10 P12"},
        CasoSeguir{"LongCaption", "#" + QByteArray(1500, 'x') + "\n" + Vacia81 + '\n', "E1 P2"},
        CasoSeguir{"NotUtf8Row", Vacia81 + "\n\xff\n" + Vacia81 + '\n', "P1 E2 P3"},
        // The solution still follows its puzzle, and a fault between them parts them.
        CasoSeguir{"SolutionAfterItsPuzzle",
                   "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\n\n"
                   "483921657967345821251876493548132976729564138136798245372689514814253769695417382\n",
                   "P1s"},
        CasoSeguir{"FaultBetweenPuzzleAndSolution",
                   "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\n\n"
                   "malo\n\n"
                   "483921657967345821251876493548132976729564138136798245372689514814253769695417382\n",
                   "P1 E3 P5"},
        // Captions past the bound are told once, and the puzzle is still read.
        CasoSeguir{"EndlessCaptions", Repetir("#" + QByteArray(999, 'x'), 70) + Vacia81 + '\n',
                   "E33 P71"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });
