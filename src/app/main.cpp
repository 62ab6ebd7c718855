#include "Sudoku.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QIcon Icono;
    Icono.addFile(QStringLiteral(":/sudoku-48.png"));
    Icono.addFile(QStringLiteral(":/sudoku-256.png"));
    QApplication::setWindowIcon(Icono);
    QGuiApplication::setDesktopFileName(QStringLiteral("sudoku"));
    Sudoku Ventana;
    Ventana.show();
    return App.exec();
}
