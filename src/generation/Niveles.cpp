#include "Niveles.h"

#include "Red.h"

#include <utility>
#include <vector>

namespace {

// Whether the puzzle without one more clue is still fit for the level:
// one solution, and for the graded levels finished by the techniques
// within the level's bound (which already means one solution).
bool SigueValiendo(const Planteamiento& P, Nivel Objetivo, Calificacion& Nota) {
    if (Objetivo == Nivel::Experto)
        return ContarSoluciones(P, 2).Soluciones == 1;
    const Calificacion Nueva = Calificar(P);
    if (!Nueva.Resuelta || Nueva.Decimas > DecimasMaximas(Objetivo))
        return false;
    Nota = Nueva;
    return true;
}

// Takes out the seen clues of P in random order while the puzzle stays fit.
void Adelgazar(Planteamiento& P, Nivel Objetivo, FuenteAleatoria& Azar, Calificacion& Nota) {
    std::vector<std::pair<std::size_t, int>> Pistas; // (grid, place)
    for (std::size_t G = 0; G < 5; ++G)
        for (int L = 0; L < 81; ++L)
            if (DigitoDeLugar(P.Pistas[G], L) != 0 &&
                CeldaEnJuego(CeldaEnRejilla(static_cast<Rejilla>(G), L / 9, L % 9), P.Forma))
                Pistas.emplace_back(G, L);
    // Fisher-Yates, with the generator's draws.
    for (std::size_t I = Pistas.size(); I > 1; --I)
        std::swap(Pistas[I - 1],
                  Pistas[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(I)) - 1)]);
    for (const auto& [G, L] : Pistas) {
        Digito& D = DigitoDeLugar(P.Pistas[G], L);
        const Digito Antes = D;
        D = 0;
        if (!SigueValiendo(P, Objetivo, Nota))
            D = Antes;
    }
}

} // namespace

ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo) {
    ResultadoNivel R;
    for (;;) {
        ++R.Intentos;
        SudokuNuevo Nuevo = Gen.Crear(Tipo);
        R.Tablero = std::move(Nuevo.Tablero);
        R.Respuesta = Nuevo.Respuesta;
        R.Puzle = PlanteamientoVisto(R.Tablero);
        if (!CompletarPlanteamiento(R.Puzle, R.Respuesta, Azar).Unica)
            continue; // never: the creation's clues are the answer's
        if (Objetivo != Nivel::Experto && !SigueValiendo(R.Puzle, Objetivo, R.Nota))
            continue; // harder than the level before any clue is gone
        Adelgazar(R.Puzle, Objetivo, Azar, R.Nota);
        if (Objetivo == Nivel::Experto)
            R.Nota = Calificar(R.Puzle);
        if (R.Nota.NivelDe() == Objetivo)
            break;
    }
    EscribirPlanteamiento(R.Puzle, R.Tablero);
    return R;
}
