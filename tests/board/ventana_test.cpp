// The board window under the offscreen platform (a 1280 x 1024 screen).
// Clicks and keys go through the window, as the user's do, so that Qt's own
// focus-on-press and the stacking of the cells take part.
#include "Sudoku.h"
#include "VentanaMostrada.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A twip is 1/1440 inch, so at 96 dpi there are 1440 / 96 = 15 twips in a pixel; a 29-pixel cell
// is then 29 × 15 = 435 twips.
constexpr int TwipsPorPixel = 15;

// Everything the board holds, to tell whether anything changed.
struct Instantanea {
    // The three vectors run in parallel, one entry per cell, in the order that Tomar visits the
    // cells.
    std::vector<QString> Textos;
    std::vector<ModoArrastre> Modos;
    std::vector<bool> Visibles;
    // The defaulted comparison compares the vectors element by element, so two snapshots are equal
    // only when every cell has the same text, mode and visibility at the same place in the order.
    friend bool operator==(const Instantanea&, const Instantanea&) = default;
};

// Walks each grid of TodasLasRejillas and each cell of CeldasDe in turn, so two snapshots of the
// same board line up cell for cell.
Instantanea Tomar(const CeldasTablero& T) {
    Instantanea I;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            I.Textos.push_back(T.Texto(P));
            I.Modos.push_back(T.DragMode(P));
            I.Visibles.push_back(T.Visible(P));
        }
    return I;
}

// Counts the cells of one grid whose drag mode is Pista; each comparison adds 1 when true and 0
// when false.
int ContarPistas(const CeldasTablero& T, Rejilla R) {
    int N = 0;
    for (const PosicionCelda& P : CeldasDe(R))
        N += T.DragMode(P) == ModoArrastre::Pista;
    return N;
}

// Fixture whose helpers send input to the top-level window handle instead of straight to a widget,
// so Qt chooses the receiver the way it does for a real user.
class Window : public VentanaMostrada {
  protected:
    // A click as the user makes it: at a place of the window, wherever the
    // widget that receives it lies.
    void Pulsar(QWidget* W, QPoint Donde = {}) {
        // A null point, (0, 0), stands for "no place given" and becomes the centre, so a click on
        // a widget's exact top-left corner cannot be asked for.
        if (Donde.isNull())
            Donde = W->rect().center();
        // mapTo turns the widget's coordinates into the window's. The click goes to whatever child
        // is on top at that spot, which need not be W, as the shared-block cells show.
        QTest::mouseClick(V->windowHandle(), Qt::LeftButton, {}, W->mapTo(V.get(), Donde));
    }
    // An option is chosen by a click on its round button.
    void Elegir(QRadioButton* Opcion) { Pulsar(Opcion, QPoint(8, Opcion->height() / 2)); }
    // Sends one key click per character, with Key_unknown and the character as the event text, so
    // characters that have no key code (é, €, 字) still arrive as typed text at the widget that has
    // the focus.
    void Teclear(const QString& Texto) {
        for (QChar C : Texto)
            QTest::sendKeyEvent(QTest::KeyAction::Click, V->windowHandle(), Qt::Key_unknown,
                                QString(C), {});
    }
    // Sends Tab to the window and returns the widget that holds the focus afterwards, so each call
    // takes one step along the tab chain.
    QWidget* EnfocadoTrasTab() {
        QTest::keyClick(V->windowHandle(), Qt::Key_Tab);
        return QApplication::focusWidget();
    }
};

// Geometry relative to the parent, in twips.
struct Rect {
    // Left and top are relative to the parent widget; all four values are pixels × 15.
    int Izquierda, Arriba, Ancho, Alto;
    friend bool operator==(const Rect&, const Rect&) = default;
};
// Lets gtest print a Rect when an EXPECT_EQ fails, for example "2880, 2760 435 x 435".
std::ostream& operator<<(std::ostream& S, const Rect& R) {
    return S << R.Izquierda << ", " << R.Arriba << " " << R.Ancho << " x " << R.Alto;
}
// Multiplies each pixel value by 15. A cell at (192, 184) that is 29 × 29 pixels gives {2880,
// 2760, 435, 435}.
Rect EnTwips(const QWidget* W) {
    const QRect G = W->geometry();
    return {G.x() * TwipsPorPixel, G.y() * TwipsPorPixel, G.width() * TwipsPorPixel,
            G.height() * TwipsPorPixel};
}

