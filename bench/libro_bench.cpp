// Puzzle books written to PDF as "--libro" writes them: 100 Samurai puzzles
// completed to one solution, with their solutions at the end, and a ten
// times longer book; texts of 100 puzzles of each level; and a graded book
// of 200 on one thread and on every core, its wall time beside the
// processor time of all its threads. Each reports the file's size and the
// peak resident memory of the process (run one at a time with
// --benchmark_filter for each one's own peak; libro_memoria.sh compares
// whole runs of the program, each its own process).
#include "Libro.h"
#include "Niveles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <sys/resource.h>
#include <time.h>

namespace {

// Every thread of the process, the ones that have ended included.
double SegundosCpuProceso() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) / 1e9;
}

double PicoMemoriaMB() {
    rusage Uso{};
    getrusage(RUSAGE_SELF, &Uso);
    return static_cast<double>(Uso.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// Writes the book once per iteration; its printed pages, the wall time
// per page, its size and the peak memory.
void Escribir(benchmark::State& Estado, const OpcionesLibro& Opciones) {
    double Segundos = 0;
    for (auto _ : Estado) {
        const auto Desde = std::chrono::steady_clock::now();
        if (const auto Fracaso = EscribirLibro(Opciones)) {
            Estado.SkipWithError(Fracaso->Motivo.toStdString().c_str());
            return;
        }
        Segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - Desde).count();
    }
    // The puzzles' pages, then six keys a page.
    const int Paginas = (Opciones.Cantidad + Opciones.PorPagina - 1) / Opciones.PorPagina +
                        (Opciones.Soluciones ? (Opciones.Cantidad + 5) / 6 : 0);
    Estado.counters["pages"] = Paginas;
    Estado.counters["ms_per_page"] =
        1e3 * Segundos / (Paginas * static_cast<double>(Estado.iterations()));
    Estado.counters["pdf_MB"] =
        static_cast<double>(QFileInfo(QFile::decodeName(Opciones.Fichero)).size()) / 1e6;
    Estado.counters["peak_RSS_MB"] = PicoMemoriaMB();
}

void EscribirLibroBanco(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    OpcionesLibro Opciones;
    Opciones.Fichero = QFile::encodeName(Directorio.filePath(QStringLiteral("libro.pdf")));
    Opciones.Cantidad = static_cast<int>(Estado.range(0));
    Opciones.Unica = true;
    Opciones.Soluciones = true;
    Escribir(Estado, Opciones);
}
BENCHMARK(EscribirLibroBanco)
    ->Name("Libro/unica/soluciones")
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 100 Samurai puzzles completed to one solution, with their keys, at
// one, two and four a page: the time per printed page of each layout.
void EscribirLibroPorPagina(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    OpcionesLibro Opciones;
    Opciones.Fichero = QFile::encodeName(Directorio.filePath(QStringLiteral("libro.pdf")));
    Opciones.Cantidad = 100;
    Opciones.Unica = true;
    Opciones.Soluciones = true;
    Opciones.Semilla = 2026;
    Opciones.PorPagina = static_cast<int>(Estado.range(0));
    Escribir(Estado, Opciones);
}
BENCHMARK(EscribirLibroPorPagina)
    ->Name("Libro/por-pagina/unica/soluciones")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A graded book as "--texto --soluciones --nivel" writes it: 100 puzzles of
// one level, Samurai or four grids, with central symmetry (the default), from
// one seed. The thinnings each puzzle took are counted afterwards by making
// the same puzzles again from their seeds, as the book draws nothing else.
void EscribirLibroNivel(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    OpcionesLibro Opciones;
    Opciones.Texto = QFile::encodeName(Directorio.filePath(QStringLiteral("libro.txt")));
    Opciones.Cantidad = 100;
    Opciones.NivelPedido = static_cast<Nivel>(Estado.range(0));
    Opciones.Tipo = Estado.range(1) != 0 ? TipoSudoku::Normal : TipoSudoku::Cruzado;
    Opciones.Unica = true;
    Opciones.Soluciones = true;
    Opciones.Semilla = 2026;
    for (auto _ : Estado) {
        if (const auto Fracaso = EscribirLibro(Opciones)) {
            Estado.SkipWithError(Fracaso->Motivo.toStdString().c_str());
            return;
        }
    }
    int Total = 0, Peor = 0;
    for (int N = 1; N <= Opciones.Cantidad; ++N) {
        AzarSemilla Azar(SemillaDelSudoku(*Opciones.Semilla, N));
        Generador Gen(Azar);
        Gen.NumeroPistas = Opciones.Pistas;
        const int Intentos = CrearSudokuConNivel(Gen, Azar, Opciones.Tipo, *Opciones.NivelPedido,
                                                 Opciones.SimetriaPistas)
                                 .Intentos;
        Total += Intentos;
        Peor = std::max(Peor, Intentos);
    }
    Estado.counters["tries_mean"] = Total / static_cast<double>(Opciones.Cantidad);
    Estado.counters["tries_max"] = Peor;
}
BENCHMARK(EscribirLibroNivel)
    ->Name("Libro/nivel/soluciones/texto")
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"level", "normal"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A graded book of 200 experto Samurai with their keys, from one seed, on
// 1, 2, 4 and 8 threads: the wall time, the processor time of every thread
// of the process, and the one over the other (on 8 idle cores, a quarter
// or less). The PDF is the same bytes on each. On a machine shared with
// other sessions the kernel gives this one its share of the cores only:
// run it in a session of its own raised over the others (see
// docs/rendimiento.md) for what the threads do on idle cores.
void EscribirLibroHilos(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    OpcionesLibro Opciones;
    Opciones.Fichero = QFile::encodeName(Directorio.filePath(QStringLiteral("libro.pdf")));
    Opciones.Cantidad = 200;
    Opciones.NivelPedido = Nivel::Experto;
    Opciones.Unica = true;
    Opciones.Soluciones = true;
    Opciones.Semilla = 2026;
    Opciones.Hilos = static_cast<int>(Estado.range(0));
    double Pared = 0, Procesador = 0;
    for (auto _ : Estado) {
        const double Antes = SegundosCpuProceso();
        const auto Desde = std::chrono::steady_clock::now();
        if (const auto Fracaso = EscribirLibro(Opciones)) {
            Estado.SkipWithError(Fracaso->Motivo.toStdString().c_str());
            return;
        }
        Pared += std::chrono::duration<double>(std::chrono::steady_clock::now() - Desde).count();
        Procesador += SegundosCpuProceso() - Antes;
    }
    const auto Veces = static_cast<double>(Estado.iterations());
    Estado.counters["wall_s"] = Pared / Veces;
    Estado.counters["cpu_s"] = Procesador / Veces;
    Estado.counters["wall_per_cpu"] = Pared / Procesador;
    Estado.counters["peak_RSS_MB"] = PicoMemoriaMB();
}
BENCHMARK(EscribirLibroHilos)
    ->Name("Libro/nivel-experto-200/hilos")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
