#include "Sudoku.h"

Sudoku::Sudoku(QWidget* Padre) : QWidget(Padre) {
    setWindowTitle(QStringLiteral("SudoKu-VELTA Versión 1.0.0"));
}
