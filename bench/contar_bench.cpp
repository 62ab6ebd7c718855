// Counting to two on clue sets of every shape: clues taken at random from
// solved Samurai and lone 9x9 boards, the number of clues drawn evenly from
// 0 to all of them, each set counted and timed alone (the thread's processor
// time, see Cronometrar); then the hostile sets of the tests. Prints the
// median, the 99th percentile and the worst per kind.
//
// SUDOKU_CONJUNTOS sets how many random sets of each kind: 20,000 by
// default, a quick run; the full run is 1,000,000
// (SUDOKU_CONJUNTOS=1000000 nice bench/contar_bench). The sets that took
// the most nodes are written to standard error, SUDOKU_PEORES of each kind
// (5 by default), as the grids' lines A to E, to add to the tests' table.
//
// SUDOKU_FICHERO=path counts the puzzles of a file instead, in any form the
// puzzle reader takes (a published list of 9x9s one a line, say: see
// bench/listas), each timed as the least of three counts, and ends with one
// line: "N puzles: mediana X µs, p99 Y µs, peor Z µs, total T s".
#include "Azar.h"
#include "ConjuntosHostiles.h"
#include "Generador.h"
#include "Soluciones.h"
#include "SorteoConjuntos.h"
#include "TiempoCpu.h"

#include "TextoPuzles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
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

int Peores() {
    const char* Texto = std::getenv("SUDOKU_PEORES");
    return Texto != nullptr ? static_cast<int>(std::strtol(Texto, nullptr, 10)) : 5;
}

// A grid's clues as one line of 81, '.' empty.
std::string Linea(const Cuadricula& G) {
    std::string L;
    for (int F = 0; F < 9; ++F)
        for (int C = 0; C < 9; ++C) {
            const Digito D = G[CeldaEnRejilla(Rejilla::A, F, C)];
            L += D >= 1 && D <= 9 ? static_cast<char>('0' + D) : '.';
        }
    return L;
}

// The sets that took the most nodes, most first.
void EscribirPeores(const char* Tipo, std::vector<std::pair<long long, Planteamiento>>& Peores) {
    std::sort(Peores.begin(), Peores.end(),
              [](const auto& X, const auto& Y) { return X.first > Y.first; });
    for (const auto& [Nodos, P] : Peores) {
        std::cerr << Tipo << ' ' << Nodos << " nodes\n";
        for (const Rejilla G : TodasLasRejillas)
            if (RejillaEnJuego(P.Forma, G))
                std::cerr << "  " << Linea(P.Pistas[static_cast<std::size_t>(G)]) << '\n';
    }
}

