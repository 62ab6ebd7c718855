// Saving and restoring a full board through the state file on disk.
#include "FicheroEstado.h"
#include "TableroMemoria.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Every cell holds a digit and half are clues: the file of a board in play.
TableroMemoria TableroLleno() {
    TableroMemoria Tablero;
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        RecorrerRejilla(R, [&](const PosicionCelda& P) {
            Tablero.PonerTexto(P, QString::number(1 + N % 9));
            Tablero.PonerDragMode(P, N % 2 != 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
            ++N;
        });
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
        if (!GuardarEstado(Tablero, Ruta).Guardado)
            Estado.SkipWithError("save failed");
}
BENCHMARK(GuardarEstadoLleno)->Apply(UnaLlamadaPorMuestra);

void RecuperarEstadoLleno(benchmark::State& Estado) {
    QTemporaryDir Directorio;
    const QString Ruta = Directorio.filePath(NombreFicheroEstado);
    if (!GuardarEstado(TableroLleno(), Ruta).Guardado)
        Estado.SkipWithError("save failed");
    TableroMemoria Tablero;
    for (auto _ : Estado)
        if (RecuperarEstado(Tablero, Ruta).Estado != Recuperacion::Recuperado)
            Estado.SkipWithError("restore failed");
}
BENCHMARK(RecuperarEstadoLleno)->Apply(UnaLlamadaPorMuestra);

} // namespace
