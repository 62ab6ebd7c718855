#include "Niveles.h"

#include <utility>
#include <vector>

namespace {

using Grupos = std::vector<std::vector<PosicionCelda>>;

// Adds the answer's digit at the partner of every clue.
void Simetrizar(Planteamiento& P, const Rejillas& Respuesta, const Grupos& G) {
    for (const auto& Grupo : G) {
        bool Alguna = false;
        for (const PosicionCelda& C : Grupo)
            Alguna = Alguna || DigitoEn(P.Pistas, C) != 0;
        if (Alguna)
            for (const PosicionCelda& C : Grupo)
                DigitoEn(P.Pistas, C) = DigitoEn(Respuesta, C);
    }
}

// Takes out the groups of clues of P in random order while the puzzle stays
// within the level.
void Adelgazar(Planteamiento& P, const Grupos& G, Nivel Objetivo, FuenteAleatoria& Azar) {
    std::vector<std::size_t> Orden;
    for (std::size_t I = 0; I < G.size(); ++I)
        if (DigitoEn(P.Pistas, G[I][0]) != 0)
            Orden.push_back(I);
    // Fisher-Yates, with the generator's draws.
    for (std::size_t I = Orden.size(); I > 1; --I)
        std::swap(Orden[I - 1],
                  Orden[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(I)) - 1)]);
    for (const std::size_t I : Orden) {
        std::array<Digito, 2> Antes{};
        for (std::size_t K = 0; K < G[I].size(); ++K) {
            Antes[K] = DigitoEn(P.Pistas, G[I][K]);
            DigitoEn(P.Pistas, G[I][K]) = 0;
        }
        if (!DentroDelNivel(P, Objetivo))
            for (std::size_t K = 0; K < G[I].size(); ++K)
                DigitoEn(P.Pistas, G[I][K]) = Antes[K];
    }
}

// Whether P, within the level, needs it.
bool DeNivel(const Planteamiento& P, Nivel Objetivo, Calificacion& Nota) {
    Nota = Calificar(P);
    return Nota.NivelDe() == Objetivo;
}

// Thins a puzzle with one solution, from its clues Inicio, until it is of
// the level or the tries of this creation run out.
bool Hacer(Planteamiento& P, const Grupos& G, Nivel Objetivo, FuenteAleatoria& Azar,
           Calificacion& Nota, int& Intentos) {
    const Planteamiento Inicio = P;
    if (Objetivo != Nivel::Diabolico && !DentroDelNivel(Inicio, Objetivo))
        return false; // harder than the level before any clue is gone
    for (int Vez = 0; Vez < AdelgazadosPorCreacion; ++Vez) {
        ++Intentos;
        P = Inicio;
        Adelgazar(P, G, Objetivo, Azar);
        if (DeNivel(P, Objetivo, Nota))
            return true;
    }
    return false;
}

// The grid R of P alone, as a lone grid's puzzle (its clues in A).
Planteamiento RejillaSola(const Rejillas& Pistas, Rejilla R) {
    Planteamiento P;
    P.Forma = FormaPuzle::UnaRejilla;
    P.Pistas[0] = Pistas[static_cast<std::size_t>(R)];
    return P;
}

} // namespace

ResultadoUnica PistasSimetricas(Planteamiento& P, const Rejillas& Respuesta, Simetria S,
                                FuenteAleatoria& Azar) {
    if (S == Simetria::Ninguna)
        return CompletarPlanteamiento(P, Respuesta, Azar);
    const Grupos Todos = GruposDeCeldas(P.Forma, S);
    for (const Rejilla R : TodasLasRejillas) {
        // The pieces drawn apart: the whole Samurai (once, with A), or each grid.
        if (!RejillaEnJuego(P.Forma, R) || (P.Forma == FormaPuzle::Samurai && R != Rejilla::A))
            continue;
        Grupos Estos;
        for (const auto& G : Todos)
            if (P.Forma == FormaPuzle::Samurai || G[0].R == R)
                Estos.push_back(G);
        std::size_t Cuantas = 0;
        for (const auto& G : Estos)
            for (const PosicionCelda& C : G) {
                Cuantas += DigitoEn(P.Pistas, C) != 0;
                DigitoEn(P.Pistas, C) = 0;
            }
        for (std::size_t I = Estos.size(); I > 1; --I)
            std::swap(Estos[I - 1],
                      Estos[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(I)) - 1)]);
        std::size_t Puestas = 0;
        for (std::size_t I = 0; I < Estos.size() && Puestas < Cuantas; ++I)
            for (const PosicionCelda& C : Estos[I]) {
                DigitoEn(P.Pistas, C) = DigitoEn(Respuesta, C);
                ++Puestas;
            }
    }
    ResultadoUnica U = CompletarPlanteamiento(P, Respuesta, Azar);
    Simetrizar(P, Respuesta, Todos);
    return U;
}

bool DentroDelNivel(const Planteamiento& P, Nivel Objetivo) {
    if (Objetivo == Nivel::Diabolico)
        return ContarSoluciones(P, 2).Soluciones == 1;
    return Calificar(P, DecimasMaximas(Objetivo)).Resuelta;
}

ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo, Simetria S) {
    ResultadoNivel R;
    const FormaPuzle Forma = FormaDe(Tipo);
    for (int Creacion = 0; Creacion < MaximoCreaciones && !R.Logrado; ++Creacion) {
        SudokuNuevo Nuevo = Gen.Crear(Tipo);
        R.Tablero = std::move(Nuevo.Tablero);
        R.Respuesta = Nuevo.Respuesta;
        R.Puzle = PlanteamientoVisto(R.Tablero);
        if (Forma == FormaPuzle::Samurai) {
            const Grupos G = GruposDeCeldas(Forma, S);
            Simetrizar(R.Puzle, R.Respuesta, G);
            if (!CompletarPlanteamiento(R.Puzle, R.Respuesta, Azar).Unica)
                continue; // never: the creation's clues are the answer's
            Simetrizar(R.Puzle, R.Respuesta, G);
            R.Logrado = Hacer(R.Puzle, G, Objetivo, Azar, R.Nota, R.Intentos);
            continue;
        }
        // Four puzzles: each grid made to the level on its own.
        const Grupos G = GruposDeCeldas(FormaPuzle::UnaRejilla, S);
        bool Todas = true;
        for (std::size_t K = 0; K < 4 && Todas; ++K) {
            const auto Cual = static_cast<Rejilla>(K + 1);
            Planteamiento Sola = RejillaSola(R.Puzle.Pistas, Cual);
            Rejillas Respuesta{};
            Respuesta[0] = R.Respuesta[static_cast<std::size_t>(Cual)];
            Simetrizar(Sola, Respuesta, G);
            if (!CompletarPlanteamiento(Sola, Respuesta, Azar).Unica)
                return R;
            Simetrizar(Sola, Respuesta, G);
            Todas = Hacer(Sola, G, Objetivo, Azar, R.NotaPorRejilla[K], R.Intentos);
            R.Puzle.Pistas[static_cast<std::size_t>(Cual)] = Sola.Pistas[0];
        }
        if (Todas) {
            R.Nota = Calificar(R.Puzle);
            R.Logrado = true;
        }
    }
    if (R.Logrado)
        EscribirPlanteamiento(R.Puzle, R.Tablero);
    return R;
}