// Turns a pointer to a ControlesVentana member into a function that reads that member from a
// Sudoku. Controls of different types can then share one column of a case table as QWidget*, which
// needs Control to derive from QWidget.
template <typename Control>
std::function<QWidget*(const Sudoku&)> De(Control* ControlesVentana::*M) {
    // Only the member pointer is captured, and the member is read when the function is called.
    return [M](const Sudoku& S) { return S.Controles().*M; };
}

TEST_F(Window, ControlsInTheirPlaceInTwips) {
    // Cells, on the window.
    using R = Rejilla;
    // Each cell case gives a position and its expected top-left in twips; the size is always 435 ×
    // 435.
    struct CasoCelda {
        PosicionCelda P;
        int Izquierda, Arriba;
    };
    // Samples corners and middles of each of the five grids.
    const CasoCelda Celdas[] = {{{R::A, 1, 1, 1}, 2880, 2760}, {{R::A, 2, 3, 2}, 5880, 4050},
                                {{R::A, 3, 3, 9}, 6300, 6180}, {{R::B, 1, 1, 1}, 300, 180},
                                {{R::B, 1, 2, 6}, 2430, 600},  {{R::B, 3, 3, 9}, 3720, 3600},
                                {{R::C, 1, 3, 3}, 8880, 180},  {{R::C, 3, 1, 7}, 5460, 3600},
                                {{R::D, 1, 3, 3}, 3720, 5340}, {{R::D, 3, 1, 4}, 300, 8340},
                                {{R::E, 1, 1, 5}, 5880, 5760}, {{R::E, 3, 3, 9}, 8880, 8760}};
    // Each cell must be a direct child of the window, not of a panel, and must sit at its twip
    // position.
    for (const CasoCelda& C : Celdas) {
        // Puts the cell's name in any failure message from this iteration.
        SCOPED_TRACE(NombreCelda(C.P).toStdString());
        QWidget* W = V->Celda(C.P);
        EXPECT_EQ(W->parentWidget(), V.get());
        EXPECT_EQ(EnTwips(W), (Rect{C.Izquierda, C.Arriba, 435, 435}));
    }

    // Panels on the window, options and buttons in their panels.
    using C = ControlesVentana;
    // Panel is a pointer to the group-box member that should be the parent; nullptr means the
    // window itself.
    struct CasoControl {
        const char* Que;
        std::function<QWidget*(const Sudoku&)> Control;
        QGroupBox* C::*Panel; // none: on the window itself
        Rect Esperado;
    };
    const CasoControl Controles[] = {
        {"Frame1", De(&C::Frame1), nullptr, {9630, 150, 2325, 2415}},
        {"Frame2", De(&C::Frame2), nullptr, {9630, 3090, 2325, 2175}},
        {"Frame3", De(&C::Frame3), nullptr, {9660, 5730, 2325, 3435}},
        {"DificultadMedia", De(&C::DificultadMedia), &C::Frame1, {60, 870, 2235, 315}},
        {"DificultadMuyAlta", De(&C::DificultadMuyAlta), &C::Frame1, {30, 1770, 2145, 315}},
        {"SuDoKuCruzado", De(&C::SuDoKuCruzado), &C::Frame2, {60, 930, 2205, 315}},
        {"Command1", De(&C::Command1), &C::Frame2, {180, 1440, 1995, 495}},
        {"Imprimir", De(&C::Imprimir), &C::Frame3, {210, 450, 1995, 495}},
        {"Recuperar", De(&C::Recuperar), &C::Frame3, {240, 1980, 1995, 495}},
        {"Salir", De(&C::Salir), &C::Frame3, {240, 2700, 1995, 495}},
    };
    for (const CasoControl& K : Controles) {
        SCOPED_TRACE(K.Que);
        QWidget* W = K.Control(*V);
        // The cast gives both branches of the conditional the same type, QWidget*.
        const QWidget* Padre = K.Panel ? V->Controles().*K.Panel : static_cast<QWidget*>(V.get());
        EXPECT_EQ(W->parentWidget(), Padre);
        EXPECT_EQ(EnTwips(W), K.Esperado);
    }
}

