// The window as the user waits for it: from nothing to the first painted
// window, and from a click on "Crear SUDOKU" to the board painted again;
// and the click's handler alone (the creation and the board taken in),
// with its repaint left out of the timing.
//
// Runs on the platform that the environment names (xcb under an X server).
#include "EntornoBanco.h"
#include "Sudoku.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts the paint events of every widget.
class ContadorPintura : public QObject {
  public:
    int Pintados = 0;
    bool eventFilter(QObject*, QEvent* E) override {
        Pintados += E->type() == QEvent::Paint;
        return false;
    }
};

// The whole repaint runs inside one event: once a paint has been seen, the
// event loop has come back from the repaint that it belonged to.
void EsperarPintura(ContadorPintura& Contador) {
    Contador.Pintados = 0;
    while (Contador.Pintados == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ArranqueHastaVentanaPintada(benchmark::State& Estado) {
    ContadorPintura Contador;
    qApp->installEventFilter(&Contador);
    for (auto _ : Estado) {
        auto V = std::make_unique<Sudoku>();
        V->show();
        EsperarPintura(Contador);
        Estado.PauseTiming();
        V.reset();
        QCoreApplication::processEvents();
        Estado.ResumeTiming();
    }
    qApp->removeEventFilter(&Contador);
    Estado.counters["QApplication_ms"] = MilisegundosQApplication;
}
// The first window of the process pays for fonts and styles: measured alone.
BENCHMARK(ArranqueHastaVentanaPintada)
    ->Name("ArranqueHastaVentanaPintada/primera")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ArranqueHastaVentanaPintada)->Unit(benchmark::kMillisecond);

// A click on "Crear SUDOKU", timed to the board painted again, or its
// handler alone with the repaint waited for outside the timing.
void CrearSudoku(benchmark::State& Estado, bool ConPintura) {
    Sudoku V;
    V.show();
    ContadorPintura Contador;
    qApp->installEventFilter(&Contador);
    EsperarPintura(Contador);
    for (auto _ : Estado) {
        V.Controles().Command1->click();
        if (!ConPintura)
            Estado.PauseTiming();
        EsperarPintura(Contador);
        if (!ConPintura)
            Estado.ResumeTiming();
    }
    qApp->removeEventFilter(&Contador);
}
BENCHMARK_CAPTURE(CrearSudoku, HastaTableroPintado, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(CrearSudoku, SinPintar, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
