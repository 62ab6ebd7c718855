#pragma once
// One board cell: a single-line text field with its clue mark DragMode.
//
// DragMode 0 is an ordinary cell, reached by a mouse click only (cells are
// out of the Tab order). DragMode 1 marks a clue: the cell never takes focus
// and a mouse press drags an outline of it instead, which nothing accepts,
// so a clue can never be typed over. The focus policy does the refusing, as
// Qt hands out focus on a press before the press handler runs.

#include <QLineEdit>

#include <cstdint>
#include <functional>

class QDrag;

class CeldaSudoku : public QLineEdit {
    Q_OBJECT
  public:
    explicit CeldaSudoku(QWidget* Padre = nullptr);

    std::int16_t DragMode() const { return Modo; }
    void PonerDragMode(std::int16_t NuevoModo);

    // Runs a started drag. By default it is QDrag::exec, which under X runs a
    // nested loop until the button is released; tests put a recorder here.
    using EjecutorArrastre = std::function<void(QDrag&)>;
    void PonerEjecutorArrastre(EjecutorArrastre Ejecutor) { Ejecutar = std::move(Ejecutor); }

  protected:
    void mousePressEvent(QMouseEvent* E) override;
    void mouseMoveEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;
    void mouseDoubleClickEvent(QMouseEvent* E) override;
    void contextMenuEvent(QContextMenuEvent* E) override;

  private:
    void Arrastrar(const QPoint& Agarre);

    std::int16_t Modo = 0;
    EjecutorArrastre Ejecutar;
};
