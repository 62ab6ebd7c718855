// The command line and the choice of platform, answered before any window.
#include "Arranque.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct CasoOrdenes {
    const char* Nombre;
    QStringList Argumentos; // after the program's name
    bool Terminar;
    int Codigo;
    QStringList EnSalida; // texts the standard output holds
    QStringList EnError;  // texts the standard error holds
    friend void PrintTo(const CasoOrdenes& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

// Files the rows below name, in the tests' own working folder: a puzzle
// text, a book, and an empty file.
class CommandLine : public ::testing::TestWithParam<CasoOrdenes> {
  protected:
    static void SetUpTestSuite() {
        for (const auto& [Nombre, Contenido] :
             {std::pair{"puzle.txt", QByteArray(81, '.') + '\n'},
              std::pair{"libro.pdf", QByteArray("%PDF-1.4\n%%EOF\n")},
              std::pair{"vacio.txt", QByteArray()}}) {
            QFile F(QString::fromLatin1(Nombre));
            ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(F.write(Contenido), Contenido.size());
        }
    }
};

TEST_P(CommandLine, Answer) {
    const CasoOrdenes& Caso = GetParam();
    const ResultadoOrdenes R =
        AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + Caso.Argumentos);
    EXPECT_EQ(R.Terminar, Caso.Terminar);
    EXPECT_EQ(R.Codigo, Caso.Codigo);
    for (const QString& T : Caso.EnSalida)
        EXPECT_TRUE(R.Salida.contains(T)) << T.toStdString() << " not in:\n"
                                          << R.Salida.toStdString();
    for (const QString& T : Caso.EnError)
        EXPECT_TRUE(R.Error.contains(T)) << T.toStdString() << " not in:\n"
                                         << R.Error.toStdString();
    if (Caso.EnSalida.isEmpty()) {
        EXPECT_TRUE(R.Salida.isEmpty()) << R.Salida.toStdString();
    }
    if (Caso.EnError.isEmpty()) {
        EXPECT_TRUE(R.Error.isEmpty()) << R.Error.toStdString();
    }
    // Every mistake is told one way: after the program's name, in lower case
    // or starting with a quoted option.
    if (R.Codigo == 2) {
        const QString Prefijo = QStringLiteral("sudoku-velta: ");
        ASSERT_TRUE(R.Error.startsWith(Prefijo)) << R.Error.toStdString();
        const QChar Primera = R.Error.at(Prefijo.size());
        EXPECT_TRUE(Primera.isLower() || Primera == u'«') << R.Error.toStdString();
    }
}

// The usage line names the program, whatever path started it (here, the
// test's own).
const QStringList Ayuda = {QStringLiteral("Uso: sudoku-velta [opciones] [FICHERO]\n"),
                           QStringLiteral("Opciones:"),
                           QStringLiteral("-h, --help"),
                           QStringLiteral("Muestra esta ayuda"),
                           QStringLiteral("-v, --version"),
                           QStringLiteral("sudokus Samurai")};
