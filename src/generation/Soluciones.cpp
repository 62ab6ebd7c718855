/*
 * Counts solutions up to a limit and completes puzzles until they have one solution.
 * ContarSoluciones picks the route by form. Separate grids and a lone grid go grid by grid through
 * ContarCifras, and their counts multiply. A Samurai is turned into network masks by
 * MascarasDePistas and searched by ContarEnRed. CompletarPlanteamiento calls the counter with a
 * limit of 2 until one solution is left, and CompletarUnica wraps it between reading the board's
 * clues and writing them back.
 */
#include "Soluciones.h"

#include "Bandas.h"
#include "BusquedaSamurai.h"
#include "Candidatos.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// Counts one puzzle over network T, whose grids are the board's grids
// Cuales in turn, with their clues in Pistas.
int ContarRejillas(const Red& T, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                   int Limite, Rejillas& Primera, Rejillas& Segunda, long long& Nodos) {
    Mascaras Inicio;
    // Clues that clash make the puzzle count as having no solution, and no search is done.
    if (!MascarasDePistas(T, Pistas, Cuales, Inicio))
        return 0;
    const RecuentoEnRed R = ContarEnRed(T, Inicio, Limite);
    Nodos += R.Nodos;
    if (R.Soluciones == 0)
        return 0; // the search's solution slots were never written
    // Digitos(E) reads a solution's masks as a cell-to-digit function for SacarRejillas, and E
    // must outlive each call, as R does here.
    const auto Digitos = [](const Mascaras& E) {
        return [&E](int C) { return DigitoDe(E[Indice(C)]); };
    };
    SacarRejillas(T, Cuales, Primera, Digitos(R.Primera));
    // With one solution, Segunda is filled with Primera rather than left empty.
    SacarRejillas(T, Cuales, Segunda, Digitos(R.Soluciones >= 2 ? R.Segunda : R.Primera));
    return R.Soluciones;
}

// A lone grid, straight from its clues to the 9x9 core and back.
RecuentoRejilla ContarRejillaSola(const Cuadricula& Pistas, int Limite, long long& Nodos) {
    RecuentoCifras R = ContarCifras(Pistas, Limite);
    Nodos += R.Nodos;
    RecuentoRejilla Total;
    Total.Soluciones = R.Soluciones;
    if (R.Soluciones == 0)
        return Total;
    Total.Primera = R.Primera;
    Total.Segunda = R.Soluciones >= 2 ? R.Segunda : R.Primera;
    return Total;
}

// Four grids that share nothing, or one: the product of their counts.
Recuento ContarSueltas(const Planteamiento& P, std::span<const Rejilla> Cuales, int Limite) {
    Recuento Total;
    // Producto is capped at Limite after each grid: counts 2 and 2 with Limite 2 give min(2, 2) =
    // 2, then min(4, 2) = 2.
    long long Producto = 1;
    bool ConSegunda = false;
    for (const Rejilla R : Cuales) {
        const auto G = static_cast<std::size_t>(R);
        const RecuentoRejilla Una = ContarRejillaSola(P.Pistas[G], Limite, Total.Nodos);
        const int Cuenta = Una.Soluciones;
        // One grid without a solution leaves the board none, and the nodes counted so far are
        // kept.
        if (Cuenta == 0)
            return {0, {}, {}, Total.Nodos};
        Total.Primera[G] = Una.Primera;
        // Only the first grid with two solutions gives its second, and every later grid repeats
        // its first, so Segunda differs from Primera in one grid and is still a whole board
        // solution.
        Total.Segunda[G] = Cuenta >= 2 && !ConSegunda ? Una.Segunda : Una.Primera;
        ConSegunda = ConSegunda || Cuenta >= 2;
        Producto = std::min<long long>(Producto * Cuenta, Limite);
    }
    Total.Soluciones = static_cast<int>(Producto);
    return Total;
}

