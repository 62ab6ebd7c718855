// The player's aids on the window, offscreen: keys go through the window as
// the user's do. The puzzle is a created Samurai completed to one solution,
// whose answer the test knows apart from the aids.
#include "Ayudas.h"
#include "Generador.h"
#include "NombresNivel.h"
#include "Soluciones.h"
#include "Sudoku.h"
#include "VentanaMostrada.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Marca = Ayudas::Marca;

// Fixture for the aids tests: it builds the window with its Ayudas attached, shows and activates
// it, and loads a created Samurai puzzle with a single solution, keeping both the clues (Puzle)
// and the answer (Respuesta) so tests can judge the aids against an answer they did not compute.
class Aids : public VentanaMostrada {
  protected:
    void SetUp() override {
        // The aids before the window shows, as the program makes them.
        V = std::make_unique<Sudoku>();
        A = new Ayudas(*V);
        V->show();
        // Tecla and Escribir send keys to the window handle, so the window must be exposed and
        // active before any test types; each wait is asserted, so a window that never gets there
        // fails in SetUp.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(V.get()));
        V->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
        AzarSemilla Azar(7);
        // The same Azar goes on to CompletarUnica below, so the completion continues drawing from
        // the generator after Crear has used it.
        Generador Gen{Azar};
        SudokuNuevo Nuevo = Gen.Crear(TipoSudoku::Cruzado);
        // The test stops unless the completed board has exactly one solution, because Sol and Otra
        // treat Respuesta as the only right answer.
        ASSERT_TRUE(CompletarUnica(Nuevo.Tablero, Nuevo.Respuesta, Azar).Unica);
        Puzle = Nuevo.Tablero;
        Respuesta = Nuevo.Respuesta;
        // Puzle stays as loaded here; later tests rebuild the puzzle from it with
        // PlanteamientoVisto.
        V->PonerTablero(Puzle);
    }

    static bool Vista(const PosicionCelda& P) { return CeldaALaVista(P, TipoSudoku::Cruzado); }
    // A cell counts as empty only if it is shown in the Samurai layout, is not a clue (ordinary
    // drag mode) and holds no text.
    bool Vacia(const PosicionCelda& P) const {
        return Vista(P) && V->DragMode(P) == ModoArrastre::Ordinaria && V->Texto(P).isEmpty();
    }
    // The empty cells the user sees, in board order.
    std::vector<PosicionCelda> Vacias() const {
        std::vector<PosicionCelda> Lista;
        for (const PosicionCelda& P : CeldasDelTablero)
            if (Vacia(P))
                Lista.push_back(P);
        return Lista;
    }
    // The right digit for P, read from the known answer.
    Digito Sol(const PosicionCelda& P) const { return DigitoEn(Respuesta, P); }
    // Always a wrong digit in 1..9: the solution's digit plus one, with 9 wrapping to 1 (4 gives
    // 5, 9 gives 1).
    Digito Otra(const PosicionCelda& P) const { return static_cast<Digito>(Sol(P) % 9 + 1); }

    void Tecla(int K, Qt::KeyboardModifiers M = {}) {
        // The key goes to the window handle, so it reaches whichever widget has focus, as a user's
        // key would.
        QTest::keyClick(V->windowHandle(), static_cast<Qt::Key>(K), M);
    }
    void Escribir(const PosicionCelda& P, const QString& Texto) {
        V->Celda(P)->setFocus(Qt::OtherFocusReason);
        // With all the text selected, the first typed character replaces what was there, so
        // writing over a cell is a single replacement.
        V->Celda(P)->selectAll();
        for (QChar C : Texto)
            QTest::sendKeyEvent(QTest::KeyAction::Click, V->windowHandle(), Qt::Key_unknown,
                                QString(C), {});
    }
    void Borrar(const PosicionCelda& P) {
        V->Celda(P)->setFocus(Qt::OtherFocusReason);
        // end(false) moves the cursor after the last character without selecting, so each
        // Backspace removes one character until the text is empty.
        V->Celda(P)->end(false);
        while (!V->Texto(P).isEmpty())
            Tecla(Qt::Key_Backspace);
    }

    Ayudas* A = nullptr; // the window owns it
    TableroMemoria Puzle;
    Rejillas Respuesta{};
};

