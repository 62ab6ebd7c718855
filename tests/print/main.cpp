// Printing tests need a QApplication; listing them (CTest's discovery, which
// runs without the offscreen environment) must not. They run in an empty
// working directory of their own, as "Crear SUDOKU" deletes the state file
// there.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QTemporaryDir Directorio;
    if (!Directorio.isValid() || !QDir::setCurrent(Directorio.path()))
        return 1;
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
