#pragma once
#include <QWidget>

class Sudoku : public QWidget {
    Q_OBJECT
  public:
    explicit Sudoku(QWidget* Padre = nullptr);
};
