// Playing with the keyboard alone, on the real window under the offscreen
// platform: Tab through the cells and controls, the arrow keys among the
// cells, where the focus goes when the board changes under it, and how the
// focused cell shows.
#include "Sudoku.h"
#include "VentanaMostrada.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Failure messages show texts, not bytes.
static void PrintTo(const QString& Texto, std::ostream* Salida) {
    *Salida << Texto.toStdString();
}

namespace {

using R = Rejilla;

// Short names for the tables of this file: "B31(9)".
QString Nombre(const PosicionCelda& P) {
    return QStringLiteral("%1%2%3(%4)")
        .arg(QChar::fromLatin1(LetraRejilla(P.R)))
        .arg(P.Z)
        .arg(P.V)
        .arg(P.Indice);
}

// The cells' Tab order, in runs of nine: a block, upwards or downwards.
std::vector<PosicionCelda> OrdenDeLasCeldas() {
    struct Tramo {
        Rejilla R;
        std::vector<int> Bloques;
        bool Bajando;
    };
    const std::vector<int> DeCEaE{23, 22, 21, 13, 12, 11, 31, 32, 33};
    const Tramo Tramos[] = {
        {R::B, {11, 12, 13, 21, 22, 23}, false},
        {R::B, {31, 32, 33}, true},
        {R::C, DeCEaE, true},
        {R::D, DeCEaE, true},
        {R::E, DeCEaE, true},
        {R::A, {11, 12, 13, 21, 22, 23, 31, 32, 33}, false},
    };
    std::vector<PosicionCelda> Orden;
    for (const Tramo& T : Tramos)
        for (int B : T.Bloques)
            for (int K = 1; K <= 9; ++K)
                Orden.push_back({T.R, B / 10, B % 10, T.Bajando ? 10 - K : K});
    return Orden;
}

class Keyboard : public VentanaMostrada {
  protected:
    void Tecla(Qt::Key K, Qt::KeyboardModifiers M = {}) {
        QTest::keyClick(V->windowHandle(), K, M);
    }
    void Teclear(const QString& Texto) {
        for (QChar C : Texto)
            QTest::sendKeyEvent(QTest::KeyAction::Click, V->windowHandle(), Qt::Key_unknown,
                                QString(C), {});
    }
    void Enfocar(const PosicionCelda& P) {
        V->Celda(P)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(V->Celda(P)->hasFocus()) << Nombre(P).toStdString();
    }
    void Pista(const PosicionCelda& P) {
        V->PonerTexto(P, QStringLiteral("7"));
        V->PonerDragMode(P, ModoArrastre::Pista);
    }

    // What a widget is called in a failure message.
    QString NombreDe(const QWidget* W) const {
        if (W == nullptr)
            return QStringLiteral("(nadie)");
        for (Rejilla G : TodasLasRejillas) {
            QString Hallado;
            for (const PosicionCelda& P : CeldasDe(G)) {
                if (V->Celda(P) == W)
                    Hallado = Nombre(P);
            }
            if (!Hallado.isEmpty())
                return Hallado;
        }
        if (const auto* Boton = qobject_cast<const QAbstractButton*>(W))
            return Boton->text();
        return QString::fromLatin1(W->metaObject()->className());
    }
    QStringList Nombres(const std::vector<QWidget*>& Ws) const {
        QStringList N;
        for (const QWidget* W : Ws)
            N.append(NombreDe(W));
        return N;
    }
    QString Enfocado() const { return NombreDe(QApplication::focusWidget()); }

    // Where the focus goes in Cuantas presses of the key.
    QStringList Recorrido(int Cuantas, Qt::KeyboardModifiers M = {}) {
        QStringList Pasos;
        for (int I = 0; I < Cuantas; ++I) {
            Tecla(Qt::Key_Tab, M);
            Pasos.append(Enfocado());
        }
        return Pasos;
    }