// 12060 × 9300 twips is 804 × 620 pixels. Equal minimum and maximum sizes mean the user cannot
// resize the window.
TEST_F(Window, FixedSizeWithoutMaximizeOrMinimizeAndCentred) {
    EXPECT_EQ(V->windowTitle(), QStringLiteral("SudoKu-VELTA Versión 1.0.0"));
    // 804 × 15 = 12060 and 620 × 15 = 9300.
    EXPECT_EQ(V->size() * TwipsPorPixel, QSize(12060, 9300));
    EXPECT_EQ(V->minimumSize(), V->maximumSize());
    EXPECT_FALSE(V->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(V->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(V->windowFlags() & Qt::WindowCloseButtonHint);
    // (1280 - 804) / 2, (1024 - 620) / 2; the offscreen window has no frame.
    EXPECT_EQ(V->frameGeometry().topLeft(), QPoint(238, 202));
}

TEST_F(Window, FontsOfCellsAndControls) {
    const QFontInfo Celda(V->Celda({Rejilla::C, 2, 1, 4})->font());
    EXPECT_EQ(Celda.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Celda.pixelSize(), 16); // 12 pt at 96 dpi
    EXPECT_TRUE(Celda.bold());
    EXPECT_EQ(V->Celda({Rejilla::C, 2, 1, 4})->alignment(), Qt::AlignCenter);
    // One panel, one option and one button, one sample of each kind of control.
    for (QWidget* W : std::initializer_list<QWidget*>{
             V->Controles().Frame2, V->Controles().DificultadAlta, V->Controles().Salir}) {
        const QFontInfo Control(W->font());
        EXPECT_EQ(Control.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(Control.pixelSize(), 13); // 9.75 pt at 96 dpi
        EXPECT_TRUE(Control.bold());
    }
}

TEST_F(Window, AtStartEveryCellIsEmptyAndOrdinary) {
    EXPECT_FALSE(V->SudokuCreado());
    // 29 clues is the count for medium difficulty, the option checked at start.
    EXPECT_EQ(V->Generacion().NumeroPistas, 29);
    EXPECT_TRUE(V->Controles().DificultadMedia->isChecked());
    EXPECT_TRUE(V->Controles().SuDoKuCruzado->isChecked());
    // The four Line1 lines start shown, to match the crossed mode that starts checked.
    for (int I = 0; I < 4; ++I)
        EXPECT_TRUE(V->Line1Visible(I));
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            SCOPED_TRACE(NombreCelda(P).toStdString());
            const CeldaSudoku* C = V->Celda(P);
            EXPECT_TRUE(C->text().isEmpty());
            EXPECT_TRUE(C->placeholderText().isEmpty());
            EXPECT_EQ(C->DragMode(), ModoArrastre::Ordinaria);
            EXPECT_TRUE(C->isVisible());
        }
}

// The window edits a board value: one copied in comes out as it went, in
// its own layout, which the window takes as a click on its option would.
// Digits stay digits and texts stay texts, a text that reads as a digit
// too: every third cell a clue's digit, the others the user's texts.
TEST_F(Window, ABoardValueGoesInAndComesOutTheSame) {
    // Runs once for each board type, so both the Normal and the Cruzado layouts make the round
    // trip.
    for (TipoSudoku Tipo : {TipoSudoku::Normal, TipoSudoku::Cruzado}) {
        TableroMemoria Nuevo;
        Nuevo.PonerTipo(Tipo);
        int N = 0;
        // N counts the cells from 1. N = 3 gives a clue with digit 3 % 9 + 1 = 4; N = 4 gives the
        // text "4", which reads as a digit; N = 5 gives "ab"; N = 9 gives digit 1; N = 10 gives
        // the text "0".
        for (const PosicionCelda& P : CeldasDelTablero) {
            ++N;
            if (N % 3 == 0) {
                Nuevo.PonerCifra(P, static_cast<Digito>(N % 9 + 1));
                Nuevo.PonerDragMode(P, ModoArrastre::Pista);
            } else {
                Nuevo.PonerTexto(P, N % 3 == 1 ? QString::number(N % 10) : QStringLiteral("ab"));
            }
            // Grid A cells are hidden in Normal mode, and every cell is shown in Cruzado.
            Nuevo.PonerVisible(P, Tipo == TipoSudoku::Cruzado || P.R != Rejilla::A);
        }
        // Taking a board value also takes its type, so the type options must follow it.
        V->PonerTablero(Nuevo);
        EXPECT_EQ(V->Tipo(), Tipo);
        EXPECT_EQ(V->Controles().SuDoKuNormal->isChecked(), Tipo == TipoSudoku::Normal);
        EXPECT_EQ(V->Visible({Rejilla::A, 2, 2, 5}), Tipo == TipoSudoku::Cruzado);
        const TableroMemoria Salido = V->Tablero();
        EXPECT_EQ(Salido.Tipo(), Tipo);
        // Compares the whole entry of each cell, not just its text.
        for (const PosicionCelda& P : CeldasDelTablero)
            EXPECT_EQ(Salido.En(P), Nuevo.En(P)) << NombreCelda(P).toStdString();
    }
}

// A digit taken in is the cell's until the user changes what it shows:
// then the cell holds the text typed.
TEST_F(Window, WhatIsTypedOverADigitIsText) {
    TableroMemoria Nuevo;
    const PosicionCelda P{Rejilla::C, 3, 2, 6};
    Nuevo.PonerCifra(P, 4);
    V->PonerTablero(Nuevo);
    // The test stops here if the digit did not go in, so the steps below never run on the wrong
    // start.
    ASSERT_EQ(V->Tablero().Cifra(P), 4);
    // A key and its undoing: the cell shows "4" again, typed by the user.
    CeldaSudoku* C = V->Celda(P);
    // The caret sits after the "4", so the key appends and gives "47".
    ASSERT_EQ(C->cursorPosition(), 1);
    QTest::keyClicks(C, QStringLiteral("7"));
    ASSERT_EQ(C->text(), QStringLiteral("47"));
    // Backspace brings the shown text back to "4", but the cell now holds text: its digit reads 0.
    QTest::keyClick(C, Qt::Key_Backspace);
    const TableroMemoria Salido = V->Tablero();
    EXPECT_EQ(Salido.Cifra(P), 0);
    EXPECT_EQ(Salido.En(P).Texto, QStringLiteral("4"));
}

TEST_F(Window, EveryCellHasItsAccessibleName) {
    // A set keeps one copy of each name, so a size of 405 means 405 different names.
    QSet<QString> Nombres;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R))
            Nombres.insert(V->Celda(P)->accessibleName());
    EXPECT_EQ(Nombres.size(), 405);
    EXPECT_EQ(V->Celda({Rejilla::B, 2, 3, 5})->accessibleName(),
              QStringLiteral("Rejilla B, bloque 2 3, celda 5"));
}

