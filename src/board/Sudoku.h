#pragma once
#include <QWidget>

class Sudoku : public QWidget {
    Q_OBJECT
  public:
    explicit Sudoku(QWidget* Padre = nullptr);

    // Defined in SudokuEstado.cpp.
    void GuardarEstado();
    void RecuperarEstado();
    // Defined in SudokuImpresion.cpp.
    void Imprimir_Click();
};