    // The whole round that Tab makes: the open cells in sight in the cells'
    // order, then the selected options and the buttons.
    std::vector<QWidget*> Vuelta(bool Cruzado) const {
        std::vector<QWidget*> Ws;
        for (const PosicionCelda& P : OrdenDeLasCeldas()) {
            const bool EnVista =
                CeldaALaVista(P, Cruzado ? TipoSudoku::Cruzado : TipoSudoku::Normal);
            if (EnVista && V->DragMode(P) == ModoArrastre::Ordinaria)
                Ws.push_back(V->Celda(P));
        }
        Ws.insert(Ws.end(), {V->Controles().DificultadMedia,
                             Cruzado ? V->Controles().SuDoKuCruzado : V->Controles().SuDoKuNormal,
                             V->Controles().Command1, V->Controles().Salir, V->Controles().Imprimir,
                             V->Controles().Guardar, V->Controles().Recuperar});
        return Ws;
    }
};

// The round from a given widget: what follows it, and it again at the end.
QStringList DesdeHastaVolver(const QStringList& Vuelta, const QString& Desde) {
    const auto I = Vuelta.indexOf(Desde);
    return Vuelta.mid(I + 1) + Vuelta.mid(0, I + 1);
}

TEST_F(Keyboard, TabGoesThroughTheCellsThenTheButtonsAndBackToTheFirst) {
    // The window opens with the focus in the first cell of the order.
    EXPECT_EQ(Enfocado(), QStringLiteral("B11(1)"));
    const QStringList Esperada = Nombres(Vuelta(true));
    ASSERT_EQ(Esperada.size(), 405 - 36 + 7);
    EXPECT_EQ(Recorrido(Esperada.size()), DesdeHastaVolver(Esperada, QStringLiteral("B11(1)")));

    // Shift+Tab goes the same way back.
    QStringList Atras = Esperada;
    std::reverse(Atras.begin(), Atras.end());
    EXPECT_EQ(Recorrido(Esperada.size(), Qt::ShiftModifier),
              DesdeHastaVolver(Atras, QStringLiteral("B11(1)")));
}

TEST_F(Keyboard, AfterACreationTabPassesOverTheClues) {
    struct Caso {
        const char* Modo;
        QRadioButton* ControlesVentana::*Opcion;
        bool Cruzado;
    };
    for (const Caso& C : {Caso{"Cruzado", &ControlesVentana::SuDoKuCruzado, true},
                          Caso{"Normal", &ControlesVentana::SuDoKuNormal, false}}) {
        SCOPED_TRACE(C.Modo);
        (V->Controles().*C.Opcion)->click();
        V->Controles().Command1->setFocus(Qt::TabFocusReason);
        Tecla(Qt::Key_Space);
        ASSERT_TRUE(V->SudokuCreado());
        ASSERT_EQ(Enfocado(), QStringLiteral("Crear SUDOKU"));

        const QStringList Esperada = Nombres(Vuelta(C.Cruzado));
        EXPECT_EQ(Recorrido(Esperada.size()),
                  DesdeHastaVolver(Esperada, QStringLiteral("Crear SUDOKU")));
    }
}

TEST_F(Keyboard, TabFromOneCellToTheNext) {
    struct Caso {
        bool Cruzado;
        PosicionCelda Desde;
        const char* Siguiente;
    };
    const Caso Casos[] = {
        {true, {R::A, 2, 3, 9}, "A31(1)"},  // block to block inside A
        {true, {R::B, 2, 3, 9}, "B31(9)"},  // B's lower blocks run from 9 down
        {true, {R::B, 3, 2, 1}, "C23(9)"},  // B33 lies beneath A
        {true, {R::E, 3, 3, 1}, "A11(1)"},  // from the outer grids into A
        {false, {R::B, 3, 2, 1}, "B33(9)"}, // A hidden: B33 in sight
        {false, {R::E, 3, 3, 1}, "Media"},  // A hidden: on to the options
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE((Nombre(C.Desde) + (C.Cruzado ? " Cruzado" : " Normal")).toStdString());
        (C.Cruzado ? V->Controles().SuDoKuCruzado : V->Controles().SuDoKuNormal)->click();
        Enfocar(C.Desde);
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(Enfocado(), QString::fromLatin1(C.Siguiente));
    }
}

TEST_F(Keyboard, ArrowsLeadToTheNearestOpenCellInSight) {
    struct Caso {
        const char* Que;
        bool Cruzado;
        std::vector<PosicionCelda> Pistas;
        PosicionCelda Desde;
        Qt::Key Tecla;
        PosicionCelda Esperada;
    };
    const Caso Casos[] = {
        {"dentro de un bloque", true, {}, {R::B, 1, 1, 1}, Qt::Key_Down, {R::B, 1, 1, 4}},
        {"de un bloque al de abajo", true, {}, {R::B, 1, 1, 7}, Qt::Key_Down, {R::B, 2, 1, 1}},
        {"de B a C, por encima del hueco",
         true,
         {},
         {R::B, 1, 3, 3},
         Qt::Key_Right,
         {R::C, 1, 1, 1}},
        {"de D a B, hacia arriba", true, {}, {R::D, 1, 1, 1}, Qt::Key_Up, {R::B, 3, 1, 7}},
        {"de A a B, a la izquierda", true, {}, {R::A, 1, 1, 4}, Qt::Key_Left, {R::B, 3, 2, 6}},
        {"de A a C, a la derecha", true, {}, {R::A, 1, 3, 3}, Qt::Key_Right, {R::C, 3, 2, 1}},
        {"lugar compartido en Cruzado: la de A",
         true,
         {},
         {R::B, 2, 3, 9},
         Qt::Key_Down,
         {R::A, 1, 1, 3}},
        {"lugar compartido en Normal: la de B",
         false,
         {},
         {R::B, 2, 3, 9},
         Qt::Key_Down,
         {R::B, 3, 3, 3}},
        {"salta una pista",
         true,
         {{R::B, 1, 1, 4}},
         {R::B, 1, 1, 1},
         Qt::Key_Down,
         {R::B, 1, 1, 7}},
        {"salta dos pistas y un bloque",
         true,
         {{R::B, 1, 2, 6}, {R::B, 1, 3, 4}},
         {R::B, 1, 2, 5},
         Qt::Key_Right,
         {R::B, 1, 3, 5}},
        {"una pista de A tapa el lugar compartido",
         true,
         {{R::A, 1, 1, 3}},
         {R::B, 2, 3, 9},
         Qt::Key_Down,
         {R::A, 1, 1, 6}},
        {"en Normal la pista es la de B",
         false,
         {{R::B, 3, 3, 3}},
         {R::B, 2, 3, 9},
         Qt::Key_Down,
         {R::B, 3, 3, 6}},
        {"en Normal A oculta se salta", false, {}, {R::B, 3, 3, 9}, Qt::Key_Down, {R::D, 1, 3, 3}},
        {"en Normal, de B a C por donde estaba A",
         false,
         {},
         {R::B, 3, 3, 9},
         Qt::Key_Right,
         {R::C, 3, 1, 7}},
        {"borde de arriba", true, {}, {R::B, 1, 1, 2}, Qt::Key_Up, {R::B, 1, 1, 2}},
        {"borde izquierdo", true, {}, {R::D, 2, 1, 4}, Qt::Key_Left, {R::D, 2, 1, 4}},
        {"borde de abajo", true, {}, {R::E, 3, 3, 8}, Qt::Key_Down, {R::E, 3, 3, 8}},
        {"nada encima de A entre B y C", true, {}, {R::A, 1, 2, 1}, Qt::Key_Up, {R::A, 1, 2, 1}},
        {"solo pistas hasta el borde",
         true,
         {{R::B, 1, 3, 3},
          {R::C, 1, 1, 1},
          {R::C, 1, 1, 2},
          {R::C, 1, 1, 3},
          {R::C, 1, 2, 1},
          {R::C, 1, 2, 2},
          {R::C, 1, 2, 3},
          {R::C, 1, 3, 1},
          {R::C, 1, 3, 2},
          {R::C, 1, 3, 3}},
         {R::B, 1, 3, 2},
         Qt::Key_Right,
         {R::B, 1, 3, 2}},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Que);
        (C.Cruzado ? V->Controles().SuDoKuCruzado : V->Controles().SuDoKuNormal)->click();
        for (const PosicionCelda& P : C.Pistas)
            Pista(P);
        Enfocar(C.Desde);
        Tecla(C.Tecla);
        EXPECT_EQ(Enfocado(), Nombre(C.Esperada));
    }
}