Recuento ContarJuntas(const Red& T, std::span<const Rejilla> Cuales, const Planteamiento& P,
                      int Limite) {
    Recuento Total;
    Total.Soluciones =
        ContarRejillas(T, P.Pistas, Cuales, Limite, Total.Primera, Total.Segunda, Total.Nodos);
    if (Total.Soluciones == 0)
        return {0, {}, {}, Total.Nodos};
    return Total;
}

} // namespace

RecuentoEnRed ContarEnRed(const Red& R, const Mascaras& Inicio, int Limite) {
    // A Samurai goes to its own search, while a lone grid's 81 masks go to the band counter and
    // its results are copied into network-sized arrays.
    if (R.NumeroRejillas > 1)
        return ContarEnCruzado(R, Inicio, Limite);
    // A lone grid's network cells are its cells in the grid's order.
    MascarasRejilla Celdas;
    std::copy_n(Inicio.begin(), CeldasPorRejilla, Celdas.begin());
    const RecuentoBandas B = ContarBandas(Celdas, Limite);
    RecuentoEnRed Total;
    Total.Soluciones = B.Soluciones;
    Total.Nodos = B.Nodos;
    std::copy(B.Primera.begin(), B.Primera.end(), Total.Primera.begin());
    std::copy(B.Segunda.begin(), B.Segunda.end(), Total.Segunda.begin());
    return Total;
}

bool MascarasDePistas(const Red& R, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                      Mascaras& C) {
    // The clues first, then each unit's digits out of its open cells at
    // once: a clue at a time through its peers cost the counter a quarter
    // of a random Samurai set's time.
    C.fill(TodosLosDigitos);
    // A clue turns its cell into that one digit plus Fija, and a second clue on the same cell with
    // another digit fails.
    if (!PonerPistas(R, Pistas, Cuales, [&](int Celda, Digito D) {
            Mascara& M = C[Indice(Celda)];
            if ((M & Fija) && (M & BitDe(D)) == 0)
                return false;
            M = static_cast<Mascara>(BitDe(D) | Fija);
            return true;
        }))
        return false;
    // Puestos[U] collects the clue digits of unit U: with clues 3 and 7 in a row, every open cell
    // of that row loses 3 and 7 in the next loop.
    std::array<unsigned, Red::MaxUnidades> Puestos{};
    for (int U = 0; U < R.NumeroUnidades; ++U) {
        unsigned En = 0;
        for (const std::int16_t Celda : R.Unidades[Indice(U)])
            if (const Mascara M = C[Indice(Celda)]; M & Fija) {
                if (En & M & TodosLosDigitos) // two clues of one digit
                    return false;
                En |= M & TodosLosDigitos;
            }
        Puestos[Indice(U)] = En;
    }
    // Open cells are stripped only after every unit's clues are collected, so a cell in three
    // units loses the clue digits of all three.
    for (int U = 0; U < R.NumeroUnidades; ++U)
        for (const std::int16_t Celda : R.Unidades[Indice(U)])
            if (Mascara& M = C[Indice(Celda)]; !(M & Fija))
                M = static_cast<Mascara>(M & ~Puestos[Indice(U)]);
    for (int Celda = 0; Celda < R.Celdas; ++Celda)
        if (C[Indice(Celda)] == 0) // every digit around it given
            return false;
    return true;
}

RecuentoRejilla ContarSolucionesRejilla(const Cuadricula& Pistas, int Limite) {
    // A limit below 1 returns an empty count without searching.
    if (Limite < 1)
        return {};
    long long Nodos = 0;
    const RecuentoRejilla R = ContarRejillaSola(Pistas, Limite, Nodos);
    // With no solution, the grids come back empty.
    return R.Soluciones == 0 ? RecuentoRejilla{} : R;
}

