#pragma once
// The engine's one candidate representation and its propagation core, which
// the counter, the grader and the explainer all use.
//
// Each network cell holds a mask: bits 1..9 its candidates, and Fija once its
// digit is placed and taken out of every peer. A technique is a function
// that looks at the network and the masks and finds one step (PasoEnRed);
// the solver applies it. A new technique is one such function and one row,
// naming it, in TablaTecnicas.

#include "Red.h"
#include "Tecnicas.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

inline constexpr Mascara TodosLosDigitos = 0x3FE; // bits 1..9
inline constexpr Mascara Fija = 0x8000;           // the cell's digit is placed

constexpr Mascara BitDe(int D) {
    return static_cast<Mascara>(1u << D);
}

// Exactly one bit: a cell with one candidate, a digit with one place.
constexpr bool UnSoloBit(unsigned M) {
    return M != 0 && (M & (M - 1)) == 0;
}

// Bits of a mask of up to ten bits (candidates, or places in a unit). A
// table: the baseline processor has no bit count instruction.
inline constexpr std::array<std::uint8_t, 1024> TablaCuantos = [] {
    std::array<std::uint8_t, 1024> T{};
    for (std::size_t M = 0; M < T.size(); ++M)
        T[M] = static_cast<std::uint8_t>(std::popcount(M));
    return T;
}();
constexpr int Cuantos(unsigned M) {
    return TablaCuantos[M & 0x3FF];
}

// The lowest digit of a mask.
constexpr Digito DigitoDe(unsigned M) {
    return static_cast<Digito>(std::countr_zero(M & TodosLosDigitos));
}

// Places digit mask M in Celda and takes it out of every peer, calling
// Quitado(peer, its new mask) for each that had it. False on a
// contradiction: Celda lacks M, a peer holds M placed, or a peer is left
// with no candidate.
template <typename Aviso>
bool Colocar(const Red& R, Mascaras& C, int Celda, Mascara M, Aviso&& Quitado) {
    Mascara& Aqui = C[static_cast<std::size_t>(Celda)];
    if ((Aqui & M) == 0)
        return false;
    if (Aqui & Fija)
        return true;
    Aqui = static_cast<Mascara>(M | Fija);
    const auto& Vecinos = R.Vecinos[static_cast<std::size_t>(Celda)];
    const int Numero = R.NumeroVecinos[static_cast<std::size_t>(Celda)];
    for (int I = 0; I < Numero; ++I) {
        const std::int16_t Otra = Vecinos[static_cast<std::size_t>(I)];
        Mascara& V = C[static_cast<std::size_t>(Otra)];
        if ((V & M) == 0)
            continue;
        if (V & Fija)
            return false;
        V = static_cast<Mascara>(V & ~M);
        if (V == 0)
            return false;
        Quitado(Otra, V);
    }
    return true;
}

// Where a unit's digits stand: digits placed in it, and digits with at
// least one, two, three or four open places. Una & ~Dos are its hidden
// singles; a digit in neither Una nor Puestos has no place left.
struct ResumenUnidad {
    unsigned Puestos = 0;
    unsigned Una = 0;
    unsigned Dos = 0;
    unsigned Tres = 0;
    unsigned Cuatro = 0;
    unsigned Solas() const { return Una & ~Dos & ~Puestos; }
    bool Completa() const { return (Una | Puestos) == TodosLosDigitos; }
};

inline ResumenUnidad Resumir(const Red& R, const Mascaras& C, int U) {
    ResumenUnidad S;
    for (std::int16_t Celda : R.Unidades[static_cast<std::size_t>(U)]) {
        const unsigned V = C[static_cast<std::size_t>(Celda)];
        if (V & Fija) {
            S.Puestos |= V & TodosLosDigitos;
            continue;
        }
        S.Cuatro |= S.Tres & V;
        S.Tres |= S.Dos & V;
        S.Dos |= S.Una & V;
        S.Una |= V;
    }
    return S;
}

// An augmenting path from open cell C of a unit to a free digit, in a
// matching of its cells' options (Opciones) to digits (DeDigito: the cell
// each digit is matched to, or -1).
inline bool Aumentar(int C, const std::array<unsigned, 9>& Opciones, std::array<int, 10>& DeDigito,
                     unsigned& Vistos) {
    for (unsigned M = Opciones[Indice(C)] & ~Vistos; M != 0; M &= M - 1) {
        const int D = std::countr_zero(M);
        Vistos |= 1u << D;
        if (DeDigito[Indice(D)] < 0 || Aumentar(DeDigito[Indice(D)], Opciones, DeDigito, Vistos)) {
            DeDigito[Indice(D)] = C;
            return true;
        }
    }
    return false;
}