const QStringList Version = {QStringLiteral("sudoku-velta 1.0.0\n")};
const QString Consejo = QStringLiteral("Pruebe «sudoku-velta --help»");

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        CasoOrdenes{"Nothing", {}, false, 0, {}, {}},
        CasoOrdenes{"Help", {"--help"}, true, 0, Ayuda, {}},
        CasoOrdenes{"ShortHelp", {"-h"}, true, 0, Ayuda, {}},
        CasoOrdenes{"Version", {"--version"}, true, 0, Version, {}},
        CasoOrdenes{"ShortVersion", {"-v"}, true, 0, Version, {}},
        CasoOrdenes{"HelpBeforeVersion", {"--version", "--help"}, true, 0, Ayuda, {}},
        CasoOrdenes{"UnknownOption",
                    {"--unica-no"},
                    true,
                    2,
                    {},
                    {QStringLiteral("sudoku-velta: "), QStringLiteral("«--unica-no»"), Consejo}},
        CasoOrdenes{"UnknownLetter", {"-x"}, true, 2, {}, {QStringLiteral("«-x»"), Consejo}},
        // One argument is a puzzle file for the window; a second is a mistake.
        CasoOrdenes{"PuzzleFile", {"samurai.txt"}, false, 0, {}, {}},
        CasoOrdenes{"StrayArgument",
                    {"samurai.txt", "tablero.qdt"},
                    true,
                    2,
                    {},
                    {QStringLiteral("argumento no esperado: «tablero.qdt»"), Consejo}},
        CasoOrdenes{"PuzzleFileWithABook",
                    {"--libro", "l.pdf", "samurai.txt"},
                    true,
                    2,
                    {},
                    {QStringLiteral("argumento no esperado: «samurai.txt»"), Consejo}},
        CasoOrdenes{"Check", {"--comprobar", "-"}, false, 0, {}, {}},
        CasoOrdenes{"SolveWithSteps", {"--resolver", "s.txt", "--pasos"}, false, 0, {}, {}},
        // An option typed where the file name is expected is the option,
        // and the next word the file.
        CasoOrdenes{"StepsBeforeTheFile", {"--resolver", "--pasos", "mio.txt"}, false, 0, {}, {}},
        CasoOrdenes{"TextBeforeTheFile",
                    {"--comprobar", "--texto", "x.txt", "mio.txt"},
                    false,
                    0,
                    {},
                    {}},
        CasoOrdenes{"BookFlagsBeforeTheFile",
                    {"--libro", "--soluciones", "--normal", "--unica", "l.pdf"},
                    false,
                    0,
                    {},
                    {}},
        CasoOrdenes{"StepsWithoutAFile",
                    {"--resolver", "--pasos"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--resolver»"), Consejo}},
        // A file of the other kind is not replaced; a book or an empty file is.
        // After "--" every word is a file name, in the order typed.
        CasoOrdenes{"OptionsAfterTheEnd",
                    {"--", "--resolver", "--pasos"},
                    true,
                    2,
                    {},
                    {QStringLiteral("argumento no esperado: «--pasos»")}},
        CasoOrdenes{"BookOverAPuzzleText",
                    {"--libro", "puzle.txt"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--libro» no sustituye «puzle.txt»: ya existe y no es un PDF."),
                     Consejo}},
        CasoOrdenes{"TextOverABook",
                    {"--texto", "libro.pdf"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--texto» no sustituye «libro.pdf»: es un PDF."), Consejo}},
        CasoOrdenes{"SolutionsOverABook",
                    {"--resolver", "puzle.txt", "--texto", "libro.pdf"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--texto» no sustituye «libro.pdf»: es un PDF.")}},
        CasoOrdenes{"BookOverABook", {"--libro", "libro.pdf"}, false, 0, {}, {}},
        CasoOrdenes{"BookOverAnEmptyFile", {"--libro", "vacio.txt"}, false, 0, {}, {}},
        CasoOrdenes{"TextOverAText", {"--texto", "puzle.txt"}, false, 0, {}, {}},
        CasoOrdenes{"OptionWithoutValue", {"-platform"}, true, 2, {}, {Consejo}},
        // Qt's own options are left to Qt.
        CasoOrdenes{"QtPlatform", {"-platform", "offscreen"}, false, 0, {}, {}},
        CasoOrdenes{"QtStyle", {"--style=Fusion", "-reverse"}, false, 0, {}, {}},
        CasoOrdenes{"Unique", {"--unica"}, false, 0, {}, {}},
        CasoOrdenes{"Book", {"--libro", "l.pdf", "--cantidad", "3"}, false, 0, {}, {}},
        CasoOrdenes{
            "BookWithoutFile", {"--libro"}, true, 2, {}, {QStringLiteral("«--libro»"), Consejo}},
        CasoOrdenes{"BookWithEmptyFileName",
                    {"--libro="},
                    true,
                    2,
                    {},
                    {QStringLiteral("nombre del fichero PDF"), Consejo}},
        CasoOrdenes{"CountZero",
                    {"--libro", "l.pdf", "--cantidad", "0"},
                    true,
                    2,
                    {},
                    {QStringLiteral("entre 1 y 10000, no «0»"), Consejo}},
        CasoOrdenes{"CountNegative",
                    {"--libro", "l.pdf", "--cantidad=-4"},
                    true,
                    2,
                    {},
                    {QStringLiteral("no «-4»")}},
        CasoOrdenes{"CountTooLarge",
                    {"--libro", "l.pdf", "--cantidad", "10001"},
                    true,
                    2,
                    {},
                    {QStringLiteral("no «10001»")}},
        CasoOrdenes{"CountInWords",
                    {"--libro", "l.pdf", "--cantidad", "diez"},
                    true,
                    2,
                    {},
                    {QStringLiteral("no «diez»")}},
        CasoOrdenes{"UnknownDifficulty",
                    {"--libro", "l.pdf", "--dificultad", "facil"},
                    true,
                    2,
                    {},
                    {QStringLiteral("dificultad desconocida «facil»")}},
        CasoOrdenes{"SolutionsWithoutBook",
                    {"--soluciones"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--soluciones» solo vale junto con «--libro»"), Consejo}},
        CasoOrdenes{"NormalWithoutBook",
                    {"--unica", "--normal"},
                    true,
                    2,
                    {},
                    {QStringLiteral("«--normal» solo vale junto con «--libro»")}},
        CasoOrdenes{
            "HelpWithBook", {"--libro", "l.pdf", "--cantidad", "0", "--help"}, true, 0, Ayuda, {}}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Options typed between a file option and its file give what they give
// typed before it: each row's two command lines get the same answer.
struct CasoOrden {
    const char* Nombre;
    QStringList Escrita; // as a user typed it
    QStringList Usual;   // the order the help suggests
    friend void PrintTo(const CasoOrden& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class OptionOrder : public ::testing::TestWithParam<CasoOrden> {};

TEST_P(OptionOrder, SameAnswer) {
    const auto Analizar = [](const QStringList& Argumentos) {
        return AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + Argumentos);
    };
    const ResultadoOrdenes A = Analizar(GetParam().Escrita), B = Analizar(GetParam().Usual);
    EXPECT_EQ(A.Terminar, B.Terminar);
    EXPECT_EQ(A.Codigo, B.Codigo);
    EXPECT_EQ(A.Error.toStdString(), B.Error.toStdString());
    EXPECT_EQ(A.Unica, B.Unica);
    EXPECT_EQ(A.Abrir, B.Abrir);
    ASSERT_EQ(A.Puzles.has_value(), B.Puzles.has_value());
    if (A.Puzles) {
        EXPECT_EQ(A.Puzles->Orden, B.Puzles->Orden);
        EXPECT_EQ(A.Puzles->Fichero, B.Puzles->Fichero);
        EXPECT_EQ(A.Puzles->Texto, B.Puzles->Texto);
        EXPECT_EQ(A.Puzles->Pasos, B.Puzles->Pasos);
        EXPECT_EQ(A.Puzles->Formato, B.Puzles->Formato);
    }
    ASSERT_EQ(A.Libro.has_value(), B.Libro.has_value());
    if (A.Libro) {
        EXPECT_EQ(A.Libro->Fichero, B.Libro->Fichero);
        EXPECT_EQ(A.Libro->Texto, B.Libro->Texto);
        EXPECT_EQ(A.Libro->Soluciones, B.Libro->Soluciones);
        EXPECT_EQ(A.Libro->Tipo, B.Libro->Tipo);
        EXPECT_EQ(A.Libro->Unica, B.Libro->Unica);
        EXPECT_EQ(A.Libro->Cantidad, B.Libro->Cantidad);
        EXPECT_EQ(A.Libro->Formato, B.Libro->Formato);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionOrder,
    ::testing::Values(
        CasoOrden{"Steps", {"--resolver", "--pasos", "mio.txt"}, {"--pasos", "--resolver", "mio.txt"}},
        CasoOrden{"StepsOneDash", {"-resolver", "-pasos", "mio.txt"}, {"--pasos", "--resolver", "mio.txt"}},
        CasoOrden{"CheckWithText",
                  {"--comprobar", "--texto", "x.txt", "mio.txt"},
                  {"--texto", "x.txt", "--comprobar", "mio.txt"}},
        CasoOrden{"SolveWithTextAndFormat",
                  {"--resolver", "--texto=x.txt", "--formato", "lineas", "--pasos", "-"},
                  {"--resolver", "-", "--texto=x.txt", "--formato", "lineas", "--pasos"}},
        CasoOrden{"BookFlags",
                  {"--libro", "--soluciones", "--normal", "l.pdf", "--cantidad", "3"},
                  {"--soluciones", "--normal", "--libro", "l.pdf", "--cantidad", "3"}},
        CasoOrden{"BookAndText",
                  {"--libro", "--texto", "t.txt", "--unica", "l.pdf"},
                  {"--libro", "l.pdf", "--texto", "t.txt", "--unica"}},
        CasoOrden{"TextUnique", {"--texto", "--unica", "t.txt"}, {"--unica", "--texto", "t.txt"}},
        // Known or not yet, it is told the same either way.
        CasoOrden{"Aids", {"--resolver", "--ayudas", "mio.txt"}, {"--ayudas", "--resolver", "mio.txt"}},
        // A flag with a value is a mistake either way.
        CasoOrden{"FlagWithAValue",
                  {"--resolver", "--pasos=1", "mio.txt"},
                  {"--pasos=1", "--resolver", "mio.txt"}}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// The file after the moved options is the bytes typed, in the order typed.
TEST(OptionOrder, FileNameBytesAsTyped) {
    const QByteArray Crudo("s\xff.txt");
    const ResultadoOrdenes R = AnalizarOrdenes(
        {QStringLiteral("sudoku-velta"), QStringLiteral("--resolver"), QStringLiteral("--pasos"),
         QString::fromLocal8Bit(Crudo)},
        {QByteArray("sudoku-velta"), QByteArray("--resolver"), QByteArray("--pasos"), Crudo});
    ASSERT_TRUE(R.Puzles.has_value()) << R.Error.toStdString();
    EXPECT_EQ(R.Puzles->Fichero, Crudo);
    EXPECT_TRUE(R.Puzles->Pasos);
}

// A mistake names the option as the user typed it, one dash or two, and
// quoted: the whole first line of the standard error.
struct CasoCita {
    const char* Nombre;
    QStringList Argumentos;
    const char* Linea;
    friend void PrintTo(const CasoCita& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class OptionQuoting : public ::testing::TestWithParam<CasoCita> {};

TEST_P(OptionQuoting, AsTyped) {
    const ResultadoOrdenes R =
        AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + GetParam().Argumentos);
    EXPECT_EQ(R.Codigo, 2);
    EXPECT_EQ(R.Error.section(u'\n', 0, 0), QStringLiteral("sudoku-velta: ") + GetParam().Linea);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionQuoting,
    ::testing::Values(
        CasoCita{"UnknownTwoDashes", {"--bogus"}, "opción desconocida «--bogus»."},
        CasoCita{"UnknownOneDash", {"-bogus"}, "opción desconocida «-bogus»."},
        CasoCita{"UnknownWithAValue", {"--bogus=4", "--unica"}, "opción desconocida «--bogus»."},
        CasoCita{"TwoUnknown", {"-x", "--y"}, "opciones desconocidas: «-x», «--y»."},
        CasoCita{"UnexpectedValue", {"--unica=3"}, "valor inesperado tras «--unica»."},
        CasoCita{"UnexpectedValueOneDash", {"-unica=3"}, "valor inesperado tras «-unica»."},
        CasoCita{"MissingValue", {"--libro"}, "falta valor tras «--libro»."},
        CasoCita{"MissingValueOneDash", {"-cantidad"}, "falta valor tras «-cantidad»."},
        CasoCita{"BookOnlyOneDash",
                 {"-cantidad", "3"},
                 "«-cantidad» solo vale junto con «--libro» o «--texto»."},
        CasoCita{"BookOnlyTwoDashes",
                 {"--dificultad=alta"},
                 "«--dificultad» solo vale junto con «--libro» o «--texto»."},
        CasoCita{"PagesOnlyWithAPdf",
                 {"--texto", "t.txt", "-por-pagina", "2"},
                 "«-por-pagina» solo vale junto con «--libro»."},
        CasoCita{
            "EmptyTextName", {"--texto="}, "«--texto» necesita el nombre del fichero de texto."},
        CasoCita{"UnknownLevel",
                 {"--texto", "t.txt", "--nivel", "Facil"},
                 "nivel desconocido «Facil»: use facil, medio, dificil, experto o diabolico."},
        CasoCita{"LevelInCapitals",
                 {"--libro", "l.pdf", "--nivel=Difícil"},
                 "nivel desconocido «Difícil»: use facil, medio, dificil, experto o diabolico."},
        // One number grammar for every number: decimal digits, nothing else.
        CasoCita{"CountWithASign",
                 {"--libro", "l.pdf", "--cantidad", "+5"},
                 "la cantidad debe ser un número entero entre 1 y 10000, no «+5»."},
        CasoCita{"CountWithASpace",
                 {"--libro", "l.pdf", "--cantidad", " 5"},
                 "la cantidad debe ser un número entero entre 1 y 10000, no « 5»."},
        CasoCita{"PagesWithASign",
                 {"--libro", "l.pdf", "--por-pagina", "+2"},
                 "caben 1, 2 o 4 sudokus por página, no «+2»."},
        CasoCita{"SeedInOtherDigits",
                 {"--texto", "t.txt", "--semilla", "\u0665"},
                 "la semilla debe ser un número entero entre 0 y 18446744073709551615, no «٥»."},
        CasoCita{"PagesPastEveryInteger",
                 {"--libro", "l.pdf", "--por-pagina", "18446744073709551618"},
                 "caben 1, 2 o 4 sudokus por página, no «18446744073709551618»."},
        // An option given twice, or two that ask for different things.
        CasoCita{"BookTwice",
                 {"--libro", "a.pdf", "--libro", "b.pdf"},
                 "«--libro» se ha dado más de una vez."},
        CasoCita{"TextTwiceOneDashFirst",
                 {"-texto", "a.txt", "--texto=b.txt"},
                 "«-texto» se ha dado más de una vez."},
        CasoCita{"FlagTwice",
                 {"--texto", "a.txt", "--soluciones", "--soluciones"},
                 "«--soluciones» se ha dado más de una vez."},
        CasoCita{"LevelAndDifficulty",
                 {"--libro", "l.pdf", "--nivel", "medio", "--dificultad", "alta"},
                 "«--nivel» y «--dificultad» no van juntas: el nivel ya elige las pistas."},
        // The book and its text are one: they cannot be one file.
        CasoCita{"SameFileTwice",
                 {"--libro", "x", "--texto", "x"},
                 "«--libro» y «--texto» nombran el mismo fichero: «x»."},
        CasoCita{"SameFileSpelledTwoWays",
                 {"--libro", "x", "--texto", ".//x"},
                 "«--libro» y «--texto» nombran el mismo fichero: «.//x»."},
        CasoCita{"StandardOutputTwice",
                 {"--libro", "-", "--texto", "/dev/stdout"},
                 "«--libro» y «--texto» nombran el mismo fichero: «/dev/stdout»."},
        // Nothing the user typed acts on the terminal.
        CasoCita{"EscapeInAnOption", {"--bo\x1b[2Jgus"}, "opción desconocida «--bo\\x1b[2Jgus»."},
        CasoCita{"NewlineAndReturnInAValue",
                 {"--texto", "t.txt", "--nivel", "a\nb\rc\x7f"},
                 "nivel desconocido «a\\nb\\rc\\x7f»: use facil, medio, dificil, experto o diabolico."},
        CasoCita{"ControlInAStrayArgument", {"f.txt", "a\tb"}, "argumento no esperado: «a\\tb»."},
        CasoCita{"EscapeInAFormat",
                 {"--texto", "t.txt", "--formato", "a\x1b[2Jb"},
                 "formato desconocido «a\\x1b[2Jb»: use marco o lineas."},
        CasoCita{"SeedNegative",
                 {"--texto", "t.txt", "--semilla=-1"},
                 "la semilla debe ser un número entero entre 0 y 18446744073709551615, no «-1»."},
        CasoCita{"SeedWithASign",
                 {"--texto", "t.txt", "--semilla", "+7"},
                 "la semilla debe ser un número entero entre 0 y 18446744073709551615, no «+7»."},
        CasoCita{"SeedTooLarge",
                 {"--texto", "t.txt", "--semilla", "18446744073709551616"},
                 "la semilla debe ser un número entero entre 0 y 18446744073709551615, no "
                 "«18446744073709551616»."},
        CasoCita{"ThreeAPage",
                 {"--libro", "l.pdf", "--por-pagina", "3"},
                 "caben 1, 2 o 4 sudokus por página, no «3»."},
        CasoCita{"TwoAPageInWords",
                 {"--libro", "l.pdf", "--por-pagina", "dos"},
                 "caben 1, 2 o 4 sudokus por página, no «dos»."},
        CasoCita{"UnknownPaper",
                 {"--libro", "l.pdf", "--papel", "A4"},
                 "papel desconocido «A4»: use a4 o carta."},
        CasoCita{"EmptyFileName", {"-libro="}, "«-libro» necesita el nombre del fichero PDF."},
        CasoCita{"AnOptionAfterTheEndOfOptions",
                 {"--", "s.txt", "--bogus"},
                 "argumento no esperado: «--bogus»."},
        CasoCita{"StepsWithoutSolving", {"--pasos"}, "«--pasos» solo vale junto con «--resolver»."},
        CasoCita{"StepsWhileChecking",
                 {"--comprobar", "s.txt", "-pasos"},
                 "«-pasos» solo vale junto con «--resolver»."},
        CasoCita{"FormWithoutText",
                 {"--formato", "marco"},
                 "«--formato» solo vale junto con «--texto», «--comprobar» o «--resolver»."},
        CasoCita{"UnknownForm",
                 {"--texto", "t.txt", "--formato", "81"},
                 "formato desconocido «81»: use marco o lineas."},
        CasoCita{"CheckAndSolve",
                 {"--comprobar", "a.txt", "--resolver", "b.txt"},
                 "«--comprobar» y «--resolver» no van juntas: use una u otra."},
        CasoCita{"SolveIntoABook",
                 {"--resolver", "a.txt", "-libro", "l.pdf"},
                 "«-libro» no va junto con «--resolver»."},
        CasoCita{"CheckWithACount",
                 {"-comprobar", "a.txt", "--cantidad", "3"},
                 "«--cantidad» no va junto con «-comprobar»."},
        CasoCita{"CheckWithoutAFile",
                 {"--comprobar="},
                 "«--comprobar» necesita el nombre del fichero de sudokus («-» para la entrada "
                 "estándar)."},
        CasoCita{"CheckAndAFileToOpen",
                 {"--comprobar", "a.txt", "b.txt"},
                 "argumento no esperado: «b.txt»."}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Any reason told after the program's name starts in lower case, the book's
// failures included; an acronym stays as it is.
TEST(ReasonAfterTheProgram, LowerCaseStart) {
    const std::pair<const char*, const char*> Casos[] = {
        {"No se puede escribir «/x.pdf»: no existe.", "no se puede escribir «/x.pdf»: no existe."},
        {"Interrumpido: no se ha escrito «l.pdf».", "interrumpido: no se ha escrito «l.pdf»."},
        {"Última línea", "última línea"},
        {"ya en minúscula", "ya en minúscula"},
        {"PDF sin páginas", "PDF sin páginas"},
        {"«--libro» necesita", "«--libro» necesita"},
        {"X", "X"},
        {"", ""},
    };
    for (const auto& [Motivo, Esperado] : Casos)
        EXPECT_EQ(TrasElPrograma(QString::fromUtf8(Motivo)), QString::fromUtf8(Esperado));
}

// What the book options ask for, option by option; the rest keep their
// defaults.
struct CasoLibro {
    const char* Nombre;
    QStringList Argumentos;
    int Cantidad;
    std::int16_t Pistas;
    bool Normal;
    bool Unica;
    bool Soluciones;
    friend void PrintTo(const CasoLibro& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class BookOptions : public ::testing::TestWithParam<CasoLibro> {};

TEST_P(BookOptions, EachOptionReachesTheBook) {
    const CasoLibro& Caso = GetParam();
    const ResultadoOrdenes R =
        AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta"), QStringLiteral("--libro"),
                                    QStringLiteral("dir/l.pdf")} +
                        Caso.Argumentos);
    ASSERT_FALSE(R.Terminar) << R.Error.toStdString();
    ASSERT_TRUE(R.Libro.has_value());
    EXPECT_EQ(R.Libro->Fichero, QByteArray("dir/l.pdf"));
    EXPECT_EQ(R.Libro->Cantidad, Caso.Cantidad);
    EXPECT_EQ(R.Libro->Pistas, Caso.Pistas);
    EXPECT_EQ(R.Libro->Tipo, Caso.Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado);
    EXPECT_EQ(R.Libro->Unica, Caso.Unica);
    EXPECT_EQ(R.Libro->Soluciones, Caso.Soluciones);
    EXPECT_FALSE(R.Libro->Semilla.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Book, BookOptions,
    ::testing::Values(
        CasoLibro{"Defaults", {}, 10, 29, false, false, false},
        CasoLibro{"Count", {"--cantidad", "10000"}, 10000, 29, false, false, false},
        CasoLibro{"CountWithLeadingZeros", {"--cantidad", "0007"}, 7, 29, false, false, false},
        CasoLibro{"Low", {"--dificultad", "baja"}, 10, 31, false, false, false},
        CasoLibro{"High", {"--dificultad=alta"}, 10, 27, false, false, false},
        CasoLibro{"VeryHigh", {"--dificultad", "muy-alta"}, 10, 25, false, false, false},
        CasoLibro{"All",
                  {"--normal", "--unica", "--soluciones", "--cantidad", "1"},
                  1,
                  29,
                  true,
                  true,
                  true}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// The options of a graded book, a text and its pages; a level implies one
// solution, and the text alone is a book without a PDF.
struct CasoGraduado {
    const char* Nombre;
    QStringList Argumentos;
    QString Fichero;
    QString Texto;
    std::optional<Nivel> NivelPedido;
    bool Unica;
    std::optional<std::uint64_t> Semilla;
    int PorPagina;
    Papel Hoja;
    friend void PrintTo(const CasoGraduado& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class GradedBookOptions : public ::testing::TestWithParam<CasoGraduado> {};

TEST_P(GradedBookOptions, ReachTheBook) {
    const CasoGraduado& Caso = GetParam();
    const ResultadoOrdenes R =
        AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + Caso.Argumentos);
    ASSERT_FALSE(R.Terminar) << R.Error.toStdString();
    ASSERT_TRUE(R.Libro.has_value());
    EXPECT_EQ(QFile::decodeName(R.Libro->Fichero), Caso.Fichero);
    EXPECT_EQ(QFile::decodeName(R.Libro->Texto), Caso.Texto);
    EXPECT_EQ(R.Libro->NivelPedido, Caso.NivelPedido);
    EXPECT_EQ(R.Libro->Unica, Caso.Unica);
    EXPECT_EQ(R.Libro->Semilla, Caso.Semilla);
    EXPECT_EQ(R.Libro->PorPagina, Caso.PorPagina);
    EXPECT_EQ(R.Libro->Hoja, Caso.Hoja);
}

INSTANTIATE_TEST_SUITE_P(
    Book, GradedBookOptions,
    ::testing::Values(
        CasoGraduado{"TextAlone", {"--texto", "t.txt"}, {}, "t.txt", {}, false, {}, 1, Papel::A4},
        CasoGraduado{"LevelImpliesUnique",
                     {"--libro", "l.pdf", "--nivel", "experto"},
                     "l.pdf",
                     {},
                     Nivel::Experto,
                     true,
                     {},
                     1,
                     Papel::A4},
        CasoGraduado{"Everything",
                     {"--libro=l.pdf", "--texto=t.txt", "--nivel=facil", "--semilla",
                      "18446744073709551615", "--por-pagina", "4", "--papel", "carta"},
                     "l.pdf",
                     "t.txt",
                     Nivel::Facil,
                     true,
                     18446744073709551615ull,
                     4,
                     Papel::Carta},
        CasoGraduado{"MediumTwoAPage",
                     {"--libro", "l.pdf", "--nivel", "medio", "--por-pagina", "2", "--semilla", "0",
                      "--papel", "a4"},
                     "l.pdf",
                     {},
                     Nivel::Medio,
                     true,
                     0,
                     2,
                     Papel::A4},
        CasoGraduado{"LevelWithItsAccent",
                     {"--texto", "t.txt", "--nivel", "difícil"},
                     {},
                     "t.txt",
                     Nivel::Dificil,
                     true,
                     {},
                     1,
                     Papel::A4},
        CasoGraduado{"LeadingZerosEverywhere",
                     {"--libro", "l.pdf", "--semilla", "007", "--por-pagina", "02"},
                     "l.pdf",
                     {},
                     {},
                     false,
                     7,
                     2,
                     Papel::A4},
        CasoGraduado{"StandardOutputAndAFile",
                     {"--libro", "l.pdf", "--texto", "-"},
                     "l.pdf",
                     "-",
                     {},
                     false,
                     {},
                     1,
                     Papel::A4},
        CasoGraduado{"HardText",
                     {"--texto", "t.txt", "--nivel", "dificil", "--unica"},
                     {},
                     "t.txt",
                     Nivel::Dificil,
                     true,
                     {},
                     1,
                     Papel::A4}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Books have central symmetry unless told otherwise; diabólico only when
// asked for by name.
TEST(GradedBookOptions, SymmetryAndTheFifthLevel) {
    const struct {
        QStringList Argumentos;
        Simetria Esperada;
        std::optional<Nivel> NivelPedido;
    } Casos[] = {
        {{"--texto", "t.txt"}, Simetria::Central, {}},
        {{"--texto", "t.txt", "--simetria", "ninguna"}, Simetria::Ninguna, {}},
        {{"--libro", "l.pdf", "--simetria=central", "--nivel", "experto"},
         Simetria::Central,
         Nivel::Experto},
        {{"--libro", "l.pdf", "--nivel", "diabolico", "--simetria", "ninguna"},
         Simetria::Ninguna,
         Nivel::Diabolico},
    };
    for (const auto& C : Casos) {
        const ResultadoOrdenes R =
            AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + C.Argumentos);
        ASSERT_TRUE(R.Libro.has_value()) << R.Error.toStdString();
        EXPECT_EQ(R.Libro->SimetriaPistas, C.Esperada) << C.Argumentos.join(u' ').toStdString();
        EXPECT_EQ(R.Libro->NivelPedido, C.NivelPedido);
    }
}

TEST(WindowOptions, UniqueWithoutABookOpensTheWindow) {
    const ResultadoOrdenes Con =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QStringLiteral("--unica")});
    EXPECT_TRUE(Con.Unica);
    EXPECT_FALSE(Con.Libro.has_value());
    EXPECT_FALSE(AnalizarOrdenes({QStringLiteral("sudoku-velta")}).Unica);
}

// What the puzzle commands carry to their run, and the file the window opens.
TEST(PuzzleOptions, CarryTheirValues) {
    const ResultadoOrdenes R = AnalizarOrdenes(
        {QStringLiteral("sudoku-velta"), QStringLiteral("--resolver"), QStringLiteral("-"),
         QStringLiteral("--pasos"), QStringLiteral("--formato=lineas"), QStringLiteral("--texto"),
         QStringLiteral("o.txt")});
    ASSERT_FALSE(R.Terminar) << R.Error.toStdString();
    ASSERT_TRUE(R.Puzles.has_value());
    EXPECT_FALSE(R.Libro.has_value());
    EXPECT_EQ(R.Puzles->Orden, OrdenPuzles::Cual::Resolver);
    EXPECT_EQ(R.Puzles->Fichero, "-");
    EXPECT_EQ(R.Puzles->Texto, "o.txt");
    EXPECT_TRUE(R.Puzles->Pasos);
    EXPECT_EQ(R.Puzles->Formato, FormaTexto::Lineas);

    const ResultadoOrdenes Solo = AnalizarOrdenes(
        {QStringLiteral("sudoku-velta"), QStringLiteral("--comprobar"), QStringLiteral("s.txt")});
    ASSERT_TRUE(Solo.Puzles.has_value());
    EXPECT_EQ(Solo.Puzles->Orden, OrdenPuzles::Cual::Comprobar);
    EXPECT_TRUE(Solo.Puzles->Texto.isEmpty());
    EXPECT_FALSE(Solo.Puzles->Formato.has_value());

    const ResultadoOrdenes Ventana =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QStringLiteral("samurai.txt")});
    EXPECT_EQ(Ventana.Abrir, "samurai.txt");
    EXPECT_FALSE(Ventana.Puzles.has_value());

    // A file name that is not UTF-8 reaches the window as the bytes typed.
    const QByteArray Crudo("s\xff.txt");
    const ResultadoOrdenes Bytes =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QString::fromLocal8Bit(Crudo)},
                        {QByteArray("sudoku-velta"), Crudo});
    EXPECT_EQ(Bytes.Abrir, Crudo);

    const ResultadoOrdenes Libro = AnalizarOrdenes(
        {QStringLiteral("sudoku-velta"), QStringLiteral("--texto"), QStringLiteral("t.txt"),
         QStringLiteral("--formato"), QStringLiteral("lineas")});
    ASSERT_TRUE(Libro.Libro.has_value());
    EXPECT_EQ(Libro.Libro->Formato, FormaTexto::Lineas);
}

// Every line of --help fits 80 columns, and no word of Qt's own text is lost
// (but the path that started the program, named by its name instead).
TEST(Help, FitsEightyColumnsWithEveryWord) {
    const ResultadoOrdenes R =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QStringLiteral("--help")});
    for (const QString& Linea : R.Salida.split(u'\n'))
        EXPECT_LE(Linea.size(), 80) << Linea.toStdString();
    QCommandLineParser Analizador;
    ConstruirAnalizador(Analizador);
    EXPECT_EQ(R.Salida.split(u' ', Qt::SkipEmptyParts).join(u' ').simplified(),
              Analizador.helpText()
                  .replace(QCoreApplication::arguments().value(0), QStringLiteral("sudoku-velta"))
                  .simplified());
}

struct CasoAjuste {
    const char* Nombre;
    const char* Texto;
    const char* Ajustado;
    friend void PrintTo(const CasoAjuste& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class HelpWrapping : public ::testing::TestWithParam<CasoAjuste> {};

TEST_P(HelpWrapping, AtTwentyColumns) {
    EXPECT_EQ(AjustarColumnas(QString::fromUtf8(GetParam().Texto), 20),
              QString::fromUtf8(GetParam().Ajustado));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpWrapping,
    ::testing::Values(
        CasoAjuste{"ShortLinesStay", "Uso: x [opciones]\n\n  -h  Ayuda.\n",
                   "Uso: x [opciones]\n\n  -h  Ayuda.\n"},
        CasoAjuste{"TwentyColumnsStay", "veinte columnas, sí.", "veinte columnas, sí."},
        CasoAjuste{"APlainLineBreaksBetweenWords", "Genera sudokus Samurai o normales y más.",
                   "Genera sudokus\nSamurai o normales y\nmás."},
        CasoAjuste{"AnOptionContinuesUnderItsDescription", "  --uno  Cada sudoku creado y una",
                   "  --uno  Cada sudoku\n         creado y\n         una"},
        CasoAjuste{"AnIndentedLineContinuesAtItsIndent", "    uno dos tres cuatro cinco",
                   "    uno dos tres\n    cuatro cinco"},
        CasoAjuste{"AWordLongerThanTheLineStaysWhole", "a palabrademasiadolarga b",
                   "a\npalabrademasiadolarga\nb"},
        CasoAjuste{"AccentsCountOneColumn", "áéíóú áéíóú áéíóú áé", "áéíóú áéíóú áéíóú áé"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Qt's own options work but are not the program's: the help leaves them out.
TEST(Help, LeavesOutQtsOwnOptions) {
    const ResultadoOrdenes R =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QStringLiteral("-h")});
    EXPECT_FALSE(R.Salida.contains(QStringLiteral("platform"))) << R.Salida.toStdString();
    EXPECT_FALSE(R.Salida.contains(QStringLiteral("style"))) << R.Salida.toStdString();
}

struct CasoPlataforma {
    const char* Nombre;
    QStringList Argumentos;
    QByteArray Elegida;   // QT_QPA_PLATFORM
    QByteArray PantallaX; // DISPLAY
    std::optional<QByteArray> Esperada;
    friend void PrintTo(const CasoPlataforma& Caso, std::ostream* Salida) {
        *Salida << Caso.Nombre;
    }
};

class PlatformChoice : public ::testing::TestWithParam<CasoPlataforma> {};

TEST_P(PlatformChoice, Preferred) {
    const CasoPlataforma& Caso = GetParam();
    EXPECT_EQ(PlataformaPreferida(QStringList{QStringLiteral("sudoku-velta")} + Caso.Argumentos,
                                  Caso.Elegida, Caso.PantallaX),
              Caso.Esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PlatformChoice,
    ::testing::Values(
        // An X server: X first, Wayland if it cannot be reached.
        CasoPlataforma{"WithAnXServer", {}, "", ":0", "xcb;wayland"},
        // No X server named: Qt's own choice (Wayland in a Wayland session).
        CasoPlataforma{"WithoutAnXServer", {}, "", "", std::nullopt},
        CasoPlataforma{"ChosenInTheEnvironment", {}, "wayland", ":0", std::nullopt},
        CasoPlataforma{"ChosenByArgument", {"-platform", "wayland"}, "", ":0", std::nullopt},
        CasoPlataforma{"ChosenWithTwoDashes", {"--platform=wayland"}, "", ":0", std::nullopt},
        CasoPlataforma{"AnotherArgument", {"-style", "platform"}, "", ":1", "xcb;wayland"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

} // namespace