// What a caption does not say: what a button deletes, where it writes, what
// it prints; what the options change. The state file by its whole path.
TEST_F(Window, ButtonsAndOptionPanelsSayWhatTheyDo) {
    using C = ControlesVentana;
    // The tooltips must name the state file by its absolute path in the current directory.
    const QString Fichero = QDir::current().absoluteFilePath(QStringLiteral("SuDoKu.QDT"));
    struct CasoConsejo {
        const char* Que;
        std::function<QWidget*(const Sudoku&)> Control;
        QStringList Dice;
    };
    // Each case lists pieces of text that its tooltip must contain, in any order.
    const CasoConsejo Casos[] = {
        {"Command1",
         De(&C::Command1),
         {QStringLiteral("Crea un sudoku nuevo y borra el estado guardado (SuDoKu.QDT)")}},
        {"Guardar", De(&C::Guardar), {QStringLiteral("Guarda el tablero"), Fichero}},
        {"Recuperar", De(&C::Recuperar), {Fichero, QStringLiteral("se pierde")}},
        {"Imprimir",
         De(&C::Imprimir),
         {QStringLiteral("impresora predeterminada"), QStringLiteral("sin los paneles"),
          QStringLiteral("PDF")}},
        {"Frame1", De(&C::Frame1), {QStringLiteral("baja 31"), QStringLiteral("muy alta 25")}},
        {"Frame2", De(&C::Frame2), {QStringLiteral("Cambiar el tipo vacía el tablero")}},
    };
    for (const CasoConsejo& K : Casos) {
        SCOPED_TRACE(K.Que);
        const QString Consejo = K.Control(*V)->toolTip();
        for (const QString& Parte : K.Dice)
            EXPECT_TRUE(Consejo.contains(Parte)) << Consejo.toStdString();
    }
    // The options have none of their own: their panel's shows over them.
    EXPECT_TRUE(V->Controles().DificultadAlta->toolTip().isEmpty());
}