// Whether unit U's open cells can take its missing digits, one each (a
// perfect matching): k cells that between them hold fewer than k digits,
// or k digits with fewer than k places, are a contradiction singles and
// locked candidates miss.
inline bool Emparejable(const Red& R, const Mascaras& C, int U) {
    std::array<unsigned, 9> Opciones{};
    int Abiertas = 0;
    for (std::int16_t Celda : R.Unidades[Indice(U)])
        if (const Mascara V = C[Indice(Celda)]; !(V & Fija))
            Opciones[Indice(Abiertas++)] = V & TodosLosDigitos;
    // When the k-th fewest candidates are at least k for every k, any k
    // cells hold at least k digits: nothing to match.
    std::array<int, 10> DeTamano{};
    for (int K = 0; K < Abiertas; ++K)
        ++DeTamano[Indice(Cuantos(Opciones[Indice(K)]))];
    bool Holgada = true;
    for (int Tamano = 1, Hasta = 0; Tamano < 10 && Hasta < Abiertas; ++Tamano) {
        Hasta += DeTamano[Indice(Tamano)];
        Holgada = Holgada && Hasta <= Tamano;
    }
    if (Holgada)
        return true;
    std::array<int, 10> DeDigito; // the cell each digit is matched to
    DeDigito.fill(-1);
    unsigned Libres = TodosLosDigitos;
    for (int K = 0; K < Abiertas; ++K) {
        // A free digit first; else a path that frees one.
        if (const unsigned Suyos = Opciones[Indice(K)] & Libres; Suyos != 0) {
            DeDigito[Indice(std::countr_zero(Suyos))] = K;
            Libres &= ~(Suyos & (0u - Suyos));
            continue;
        }
        unsigned Vistos = 0;
        if (!Aumentar(K, Opciones, DeDigito, Vistos))
            return false;
        Libres = TodosLosDigitos;
        for (int D = 1; D <= 9; ++D)
            if (DeDigito[Indice(D)] >= 0)
                Libres &= ~(1u << D);
    }
    return true;
}

// Where each digit may still go in unit U: bit I for its I-th cell. Placed
// digits have no places.
inline std::array<std::uint16_t, 10> LugaresDe(const Red& R, const Mascaras& C, int U) {
    std::array<std::uint16_t, 10> Donde{};
    for (int I = 0; I < 9; ++I) {
        const Mascara V = C[Indice(R.CeldaDe(U, I))];
        if (V & Fija)
            continue;
        for (unsigned M = V & TodosLosDigitos; M != 0; M &= M - 1)
            Donde[static_cast<std::size_t>(std::countr_zero(M))] |=
                static_cast<std::uint16_t>(1u << I);
    }
    return Donde;
}

// Locked candidates on block-line crossing I (Red::Cruces): the digits
// whose places in the block all lie in the crossing and that the line's six
// others still hold (Apuntados: they leave the line's others), and those
// whose places in the line all lie there that the block's six others hold
// (Reclamados: they leave the block's others). Read from three masks: the
// shared cells', the block's others' and the line's others' (a placed
// digit is in none of its peers, so it never looks locked).
struct Bloqueados {
    unsigned Apuntados = 0;
    unsigned Reclamados = 0;
};
inline Bloqueados BloqueadosEnCruce(const Red& R, const Mascaras& C, int I) {
    const auto& Celdas = R.CeldasDeCruce[static_cast<std::size_t>(I)];
    const auto M = [&](std::size_t K) {
        return C[static_cast<std::size_t>(Celdas[K])] & TodosLosDigitos;
    };
    const unsigned Dentro = M(0) | M(1) | M(2);
    const unsigned Bloque = M(3) | M(4) | M(5) | M(6) | M(7) | M(8);
    const unsigned Linea = M(9) | M(10) | M(11) | M(12) | M(13) | M(14);
    return {Dentro & ~Bloque & Linea, Dentro & ~Linea & Bloque};
}

// A placement or a removal on a network cell.
struct CambioEnRed {
    std::int16_t Celda;
    Digito D;
};

// One step in network cells, as a technique finds it; the explainer turns
// it into board addresses (Paso).
struct PasoEnRed {
    std::vector<std::int16_t> Celdas; // the cells the step reasons on
    std::uint16_t Digitos = 0;        // the digits it reasons on: bit D for digit D
    std::vector<CambioEnRed> Colocados;
    std::vector<CambioEnRed> Quitados;
    // The step's own rating, for a technique whose steps differ (a chain,
    // by its length); 0: its row's.
    int Decimas = 0;

    // The pattern drawn out, as each technique has one:
    // - Unidades: a single's or a subset's unit; locked candidates' origin
    //   then destination; a fish's base units then its cover units.
    std::vector<std::int16_t> Unidades;
    // - Nodos: a chain's candidates in order, its links strong, weak,
    //   strong...; a wing's pivot's candidates then each pincer's; a
    //   trial's assumption then each placement that follows from it.
    std::vector<CambioEnRed> Nodos;
    // - Corte: colouring, Celdas' first Corte cells are one colour and the
    //   rest the other; a trial of both digits of a cell, Nodos' first
    //   Corte are the first digit's branch.
    int Corte = 0;
    // - A trial's contradiction: a cell left without candidates, or a unit
    //   left without a place for a digit.
    std::int16_t SinCandidatos = -1;
    std::int16_t UnidadSinLugar = -1;
    Digito SinLugar = 0;

    // Empty again, its lists keeping their room.
    void Vaciar() {
        for (auto* Lista : {&Celdas, &Unidades})
            Lista->clear();
        for (auto* Lista : {&Colocados, &Quitados, &Nodos})
            Lista->clear();
        Digitos = 0;
        Decimas = 0;
        Corte = 0;
        SinCandidatos = UnidadSinLugar = -1;
        SinLugar = 0;
    }
    bool Cambia() const { return !Colocados.empty() || !Quitados.empty(); }
};

// The completions of a candidate state, counted up to Limite: the first two
// found, and the search nodes it took. Inicio's placed cells must already
// be out of their peers (as Colocar leaves them); its other singles are
// propagated first.
struct RecuentoEnRed {
    int Soluciones = 0;
    Mascaras Primera{}; // when Soluciones >= 1
    Mascaras Segunda{}; // when Soluciones >= 2
    long long Nodos = 0;
};
RecuentoEnRed ContarEnRed(const Red& R, const Mascaras& Inicio, int Limite);

// The starting masks of a puzzle on network R, its grids the board's grids
// Cuales: every clue the user sees placed. False when two clues clash.
bool MascarasDePistas(const Red& R, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                      Mascaras& C);
