#include "Niveles.h"

#include "NombresNivel.h"

#include <algorithm>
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

// DentroDelNivel for a puzzle whose clues are all the answer's, so that it
// has a solution: then one the techniques finish has no other (each step
// holds in every solution), and the count is only a quicker no. Up to medio
// the techniques say no sooner than the count; from difícil on, their stall
// on a puzzle of two solutions costs more than the count.
bool DentroConRespuesta(const Planteamiento& P, Nivel Objetivo) {
    if (Objetivo <= Nivel::Medio)
        return CalificarHasta(P, Objetivo).Resuelta;
    return DentroDelNivel(P, Objetivo);
}

bool Parada(const std::atomic<bool>* Parar) {
    return Parar != nullptr && Parar->load(std::memory_order_relaxed);
}

// Takes out the groups of clues of P in random order while the puzzle stays
// within the level (or until it is asked to stop). A run of groups is tried
// at once, and taken out whole when the puzzle without all of them passes:
// with fewer clues passing, with more it passes too, as it would have
// group by group. When a run fails it is halved, down to one group, which
// is then kept or taken out on its own; after each pass the run doubles.
// The start of a thinning, where nearly every group goes, takes a few
// checks instead of one a group.
void Adelgazar(Planteamiento& P, const Grupos& G, Nivel Objetivo, FuenteAleatoria& Azar,
               const std::atomic<bool>* Parar) {
    std::vector<std::size_t> Orden;
    for (std::size_t I = 0; I < G.size(); ++I)
        if (DigitoEn(P.Pistas, G[I][0]) != 0)
            Orden.push_back(I);
    // Fisher-Yates, with the generator's draws.
    for (std::size_t I = Orden.size(); I > 1; --I)
        std::swap(Orden[I - 1],
                  Orden[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(I)) - 1)]);
    const auto Poner = [&](std::size_t Desde, std::size_t Cuantos, const Rejillas& De) {
        for (std::size_t J = Desde; J < Desde + Cuantos; ++J)
            for (const PosicionCelda& C : G[Orden[J]])
                DigitoEn(P.Pistas, C) = DigitoEn(De, C);
    };
    const Rejillas Vacias{};
    const Rejillas Respuesta = P.Pistas;
    std::size_t Desde = 0, Tramo = 8;
    while (Desde < Orden.size()) {
        if (Parada(Parar))
            return;
        const std::size_t Cuantos = std::min(Tramo, Orden.size() - Desde);
        Poner(Desde, Cuantos, Vacias);
        // No 3 x 3 block left without a clue: a buyer reads one as a misprint.
        if (!HayBloqueVacio(P) && DentroConRespuesta(P, Objetivo)) {
            Desde += Cuantos;
            Tramo = Cuantos * 2;
            continue;
        }
        Poner(Desde, Cuantos, Respuesta);
        if (Cuantos == 1)
            ++Desde; // this group stays
        Tramo = std::max<std::size_t>(1, Cuantos / 2);
    }
}

// Whether P, within the level, needs it.
bool DeNivel(const Planteamiento& P, Nivel Objetivo, Calificacion& Nota) {
    Nota = Calificar(P);
    return Nota.NivelDe() == Objetivo;
}

// Thins the puzzle of every clue, the answer itself, until it is of the
// level or Veces thinnings are spent.
bool Hacer(Planteamiento& P, const Grupos& G, Nivel Objetivo, FuenteAleatoria& Azar,
           Calificacion& Nota, int& Intentos, int Veces, const std::atomic<bool>* Parar) {
    const Planteamiento Inicio = P;
    for (int Vez = 0; Vez < Veces && !Parada(Parar); ++Vez) {
        ++Intentos;
        P = Inicio;
        Adelgazar(P, G, Objetivo, Azar, Parar);
        if (!Parada(Parar) && DeNivel(P, Objetivo, Nota))
            return true;
    }
    return false;
}

} // namespace