// Three changes in turn: P's digit, Q's 7, then the 8 over it; three Ctrl+Z walk back across both
// cells, a fourth finds nothing, and both Ctrl+Y and Ctrl+Shift+Z redo.
TEST_F(Aids, UndoAndRedoEveryChangeOfTheBoardInTurnAcrossCells) {
    const auto L = Vacias();
    const PosicionCelda P = L.at(0), Q = L.at(1);
    Escribir(P, TextoDeCifra(Sol(P)));
    Escribir(Q, QStringLiteral("7"));
    Escribir(Q, QStringLiteral("8")); // over the 7: one change
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(Q), QStringLiteral("7"));
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(Q), QString());
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(P), QString()) << "the focused cell's own undo went no further";
    Tecla(Qt::Key_Z, Qt::ControlModifier); // nothing left: nothing happens
    Tecla(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(P), TextoDeCifra(Sol(P)));
    EXPECT_EQ(V->Texto(Q), QString());
    // Ctrl+Shift+Z acts as redo too: it brings back Q's 7 after Ctrl+Y restored P.
    Tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(V->Texto(Q), QStringLiteral("7"));
    // A new change drops what was undone.
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    Escribir(L.at(2), QStringLiteral("5"));
    // After undoing the 7 and typing the 5 elsewhere, redo has nothing left, so Q stays empty.
    Tecla(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(Q), QString());
    EXPECT_EQ(V->Texto(L.at(2)), QStringLiteral("5"));
}

// Whatever replaces the board starts a new history; after a restore the
// solution is found again from the clues, which are text by then.
struct CasoReemplazo {
    // Names the parameterized test.
    const char* Nombre;
    // Replaces the window's board in one of the ways the program allows.
    std::function<void(Sudoku&)> Reemplazar;
};

class AidsReplacement : public Aids, public ::testing::WithParamInterface<CasoReemplazo> {};

