// The state file: its exact bytes, the round trip of every cell, damaged
// files, and saves that cannot be written.
#include "FicheroEstado.h"
#include "FicherosPrueba.h"
#include "Generador.h"
#include "TableroMemoria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace {

// Every line, the last one included, is followed by Fin. Passing "\n" or "\r" builds files with
// other line ends.
QByteArray Unir(const std::vector<QByteArray>& Lineas, const QByteArray& Fin = "\r\n") {
    QByteArray Bytes;
    for (const QByteArray& L : Lineas)
        Bytes += L + Fin;
    return Bytes;
}

// The file's line number (from 1) of a cell's text, computed from the
// layout of the file rather than by walking the grids.
int LineaTexto(const PosicionCelda& P) {
    return 1 + 2 * (81 * static_cast<int>(P.R) + 9 * (3 * (P.Z - 1) + (P.V - 1)) + (P.Indice - 1));
}

// Each grid's cells are visited separately, so a position shared by overlapping grids is seen once
// per grid.
void ParaCadaCelda(const std::function<void(const PosicionCelda&)>& F) {
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R))
            F(P);
}

// Each test gets a fresh temporary directory, which is removed when the test ends. Directorio must
// be declared before Ruta, because Ruta's initializer reads it.
class StateFile : public testing::Test {
  protected:
    QTemporaryDir Directorio;
    QString Ruta = Directorio.filePath(NombreFicheroEstado);
};

// ---- Exact bytes

TEST_F(StateFile, EmptyBoardIs405PairsOfEmptyLineAndZero) {
    TableroMemoria Tablero;
    // GuardarEstado returns no value on success and a Fallo on failure, hence ASSERT_FALSE for a
    // save that must work.
    ASSERT_FALSE(GuardarEstado(Tablero, Ruta));
    const QByteArray Bytes = Leer(Ruta);
    // 405 cells times 5 bytes each: an empty text with CR LF, then "0" with CR LF.
    EXPECT_EQ(Bytes.size(), 2025);
    EXPECT_EQ(Bytes, QByteArray("\r\n0\r\n").repeated(405));
}

TEST_F(StateFile, ClueAndEmptyCellAtTheStartOfA) {
    TableroMemoria Tablero;
    Tablero.En({Rejilla::A, 1, 1, 1}) = {QStringLiteral("7"), ModoArrastre::Pista, true};
    ASSERT_FALSE(GuardarEstado(Tablero, Ruta));
    // Only the first cell is set. The expected prefix spells out every byte of its two lines and
    // of the next cell's, line ends included.
    EXPECT_TRUE(Leer(Ruta).startsWith("\x37\x0D\x0A\x31\x0D\x0A\x0D\x0A\x30\x0D\x0A"));
}

TEST_F(StateFile, AfterACreationEachClueIsItsDigitAndOneTheRestEmptyAndZero) {
    // A fixed seed makes the generated board, and so the file checked here, the same on every run.
    AzarSemilla Azar(20261217);
    Generador Gen(Azar);
    const TableroMemoria Tablero = Gen.Crear(TipoSudoku::Cruzado).Tablero;
    ASSERT_FALSE(GuardarEstado(Tablero, Ruta));

    const QList<QByteArray> Lineas = Leer(Ruta).split('\n');
    // 810 lines each ending in CR LF split on LF into 811 pieces. Each piece keeps its CR, which
    // is why the comparisons below end in '\r'.
    ASSERT_EQ(Lineas.size(), 811); // the last CR LF leaves an empty tail
    EXPECT_TRUE(Lineas.last().isEmpty());
    int Pistas = 0;
    ParaCadaCelda([&](const PosicionCelda& P) {
        const int N = LineaTexto(P);
        // LineaTexto counts from 1, so index N - 1 is the text line and index N is the mark right
        // after it.
        const QByteArray Texto = Lineas[N - 1];
        const QByteArray Marca = Lineas[N];
        if (Tablero.DragMode(P) == ModoArrastre::Pista) {
            ++Pistas;
            ASSERT_EQ(Texto.size(), 2);
            EXPECT_TRUE(Texto[0] >= '1' && Texto[0] <= '9');
            // A clue is a single digit, so toLatin1 gives its exact byte in the file.
            EXPECT_EQ(Texto, Tablero.Texto(P).toLatin1() + '\r');
            EXPECT_EQ(Marca, "1\r");
        } else {
            EXPECT_EQ(Texto, "\r");
            EXPECT_EQ(Marca, "0\r");
        }
    });
    // The clue cells counted over all grids must be five times the generator's NumeroPistas.
    EXPECT_EQ(Pistas, 5 * Gen.NumeroPistas);
}