// Left and Right move the caret inside the text, and leave the cell only
// from that end of it; the keys typed on the way stay where they were typed.
TEST_F(Keyboard, LeftAndRightLeaveOnlyFromThatEndOfTheText) {
    Enfocar({R::B, 1, 1, 5});
    Teclear(QStringLiteral("9"));
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Enfocado(), QStringLiteral("B11(6)"));
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Down);
    Teclear(QStringLiteral("3"));
    EXPECT_EQ(V->Texto({R::B, 1, 1, 5}), QStringLiteral("9"));
    EXPECT_EQ(V->Texto({R::B, 1, 2, 7}), QStringLiteral("3"));

    V->PonerTexto({R::C, 2, 2, 5}, QStringLiteral("12"));
    Enfocar({R::C, 2, 2, 5});
    V->Celda({R::C, 2, 2, 5})->setCursorPosition(0);
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Enfocado(), QStringLiteral("C22(5)"));
    EXPECT_EQ(V->Celda({R::C, 2, 2, 5})->cursorPosition(), 2);
    // With Shift, Right at the end only selects, as in any text field.
    Tecla(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Enfocado(), QStringLiteral("C22(5)"));
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Enfocado(), QStringLiteral("C22(6)"));
    // Back into it: the text is selected, so that a key typed replaces it,
    // and the caret faces the way on, so that one more Left leaves.
    Tecla(Qt::Key_Left);
    EXPECT_EQ(Enfocado(), QStringLiteral("C22(5)"));
    EXPECT_EQ(V->Celda({R::C, 2, 2, 5})->selectedText(), QStringLiteral("12"));
    Tecla(Qt::Key_Left);
    EXPECT_EQ(Enfocado(), QStringLiteral("C22(4)"));
    Tecla(Qt::Key_Right);
    Teclear(QStringLiteral("4"));
    EXPECT_EQ(V->Texto({R::C, 2, 2, 5}), QStringLiteral("4"));
}