// The four shared blocks: the cell of A lies on top while A is shown.
TEST_F(Window, InTheSharedBlocksGridAIsOnTopWhileShown) {
    using R = Rejilla;
    // Each pair holds two cells at the same place: one of grid A and one of an outer grid.
    const std::pair<PosicionCelda, PosicionCelda> Lugares[] = {
        {{R::A, 1, 1, 5}, {R::B, 3, 3, 5}},
        {{R::A, 1, 3, 1}, {R::C, 3, 1, 1}},
        {{R::A, 3, 1, 9}, {R::D, 1, 3, 9}},
        {{R::A, 3, 3, 3}, {R::E, 1, 1, 3}},
    };
    for (const auto& [DeA, Exterior] : Lugares) {
        SCOPED_TRACE(NombreCelda(Exterior).toStdString());
        const QPoint Centro = V->Celda(Exterior)->geometry().center();
        // Both cells have exactly the same geometry, so only the stacking order decides which one
        // gets a click.
        EXPECT_EQ(V->Celda(DeA)->geometry(), V->Celda(Exterior)->geometry());
        // childAt returns the topmost child at the point, so A's cell must lie above the outer
        // one.
        EXPECT_EQ(V->childAt(Centro), V->Celda(DeA));
    }
    // The Normal option hides grid A, which uncovers the outer cells.
    Elegir(V->Controles().SuDoKuNormal);
    for (const auto& [DeA, Exterior] : Lugares) {
        SCOPED_TRACE(NombreCelda(Exterior).toStdString());
        EXPECT_EQ(V->childAt(V->Celda(Exterior)->geometry().center()), V->Celda(Exterior));
    }
    // And a click there now reaches the outer grid's own cell.
    const auto& [DeA, Exterior] = Lugares[0];
    // The click is aimed at the centre of the outer cell through the window, so it reaches the
    // outer cell only because A is now hidden.
    Pulsar(V->Celda(Exterior));
    Teclear(QStringLiteral("4"));
    EXPECT_EQ(V->Texto(Exterior), QStringLiteral("4"));
    // The grid A cell at the same place received nothing.
    EXPECT_EQ(V->Texto(DeA), QString());
}

TEST_F(Window, PressingAClueTakesNoFocusAndDragsItsOutline) {
    struct Arrastre {
        QSize Tamano;
        QPoint Agarre;
        QStringList Formatos;
    };
    std::vector<Arrastre> Arrastres;
    // The executor records the image size, hot spot and data formats of each drag instead of the
    // test looking at a real drag.
    V->PonerEjecutorArrastre([&](QDrag& D) {
        Arrastres.push_back(
            {D.pixmap().deviceIndependentSize().toSize(), D.hotSpot(), D.mimeData()->formats()});
    });
    const PosicionCelda Abierta{Rejilla::D, 2, 2, 5};
    const PosicionCelda Pista{Rejilla::D, 2, 2, 1};
    V->PonerTexto(Pista, QStringLiteral("7"));
    V->PonerDragMode(Pista, ModoArrastre::Pista);

    // Gives the focus to an open cell first, so the test can check that pressing the clue does not
    // take it.
    Pulsar(V->Celda(Abierta));
    ASSERT_EQ(QApplication::focusWidget(), V->Celda(Abierta));
    // The press point (10, 12) inside the clue must come back as the drag's hot spot.
    Pulsar(V->Celda(Pista), QPoint(10, 12));

    EXPECT_EQ(QApplication::focusWidget(), V->Celda(Abierta));
    ASSERT_EQ(Arrastres.size(), 1u);
    EXPECT_EQ(Arrastres[0].Tamano, V->Celda(Pista)->size());
    EXPECT_EQ(Arrastres[0].Agarre, QPoint(10, 12));
    EXPECT_TRUE(Arrastres[0].Formatos.isEmpty()); // nothing that a drop could take
    // Keys still go to the open cell; the clue keeps its text.
    Teclear(QStringLiteral("3"));
    EXPECT_EQ(V->Texto(Abierta), QStringLiteral("3"));
    EXPECT_EQ(V->Texto(Pista), QStringLiteral("7"));
}

// What the rest of the mouse does to a cell, and whether it reached the
// line edit: a selection, or the context menu open.
struct CasoRaton {
    // Each case pairs a name with a mouse action done straight on the cell.
    const char* Nombre;
    std::function<void(CeldaSudoku&)> Hacer;
};

// A double-click or a drag across the text leaves a selection, and a context menu leaves an active
// popup; either one means the line edit handled the mouse.
bool AlcanzoLaLinea(const CeldaSudoku& C) {
    return C.hasSelectedText() || QApplication::activePopupWidget() != nullptr;
}

