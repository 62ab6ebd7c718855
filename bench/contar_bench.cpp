// Counting to two on clue sets of every shape: clues taken at random from
// solved Samurai and lone 9x9 boards, the number of clues drawn evenly from
// 0 to all of them, each set counted and timed alone (the thread's processor
// time); then the hostile sets of the tests. Prints the median, the 99th
// percentile and the worst per kind.
//
// SUDOKU_CONJUNTOS sets how many random sets of each kind: 20,000 by
// default, a quick run; the full run is 1,000,000
// (SUDOKU_CONJUNTOS=1000000 nice bench/contar_bench).
#include "Azar.h"
#include "ConjuntosHostiles.h"
#include "Generador.h"
#include "Soluciones.h"
#include "TiempoCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

int Conjuntos() {
    const char* Texto = std::getenv("SUDOKU_CONJUNTOS");
    const long N = Texto != nullptr ? std::strtol(Texto, nullptr, 10) : 0;
    return N > 0 ? static_cast<int>(N) : 20000;
}

void Informar(benchmark::State& Estado, std::vector<double> Muestras) {
    std::sort(Muestras.begin(), Muestras.end());
    const auto En = [&](double Fraccion) {
        return Muestras[static_cast<std::size_t>(Fraccion *
                                                 static_cast<double>(Muestras.size() - 1))];
    };
    Estado.counters["sets"] = static_cast<double>(Muestras.size());
    Estado.counters["median_us"] = En(0.5);
    Estado.counters["p99_us"] = En(0.99);
    Estado.counters["max_us"] = Muestras.back();
}

// Solved boards to draw from: creations' answers, their digits relabelled
// for each set.
std::vector<Rejillas> Resueltos(int Cuantos) {
    AzarSemilla Azar(22);
    Generador Gen(Azar);
    std::vector<Rejillas> R;
    for (int I = 0; I < Cuantos; ++I)
        R.push_back(Gen.Crear(TipoSudoku::Cruzado).Respuesta);
    return R;
}

// Random clue sets of one form, timed one by one.
void ContarAlAzar(benchmark::State& Estado, FormaPuzle Forma) {
    const std::vector<Rejillas> Boards = Resueltos(500);
    std::vector<PosicionCelda> Vistas;
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, Forma))
            Vistas.push_back(Q);
    std::mt19937_64 Azar(2026);
    const int N = Conjuntos();
    std::vector<double> Tiempos;
    Tiempos.reserve(static_cast<std::size_t>(N));
    long long NodosMaximos = 0;
    for (auto _ : Estado) {
        for (int I = 0; I < N; ++I) {
            const Rejillas& S = Boards[Azar() % Boards.size()];
            std::array<Digito, 10> Nombre{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(Nombre.begin() + 1, Nombre.end(), Azar);
            // Clue counts 0 .. all, evenly.
            const auto Pistas = static_cast<std::size_t>(Azar() % (Vistas.size() + 1));
            std::shuffle(Vistas.begin(), Vistas.end(), Azar);
            Planteamiento P;
            P.Forma = Forma;
            for (std::size_t K = 0; K < Pistas; ++K)
                DigitoEn(P.Pistas, Vistas[K]) =
                    Nombre[static_cast<std::size_t>(DigitoEn(S, Vistas[K]))];
            const double Desde = MicrosegundosCpu();
            const Recuento R = ContarSoluciones(P, 2);
            Tiempos.push_back(MicrosegundosCpu() - Desde);
            NodosMaximos = std::max(NodosMaximos, R.Nodos);
            benchmark::DoNotOptimize(R);
        }
    }
    Informar(Estado, Tiempos);
    Estado.counters["max_nodes"] = static_cast<double>(NodosMaximos);
}
void ContarSamurai(benchmark::State& Estado) {
    ContarAlAzar(Estado, FormaPuzle::Samurai);
}
void ContarNueve(benchmark::State& Estado) {
    ContarAlAzar(Estado, FormaPuzle::UnaRejilla);
}
BENCHMARK(ContarSamurai)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ContarNueve)->Iterations(1)->Unit(benchmark::kMillisecond);

Cuadricula Leer(std::string_view Linea) {
    Cuadricula G;
    for (int F = 0; F < 9; ++F)
        for (int C = 0; C < 9; ++C) {
            const char Ch = Linea[static_cast<std::size_t>(F * 9 + C)];
            G[CeldaEnRejilla(Rejilla::A, F, C)] =
                static_cast<Digito>(Ch >= '1' && Ch <= '9' ? Ch - '0' : 0);
        }
    return G;
}

// The hostile sets, each counted 100 times.
void ContarHostiles(benchmark::State& Estado) {
    const auto Caso = static_cast<std::size_t>(Estado.range(0));
    Planteamiento P;
    if (Caso < SamuraisDispersos.size()) {
        for (std::size_t G = 0; G < 5; ++G)
            P.Pistas[G] = Leer(SamuraisDispersos[Caso][G]);
    } else {
        P.Forma = FormaPuzle::UnaRejilla;
        P.Pistas[0] = Leer(NueveDeVeinte);
    }
    std::vector<double> Tiempos;
    long long Nodos = 0;
    for (auto _ : Estado)
        for (int I = 0; I < 100; ++I) {
            const double Desde = MicrosegundosCpu();
            const Recuento R = ContarSoluciones(P, 2);
            Tiempos.push_back(MicrosegundosCpu() - Desde);
            Nodos = R.Nodos;
        }
    Informar(Estado, Tiempos);
    Estado.counters["nodes"] = static_cast<double>(Nodos);
}
BENCHMARK(ContarHostiles)
    ->DenseRange(0, static_cast<int>(SamuraisDispersos.size()))
    ->ArgName("set")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