// A change of the board that leaves the focused cell unable to take the
// focus moves the focus on to the next cell that takes it, going round
// from the last cell to the first; never nowhere.
TEST_F(Keyboard, TheFocusMovesOnWhenItsCellCanNoLongerTakeIt) {
    struct Caso {
        const char* Que;
        bool Cruzado;
        PosicionCelda Enfocada;
        std::function<void(Sudoku&)> Cambio;
        const char* Esperado;
    };
    const auto PasaAPista = [](PosicionCelda P) {
        return [P](Sudoku& S) {
            S.PonerTexto(P, QStringLiteral("5"));
            S.PonerDragMode(P, ModoArrastre::Pista);
        };
    };
    const Caso Casos[] = {
        {"pasa a pista", true, {R::B, 2, 3, 9}, PasaAPista({R::B, 2, 3, 9}), "B31(9)"},
        {"la última pasa a pista", true, {R::A, 3, 3, 9}, PasaAPista({R::A, 3, 3, 9}), "B11(1)"},
        {"A se oculta",
         true,
         {R::A, 2, 2, 5},
         [](Sudoku& S) { S.Controles().SuDoKuNormal->click(); },
         "B11(1)"},
        {"A tapa la celda",
         false,
         {R::B, 3, 3, 5},
         [](Sudoku& S) { S.Controles().SuDoKuCruzado->click(); },
         "C23(9)"},
    };
    for (const Caso& C : Casos) {
        SCOPED_TRACE(C.Que);
        (C.Cruzado ? V->Controles().SuDoKuCruzado : V->Controles().SuDoKuNormal)->click();
        Enfocar(C.Enfocada);
        C.Cambio(*V);
        EXPECT_EQ(Enfocado(), QString::fromLatin1(C.Esperado));
        // And the keys go there, not into the cell that was left.
        const QString Antes = V->Texto(C.Enfocada);
        Teclear(QStringLiteral("8"));
        EXPECT_EQ(V->Texto(C.Enfocada), Antes);
    }
}