TEST_F(Window, AClueKeepsTheRestOfTheMouseFromItsText) {
    const CasoRaton Casos[] = {
        {"DoubleClick",
         [](CeldaSudoku& C) { QTest::mouseDClick(&C, Qt::LeftButton, {}, C.rect().center()); }},
        {"PressAndMove",
         [](CeldaSudoku& C) {
             // Presses near the left edge, moves to the right edge and releases, which drags a
             // selection across the text.
             QTest::mousePress(&C, Qt::LeftButton, {}, QPoint(2, C.height() / 2));
             QTest::mouseMove(&C, QPoint(C.width() - 2, C.height() / 2));
             QTest::mouseRelease(&C, Qt::LeftButton, {}, QPoint(C.width() - 2, C.height() / 2));
         }},
        {"ContextMenu",
         [](CeldaSudoku& C) {
             // The context-menu event goes straight to the cell, with local and global positions
             // at its centre.
             QContextMenuEvent E(QContextMenuEvent::Mouse, C.rect().center(),
                                 C.mapToGlobal(C.rect().center()));
             QApplication::sendEvent(&C, &E);
         }},
    };
    // A no-op executor, so pressing a clue records nothing and starts no drag.
    V->PonerEjecutorArrastre([](QDrag&) {});
    for (const CasoRaton& Caso : Casos)
        for (ModoArrastre Modo : {ModoArrastre::Ordinaria, ModoArrastre::Pista}) {
            SCOPED_TRACE(testing::Message()
                         << Caso.Nombre << (Modo == ModoArrastre::Pista ? ", clue" : ", ordinary"));
            // The same cell is reset and reused for every case.
            const PosicionCelda P{Rejilla::E, 3, 1, 2};
            CeldaSudoku& C = *V->Celda(P);
            // Text and deselection are applied while the cell is ordinary, and only then is the
            // mode under test set, so each case starts from the same text with no selection.
            V->PonerDragMode(P, ModoArrastre::Ordinaria);
            V->PonerTexto(P, QStringLiteral("12 34 56"));
            C.deselect();
            V->PonerDragMode(P, Modo);
            Caso.Hacer(C);
            // An ordinary cell shows that the probe works.
            EXPECT_EQ(AlcanzoLaLinea(C), Modo == ModoArrastre::Ordinaria);
            EXPECT_EQ(V->Texto(P), QStringLiteral("12 34 56"));
            // The menu is closed so that the next case does not start with a popup already active,
            // which would make AlcanzoLaLinea true.
            if (QWidget* Menu = QApplication::activePopupWidget())
                Menu->close();
        }
}

// A cell that has the focus must give it up when it becomes a clue.
TEST_F(Window, ACellThatBecomesAClueLosesTheFocus) {
    const PosicionCelda P{Rejilla::A, 2, 2, 5};
    Pulsar(V->Celda(P));
    ASSERT_TRUE(V->Celda(P)->hasFocus());
    V->PonerTexto(P, QStringLiteral("8"));
    V->PonerDragMode(P, ModoArrastre::Pista);
    EXPECT_FALSE(V->Celda(P)->hasFocus());
    // The key is sent to the window, and it must not reach the clue.
    Teclear(QStringLiteral("1"));
    EXPECT_EQ(V->Texto(P), QStringLiteral("8"));
    // Back to an ordinary cell, a click gives it the caret again.
    V->PonerDragMode(P, ModoArrastre::Ordinaria);
    Pulsar(V->Celda(P));
    EXPECT_TRUE(V->Celda(P)->hasFocus());
}

TEST_F(Window, WhatIsTypedGoesIntoTheClickedCell) {
    const PosicionCelda P{Rejilla::C, 3, 2, 6};
    Pulsar(V->Celda(P));
    // é and € must be accepted as typed.
    Teclear(QStringLiteral("9 é€"));
    EXPECT_EQ(V->Texto(P), QStringLiteral("9 é€"));
    EXPECT_EQ(V->DragMode(P), ModoArrastre::Ordinaria);
    // Characters the state file cannot store are refused, typed or pasted.
    Teclear(QStringLiteral("字"));
    // The pasted text contains a line break, and the paste must be refused as a whole.
    QApplication::clipboard()->setText(QStringLiteral("1\n2"));
    QTest::keyClick(V->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(V->Texto(P), QStringLiteral("9 é€"));
    // No other cell received anything.
    int Llenas = 0;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& Q : CeldasDe(R))
            Llenas += !V->Texto(Q).isEmpty();
    EXPECT_EQ(Llenas, 1);
}

// What the user sees at a place of the window.
QRgb PixelEn(QWidget& W, QPoint Donde) {
    // grab renders the widget as it is drawn, so the pixel shows what lies on top at that point.
    return W.grab().toImage().pixel(Donde);
}