Recuento ContarSoluciones(const Planteamiento& P, int Limite) {
    if (Limite < 1)
        return {};
    switch (P.Forma) {
    case FormaPuzle::CuatroRejillas: {
        const Rejilla Cuatro[] = {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E};
        return ContarSueltas(P, Cuatro, Limite);
    }
    case FormaPuzle::UnaRejilla: {
        const Rejilla A[] = {Rejilla::A};
        return ContarSueltas(P, A, Limite);
    }
    case FormaPuzle::Samurai:
        break;
    }
    // Only the Samurai form reaches this line.
    return ContarJuntas(TopologiaCruzado(), RejillasCruzado, P, Limite);
}

Planteamiento PlanteamientoVisto(const TableroMemoria& Tablero) {
    Planteamiento P;
    P.Forma = FormaDe(Tablero.Tipo());
    // Typed digits are text, not clues, and cells out of play stay 0.
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, P.Forma) && Tablero.DragMode(Q) == ModoArrastre::Pista)
            DigitoEn(P.Pistas, Q) = Tablero.Cifra(Q);
    return P;
}

ResultadoUnica CompletarPlanteamiento(Planteamiento& P, const Rejillas& Respuesta,
                                      FuenteAleatoria& Azar) {
    ResultadoUnica Resultado;
    std::vector<PosicionCelda> Difieren;
    Difieren.reserve(TotalCeldas);
    // Each pass ends either with a result or with one new clue. Q is a cell where two solutions
    // differ, so it was not a clue, which means the clue count grows on every pass and is bounded
    // by the cells in play.
    for (;;) {
        const Recuento C = ContarSoluciones(P, 2);
        // With no solution, Unica stays false and the clues added so far stay in P.
        if (C.Soluciones == 0)
            return Resultado;
        if (C.Soluciones == 1) {
            Resultado.Unica = true;
            Resultado.Solucion = C.Primera;
            return Resultado;
        }
        Difieren.clear();
        for (const PosicionCelda& Q : CeldasDelTablero)
            if (CeldaEnJuego(Q, P.Forma) && DigitoEn(C.Primera, Q) != DigitoEn(C.Segunda, Q))
                Difieren.push_back(Q);
        const PosicionCelda Q =
            Difieren[static_cast<std::size_t>(Azar.Tirar(static_cast<int>(Difieren.size())) - 1)];
        DigitoEn(P.Pistas, Q) = DigitoEn(Respuesta, Q);
        ++Resultado.Anadidas[static_cast<std::size_t>(Q.R)];
    }
}

ResultadoUnica CompletarUnica(TableroMemoria& Tablero, const Rejillas& Respuesta,
                              FuenteAleatoria& Azar) {
    Planteamiento P = PlanteamientoVisto(Tablero);
    const ResultadoUnica Resultado = CompletarPlanteamiento(P, Respuesta, Azar);
    // The completed puzzle is written back, so the added clues show on the board as clues.
    EscribirPlanteamiento(P, Tablero);
    return Resultado;
}

void EscribirPlanteamiento(const Planteamiento& P, TableroMemoria& Tablero) {
    for (const PosicionCelda& Q : CeldasDelTablero) {
        if (!CeldaEnJuego(Q, P.Forma))
            continue;
        const Digito D = DigitoEn(P.Pistas, Q);
        // What the puzzle reads there now; a clue mark on a text is no clue.
        const Digito Antes = Tablero.DragMode(Q) == ModoArrastre::Pista ? Tablero.Cifra(Q) : 0;
        // Cells that already read the wanted digit, or that stay empty, are left untouched.
        if (D == Antes)
            continue;
        // A digit becomes a clue, while 0 clears the cell's text and makes it ordinary.
        if (D >= 1 && D <= 9) {
            Tablero.PonerCifra(Q, D);
            Tablero.PonerDragMode(Q, ModoArrastre::Pista);
        } else {
            Tablero.PonerTexto(Q, QString());
            Tablero.PonerDragMode(Q, ModoArrastre::Ordinaria);
        }
    }
}