void SortearSimetricas(Planteamiento& P, const Rejillas& Respuesta, Simetria S,
                       FuenteAleatoria& Azar) {
    if (S == Simetria::Ninguna)
        return;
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
}

ResultadoUnica PistasSimetricas(Planteamiento& P, const Rejillas& Respuesta, Simetria S,
                                FuenteAleatoria& Azar) {
    SortearSimetricas(P, Respuesta, S, Azar);
    ResultadoUnica U = CompletarPlanteamiento(P, Respuesta, Azar);
    Simetrizar(P, Respuesta, GruposDeCeldas(P.Forma, S));
    return U;
}

bool DentroDelNivel(const Planteamiento& P, Nivel Objetivo) {
    // The counter first: a puzzle of two solutions would keep the grader
    // searching for chains until it stalls, the dearest way to say no.
    if (ContarSoluciones(P, 2).Soluciones != 1)
        return false;
    return Objetivo == Nivel::Diabolico || CalificarHasta(P, Objetivo).Resuelta;
}

ResultadoNivel CrearSudokuConNivel(Generador& Gen, FuenteAleatoria& Azar, TipoSudoku Tipo,
                                   Nivel Objetivo, Simetria S, const LimitesNivel& Limites) {
    ResultadoNivel R;
    const FormaPuzle Forma = FormaDe(Tipo);
    bool Logrado = false;
    for (int Creacion = 0; Creacion < Limites.Creaciones && !Logrado && !Parada(Limites.Parar);
         ++Creacion) {
        SudokuNuevo Nuevo = Gen.Crear(Tipo);
        R.Tablero = std::move(Nuevo.Tablero);
        R.Respuesta = Nuevo.Respuesta;
        R.Puzle.Forma = Forma;
        R.Puzle.Pistas = R.Respuesta;
        if (Forma == FormaPuzle::Samurai) {
            Logrado = Hacer(R.Puzle, GruposDeCeldas(Forma, S), Objetivo, Azar, R.Nota, R.Intentos,
                            Limites.AdelgazadosSamurai, Limites.Parar);
            continue;
        }
        // Four puzzles: each grid made to the level on its own.
        const Grupos G = GruposDeCeldas(FormaPuzle::UnaRejilla, S);
        bool Todas = true;
        for (std::size_t K = 0; K < 4 && Todas; ++K) {
            const auto Cual = static_cast<std::size_t>(K + 1);
            Planteamiento Sola;
            Sola.Forma = FormaPuzle::UnaRejilla;
            Sola.Pistas[0] = R.Respuesta[Cual];
            Todas = Hacer(Sola, G, Objetivo, Azar, R.NotaPorRejilla[K], R.Intentos,
                          Limites.AdelgazadosRejilla, Limites.Parar);
            R.Puzle.Pistas[Cual] = Sola.Pistas[0];
        }
        if (Todas) {
            R.Nota = Calificar(R.Puzle);
            Logrado = true;
        }
    }
    if (!Logrado && Parada(Limites.Parar)) {
        R.Fracaso = QStringLiteral("la creación se ha interrumpido.");
        return R;
    }
    if (!Logrado) {
        R.Fracaso =
            QStringLiteral("no ha salido ningún sudoku de nivel «%1»%2 en %3 creaciones. Pruebe "
                           "otro nivel%4.")
                .arg(QString::fromUtf8(NombresNivel[static_cast<std::size_t>(Objetivo)].Nombre),
                     S == Simetria::Central ? QStringLiteral(" con pistas simétricas") : QString(),
                     QString::number(Limites.Creaciones),
                     S == Simetria::Central ? QStringLiteral(" o «--simetria ninguna»")
                                            : QString());
        return R;
    }
    for (const PosicionCelda& C : CeldasDelTablero)
        if (!CeldaEnJuego(C, Forma))
            DigitoEn(R.Puzle.Pistas, C) = 0; // as the board shows it
    EscribirPlanteamiento(R.Puzle, R.Tablero);
    return R;
}