TEST_F(Window, ChangingModeEmptiesTheBoardAndShowsOrHidesA) {
    // A sudoku is created first, so there are clues and typed text for the mode change to clear.
    Pulsar(V->Controles().Command1);
    ASSERT_TRUE(V->SudokuCreado());
    // High difficulty (27 clues) is chosen before the mode changes, and the checks below expect it
    // to be kept.
    Elegir(V->Controles().DificultadAlta);
    // Picks the last ordinary cell of grid B in visiting order, and falls back to the first cell
    // if there is none.
    const PosicionCelda Abierta = [&] {
        PosicionCelda P{Rejilla::B, 1, 1, 1};
        for (const PosicionCelda& Q : CeldasDe(Rejilla::B)) {
            if (V->DragMode(Q) == ModoArrastre::Ordinaria)
                P = Q;
        }
        return P;
    }();
    Pulsar(V->Celda(Abierta));
    Teclear(QStringLiteral("5"));

    // Middle of Line1(0) (2850, 4680) and of Line2 (270, 2100), in pixels.
    const QPoint EnLine1(190, 312), EnLine2(18, 140);
    // Line2 is drawn in both modes, so its pixel gives the line colour to compare against.
    const QRgb Linea = PixelEn(*V, EnLine2);
    // At start Line1 is shown and has the line colour.
    EXPECT_EQ(PixelEn(*V, EnLine1), Linea);

    struct Caso {
        QRadioButton* ControlesVentana::*Opcion;
        bool Cruzado;
    };
    for (const Caso& C : {Caso{&ControlesVentana::SuDoKuNormal, false},
                          Caso{&ControlesVentana::SuDoKuCruzado, true}}) {
        SCOPED_TRACE(C.Cruzado ? "Cruzado" : "Normal");
        // Each change of type must leave every cell empty and ordinary.
        Elegir(V->Controles().*C.Opcion);
        for (Rejilla R : TodasLasRejillas)
            for (const PosicionCelda& P : CeldasDe(R)) {
                SCOPED_TRACE(NombreCelda(P).toStdString());
                EXPECT_EQ(V->Texto(P), QString());
                EXPECT_EQ(V->DragMode(P), ModoArrastre::Ordinaria);
                // Grid A is visible only in crossed mode; every other grid is always visible.
                EXPECT_EQ(V->Visible(P), R != Rejilla::A || C.Cruzado);
                // 29 pixels is 435 twips, the size that was checked in twips above.
                EXPECT_EQ(V->Celda(P)->size(), QSize(29, 29));
            }
        for (int I = 0; I < 4; ++I)
            EXPECT_EQ(V->Line1Visible(I), C.Cruzado);
        // The Line1 pixel has the line colour only while the lines are shown.
        EXPECT_EQ(PixelEn(*V, EnLine1) == Linea, C.Cruzado);
        EXPECT_EQ(PixelEn(*V, EnLine2), Linea);
        EXPECT_TRUE(V->SudokuCreado());
        // The difficulty chosen before the change is kept: 27 clues.
        EXPECT_EQ(V->Generacion().NumeroPistas, 27);
    }
}

TEST_F(Window, TheDifficultyCountsOnlyForTheNextCreation) {
    struct Caso {
        QRadioButton* ControlesVentana::*Opcion;
        int Pistas;
    };
    // The expected clue counts for low, medium, high and very high difficulty.
    const Caso Casos[] = {{&ControlesVentana::DificultadBaja, 31},
                          {&ControlesVentana::DificultadMedia, 29},
                          {&ControlesVentana::DificultadAlta, 27},
                          {&ControlesVentana::DificultadMuyAlta, 25}};
    // The first creation uses the starting difficulty, medium, so every grid gets 29 clues.
    Pulsar(V->Controles().Command1);
    // Holds the clue count of the board now shown, which is what each grid must still have after
    // an option is chosen.
    int Antes = 29;
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Pistas);
        // Snapshot taken before the option is chosen, to prove that the choice changes no cell.
        const Instantanea Tablero = Tomar(*V);
        Elegir(V->Controles().*C.Opcion);
        EXPECT_TRUE(Tomar(*V) == Tablero);
        EXPECT_EQ(V->Generacion().NumeroPistas, C.Pistas);
        for (Rejilla R : TodasLasRejillas)
            EXPECT_EQ(ContarPistas(*V, R), Antes);

        // Only a new creation uses the chosen count, in every grid.
        Pulsar(V->Controles().Command1);
        for (Rejilla R : TodasLasRejillas) {
            EXPECT_EQ(ContarPistas(*V, R), C.Pistas);
            for (const PosicionCelda& P : CeldasDe(R)) {
                const QString T = V->Texto(P);
                if (V->DragMode(P) == ModoArrastre::Pista)
                    EXPECT_TRUE(T.size() == 1 && T[0] >= u'1' && T[0] <= u'9') << T.toStdString();
                else
                    EXPECT_TRUE(T.isEmpty());
            }
        }
        Antes = C.Pistas;
    }
}