// A creation may turn the focused cell into a clue: the focus then ends on
// the first open cell from it on, every cell passed over being a clue.
TEST_F(Keyboard, AfterACreationTheFocusIsOnTheFirstOpenCellFromItsOwn) {
    const std::vector<PosicionCelda> Orden = OrdenDeLasCeldas();
    const PosicionCelda Desde{R::A, 2, 2, 5};
    const auto Inicio = std::find(Orden.begin(), Orden.end(), Desde) - Orden.begin();
    for (int Vez = 0; Vez < 20; ++Vez) {
        V->Controles().SuDoKuCruzado->click();
        Enfocar(Desde);
        V->Controles().Command1->click();
        QString Primera;
        for (std::size_t K = 0; K < Orden.size() && Primera.isEmpty(); ++K) {
            const PosicionCelda& P = Orden[(Inicio + K) % Orden.size()];
            if (V->DragMode(P) == ModoArrastre::Ordinaria && !BajoLaRejillaA(P))
                Primera = Nombre(P);
        }
        ASSERT_EQ(Enfocado(), Primera) << "creación " << Vez;
    }
}

TEST_F(Keyboard, ARestoredClueOnTheFocusedCellMovesTheFocusOn) {
    Sudoku Anterior;
    Anterior.PonerTexto({R::D, 2, 2, 2}, QStringLiteral("6"));
    Anterior.PonerDragMode({R::D, 2, 2, 2}, ModoArrastre::Pista);
    Anterior.Controles().Guardar->click();
    ASSERT_TRUE(QFile::exists(QStringLiteral("SuDoKu.QDT")));

    Enfocar({R::D, 2, 2, 2});
    V->Controles().Recuperar->click();
    EXPECT_EQ(V->Texto({R::D, 2, 2, 2}), QStringLiteral("6"));
    EXPECT_EQ(Enfocado(), QStringLiteral("D22(1)"));
    QFile::remove(QStringLiteral("SuDoKu.QDT"));
}

// Flat frames of one pixel: neighbours in a block share one line, blocks
// one pixel apart show two. The focused cell has a ring of two pixels in
// the highlight colour inside its frame, whole also where its neighbours
// lie over its edge.
TEST_F(Keyboard, FlatFramesAndTheFocusRing) {
    const auto Color = [&](QPalette::ColorRole Papel) { return V->palette().color(Papel).name(); };
    const QString Marco = Color(QPalette::Dark);
    const QString Fondo = Color(QPalette::Window);
    const QString Celda = Color(QPalette::Base);
    const QString Resalte = Color(QPalette::Highlight);
    ASSERT_NE(Marco, Celda);
    ASSERT_NE(Resalte, Celda);

    // A row of pixels across B11(5), B11(6) and into B12(4), above where
    // the caret blinks.
    const PosicionCelda P{R::B, 1, 1, 5};
    const QRect G = V->Celda(P)->geometry();
    const auto Fila = [&] {
        const QImage Imagen = V->grab().toImage();
        QStringList Colores;
        for (int X = G.left(); X < G.left() + 60; ++X)
            Colores.append(Imagen.pixelColor(X, G.top() + 4).name());
        return Colores;
    };

    V->Controles().Command1->setFocus(Qt::OtherFocusReason);
    QStringList Esperada(60, Celda);
    Esperada[0] = Marco;  // B11(5)'s left edge
    Esperada[28] = Marco; // one line for two cells
    Esperada[56] = Marco; // B11(6)'s right edge
    Esperada[57] = Fondo; // the gap between blocks
    Esperada[58] = Marco; // B12(4)'s left edge
    EXPECT_EQ(Fila(), Esperada);

    // B11(6) lies over B11(5)'s right edge, not over the ring.
    Enfocar(P);
    for (int X : {1, 2, 26, 27})
        Esperada[X] = Resalte;
    EXPECT_EQ(Fila(), Esperada);
}

} // namespace