// ---- Round trip

// A board that uses what the file can hold: blanks, accents, the bytes
// 0x80-0x9F, long texts, both marks, distinct texts on overlapping cells.
TableroMemoria TableroVariado() {
    // The samples include an empty text, blanks, a tab, accents, the characters stored as bytes
    // 0x80-0x9F, and a text of 1000 characters. The longest text built from them, 1000 eights plus
    // at most two digits, stays within the 1024-character limit.
    const QStringList Muestras{QString(),
                               QStringLiteral(" "),
                               QStringLiteral("  4 5  "),
                               QStringLiteral("\t"),
                               QStringLiteral("ñandú"),
                               QStringLiteral("€"),
                               QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"),
                               QStringLiteral("ÀÿÞß ¡¿"),
                               QString(1000, u'8'),
                               QStringLiteral("9")};
    TableroMemoria Tablero;
    int N = 0;
    ParaCadaCelda([&](const PosicionCelda& P) {
        // The suffix N / 7 keeps texts apart across cells that share a sample. Cells with equal N
        // % 10 are at least 10 apart, so their N / 7 differs (N = 0 gives "0", N = 10 gives the
        // same sample with "1").
        Tablero.PonerTexto(P, Muestras[N % Muestras.size()] + QString::number(N / 7));
        // Every third cell is a clue, so both marks appear in every grid.
        Tablero.PonerDragMode(P, N % 3 == 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
        Tablero.PonerVisible(P, P.R != Rejilla::A); // grid A hidden, as in "Normal"
        ++N;
    });
    return Tablero;
}

TEST_F(StateFile, SaveAndRestoreGiveBackEveryTextAndMarkAndLeaveVisibility) {
    const TableroMemoria Original = TableroVariado();
    ASSERT_FALSE(GuardarEstado(Original, Ruta));

    TableroMemoria Destino; // all shown, empty
    // One hidden cell in the target, unlike the original's hidden grid A, shows that restoring
    // never touches visibility in either direction.
    Destino.PonerVisible({Rejilla::C, 2, 2, 5}, false);
    const ResultadoRecuperacion R = RecuperarEstado(Destino, Ruta);
    ASSERT_EQ(R.Estado, Recuperacion::Recuperado) << R.Motivo.toStdString();
    // A successful restore produces no message at all.
    EXPECT_TRUE(MensajeRecuperacion(R, Ruta).isEmpty());

    ParaCadaCelda([&](const PosicionCelda& P) {
        EXPECT_EQ(Destino.Texto(P), Original.Texto(P));
        EXPECT_EQ(Destino.DragMode(P), Original.DragMode(P));
        EXPECT_EQ(Destino.Visible(P), !(P == PosicionCelda{Rejilla::C, 2, 2, 5}));
    });
    // Saving again gives the same bytes.
    const QByteArray Primera = Leer(Ruta);
    ASSERT_FALSE(GuardarEstado(Destino, Ruta));
    // Identical bytes on the second save show that texts and marks survive the trip exactly and
    // that visibility plays no part in the file.
    EXPECT_EQ(Leer(Ruta), Primera);
}

TEST_F(StateFile, ATextTheFileCannotHoldStopsTheSaveAndKeepsTheOldFile) {
    TableroMemoria Tablero;
    // A first, valid save gives the file that the failing save must leave untouched.
    ASSERT_FALSE(GuardarEstado(Tablero, Ruta));
    Tablero.PonerTexto({Rejilla::D, 3, 1, 4}, QStringLiteral("5中"));
    const std::optional<Fallo> R = GuardarEstado(Tablero, Ruta);
    ASSERT_TRUE(R.has_value());
    // The reason names the cell in the same words the window uses for it.
    EXPECT_TRUE(R->Motivo.contains(QStringLiteral("rejilla D, bloque 3 1, celda 4")))
        << R->Motivo.toStdString();
    EXPECT_EQ(Leer(Ruta), QByteArray("\r\n0\r\n").repeated(405));
}

// A message names a cell as the window's accessible names do, whichever
// way the save or the restore stopped at it.
struct CasoNombreCelda {
    // Exactly one of EnTablero and EnFichero is set. The test takes the save path when EnTablero
    // is set and the restore path otherwise.
    const char* Nombre;
    PosicionCelda P;
    // Puts the fault at P: on the board to save, or as the file's bytes.
    std::function<void(TableroMemoria&, const PosicionCelda&)> EnTablero;
    std::function<QByteArray(const PosicionCelda&)> EnFichero;
    const char* Motivo;
};

class CellNameInMessages : public StateFile, public testing::WithParamInterface<CasoNombreCelda> {};

TEST_P(CellNameInMessages, NamesTheCellAsTheWindowDoes) {
    const CasoNombreCelda& Caso = GetParam();
    QString Motivo;
    if (Caso.EnTablero) {
        TableroMemoria Tablero;
        Caso.EnTablero(Tablero, Caso.P);
        // The reason alone; a save's warning adds the path around it.
        const Resultado<QByteArray> R = ContenidoEstado(Tablero);
        ASSERT_FALSE(R.Vale());
        Motivo = R.Error().Motivo;
    } else {
        Escribir(Ruta, Caso.EnFichero(Caso.P));
        TableroMemoria Tablero;
        const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);
        // A bad line must end as Danado, not as any other failure.
        ASSERT_EQ(R.Estado, Recuperacion::Danado);
        Motivo = R.Motivo;
    }
    EXPECT_EQ(Motivo, QString::fromUtf8(Caso.Motivo));
}

