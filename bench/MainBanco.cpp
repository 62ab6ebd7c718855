// The one main of every benchmark program. Without a display it picks the
// offscreen platform with the tests' 1280 x 1024 screen; it works in an
// empty directory of its own, as "Crear SUDOKU" deletes the state file there.
#include "EntornoBanco.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

double MilisegundosQApplication = 0;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        // From the source tree's own path: __FILE__ may be relative to the
        // build folder (ccache's base_dir makes it so), and the working
        // folder changes below, before Qt reads the file.
        const QString Config = QDir(QStringLiteral(SUDOKU_FUENTES))
                                   .filePath(QStringLiteral("tests/support/offscreen.json"));
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + Config).toLocal8Bit());
    }
    QTemporaryDir Directorio;
    if (!Directorio.isValid() || !QDir::setCurrent(Directorio.path()))
        return 1;

    QElapsedTimer Reloj;
    Reloj.start();
    QApplication App(argc, argv);
    MilisegundosQApplication = static_cast<double>(Reloj.nsecsElapsed()) / 1e6;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
