#pragma once
// One board cell: a single-line text field with its clue mark DragMode.
//
// An ordinary cell is reached by a click, by Tab or by the arrow keys. A
// clue (ModoArrastre::Pista) never takes focus and a mouse press drags an
// outline of it instead, which nothing accepts, so a clue can never be
// typed over. The focus policy does the refusing, as Qt hands out focus on
// a press before the press handler runs. A cell that another lies on (see
// PonerCubierta) takes no focus either.
//
// The cell has a flat one-pixel frame: inside a block, where neighbours
// overlap by one pixel, two frames make one line, and between blocks, one
// pixel apart, two. The cell with the focus shows a two-pixel ring in the
// highlight colour inside its frame.

#include "CeldasTablero.h"
#include "Navegacion.h"

#include <QLineEdit>

#include <functional>

class QDrag;
class QPainter;

class CeldaSudoku : public QLineEdit {
    Q_OBJECT
  public:
    explicit CeldaSudoku(QWidget* Padre = nullptr);

    ModoArrastre DragMode() const { return Modo; }
    void PonerDragMode(ModoArrastre NuevoModo);

    // What the cell holds, as the board value has it: a digit (shown as its
    // character) or a text. A digit stays one until the user edits the
    // cell or anything else is put there: then the cell holds text.
    void PonerTexto(const QString& Texto);
    void PonerCifra(Digito D);
    Digito Cifra() const;

    // Runs a started drag. By default it is QDrag::exec, which under X runs a
    // nested loop until the button is released; tests put a recorder here.
    using EjecutorArrastre = std::function<void(QDrag&)>;
    void PonerEjecutorArrastre(EjecutorArrastre Ejecutor) { Ejecutar = std::move(Ejecutor); }

    // Paints the whole cell instead of the line edit and its frame (the
    // aids, Ayudas); none by default.
    using Pintor = std::function<void(CeldaSudoku&, QPainter&)>;
    void PonerPintor(Pintor Nuevo) {
        Pintar = std::move(Nuevo);
        update();
    }

    // Whether a shown cell lies on this one, so that it cannot be seen.
    void PonerCubierta(bool Cubierta);

    // Takes the focus after an arrow key, with the whole text selected, so
    // that a key typed replaces it. Coming from the right (Left arrow), the
    // caret stands at the start, so that a further Left moves on at once.
    void EntrarConFlecha(Direccion Sentido);

  signals:
    // An arrow key that leaves the cell: Up or Down, or Left or Right with
    // the caret already at that end of the text. The board decides where.
    void SalirHacia(Direccion Sentido);

  protected:
    bool event(QEvent* E) override;
    void keyPressEvent(QKeyEvent* E) override;
    void paintEvent(QPaintEvent* E) override;

  private:
    void Arrastrar(const QPoint& Agarre);
    void AjustarFoco();

    ModoArrastre Modo = ModoArrastre::Ordinaria;
    Digito CifraPuesta = 0;
    bool Cubierta = false;
    EjecutorArrastre Ejecutar;
    Pintor Pintar;
};
