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

bool Parada(const std::atomic<bool>* Parar) {
    return Parar != nullptr && Parar->load(std::memory_order_relaxed);
}

// Takes out the groups of clues of P in random order while the puzzle stays
// within the level (or until it is asked to stop).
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
    for (const std::size_t I : Orden) {
        if (Parada(Parar))
            return;
        std::array<Digito, 2> Antes{};
        for (std::size_t K = 0; K < G[I].size(); ++K) {
            Antes[K] = DigitoEn(P.Pistas, G[I][K]);
            DigitoEn(P.Pistas, G[I][K]) = 0;
        }
        // No 3 x 3 block left without a clue: a buyer reads one as a misprint.
        if (HayBloqueVacio(P) || !DentroDelNivel(P, Objetivo))
            for (std::size_t K = 0; K < G[I].size(); ++K)
                DigitoEn(P.Pistas, G[I][K]) = Antes[K];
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