// The processor time of counting P to two: the least of three runs, and
// of twenty more when that is over Umbral (a fifth of what the kind's worst
// may take). On a shared machine a run now and then is charged for the
// machine's own work (a set of 30 nodes once took 300 us), which is not the
// counter's; the least of several runs is what the count itself costs. The
// clock's own cost is taken off each run.
double Cronometrar(const Planteamiento& P, double Umbral, Recuento& R) {
    double Menor = 0;
    for (int Vez = 0; Vez < 3 || (Menor > Umbral && Vez < 23); ++Vez) {
        const double Desde = MicrosegundosCpu();
        R = ContarSoluciones(P, 2);
        const double Tiempo = std::max(0.0, MicrosegundosCpu() - Desde - CosteRelojCpu());
        Menor = Vez == 0 ? Tiempo : std::min(Menor, Tiempo);
    }
    return Menor;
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
// The file to count, made absolute before the benchmarks' main changes the
// working folder; empty when not asked.
const std::string Fichero = [] {
    const char* Ruta = std::getenv("SUDOKU_FICHERO");
    return Ruta != nullptr && *Ruta != 0 ? std::filesystem::absolute(Ruta).string() : std::string();
}();

void ContarAlAzar(benchmark::State& Estado, FormaPuzle Forma) {
    if (!Fichero.empty()) {
        for (auto _ : Estado) {
        } // SUDOKU_FICHERO: only the file is counted
        return;
    }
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
    const auto Guardar = static_cast<std::size_t>(std::max(Peores(), 0));
    std::vector<std::pair<long long, Planteamiento>> Lentos; // a heap, fewest nodes on top
    const auto MasNodos = [](const auto& X, const auto& Y) { return X.first > Y.first; };
    for (auto _ : Estado) {
        for (int I = 0; I < N; ++I) {
            const Rejillas& S = Boards[Azar() % Boards.size()];
            std::size_t Pistas = 0;
            const Planteamiento P = SortearConjunto(S, Forma, Vistas, Azar, Pistas);
            Recuento R;
            Tiempos.push_back(Cronometrar(P, Forma == FormaPuzle::Samurai ? 4000 : 20, R));
            NodosMaximos = std::max(NodosMaximos, R.Nodos);
            benchmark::DoNotOptimize(R);
            if (Guardar > 0 && (Lentos.size() < Guardar || R.Nodos > Lentos.front().first)) {
                Lentos.emplace_back(R.Nodos, P);
                std::push_heap(Lentos.begin(), Lentos.end(), MasNodos);
                if (Lentos.size() > Guardar) {
                    std::pop_heap(Lentos.begin(), Lentos.end(), MasNodos);
                    Lentos.pop_back();
                }
            }
        }
    }
    EscribirPeores(Forma == FormaPuzle::Samurai ? "Samurai" : "9x9", Lentos);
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

// A full lone grid, counted over and over: the counter's fixed cost, from
// the clues to the two solutions handed back.
void ContarLlena(benchmark::State& Estado) {
    Planteamiento P;
    P.Forma = FormaPuzle::UnaRejilla;
    P.Pistas[0] = Leer(NueveDuroResuelto);
    for (auto _ : Estado) {
        const Recuento R = ContarSoluciones(P, 2);
        benchmark::DoNotOptimize(R);
    }
}
BENCHMARK(ContarLlena)->Unit(benchmark::kMicrosecond);

// The hostile sets: the sparse Samurai sets, the slowest found at random,
// the crafted family, the 20-clue 9x9.
std::vector<Planteamiento> Hostiles() {
    std::vector<Planteamiento> Todos;
    const auto Samurai = [&](const std::array<std::string_view, 5>& Lineas) {
        Planteamiento P;
        for (std::size_t G = 0; G < 5; ++G)
            P.Pistas[G] = Leer(Lineas[G]);
        Todos.push_back(P);
    };
    const auto Nueve = [&](std::string_view Lineas) {
        Planteamiento P;
        P.Forma = FormaPuzle::UnaRejilla;
        P.Pistas[0] = Leer(Lineas);
        Todos.push_back(P);
    };
    for (const auto& S : SamuraisDispersos)
        Samurai(S);
    for (const auto& S : SamuraisErrantes)
        Samurai(S);
    for (const auto& S : SamuraisLentos)
        Samurai(S);
    for (const auto& S : SamuraisDeCola)
        Samurai(S);
    for (const auto& S : SamuraisTramados)
        Samurai(S);
    Nueve(NueveDeVeinte);
    for (const auto& S : NuevesErrantes)
        Nueve(S);
    for (const auto& S : NuevesLentos)
        Nueve(S);
    return Todos;
}

// Each counted 100 times, or for a second if that comes first.
void ContarHostiles(benchmark::State& Estado) {
    if (!Fichero.empty()) {
        for (auto _ : Estado) {
        } // SUDOKU_FICHERO: only the file is counted
        return;
    }
    const Planteamiento P = Hostiles()[static_cast<std::size_t>(Estado.range(0))];
    std::vector<double> Tiempos;
    long long Nodos = 0;
    for (auto _ : Estado)
        for (double Comienzo = MicrosegundosCpu();
             Tiempos.size() < 100 && MicrosegundosCpu() - Comienzo < 1e6;) {
            const double Desde = MicrosegundosCpu();
            const Recuento R = ContarSoluciones(P, 2);
            Tiempos.push_back(std::max(0.0, MicrosegundosCpu() - Desde - CosteRelojCpu()));
            Nodos = R.Nodos;
        }
    Informar(Estado, Tiempos);
    Estado.counters["nodes"] = static_cast<double>(Nodos);
}
BENCHMARK(ContarHostiles)
    ->DenseRange(0, static_cast<int>(Hostiles().size()) - 1)
    ->ArgName("set")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The puzzles of the file. The reader takes up to MaximoPuzlesTexto a
// text, so a long list is read in pieces cut at blank lines, or at line
// counts that no form spans (a list one puzzle a line).
std::vector<Planteamiento> PuzlesDelFichero(const std::string& Ruta) {
    std::ifstream Entrada(Ruta, std::ios::binary);
    if (!Entrada) {
        std::fprintf(stderr, "No se puede leer %s\n", Ruta.c_str());
        std::exit(1);
    }
    std::vector<Planteamiento> Todos;
    QByteArray Trozo;
    int Lineas = 0;
    const auto Leer = [&] {
        auto Leido = LeerPuzles(Trozo);
        if (const auto* Error = std::get_if<ErrorTexto>(&Leido)) {
            std::fprintf(stderr, "%s: %s\n", Ruta.c_str(), Error->Motivo.toLocal8Bit().constData());
            std::exit(1);
        }
        for (const PuzleLeido& P : std::get<std::vector<PuzleLeido>>(Leido))
            Todos.push_back(P.Puzle);
        Trozo.clear();
        Lineas = 0;
    };
    for (std::string Linea; std::getline(Entrada, Linea);) {
        const bool Blanca = Linea.find_first_not_of(" \t\r") == std::string::npos;
        if ((Blanca && Lineas >= 2000) || Lineas >= 6000)
            Leer();
        Trozo.append(Linea.data(), static_cast<qsizetype>(Linea.size())).append('\n');
        ++Lineas;
    }
    if (!Trozo.isEmpty())
        Leer();
    return Todos;
}

// Its closing line, written after the benchmark library's table.
std::string Resumen;

void ContarFichero(benchmark::State& Estado) {
    const std::vector<Planteamiento> Puzles = PuzlesDelFichero(Fichero);
    std::vector<double> Tiempos;
    std::vector<long long> Nodos;
    double Total = 0;
    for (auto _ : Estado)
        for (const Planteamiento& P : Puzles) {
            Recuento R;
            Tiempos.push_back(Cronometrar(P, 1e300, R));
            Total += Tiempos.back();
            Nodos.push_back(R.Nodos);
            benchmark::DoNotOptimize(R);
        }
    if (Tiempos.empty()) {
        Estado.SkipWithError("the file holds no puzzle");
        return;
    }
    Informar(Estado, Tiempos);
    std::sort(Nodos.begin(), Nodos.end());
    Estado.counters["median_nodes"] = static_cast<double>(Nodos[Nodos.size() / 2]);
    Estado.counters["max_nodes"] = static_cast<double>(Nodos.back());
    std::sort(Tiempos.begin(), Tiempos.end());
    const auto En = [&](double Fraccion) {
        return Tiempos[static_cast<std::size_t>(Fraccion * static_cast<double>(Tiempos.size() - 1))];
    };
    char Linea[200];
    std::snprintf(Linea, sizeof Linea, "%zu puzles: mediana %.1f µs, p99 %.1f µs, peor %.1f µs, total %.3f s",
                  Tiempos.size(), En(0.5), En(0.99), Tiempos.back(), Total / 1e6);
    Resumen = Linea;
    std::atexit([] { std::printf("%s\n", Resumen.c_str()); });
}
const bool ConFichero = [] {
    if (!Fichero.empty())
        benchmark::RegisterBenchmark("ContarFichero", ContarFichero)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
