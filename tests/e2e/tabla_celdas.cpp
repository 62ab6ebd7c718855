// The board's geometry for the end-to-end scripts, so that they compute no
// place of their own: one line a cell, in board order (grids A to E, blocks
// 11 to 33, index 1 to 9): "G Z V I left top row column covered", the left
// top corner in twips of the client area, the place on the 21 x 21 board,
// and 1 where grid A covers the cell.
//
// With a width in pixels (the client area's, without Qt's scaling), the
// window at the scale that has that width: first "factor F" (window pixels
// a pixel at 96 dpi, for what lies off the board), then one line a cell as
// above with its left top corner and its side in that window's pixels.
// Status 1 when no scale gives that width.
#include "Disposicion.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int Argumentos, char** Argumento) {
    std::optional<EscalaVentana> Escala;
    if (Argumentos > 1) {
        const int Ancho = std::atoi(Argumento[1]);
        for (EscalaVentana E; E.Paso >= EscalaVentana::PasoMinimo; --E.Paso)
            if (ClienteEnVentana(E).width() == Ancho)
                Escala = E;
        if (!Escala) {
            std::fprintf(stderr, "tabla_celdas: no scale gives a width of %s\n", Argumento[1]);
            return 1;
        }
        std::printf("factor %.6f\n", Escala->Factor());
    }
    for (const PosicionCelda& P : CeldasDelTablero) {
        const RectTwips R = RectanguloCelda(P);
        const Lugar L = LugarEnTablero(P);
        std::printf("%c %d %d %d ", LetraRejilla(P.R), P.Z, P.V, P.Indice);
        if (Escala) {
            const QRect C = CeldaEnVentana(P, *Escala);
            std::printf("%d %d %d", C.left(), C.top(), C.width());
        } else {
            std::printf("%d %d", R.Izquierda, R.Arriba);
        }
        std::printf(" %d %d %d\n", L.Fila, L.Columna, BajoLaRejillaA(P) ? 1 : 0);
    }
}
