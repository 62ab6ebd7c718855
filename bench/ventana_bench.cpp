// The window as the user waits for it: from nothing to the first painted
// window, and from a click on "Crear SUDOKU" to the board painted again;
// and the click's handler alone (the creation and the board taken in),
// with its repaint left out of the timing.
//
//
// Started with --unica, a click on "Crear SUDOKU" at each difficulty (each a
// level) until the board of that level is painted: the puzzle is made on a
// thread of its own, so the figures are the whole process's processor
// time (both threads) and the wall clock, as median, 95th percentile and
// worst of SUDOKU_MUESTRAS clicks (100 unless told).
//
// Runs on the platform that the environment names (xcb under an X server).
#include "EntornoBanco.h"
#include "Sudoku.h"
#include "TiempoCpu.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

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

// The value at fraction F of the sorted samples (nearest rank).
double Percentil(std::vector<double> Muestras, double F) {
    std::sort(Muestras.begin(), Muestras.end());
    const auto Rango = static_cast<std::size_t>(F * static_cast<double>(Muestras.size()) + 0.999);
    return Muestras[std::clamp<std::size_t>(Rango, 1, Muestras.size()) - 1];
}

void CrearDeNivel(benchmark::State& Estado, bool Normal,
                  QRadioButton* ControlesVentana::*Dificultad) {
    const char* Pedidas = std::getenv("SUDOKU_MUESTRAS");
    const int Muestras = Pedidas != nullptr ? std::max(1, std::atoi(Pedidas)) : 100;
    Sudoku V;
    V.CrearConSolucionUnica(true);
    V.show();
    ContadorPintura Contador;
    qApp->installEventFilter(&Contador);
    EsperarPintura(Contador);
    (Normal ? V.Controles().SuDoKuNormal : V.Controles().SuDoKuCruzado)->click();
    (V.Controles().*Dificultad)->click();
    bool Puesto = false;
    QObject::connect(&V, &Sudoku::SudokuPuesto, [&] { Puesto = true; });
    std::vector<double> Cpu, Reloj;
    for (auto _ : Estado) {
        for (int M = 0; M < Muestras; ++M) {
            const auto Inicio = std::chrono::steady_clock::now();
            const double InicioCpu = MicrosegundosCpuProceso();
            Puesto = false;
            V.Controles().Command1->click();
            while (!Puesto)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            EsperarPintura(Contador);
            Cpu.push_back((MicrosegundosCpuProceso() - InicioCpu) / 1e3);
            Reloj.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Inicio)
                    .count());
        }
    }
    qApp->removeEventFilter(&Contador);
    Estado.counters["cpu_median_ms"] = Percentil(Cpu, 0.5);
    Estado.counters["cpu_p95_ms"] = Percentil(Cpu, 0.95);
    Estado.counters["cpu_worst_ms"] = Percentil(Cpu, 1.0);
    Estado.counters["wall_median_ms"] = Percentil(Reloj, 0.5);
    Estado.counters["wall_p95_ms"] = Percentil(Reloj, 0.95);
    Estado.counters["wall_worst_ms"] = Percentil(Reloj, 1.0);
}
using C = ControlesVentana;
BENCHMARK_CAPTURE(CrearDeNivel, Samurai_facil, false, &C::DificultadBaja)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Samurai_medio, false, &C::DificultadMedia)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Samurai_dificil, false, &C::DificultadAlta)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Samurai_experto, false, &C::DificultadMuyAlta)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Normal_facil, true, &C::DificultadBaja)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Normal_medio, true, &C::DificultadMedia)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Normal_dificil, true, &C::DificultadAlta)->Iterations(1);
BENCHMARK_CAPTURE(CrearDeNivel, Normal_experto, true, &C::DificultadMuyAlta)->Iterations(1);

} // namespace
