// One "IMPRIMIR" of a created board, with the page going to a PDF file at
// printer resolution, and its two halves: copying the board out of the
// window, and drawing the copy onto the page. The peak resident memory of the
// whole process is reported with the first print, before and after it.
//
// Runs on the platform that the environment names.
#include "EntornoBanco.h"
#include "Impresion.h"
#include "Sudoku.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

double PicoMemoriaMB() {
    rusage Uso{};
    getrusage(RUSAGE_SELF, &Uso);
    return static_cast<double>(Uso.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

std::unique_ptr<QPrinter> ImpresoraPdf(const QString& Ruta) {
    auto Impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Impresora->setOutputFormat(QPrinter::PdfFormat);
    Impresora->setOutputFileName(Ruta);
    return Impresora;
}

// A created board in the window, and "IMPRIMIR" sending it to a PDF file.
struct Banco {
    QTemporaryDir Directorio;
    QString Ruta = Directorio.filePath(QStringLiteral("pagina.pdf"));
    Sudoku Ventana;

    Banco() {
        Ventana.show();
        QCoreApplication::processEvents();
        Ventana.Controles().Command1->click();
        Ventana.PonerOrigenImpresora([this] {
            return ConsultaImpresora{ConsultaImpresora::Tipo::Lista, ImpresoraPdf(Ruta), {}};
        });
    }
};

void ImprimirAPdf(benchmark::State& Estado) {
    Banco B;
    const double Antes = PicoMemoriaMB();
    for (auto _ : Estado)
        B.Ventana.Controles().Imprimir->click();
    Estado.counters["pico_RSS_antes_MB"] = Antes;
    Estado.counters["pico_RSS_MB"] = PicoMemoriaMB();
    Estado.counters["PDF_KB"] = static_cast<double>(QFileInfo(B.Ruta).size()) / 1024.0;
}
// The first print of the process loads the print support and the fonts'
// tables for embedding: measured alone, and first, so that the peak memory
// before it is the window's own.
BENCHMARK(ImprimirAPdf)->Name("ImprimirAPdf/primera")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImprimirAPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void CopiarTablero(benchmark::State& Estado) {
    Banco B;
    for (auto _ : Estado) {
        PaginaTablero Pagina{B.Ventana.Tablero(), B.Ventana.ColoresImpresion()};
        benchmark::DoNotOptimize(Pagina);
    }
}
BENCHMARK(CopiarTablero)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PaginaAPdf(benchmark::State& Estado) {
    Banco B;
    const PaginaTablero Pagina{B.Ventana.Tablero(), B.Ventana.ColoresImpresion()};
    for (auto _ : Estado) {
        auto Impresora = ImpresoraPdf(B.Ruta);
        if (ImprimirPagina(Pagina, *Impresora))
            Estado.SkipWithError("the page was not written");
    }
}
BENCHMARK(PaginaAPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
