// Saving and restoring a full board through the state file on disk.
#include "FicheroEstado.h"
#include "TableroMemoria.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Every cell holds a digit and half are clues: the file of a board in play.
TableroMemoria TableroLleno() {
    TableroMemoria Tablero;
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            Tablero.PonerTexto(P, QString::number(1 + N % 9));
            Tablero.PonerDragMode(P, N % 2 != 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
            ++N;
        }
    return Tablero;
}

// One call per repetition, so that the reported median is the median call
// (a sync to disk makes single saves vary).
void UnaLlamadaPorMuestra(benchmark::internal::Benchmark* B) {
    B->Unit(benchmark::kMicrosecond)->Iterations(1)->Repetitions(301)->ReportAggregatesOnly(true);
}

void GuardarEstadoLleno(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    const QString Ruta = Directorio.filePath(NombreFicheroEstado);
    const TableroMemoria Tablero = TableroLleno();
    for (auto _ : Estado)
        if (GuardarEstado(Tablero, Ruta))
            Estado.SkipWithError("save failed");
}
BENCHMARK(GuardarEstadoLleno)->Apply(UnaLlamadaPorMuestra);

void RecuperarEstadoLleno(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    const QString Ruta = Directorio.filePath(NombreFicheroEstado);
    if (GuardarEstado(TableroLleno(), Ruta))
        Estado.SkipWithError("save failed");
    TableroMemoria Tablero;
    for (auto _ : Estado)
        if (RecuperarEstado(Tablero, Ruta).Estado != Recuperacion::Recuperado)
            Estado.SkipWithError("restore failed");
}
BENCHMARK(RecuperarEstadoLleno)->Apply(UnaLlamadaPorMuestra);

double PicoMemoriaMB() {
    rusage Uso{};
    getrusage(RUSAGE_SELF, &Uso);
    return static_cast<double>(Uso.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// The largest file a save can write: every text as long as a cell holds.
void RecuperarEstadoMayor(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    const QString Ruta = Directorio.filePath(NombreFicheroEstado);
    TableroMemoria Lleno;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            Lleno.PonerTexto(P, QString(LongitudMaximaTexto, u'8'));
            Lleno.PonerDragMode(P, ModoArrastre::Pista);
        }
    if (GuardarEstado(Lleno, Ruta))
        Estado.SkipWithError("save failed");
    TableroMemoria Tablero;
    for (auto _ : Estado)
        benchmark::DoNotOptimize(RecuperarEstado(Tablero, Ruta));
    Estado.counters["fichero_KB"] = static_cast<double>(QFileInfo(Ruta).size()) / 1024.0;
    Estado.counters["pico_RSS_MB"] = PicoMemoriaMB();
}
BENCHMARK(RecuperarEstadoMayor)->Apply(UnaLlamadaPorMuestra);

// Hostile files in the file's place: a 2 GB sparse file and a link to
// /dev/zero are refused without reading them.
void RechazarFicheroHostil(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    const QString Ruta = Directorio.filePath(NombreFicheroEstado);
    if (Estado.range(0) == 0) {
        QFile F(Ruta);
        if (!F.open(QIODevice::WriteOnly) || !F.resize(qint64(2) << 30))
            Estado.SkipWithError("no sparse file");
    } else if (symlink("/dev/zero", QFile::encodeName(Ruta).constData()) != 0) {
        Estado.SkipWithError("no link");
    }
    TableroMemoria Tablero;
    for (auto _ : Estado)
        if (RecuperarEstado(Tablero, Ruta).Estado == Recuperacion::Recuperado)
            Estado.SkipWithError("restored a hostile file");
    Estado.counters["pico_RSS_MB"] = PicoMemoriaMB();
}
BENCHMARK(RechazarFicheroHostil)->Arg(0)->Arg(1)->Apply(UnaLlamadaPorMuestra);

} // namespace
