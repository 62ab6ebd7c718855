#include "Sudoku.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    Sudoku Ventana;
    Ventana.show();
    return App.exec();
}