// A file of 810 valid lines with line N (from 1) replaced.
QByteArray ConLinea(int Linea, const QByteArray& Texto) {
    std::vector<QByteArray> Lineas(810, "0");
    for (std::size_t I = 0; I < Lineas.size(); I += 2)
        Lineas[I] = "";
    Lineas[static_cast<std::size_t>(Linea - 1)] = Texto;
    return Unir(Lineas);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellNameInMessages,
    testing::Values(
        CasoNombreCelda{"SavedTextTooLong",
                        {Rejilla::C, 1, 1, 1},
                        [](TableroMemoria& T, const PosicionCelda& P) {
                            // One character over the limit; the message states both counts, 1025
                            // and 1024.
                            T.PonerTexto(P, QString(LongitudMaximaTexto + 1, u'7'));
                        },
                        {},
                        "la celda «rejilla C, bloque 1 1, celda 1» tiene 1025 caracteres, y "
                        "en una celda caben 1024"},
        CasoNombreCelda{"SavedTextTheFileCannotHold",
                        {Rejilla::D, 3, 1, 4},
                        [](TableroMemoria& T, const PosicionCelda& P) {
                            T.PonerTexto(P, QStringLiteral("5中"));
                        },
                        {},
                        "la celda «rejilla D, bloque 3 1, celda 4» contiene caracteres que "
                        "el fichero no puede guardar"},
        CasoNombreCelda{"RestoredTextWithAnUndefinedByte",
                        {Rejilla::E, 3, 3, 9},
                        {},
                        [](const PosicionCelda& P) { return ConLinea(LineaTexto(P), "a\x81"); },
                        "la línea 809 (texto de «rejilla E, bloque 3 3, celda 9») contiene "
                        "caracteres que una celda no puede tener"},
        CasoNombreCelda{
            "RestoredMarkOfTheFirstCell",
            {Rejilla::A, 1, 1, 1},
            {},
            [](const PosicionCelda& P) { return ConLinea(LineaTexto(P) + 1, "basura"); },
            "la línea 2 (marca de «rejilla A, bloque 1 1, celda 1») dice "
            "«basura», y debe ser 0 o 1"},
        CasoNombreCelda{"RestoredMarkInsideAnOuterGrid",
                        {Rejilla::B, 2, 3, 5},
                        {},
                        [](const PosicionCelda& P) { return ConLinea(LineaTexto(P) + 1, "2"); },
                        "la línea 262 (marca de «rejilla B, bloque 2 3, celda 5») dice «2», "
                        "y debe ser 0 o 1"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// ---- Reading lines

TEST(ReadLine, CrOrCrLfEndALineAndALoneLfIsACharacter) {
    // CR LF and a lone CR each end a line, while an LF without a CR stays inside the text
    // ("c\nd"). In "d\r\r\n" the first CR ends "d" and the CR LF after it ends an empty line. The
    // final "e" counts although nothing terminates it.
    LectorEstado Lector("a\r\nb\rc\nd\r\r\ne");
    std::vector<QByteArray> Lineas;
    QByteArrayView Linea;
    while (Lector.LeerLinea(Linea))
        Lineas.emplace_back(Linea.toByteArray());
    // LeerLinea hands back a view, so each line is copied out before the next call.
    EXPECT_EQ(Lineas, (std::vector<QByteArray>{"a", "b", "c\nd", "", "e"}));
    EXPECT_EQ(Lector.LineasLeidas(), 5);
    EXPECT_FALSE(Lector.LeerLinea(Linea)); // past the end, again
}

TEST(ReadLine, ACrAtTheEndLeavesNoFurtherLineAndAnEmptyFileHasNone) {
    LectorEstado Lector("x\r");
    QByteArrayView Linea;
    ASSERT_TRUE(Lector.LeerLinea(Linea));
    EXPECT_EQ(Linea, "x");
    EXPECT_FALSE(Lector.LeerLinea(Linea));
    // Braces instead of parentheses keep this from being parsed as a function declaration.
    LectorEstado Vacio{QByteArrayView()};
    EXPECT_FALSE(Vacio.LeerLinea(Linea));
}

// ---- Marks

struct CasoMarca {
    const char* Linea;
    std::optional<std::int16_t> Valor;
};

class MarkConversion : public testing::TestWithParam<CasoMarca> {};

TEST_P(MarkConversion, Converts) {
    // The quotes make leading and trailing blanks visible in a failure message.
    EXPECT_EQ(ConvertirMarca(GetParam().Linea), GetParam().Valor) << '"' << GetParam().Linea << '"';
}

// Blanks around the number, leading zeros and a sign are allowed. Decimals round to the nearest
// integer, with halves going to the even one (0.5→0, 1.5→2, 2.5→2, -2.5→-2). The int16 range is
// checked after rounding, so 32767.5 becomes 32768 and is rejected, while -32768.5 becomes -32768
// and is kept. Exponents, commas, inner blanks, a detached sign, an LF and an empty or blank line
// are rejected.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkConversion,
    testing::Values(
        CasoMarca{"0", 0}, CasoMarca{"1", 1}, CasoMarca{" 1 ", 1}, CasoMarca{"\t0\t", 0},
        CasoMarca{"01", 1}, CasoMarca{"+1", 1}, CasoMarca{"-0", 0}, CasoMarca{"0.5", 0},
        CasoMarca{"1.5", 2}, CasoMarca{"2.5", 2}, CasoMarca{"-2.5", -2}, CasoMarca{"0.500001", 1},
        CasoMarca{"1.4999", 1}, CasoMarca{".5", 0}, CasoMarca{"1.", 1}, CasoMarca{"-0.4", 0},
        CasoMarca{"32767", 32767}, CasoMarca{"32767.5", std::nullopt}, CasoMarca{"32766.5", 32766},
        CasoMarca{"-32768", -32768}, CasoMarca{"-32768.5", -32768},
        CasoMarca{"32768", std::nullopt}, CasoMarca{"-32769", std::nullopt},
        CasoMarca{"0000000000000000000001", 1}, CasoMarca{"99999999999999999999999", std::nullopt},
        CasoMarca{"", std::nullopt}, CasoMarca{"  ", std::nullopt}, CasoMarca{"abc", std::nullopt},
        CasoMarca{"1 1", std::nullopt}, CasoMarca{"1e0", std::nullopt},
        CasoMarca{".", std::nullopt}, CasoMarca{"-", std::nullopt}, CasoMarca{"1\n", std::nullopt},
        CasoMarca{"1,0", std::nullopt}, CasoMarca{"- 1", std::nullopt}));

// ---- Damaged files

// The lines of a board whose every text is "f" and every mark 0.
std::vector<QByteArray> LineasValidas() {
    // Every text is "f", unlike every text of TableroPrevio, so a cell that was restored can be
    // told apart from one left as it was.
    std::vector<QByteArray> Lineas;
    for (int I = 0; I < 405; ++I) {
        Lineas.emplace_back("f");
        Lineas.emplace_back("0");
    }
    return Lineas;
}

QByteArray ConMarca(int Linea, const QByteArray& Marca) {
    std::vector<QByteArray> Lineas = LineasValidas();
    Lineas[Linea - 1] = Marca;
    return Unir(Lineas);
}

// What stands at the file's path.
enum class Lugar { Fichero, Nada, Directorio };

struct CasoFichero {
    const char* Nombre;
    QByteArray Bytes;
    // For a file that restores: the mark it gives the first cell of grid A.
    std::optional<ModoArrastre> MarcaA111;
    Lugar Que = Lugar::Fichero;

    // Without a file or with a directory in its place, the outcome is fixed. With a file, a set
    // MarcaA111 means the file must restore; otherwise it must be rejected as damaged.
    Recuperacion Esperado() const {
        switch (Que) {
        case Lugar::Nada:
            return Recuperacion::SinFichero;
        case Lugar::Directorio:
            return Recuperacion::NoLegible;
        case Lugar::Fichero:
            break;
        }
        return MarcaA111 ? Recuperacion::Recuperado : Recuperacion::Danado;
    }
};

class Restore : public StateFile, public testing::WithParamInterface<CasoFichero> {};

// A board that differs from every file of the table in every cell.
TableroMemoria TableroPrevio() {
    // All texts are "previo", all cells are clues and grid B is hidden, so any cell a restore
    // touches would show a difference.
    TableroMemoria Tablero;
    ParaCadaCelda([&](const PosicionCelda& P) {
        Tablero.PonerTexto(P, QStringLiteral("previo"));
        Tablero.PonerDragMode(P, ModoArrastre::Pista);
        Tablero.PonerVisible(P, P.R != Rejilla::B);
    });
    return Tablero;
}

TEST_P(Restore, OnlyAWholeFileChangesTheBoard) {
    const CasoFichero& Caso = GetParam();
    if (Caso.Que == Lugar::Fichero) {
        Escribir(Ruta, Caso.Bytes);
    } else if (Caso.Que == Lugar::Directorio) {
        // A directory under the state file's name makes the path exist but unreadable as a file.
        ASSERT_TRUE(QDir(Directorio.path()).mkdir(NombreFicheroEstado));
    }
    const TableroMemoria Previo = TableroPrevio();
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstado(Tablero, Ruta);
    EXPECT_EQ(R.Estado, Caso.Esperado()) << R.Motivo.toStdString();

    if (Caso.Esperado() != Recuperacion::Recuperado) {
        // A rejected file must leave the board entirely as it was, not partly restored.
        EXPECT_TRUE(Tablero == Previo) << "a file that did not restore changed the board";
        const QString Mensaje = MensajeRecuperacion(R, Ruta);
        if (Caso.Esperado() == Recuperacion::SinFichero) {
            // A missing file is the normal first run, so the message is empty.
            EXPECT_TRUE(Mensaje.isEmpty()) << "no file, nothing to say";
            return;
        }
        EXPECT_FALSE(R.Motivo.isEmpty());
        // Any other failure shows both the reason and the path.
        EXPECT_TRUE(Mensaje.contains(R.Motivo) && Mensaje.contains(Ruta)) << Mensaje.toStdString();
        return;
    }
    ASSERT_EQ(R.Estado, Recuperacion::Recuperado);
    const PosicionCelda A111{Rejilla::A, 1, 1, 1};
    EXPECT_EQ(Tablero.DragMode(A111), *Caso.MarcaA111);
    ParaCadaCelda([&](const PosicionCelda& P) {
        EXPECT_EQ(Tablero.Texto(P), QStringLiteral("f"));
        if (!(P == A111)) {
            EXPECT_EQ(Tablero.DragMode(P), ModoArrastre::Ordinaria);
        }
        // Visibility is kept from before the restore, whatever the file holds.
        EXPECT_EQ(Tablero.Visible(P), Previo.Visible(P));
    });
}

std::vector<CasoFichero> CasosFichero() {
    std::vector<QByteArray> Cortas = LineasValidas();
    // Dropping the last mark leaves 809 lines, one short, so the file must be rejected.
    Cortas.pop_back();
    std::vector<QByteArray> Largas = LineasValidas();
    // Lines after the 810th are never read, so this file still restores.
    Largas.insert(Largas.end(), {"sobra", "7", "y mas", "abc"});
    const QByteArray Valido = Unir(LineasValidas());
    QByteArray SinFinal = Valido;
    // This removes the final CR LF: the last line ends at the end of the data and is still read.
    SinFinal.chop(2);
    QByteArray CrCrLf = Valido;
    CrCrLf.replace(0, 3, "f\r\r\n");
    return {
        {"empty", {}, std::nullopt},
        {"809_lines", Unir(Cortas), std::nullopt},
        {"LF_only", Unir(LineasValidas(), "\n"), std::nullopt},
        {"mark_2", ConMarca(2, "2"), std::nullopt},
        {"mark_abc_on_the_last_line", ConMarca(810, "abc"), std::nullopt},
        {"empty_mark", ConMarca(2, ""), std::nullopt},
        {"mark_1_5", ConMarca(2, "1.5"), std::nullopt},
        {"mark_2_5", ConMarca(2, "2.5"), std::nullopt},
        {"mark_minus_1", ConMarca(2, "-1"), std::nullopt},
        {"huge_mark", ConMarca(2, "123456789012345678901234567890"), std::nullopt},
        {"byte_0x81_in_a_text", ConMarca(401, "a\x81"), std::nullopt},
        {"LF_in_a_text", ConMarca(1, "a\nb"), std::nullopt},
        {"extra_CR", CrCrLf, std::nullopt},
        {"valid", Valido, ModoArrastre::Ordinaria},
        {"mark_with_blanks", ConMarca(2, " 1 "), ModoArrastre::Pista},
        {"mark_0_5", ConMarca(2, "0.5"), ModoArrastre::Ordinaria},
        {"mark_0_51", ConMarca(2, "0.51"), ModoArrastre::Pista},
        {"CR_only", Unir(LineasValidas(), "\r"), ModoArrastre::Ordinaria},
        {"last_line_unterminated", SinFinal, ModoArrastre::Ordinaria},
        {"more_than_810_lines", Unir(Largas), ModoArrastre::Ordinaria},
        {"garbage_after_810_lines", Valido + QByteArray("\x81\0\n", 3), ModoArrastre::Ordinaria},
        {"no_file", {}, std::nullopt, Lugar::Nada},
        {"directory_in_its_place", {}, std::nullopt, Lugar::Directorio},
    };
}

// The case names become test names, so they use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Restore, testing::ValuesIn(CasosFichero()),
                         [](const testing::TestParamInfo<CasoFichero>& Info) {
                             return Info.param.Nombre;
                         });

// ---- Saves that fail (also as root: permissions alone do not stop root)

// Something in the way of the save: what is there stays as it was, and no
// temporary file is left beside it.
struct CasoObstaculo {
    // The name that labels the test case.
    const char* Nombre;
    // Puts the obstacle into the directory; gives the path to save to and
    // a file that must keep its bytes.
    std::function<std::pair<QString, QString>(const QDir&)> Poner;
};

class FailingSave : public StateFile, public testing::WithParamInterface<CasoObstaculo> {};

TEST_P(FailingSave, SaysWhyAndLeavesWhatWasThere) {
    const QDir Dir(Directorio.path());
    const auto [Destino, Intacto] = GetParam().Poner(Dir);
    // The listing includes hidden entries, so a temporary file left by the save would change it.
    const QStringList Antes = Dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const std::optional<Fallo> R = GuardarEstado(TableroVariado(), Destino);
    ASSERT_TRUE(R.has_value());
    // The reason quotes the target path followed by a colon, whatever stopped the save.
    EXPECT_TRUE(R->Motivo.contains(u'«' + Destino + QStringLiteral("»: ")))
        << R->Motivo.toStdString();
    EXPECT_EQ(Leer(Intacto), "intacto");
    EXPECT_EQ(Dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), Antes);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailingSave,
    testing::Values(CasoObstaculo{"DirectoryInItsPlace",
                                  [](const QDir& Dir) {
                                      // A directory stands at the file's path and holds a file
                                      // that must survive the failed save.
                                      EXPECT_TRUE(Dir.mkdir(NombreFicheroEstado));
                                      const QString Ruta = Dir.filePath(NombreFicheroEstado);
                                      Escribir(Ruta + QStringLiteral("/dentro"), "intacto");
                                      return std::pair(Ruta, Ruta + QStringLiteral("/dentro"));
                                  }},
                    CasoObstaculo{"PlainFileAsItsDirectory",
                                  [](const QDir& Dir) {
                                      // A plain file stands where the save's directory should be,
                                      // so no path under it can be created.
                                      const QString Fichero =
                                          Dir.filePath(QStringLiteral("no_es_directorio"));
                                      Escribir(Fichero, "intacto");
                                      return std::pair(Fichero + u'/' + NombreFicheroEstado,
                                                       Fichero);
                                  }}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A disk that fills up in the middle of the save: the file size limit makes
// every write past 1,000 bytes fail, for root too.
TEST_F(StateFile, ADiskFullHalfwayThroughTheSaveLeavesTheOldFileIntact) {
    const TableroMemoria Anterior = TableroVariado();
    ASSERT_FALSE(GuardarEstado(Anterior, Ruta));
    const QByteArray Antes = Leer(Ruta);
    // The old file is larger than the limit about to be set.
    ASSERT_GT(Antes.size(), 1000);

    rlimit Limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Limite), 0);
    const rlimit Previo = Limite;
    Limite.rlim_cur = 1000;
    // Ignoring SIGXFSZ keeps the process alive. A write past the limit then fails with an error
    // instead of killing the test.
    const auto SenalPrevia = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limite), 0);
    // An empty board needs 2025 bytes, so this save crosses the 1000-byte limit partway through.
    const std::optional<Fallo> R = GuardarEstado(TableroMemoria(), Ruta);
    // The limit and the signal handler are restored before any assertion, since a failing ASSERT
    // returns at once and would leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &Previo);
    std::signal(SIGXFSZ, SenalPrevia);

    ASSERT_TRUE(R.has_value());
    EXPECT_TRUE(R->Motivo.contains(QStringLiteral("supera el tamaño máximo de fichero permitido")))
        << R->Motivo.toStdString();
    // The old file keeps every byte despite the failed write.
    EXPECT_EQ(Leer(Ruta), Antes);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(Directorio.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{NombreFicheroEstado});
}

