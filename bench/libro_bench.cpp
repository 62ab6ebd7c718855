// Puzzle books written to PDF as "--libro" writes them: 100 Samurai puzzles
// completed to one solution, with their solutions at the end, and a ten
// times longer book to show that memory does not grow with the count; and
// texts of 100 puzzles of each level. Each reports the
// file's size and the peak resident memory of the process (run one at a
// time with --benchmark_filter for each one's own peak).
#include "Libro.h"
#include "Niveles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <sys/resource.h>

namespace {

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
// the same puzzles again from the same seed, as the book draws nothing else.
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
    AzarSemilla Azar(*Opciones.Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Opciones.Pistas;
    int Total = 0, Peor = 0;
    for (int N = 0; N < Opciones.Cantidad; ++N) {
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

} // namespace