TEST_F(Window, CreatingDeletesTheStateFileAndFollowsTheMode) {
    {
        // The file is written and closed at the end of this block, before the creation tries to
        // delete it.
        QFile Viejo(QStringLiteral("SuDoKu.QDT"));
        ASSERT_TRUE(Viejo.open(QIODevice::WriteOnly));
        Viejo.write("7\r\n1\r\n");
    }
    Elegir(V->Controles().SuDoKuNormal);
    Pulsar(V->Controles().Command1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("SuDoKu.QDT")));
    EXPECT_TRUE(V->SudokuCreado());
    // Grid A is built and revealed, but stays hidden in Normal mode.
    EXPECT_EQ(ContarPistas(*V, Rejilla::A), 29);
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        EXPECT_FALSE(V->Visible(P));
    for (const PosicionCelda& P : CeldasDe(Rejilla::E))
        EXPECT_TRUE(V->Visible(P));

    // After switching to crossed mode and creating again, grid A is shown with its clues.
    Elegir(V->Controles().SuDoKuCruzado);
    Pulsar(V->Controles().Command1);
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        EXPECT_TRUE(V->Visible(P));
    EXPECT_EQ(ContarPistas(*V, Rejilla::A), 29);
}

TEST_F(Window, TabVisitsTheButtonsInTheirOrder) {
    // Tab starts from the checked medium option; the expected chain then runs through the buttons
    // and leaves each option group after one stop.
    V->Controles().DificultadMedia->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> Esperado{V->Controles().SuDoKuCruzado, V->Controles().Command1,
                                         V->Controles().Salir,         V->Controles().Imprimir,
                                         V->Controles().Guardar,       V->Controles().Recuperar};
    for (QWidget* W : Esperado)
        EXPECT_EQ(EnfocadoTrasTab(), W) << qobject_cast<QAbstractButton*>(W)->text().toStdString();
    // After the last button Tab goes round to the first cell.
    EXPECT_EQ(EnfocadoTrasTab(), V->Celda({Rejilla::B, 1, 1, 1}));

    // Of each group of options Tab reaches the selected one.
    Elegir(V->Controles().DificultadBaja);
    Elegir(V->Controles().SuDoKuNormal);
    // Tab starts from DificultadBaja, now the checked option of its group, and the next stop must
    // be the checked type option.
    V->Controles().DificultadBaja->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(EnfocadoTrasTab(), V->Controles().SuDoKuNormal);
    EXPECT_EQ(EnfocadoTrasTab(), V->Controles().Command1);
    EXPECT_EQ(EnfocadoTrasTab(), V->Controles().Salir);

    // The arrow keys still move through a group, choosing as they go.
    V->Controles().DificultadBaja->setFocus(Qt::TabFocusReason);
    // Down moves to the next option of the group and checks it, which sets medium difficulty and
    // 29 clues.
    QTest::keyClick(V->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), V->Controles().DificultadMedia);
    EXPECT_TRUE(V->Controles().DificultadMedia->isChecked());
    EXPECT_EQ(V->Generacion().NumeroPistas, 29);
    // Tab leaves the group at once and goes to the checked type option.
    EXPECT_EQ(EnfocadoTrasTab(), V->Controles().SuDoKuNormal);
}

TEST_F(Window, TheBackgroundIsTheButtonFace) {
    const QPoint Vacio(5, 300); // no control, no line
    // The pixel is compared with the application palette's Button colour.
    EXPECT_EQ(QColor(PixelEn(*V, Vacio)), QApplication::palette().color(QPalette::Button));
}

TEST_F(Window, SalirEndsTheProcessWithStatusZero) {
    V->PonerTexto({Rejilla::A, 1, 1, 1}, QStringLiteral("sin guardar"));
    // EXPECT_EXIT runs the click in a child process, which must exit with code 0 even though a
    // cell holds text that was never saved.
    EXPECT_EXIT(Pulsar(V->Controles().Salir), ::testing::ExitedWithCode(0), "");
}

} // namespace
