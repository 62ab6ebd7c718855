#pragma once
// What the window benchmarks share before they build a QApplication.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// Without a display, the offscreen platform with the tests' 1280 x 1024
// screen; then an empty working directory, as "Crear SUDOKU" deletes the
// state file there. False when the directory cannot be made.
inline bool PrepararEntorno(QTemporaryDir& Directorio) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QString Config = QFileInfo(QStringLiteral(__FILE__))
                                   .dir()
                                   .filePath(QStringLiteral("../tests/support/offscreen.json"));
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + Config).toLocal8Bit());
    }
    return Directorio.isValid() && QDir::setCurrent(Directorio.path());
}
