// Feeds arbitrary bytes to the state file reader. Beyond not crashing, it
// checks the reader's two promises: a file it refuses leaves the board as
// it was, and a board it accepts saves to a file that reads back the same.
#include "FicheroEstado.h"
#include "TableroMemoria.h"

#include <cstdint>
#include <cstdlib>

namespace {

TableroMemoria TableroPrevio() {
    TableroMemoria Tablero;
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        RecorrerRejilla(R, [&](const PosicionCelda& P) {
            Tablero.PonerTexto(P, QStringLiteral("p%1").arg(N));
            Tablero.PonerDragMode(P, N % 2 != 0 ? ModoArrastre::Pista : ModoArrastre::Ordinaria);
            Tablero.PonerVisible(P, N % 3 != 0);
            ++N;
        });
    return Tablero;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    static const TableroMemoria Previo = TableroPrevio();
    const QByteArrayView Bytes(reinterpret_cast<const char*>(Datos),
                               static_cast<qsizetype>(Tamano));
    TableroMemoria Tablero = Previo;
    const ResultadoRecuperacion R = RecuperarEstadoDe(Bytes, Tablero);

    if (R.Estado != Recuperacion::Recuperado) {
        if (R.Estado != Recuperacion::Danado || R.Motivo.isEmpty() || !(Tablero == Previo))
            std::abort();
        return 0;
    }
    QByteArray Copia;
    QString Motivo;
    if (!ContenidoEstado(Tablero, Copia, Motivo))
        std::abort(); // a restored cell that cannot be saved again
    TableroMemoria Otra = Previo;
    if (RecuperarEstadoDe(Copia, Otra).Estado != Recuperacion::Recuperado || !(Otra == Tablero))
        std::abort();
    return 0;
}
