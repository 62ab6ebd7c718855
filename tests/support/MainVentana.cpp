// Window and printing tests need a QApplication; listing them (CTest's
// discovery, which runs without the offscreen environment) must not. They
// run in an empty working directory of their own, as "Crear SUDOKU" deletes
// the state file there, and with a settings folder of their own: a file
// dialog must not start from folders that other runs left in the user's
// settings (it reads what it lists there, /proc/kmsg included). Death tests re-run the binary
// ("threadsafe"), as Qt has threads of its own by then.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QTemporaryDir Directorio;
    if (!Directorio.isValid() || !QDir::setCurrent(Directorio.path()))
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Directorio.filePath(QStringLiteral(".config"))));
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
