// Feeds arbitrary bytes to the puzzle text reader. Beyond not crashing, it
// checks its promise to writers: every puzzle it accepts, written again in
// the form it was read in (captions and solution with it), reads back as
// the same puzzle, of the same kind, with the same solution.
#include "TextoPuzles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    const QByteArray Texto(reinterpret_cast<const char*>(Datos), static_cast<qsizetype>(Tamano));
    const auto Leido = LeerPuzles(Texto);
    const auto* Puzles = std::get_if<std::vector<PuzleLeido>>(&Leido);
    if (Puzles == nullptr)
        return 0;
    for (const PuzleLeido& P : *Puzles) {
        QByteArray Otra;
        EscribirPuzle(Otra, P.Escrito, P.Puzle.Forma, P.Puzle.Pistas, P.Leyendas);
        if (P.Solucion)
            EscribirPuzle(Otra, P.Escrito, P.Puzle.Forma, *P.Solucion);
        const auto Releido = LeerPuzles(Otra);
        const auto* Uno = std::get_if<std::vector<PuzleLeido>>(&Releido);
        if (Uno == nullptr || Uno->size() != 1)
            std::abort();
        const PuzleLeido& Q = Uno->front();
        if (Q.Puzle.Forma != P.Puzle.Forma ||
            Q.Escrito != FormaParaEscribir(P.Escrito, P.Puzle.Forma))
            std::abort();
        for (const PosicionCelda& C : CeldasDelTablero)
            if (CeldaEnJuego(C, P.Puzle.Forma) &&
                (DigitoEn(Q.Puzle.Pistas, C) != DigitoEn(P.Puzle.Pistas, C) ||
                 Q.Solucion.has_value() != P.Solucion.has_value() ||
                 (P.Solucion && DigitoEn(*Q.Solucion, C) != DigitoEn(*P.Solucion, C))))
                std::abort();
    }
    return 0;
}
