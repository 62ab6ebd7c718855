// A saved board's puzzle graded twice, for the end-to-end scripts: by the
// engine and by the small rater of the tests, which shares nothing with it.
// Reads the state file named (a Samurai; "normal" after it for four grids)
// and prints one line:
//   soluciones=N nivel=NAME cadenas=0|1 sencillo=GRADE
// cadenas is 1 when the engine's solution takes a colouring or chain step;
// GRADE is solitarios, bloqueos-y-pares, mas-que-eso or contradictorio.
// Status 1 when the file cannot be read as a board.
#include "CalificadorSencillo.h"
#include "Calificador.h"
#include "FicheroEstado.h"
#include "NombresNivel.h"
#include "Soluciones.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int Argumentos, char** Argumento) {
    if (Argumentos < 2)
        return 1;
    QFile Fichero(QString::fromLocal8Bit(Argumento[1]));
    if (!Fichero.open(QIODevice::ReadOnly))
        return 1;
    TableroMemoria Tablero;
    Tablero.PonerTipo(Argumentos > 2 && std::strcmp(Argumento[2], "normal") == 0
                          ? TipoSudoku::Normal
                          : TipoSudoku::Cruzado);
    if (RecuperarEstadoDe(Fichero.readAll(), Tablero).Estado != Recuperacion::Recuperado)
        return 1;
    // The file holds texts: a clue's one digit is read as its digit.
    for (const PosicionCelda& Q : CeldasDelTablero) {
        const QString T = Tablero.Texto(Q);
        if (T.size() == 1 && T[0] >= u'1' && T[0] <= u'9')
            Tablero.PonerCifra(Q, static_cast<Digito>(T[0].unicode() - u'0'));
    }
    // The clues alone: what the player was given.
    const Planteamiento P = PlanteamientoVisto(Tablero);
    const Calificacion Nota = Calificar(P);
    bool Cadenas = false;
    for (const FichaTecnica& F : TablaTecnicas)
        if (F.NivelMinimo == Nivel::Experto && Nota.Pasos[static_cast<std::size_t>(F.Cual)] > 0)
            Cadenas = true;
    const char* Sencillo = "";
    switch (CalificarSencillo(P)) {
    case GradoSencillo::Solitarios: Sencillo = "solitarios"; break;
    case GradoSencillo::BloqueosYPares: Sencillo = "bloqueos-y-pares"; break;
    case GradoSencillo::MasQueEso: Sencillo = "mas-que-eso"; break;
    case GradoSencillo::Contradictorio: Sencillo = "contradictorio"; break;
    }
    std::printf("soluciones=%d nivel=%s cadenas=%d sencillo=%s\n",
                static_cast<int>(ContarSoluciones(P, 2).Soluciones),
                NombresNivel[static_cast<std::size_t>(Nota.NivelDe())].Opcion, Cadenas ? 1 : 0,
                Sencillo);
    return 0;
}
