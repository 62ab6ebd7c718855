// Checking, grading and explaining puzzles brought as text: each fixture
// file's puzzles, the published ones and the sparse clue sets, with the
// steps listed as --resolver --pasos lists them. The slowest puzzle of a
// file is reported beside the time for all of them.
#include "LecturaPuzles.h"
#include "OrdenesPuzles.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void DiagnosticarFichero(benchmark::State& Estado, const char* Nombre) {
    const LecturaPuzles Leido = LeerFicheroPuzles(QByteArray(PUZLES_DIR "/") + Nombre);
    if (const auto* F = std::get_if<FalloPuzles>(&Leido)) {
        Estado.SkipWithError(F->Mensaje.toStdString().c_str());
        return;
    }
    const auto& Puzles = std::get<std::vector<PuzleLeido>>(Leido);
    double Peor = 0;
    for (auto _ : Estado)
        for (const PuzleLeido& P : Puzles) {
            QElapsedTimer Reloj;
            Reloj.start();
            benchmark::DoNotOptimize(Diagnosticar(P, true));
            Peor = std::max(Peor, static_cast<double>(Reloj.nsecsElapsed()) / 1e6);
        }
    Estado.counters["puzles"] = static_cast<double>(Puzles.size());
    Estado.counters["peor_ms"] = Peor;
}

BENCHMARK_CAPTURE(DiagnosticarFichero, samurai_publicados, "samurai-lineas.txt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DiagnosticarFichero, rejillas_publicadas, "una-linea-9x9.txt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DiagnosticarFichero, escasos, "escasos.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DiagnosticarFichero, dos_soluciones, "dos-soluciones.txt")
    ->Unit(benchmark::kMillisecond);

} // namespace
