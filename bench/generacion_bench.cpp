// Cost of one whole creation (five fills, five reveals) into a plain board,
// and of one fill alone, with the clock-seeded source the program uses.
#include "Azar.h"
#include "Generador.h"
#include "TableroMemoria.h"

#include <benchmark/benchmark.h>

namespace {

// Counts reseeds: one per start-digit draw, plus one per reveal.
class AzarContado final : public FuenteAleatoria {
  public:
    void Resembrar() override {
        ++Resiembras;
        Reloj.Resembrar();
    }
    double Siguiente() override { return Reloj.Siguiente(); }
    std::int64_t Resiembras = 0;

  private:
    AzarReloj Reloj;
};

void CreacionCompleta(benchmark::State& Estado) {
    AzarContado Azar;
    Generador Gen(Azar);
    TableroMemoria Tablero;
    for (auto _ : Estado) {
        Gen.CrearSudoku(Tablero, false, QString());
        benchmark::DoNotOptimize(Tablero);
    }
    Estado.counters["reseeds"] = benchmark::Counter(static_cast<double>(Azar.Resiembras),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(CreacionCompleta)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

void RellenoNuevo(benchmark::State& Estado) {
    AzarReloj Azar;
    Generador Gen(Azar);
    for (auto _ : Estado) {
        Gen.BorrarBase();
        Gen.CrearBase(true);
        benchmark::DoNotOptimize(Gen.Base);
    }
}
BENCHMARK(RellenoNuevo)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

void RellenoSembrado(benchmark::State& Estado) {
    AzarReloj Azar;
    Generador Gen(Azar);
    Gen.CrearBase(true);
    Gen.GuardarSolucion();
    for (auto _ : Estado) {
        Gen.BorrarBase();
        Gen.SembrarBloqueB();
        Gen.CrearBase(false);
        benchmark::DoNotOptimize(Gen.Base);
    }
}
BENCHMARK(RellenoSembrado)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
