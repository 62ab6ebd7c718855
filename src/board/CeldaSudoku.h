#pragma once
// One board cell: a single-line text field with its clue mark DragMode.
//
// An ordinary cell is reached by a mouse click only (cells are out of the
// Tab order). A clue (ModoArrastre::Pista) never takes focus
// and a mouse press drags an outline of it instead, which nothing accepts,
// so a clue can never be typed over. The focus policy does the refusing, as
// Qt hands out focus on a press before the press handler runs.

#include "CeldasTablero.h"

#include <QLineEdit>

#include <functional>

class QDrag;

class CeldaSudoku : public QLineEdit {
    Q_OBJECT
  public:
    explicit CeldaSudoku(QWidget* Padre = nullptr);

    ModoArrastre DragMode() const { return Modo; }
    void PonerDragMode(ModoArrastre NuevoModo);

    // Runs a started drag. By default it is QDrag::exec, which under X runs a
    // nested loop until the button is released; tests put a recorder here.
    using EjecutorArrastre = std::function<void(QDrag&)>;
    void PonerEjecutorArrastre(EjecutorArrastre Ejecutor) { Ejecutar = std::move(Ejecutor); }

  protected:
    bool event(QEvent* E) override;

  private:
    void Arrastrar(const QPoint& Agarre);

    ModoArrastre Modo = ModoArrastre::Ordinaria;
    EjecutorArrastre Ejecutar;
};