TEST_F(StateFile, ASaveReplacesTheWholeOldFile) {
    // An old file longer than the new one: nothing of it may remain.
    Escribir(Ruta, QByteArray(10000, 'x'));
    ASSERT_FALSE(GuardarEstado(TableroMemoria(), Ruta));
    // 2025 bytes, the empty board's size, shows that no tail of the 10000-byte file remains.
    EXPECT_EQ(Leer(Ruta).size(), 2025);
}

TEST_F(StateFile, ARelativeNameIsResolvedInTheCurrentDirectoryEachTime) {
    const QString Antes = QDir::currentPath();
    QTemporaryDir Otro;
    // The save runs by relative name inside the test directory, and the restore runs from another,
    // empty one.
    ASSERT_TRUE(QDir::setCurrent(Directorio.path()));
    TableroMemoria Tablero;
    Tablero.PonerTexto({Rejilla::E, 3, 3, 9}, QStringLiteral("uno"));
    const bool Primero = !GuardarEstado(Tablero, NombreFicheroEstado);
    ASSERT_TRUE(QDir::setCurrent(Otro.path()));
    // SinFichero here shows the relative name is resolved against the new current directory, not
    // the one in effect at the save.
    const ResultadoRecuperacion Ninguno = RecuperarEstado(Tablero, NombreFicheroEstado);
    // The original current directory is restored before any assertion, so a failure cannot leave
    // the process in a temporary directory.
    ASSERT_TRUE(QDir::setCurrent(Antes));

    EXPECT_TRUE(Primero);
    EXPECT_TRUE(QFile::exists(Ruta));
    EXPECT_EQ(Ninguno.Estado, Recuperacion::SinFichero);
}

} // namespace
