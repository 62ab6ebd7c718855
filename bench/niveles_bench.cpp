// Grading and graded puzzle making. Grading 10,000 "--unica" creations at
// each difficulty, each grade timed alone (median, 99th percentile, worst),
// with the share of each level among them; and making puzzles of each level,
// as many as a book holds: the whole time, the time per puzzle and the
// creations each took. Times are the thread's processor time.
#include "Azar.h"
#include "Calificador.h"
#include "Generador.h"
#include "Niveles.h"
#include "Soluciones.h"
#include "TableroMemoria.h"
#include "TiempoCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void Informar(benchmark::State& Estado, std::vector<double> Muestras, const std::string& Prefijo) {
    std::sort(Muestras.begin(), Muestras.end());
    const auto En = [&](double Fraccion) {
        return Muestras[static_cast<std::size_t>(Fraccion *
                                                 static_cast<double>(Muestras.size() - 1))];
    };
    Estado.counters[Prefijo + "median"] = En(0.5);
    Estado.counters[Prefijo + "p99"] = En(0.99);
    Estado.counters[Prefijo + "max"] = Muestras.back();
}

const char* const NombresNivel[] = {"facil", "medio", "dificil", "experto", "diabolico"};

void CalificarUnica(benchmark::State& Estado) {
    const auto Pistas = static_cast<std::int16_t>(Estado.range(0));
    const bool Normal = Estado.range(1) != 0;
    const int Veces = static_cast<int>(Estado.range(2));
    AzarSemilla Azar(static_cast<std::uint64_t>(Pistas) * 3000 + Normal);
    Generador Gen(Azar);
    Gen.NumeroPistas = Pistas;
    const TipoSudoku Tipo = Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado;
    std::vector<double> Tiempos;
    std::array<int, NumeroNiveles> PorNivel{};
    for (auto _ : Estado) {
        for (int I = 0; I < Veces; ++I) {
            SudokuNuevo Nuevo = Gen.Crear(Tipo);
            CompletarUnica(Nuevo.Tablero, Nuevo.Respuesta, Azar);
            const Planteamiento P = PlanteamientoVisto(Nuevo.Tablero);
            const double Desde = MicrosegundosCpu();
            const Calificacion Nota = Calificar(P);
            Tiempos.push_back(MicrosegundosCpu() - Desde);
            ++PorNivel[static_cast<std::size_t>(Nota.NivelDe())];
        }
    }
    Informar(Estado, Tiempos, "cpu_us_");
    for (std::size_t N = 0; N < NumeroNiveles; ++N)
        Estado.counters[std::string("pct_") + NombresNivel[N]] = 100.0 * PorNivel[N] / Veces;
}
BENCHMARK(CalificarUnica)
    ->ArgsProduct({{31, 29, 27, 25}, {0, 1}, {10000}})
    ->ArgNames({"clues", "normal", "boards"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A book's worth of puzzles of one level from one seeded source, at the
// default difficulty (29 clue draws a grid), with central symmetry.
void HacerNivel(benchmark::State& Estado) {
    const auto Objetivo = static_cast<Nivel>(Estado.range(0));
    const bool Normal = Estado.range(1) != 0;
    const int Puzles = static_cast<int>(Estado.range(2));
    std::vector<double> Tiempos, Intentos;
    for (auto _ : Estado) {
        AzarSemilla Azar(2026);
        Generador Gen(Azar);
        for (int I = 0; I < Puzles; ++I) {
            const double Desde = MicrosegundosCpu();
            const ResultadoNivel R =
                CrearSudokuConNivel(Gen, Azar, Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado,
                                    Objetivo, Simetria::Central);
            Tiempos.push_back((MicrosegundosCpu() - Desde) / 1000);
            Intentos.push_back(R.Intentos);
        }
    }
    double Total = 0, TotalIntentos = 0;
    for (std::size_t I = 0; I < Tiempos.size(); ++I) {
        Total += Tiempos[I];
        TotalIntentos += Intentos[I];
    }
    Estado.counters["cpu_total_s"] = Total / 1000;
    Estado.counters["tries_mean"] = TotalIntentos / static_cast<double>(Intentos.size());
    Informar(Estado, Tiempos, "cpu_ms_");
    Informar(Estado, Intentos, "tries_");
}
BENCHMARK(HacerNivel)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}, {100}})
    ->ArgNames({"level", "normal", "puzzles"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