// After any replacement, neither Ctrl+Z nor Deshacer may bring back the 5 typed before it: the
// board must be exactly as the replacement left it.
TEST_P(AidsReplacement, StartsANewHistory) {
    const auto L = Vacias();
    // Saving first gives Restore a board to read back, one without the 5 typed next.
    V->Controles().Guardar->click();
    Escribir(L.at(0), QStringLiteral("5"));
    GetParam().Reemplazar(*V);
    const TableroMemoria Antes = V->Tablero();
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    A->Deshacer();
    EXPECT_EQ(V->Tablero(), Antes);
    // Only for the cases that leave the Samurai layout; the check must then mark a wrong digit, so
    // a solution exists for the new board.
    if (V->Tipo() == TipoSudoku::Cruzado) {
        const auto M = Vacias();
        Escribir(M.at(0), TextoDeCifra(Otra(M.at(0))));
        A->Comprobar();
        EXPECT_EQ(A->MarcaDe(M.at(0)), Marca::Erronea) << A->Mensaje().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, AidsReplacement,
    ::testing::Values(
        CasoReemplazo{"Restore", [](Sudoku& V) { V.Controles().Recuperar->click(); }},
        CasoReemplazo{"LayoutChange", [](Sudoku& V) { V.Controles().SuDoKuNormal->click(); }},
        CasoReemplazo{"Creation",
                      [](Sudoku& V) {
                          AzarSemilla Azar(11);
                          Generador Gen{Azar};
                          SudokuNuevo N = Gen.Crear(TipoSudoku::Cruzado);
                          CompletarUnica(N.Tablero, N.Respuesta, Azar);
                          V.PonerTablero(N.Tablero);
                      }}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A restore that reads nothing (no saved board) leaves the board, and so
// its history, as they were.
TEST_F(Aids, ARestoreWithoutAFileKeepsTheHistory) {
    // With the state file gone, Recuperar has nothing to read.
    QFile::remove(QStringLiteral("SuDoKu.QDT"));
    const PosicionCelda P = Vacias().at(0);
    Escribir(P, QStringLiteral("5"));
    V->Controles().Recuperar->click();
    EXPECT_EQ(V->Texto(P), QStringLiteral("5"));
    // The 5 still undoes, so the failed restore did not start a new history.
    A->Deshacer();
    EXPECT_EQ(V->Texto(P), QString());
}

// A digit repeated in a unit of any grid the cell is in: both cells red
// while it lasts. Each case gives a cell and the unit to clash in.
struct CasoChoque {
    const char* Nombre;
    PosicionCelda Desde;                                    // the search starts here
    std::function<std::vector<PosicionCelda>(PosicionCelda)> Unidad; // as seen
};

// The cell the user sees at P's place: grid A's where it covers.
PosicionCelda Visible(const PosicionCelda& P) {
    // Where grid A overlaps an outer grid, the cell the user sees belongs to A, so the outer
    // grid's position is swapped for A's cell at the same board place.
    return BajoLaRejillaA(P) ? *CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(P)) : P;
}

// The nine cells of row Fila of grid R, each as the user sees it, so cells under grid A come out
// as A's.
std::vector<PosicionCelda> FilaDe(Rejilla R, int Fila) {
    std::vector<PosicionCelda> U;
    for (int J = 0; J < 9; ++J)
        U.push_back(Visible(CeldaEnRejilla(R, Fila, J)));
    return U;
}

class AidsClash : public Aids, public ::testing::WithParamInterface<CasoChoque> {};

// Searches, in board order from Desde and within its grid, for the first empty cell whose unit
// holds a clue; copying that clue's text into the cell must mark both cells, and clearing it must
// unmark both.
TEST_P(AidsClash, MarksBothCellsWhileItLasts) {
    const CasoChoque& Caso = GetParam();
    std::optional<PosicionCelda> P, Q;
    for (const PosicionCelda& C : CeldasDelTablero) {
        // Skips cells of other grids, cells before Desde and cells that are not empty.
        if (C.R != Caso.Desde.R || NumeroCelda(C) < NumeroCelda(Caso.Desde) || !Vacia(C))
            continue;
        for (const PosicionCelda& D : Caso.Unidad(C))
            if (V->DragMode(D) == ModoArrastre::Pista) {
                P = C, Q = D;
                break;
            }
        // The inner break leaves only the unit loop, so the board loop stops here once a pair is
        // found.
        if (P)
            break;
    }
    ASSERT_TRUE(P && Q);
    // Typing the clue's own text repeats its digit in the unit.
    Escribir(*P, V->Texto(*Q));
    EXPECT_EQ(A->MarcaDe(*P), Marca::Choque);
    EXPECT_EQ(A->MarcaDe(*Q), Marca::Choque);
    Borrar(*P);
    // Only the clash mark must go; any other mark is allowed.
    EXPECT_NE(A->MarcaDe(*P), Marca::Choque);
    EXPECT_NE(A->MarcaDe(*Q), Marca::Choque);
}

INSTANTIATE_TEST_SUITE_P(
    Units, AidsClash,
    ::testing::Values(
        CasoChoque{"RowOfB", {Rejilla::B, 1, 1, 1},
                   [](PosicionCelda P) { return FilaDe(P.R, FilaEnRejilla(P)); }},
        CasoChoque{"ColumnOfC", {Rejilla::C, 1, 1, 1},
                   [](PosicionCelda P) {
                       std::vector<PosicionCelda> U;
                       for (int I = 0; I < 9; ++I)
                           U.push_back(Visible(CeldaEnRejilla(P.R, I, ColumnaEnRejilla(P))));
                       return U;
                   }},
        CasoChoque{"BlockOfE", {Rejilla::E, 2, 2, 1},
                   [](PosicionCelda P) {
                       std::vector<PosicionCelda> U;
                       for (int I = 1; I <= 9; ++I)
                           U.push_back({P.R, P.Z, P.V, I});
                       return U;
                   }},
        // Grid A's cell over B's corner block, against a clue of B's row
        // outside grid A.
        CasoChoque{"SharedBlockWithTheOuterGridsRow", {Rejilla::A, 1, 1, 1},
                   [](PosicionCelda P) {
                       // Only a grid A cell lying over grid B qualifies; otherwise the empty unit
                       // lets the search move on.
                       const auto Debajo = CeldaDebajo(P);
                       if (!Debajo || Debajo->R != Rejilla::B)
                           return std::vector<PosicionCelda>{};
                       auto U = FilaDe(Rejilla::B, FilaEnRejilla(*Debajo));
                       // Dropping grid A's cells leaves only clues of B's row outside grid A.
                       std::erase_if(U, [](const PosicionCelda& C) { return C.R == Rejilla::A; });
                       return U;
                   }}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// What a check counts as wrong: anything but the solution's digit, notes
// made as notes apart.
TEST_F(Aids, ACheckMarksWhatDiffersFromTheSolutionUntilEdited) {
    struct Caso {
        const char* Nombre;
        std::function<void(const PosicionCelda&)> Poner;
        bool Mal;
    };
    // Each case fills the next empty cell in board order, so five empty cells are needed.
    const Caso Casos[] = {
        {"its digit", [this](const PosicionCelda& P) { Escribir(P, TextoDeCifra(Sol(P))); },
         false},
        {"another digit",
         [this](const PosicionCelda& P) { Escribir(P, TextoDeCifra(Otra(P))); }, true},
        {"a letter", [this](const PosicionCelda& P) { Escribir(P, QStringLiteral("a")); },
         true},
        {"two digits typed",
         [this](const PosicionCelda& P) { Escribir(P, QStringLiteral("12")); }, true},
        {"two notes",
         [this](const PosicionCelda& P) {
             V->Celda(P)->setFocus(Qt::OtherFocusReason);
             // Ctrl plus a digit enters notes, which a check never counts as wrong.
             Tecla(Qt::Key_1, Qt::ControlModifier);
             Tecla(Qt::Key_2, Qt::ControlModifier);
         },
         false},
    };
    const auto L = Vacias();
    // The number of empty cells before any case fills one.
    const int Quedaban = static_cast<int>(L.size());
    for (std::size_t I = 0; I < std::size(Casos); ++I)
        Casos[I].Poner(L.at(I));
    A->Comprobar();
    for (std::size_t I = 0; I < std::size(Casos); ++I)
        EXPECT_EQ(A->MarcaDe(L.at(I)) == Marca::Erronea, Casos[I].Mal)
            << Casos[I].Nombre << ": " << V->Texto(L.at(I)).toStdString();
    // The three wrong digits are the other digit, the letter and the two typed digits.
    EXPECT_EQ(A->Mensaje(), QStringLiteral("Comprobado: 3 cifras mal; quedan %1 celdas.")
                                .arg(Quedaban - 2)); // the letter and the notes are no digit
    // Editing a cell clears its mark; the cell left as it was keeps its mark.
    Escribir(L.at(1), TextoDeCifra(Sol(L.at(1))));
    EXPECT_NE(A->MarcaDe(L.at(1)), Marca::Erronea);
    EXPECT_EQ(A->MarcaDe(L.at(2)), Marca::Erronea);
}

// F2 gives a hint without touching the board; the hint must match the explainer's first step on
// the puzzle with the user's right entry counted as a clue, and each cell that step places is
// marked.
TEST_F(Aids, AHintNamesTheExplainersNextStepAndChangesNoCell) {
    const auto L = Vacias();
    Escribir(L.at(0), TextoDeCifra(Sol(L.at(0))));
    const TableroMemoria Antes = V->Tablero();
    Tecla(Qt::Key_F2);
    EXPECT_EQ(V->Tablero(), Antes);
    Planteamiento Visto = PlanteamientoVisto(Puzle);
    // DigitoEn gives an assignable place, so the user's entry becomes a clue of the puzzle handed
    // to Explicar.
    DigitoEn(Visto.Pistas, L.at(0)) = Sol(L.at(0));
    const Explicacion E = Explicar(Visto);
    ASSERT_FALSE(E.Pasos.empty());
    EXPECT_EQ(A->Mensaje(), QStringLiteral("Pista: ") + FrasePaso(E.Pasos.front(), Visto.Forma));
    for (const Cambio& C : E.Pasos.front().Colocados)
        EXPECT_EQ(A->MarcaDe(C.Celda), Marca::Senalada);
    // A wrong entry is pointed out first, and alone.
    const PosicionCelda Mal = L.back();
    Escribir(Mal, TextoDeCifra(Otra(Mal)));
    // With a wrong entry on the board, the hint marks only that cell, names it and leaves its text
    // as typed.
    A->Pista();
    EXPECT_EQ(V->Texto(Mal), TextoDeCifra(Otra(Mal)));
    int Senaladas = 0;
    for (const PosicionCelda& P : CeldasDelTablero)
        Senaladas += A->MarcaDe(P) == Marca::Senalada;
    EXPECT_EQ(Senaladas, 1);
    EXPECT_EQ(A->MarcaDe(Mal), Marca::Senalada);
    EXPECT_TRUE(A->Mensaje().contains(NombreCeldaAyuda(Mal, FormaPuzle::Samurai)))
        << A->Mensaje().toStdString();
}

TEST_F(Aids, TheLastRightDigitSaysSolvedAndAHintSaysSoToo) {
    const auto L = Vacias();
    for (const PosicionCelda& P : L) {
        // Checked before each entry, so only the last right digit may make the board solved.
        EXPECT_FALSE(A->Resuelto());
        V->PonerTexto(P, TextoDeCifra(Sol(P)));
    }
    EXPECT_TRUE(A->Resuelto());
    EXPECT_TRUE(A->Mensaje().startsWith(QStringLiteral("¡Resuelto! en "))) << A->Mensaje().toStdString();
    A->Pista();
    EXPECT_EQ(A->Mensaje(), QStringLiteral("Pista: el sudoku ya está resuelto."));
}

// Boards that leave nothing to hint or check: a sentence says why.
TEST_F(Aids, HintAndCheckSayWhyWhenThereIsNothingToGo) {
    struct Caso {
        const char* Nombre;
        std::function<void(TableroMemoria&)> Preparar;
        const char* Dice;
    };
    // Uno and Dos differ only in their third field; giving both a 5 is expected to make the clues
    // contradict.
    const PosicionCelda Uno{Rejilla::B, 1, 1, 1}, Dos{Rejilla::B, 1, 2, 1};
    const Caso Casos[] = {
        {"no clue", [](TableroMemoria&) {}, "No hay ningún sudoku"},
        {"one clue",
         [&](TableroMemoria& T) {
             T.PonerCifra(Uno, 5);
             T.PonerDragMode(Uno, ModoArrastre::Pista);
         },
         "más de una solución"},
        {"clashing clues",
         [&](TableroMemoria& T) {
             for (const PosicionCelda& P : {Uno, Dos}) {
                 T.PonerCifra(P, 5);
                 T.PonerDragMode(P, ModoArrastre::Pista);
             }
         },
         "se contradicen"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Nombre);
        // Each case starts from an empty board, so "no clue" loads it as it is.
        TableroMemoria T;
        C.Preparar(T);
        V->PonerTablero(T);
        const TableroMemoria Antes = V->Tablero();
        A->Pista();
        EXPECT_TRUE(A->Mensaje().contains(QString::fromUtf8(C.Dice))) << A->Mensaje().toStdString();
        A->Comprobar();
        EXPECT_TRUE(A->Mensaje().contains(QString::fromUtf8(C.Dice))) << A->Mensaje().toStdString();
        // Neither a hint nor a check may change the board.
        EXPECT_EQ(V->Tablero(), Antes);
    }
}

TEST_F(Aids, NotesModeTogglesDigitsAsTheCellsText) {
    const PosicionCelda P = Vacias().at(0);
    V->Celda(P)->setFocus(Qt::OtherFocusReason);
    // F4 switches notes mode on; in it each digit key toggles that digit in the cell's text, which
    // stays sorted: 5, 1, 4, 2 give "1245", and a second 2 gives "145".
    Tecla(Qt::Key_F4);
    EXPECT_TRUE(A->Notas());
    for (int K : {Qt::Key_5, Qt::Key_1, Qt::Key_4, Qt::Key_2})
        Tecla(K);
    EXPECT_EQ(V->Texto(P), QStringLiteral("1245"));
    Tecla(Qt::Key_2);
    EXPECT_EQ(V->Texto(P), QStringLiteral("145"));
    // One Ctrl+Z undoes exactly one toggle.
    Tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(P), QStringLiteral("1245"));
    Tecla(Qt::Key_F4);
    EXPECT_FALSE(A->Notas());
    // With notes off and the text selected, a digit key replaces the notes with that digit.
    V->Celda(P)->selectAll();
    Tecla(Qt::Key_7);
    EXPECT_EQ(V->Texto(P), QStringLiteral("7"));
}

TEST(AidsNotes, ToggleADigitInTheCellsText) {
    struct Caso {
        const char* Antes;
        Digito D;
        const char* Despues;
    };
    // Notes toggle into sorted text ("19" plus 5 gives "159"); text with any non-digit is dropped,
    // so "5a" plus 3 gives just "3".
    for (const Caso& C : {Caso{"", 5, "5"}, Caso{"5", 5, ""}, Caso{"5", 3, "35"},
                          Caso{"1245", 2, "145"}, Caso{"19", 5, "159"}, Caso{"a", 3, "3"},
                          Caso{"5a", 3, "3"}})
        EXPECT_EQ(AlternarNota(QString::fromUtf8(C.Antes), C.D), QString::fromUtf8(C.Despues))
            << C.Antes << " + " << C.D;
}

TEST_F(Aids, TheStatusLineGivesTheEnginesGradeOnceItArrives) {
    // The grade arrives later; the test waits up to 60000 ms for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !A->Nota().isEmpty(); }, 60000));
    EXPECT_EQ(A->Nota(), NotaLegible(Calificar(PlanteamientoVisto(Puzle))));
    // The status line leads with the grade and also gives the count of empty cells.
    EXPECT_TRUE(A->Estado().startsWith(A->Nota())) << A->Estado().toStdString();
    EXPECT_TRUE(A->Estado().contains(QStringLiteral("quedan %1 celdas").arg(Vacias().size())))
        << A->Estado().toStdString();
}

} // namespace
