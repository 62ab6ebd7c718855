#include "Niveles.h"

#include "NombresNivel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Whether the puzzle without one more clue is still fit for the level:
// one solution, and for the graded levels finished by the techniques
// within the level's bound (which already means one solution).
bool SigueValiendo(const Planteamiento& P, Nivel Objetivo, Calificacion& Nota) {
    if (Objetivo >= NivelMasAllaDeLaTabla)
        return ContarSoluciones(P, 2).Soluciones == 1;
    const Calificacion Nueva = Calificar(P, DecimasMaximas(Objetivo));
    if (!Nueva.Resuelta)
        return false;
    Nota = Nueva;
    return true;
}

// Takes out the seen clues of P in random order while the puzzle stays fit.
void Adelgazar(Planteamiento& P, Nivel Objetivo, FuenteAleatoria& Azar, Calificacion& Nota) {
    std::vector<PosicionCelda> Pistas;
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (DigitoEn(P.Pistas, Q) != 0 && CeldaEnJuego(Q, P.Forma))
            Pistas.push_back(Q);
    // Fisher-Yates, with the generator's draws.
    for (std::size_t I = Pistas.size(); I > 1; --I)
        std::swap(Pistas[I - 1],
                  Pistas[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(I)) - 1)]);
    for (const PosicionCelda& Q : Pistas) {
        Digito& D = DigitoEn(P.Pistas, Q);
        const Digito Antes = D;
        D = 0;
        if (!SigueValiendo(P, Objetivo, Nota))
            D = Antes;
    }
}

} // namespace

ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo, int MaximoIntentos) {
    ResultadoNivel R;
    while (R.Intentos < MaximoIntentos) {
        ++R.Intentos;
        SudokuNuevo Nuevo = Gen.Crear(Tipo);
        R.Tablero = std::move(Nuevo.Tablero);
        R.Respuesta = Nuevo.Respuesta;
        R.Puzle = PlanteamientoVisto(R.Tablero);
        if (!CompletarPlanteamiento(R.Puzle, R.Respuesta, Azar).Unica)
            continue; // never: the creation's clues are the answer's
        if (Objetivo < NivelMasAllaDeLaTabla && !SigueValiendo(R.Puzle, Objetivo, R.Nota))
            continue; // harder than the level before any clue is gone
        Adelgazar(R.Puzle, Objetivo, Azar, R.Nota);
        if (Objetivo >= NivelMasAllaDeLaTabla)
            R.Nota = Calificar(R.Puzle);
        if (R.Nota.NivelDe() == Objetivo) {
            EscribirPlanteamiento(R.Puzle, R.Tablero);
            return R;
        }
    }
    const auto Nombre = std::find_if(NombresNivel.begin(), NombresNivel.end(),
                                     [&](const NombreNivel& N) { return N.Valor == Objetivo; });
    R.Fracaso = QStringLiteral("No ha salido ningún sudoku de nivel %1 en %2 intentos.")
                    .arg(Nombre != NombresNivel.end() ? QString::fromUtf8(Nombre->Nombre)
                                                      : QString::number(static_cast<int>(Objetivo)),
                         QString::number(MaximoIntentos));
    return R;
}
