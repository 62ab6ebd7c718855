// Cost of one whole creation (five fills, five reveals) into a new board value,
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
    int Tirar(int N) override { return Reloj.Tirar(N); }
    std::int64_t Resiembras = 0;

  private:
    AzarReloj Reloj;
};

// Reseeds per creation, counted over untimed runs: the counting wrapper
// would add its own calls to the figure being measured.
double ResiembrasPorCreacion() {
    AzarContado Azar;
    Generador Gen(Azar);
    constexpr int Creaciones = 1000;
    for (int I = 0; I < Creaciones; ++I)
        benchmark::DoNotOptimize(Gen.Crear(TipoSudoku::Cruzado));
    return static_cast<double>(Azar.Resiembras) / Creaciones;
}

void CreacionCompleta(benchmark::State& Estado) {
    AzarReloj Azar;
    Generador Gen(Azar);
    for (auto _ : Estado) {
        SudokuNuevo Nuevo = Gen.Crear(TipoSudoku::Cruzado);
        benchmark::DoNotOptimize(Nuevo);
    }
    Estado.counters["reseeds"] = ResiembrasPorCreacion();
}
BENCHMARK(CreacionCompleta)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

void RellenoNuevo(benchmark::State& Estado) {
    AzarReloj Azar;
    Generador Gen(Azar);
    for (auto _ : Estado) {
        Gen.BorrarBase();
        Gen.CrearBase(Relleno::Nuevo);
        benchmark::DoNotOptimize(Gen.Base);
    }
}
BENCHMARK(RellenoNuevo)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

void RellenoSembrado(benchmark::State& Estado) {
    AzarReloj Azar;
    Generador Gen(Azar);
    Gen.CrearBase(Relleno::Nuevo);
    Gen.GuardarSolucion();
    for (auto _ : Estado) {
        Gen.BorrarBase();
        Gen.SembrarBloque(Rejilla::B);
        Gen.CrearBase(Relleno::Sembrado);
        benchmark::DoNotOptimize(Gen.Base);
    }
}
BENCHMARK(RellenoSembrado)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly();

} // namespace
