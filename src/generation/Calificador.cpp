#include "Calificador.h"

#include "Cadenas.h"
#include "Red.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace {

constexpr std::uint16_t TodosLosDigitos = 0x3FE; // bits 1..9
constexpr std::uint16_t Fija = 0x8000;           // the cell's digit is placed

constexpr bool UnSoloBit(unsigned M) {
    return M != 0 && (M & (M - 1)) == 0;
}

constexpr int Cuantos(unsigned M) {
    return std::popcount(M);
}

// Calls Hacer with each subset of K of the bits of Conjunto, as a mask.
template <typename Funcion> void Subconjuntos(unsigned Conjunto, int K, Funcion&& Hacer) {
    std::array<unsigned, 16> Bits{};
    int N = 0;
    for (unsigned M = Conjunto; M != 0; M &= M - 1)
        Bits[static_cast<std::size_t>(N++)] = M & (~M + 1);
    if (K > N)
        return;
    // Gosper's walk over the K-subsets of N indices.
    for (unsigned S = (1u << K) - 1; S < (1u << N);) {
        unsigned Mascara = 0;
        for (unsigned T = S; T != 0; T &= T - 1)
            Mascara |= Bits[static_cast<std::size_t>(std::countr_zero(T))];
        Hacer(Mascara);
        const unsigned Menor = S & (~S + 1), Sube = S + Menor;
        S = (((Sube ^ S) >> 2) / Menor) | Sube;
    }
}

// The logical solver over one network: candidates as bit masks (bits 1..9,
// Fija once placed), fixed-size tables only.
template <typename RedT> class Resolutor {
  public:
    static constexpr int N = RedT::Celdas;

    explicit Resolutor(const RedT& T) : T(T) { C.fill(TodosLosDigitos); }

    bool Poner(int Celda, Digito D) {
        Colocar(Celda, static_cast<std::uint16_t>(1u << D));
        return !Contradiccion;
    }

    // Steps until solved, stuck or contradictory; adds to Nota.
    void Resolver(Calificacion& Nota, int Tope) {
        TopeActual = Tope;
        while (!Contradiccion && Libres > 0) {
            bool Avance = false;
            for (const Tecnica Cual : OrdenDeIntento) {
                if (!DentroDelTope(Ficha(Cual), Tope))
                    continue;
                DecimasPaso = DecimasDe(Cual);
                if (!Aplicar(Cual))
                    continue;
                ++Nota.Pasos[static_cast<std::size_t>(Cual)];
                Nota.Decimas = std::max(Nota.Decimas, DecimasPaso);
                Avance = true;
                break;
            }
            if (!Avance)
                break;
        }
        Nota.Contradictoria = Nota.Contradictoria || Contradiccion;
    }

    bool Resuelta() const { return !Contradiccion && Libres == 0; }
    Digito DigitoEn(int Celda) const {
        const auto V = C[static_cast<std::size_t>(Celda)];
        return (V & Fija) ? static_cast<Digito>(std::countr_zero(static_cast<unsigned>(V & ~Fija)))
                          : Digito{0};
    }

  private:
    std::uint16_t& En(int Celda) { return C[static_cast<std::size_t>(Celda)]; }
    int CeldaDe(int U, int Posicion) const {
        return T.Unidades[static_cast<std::size_t>(U)][static_cast<std::size_t>(Posicion)];
    }

    void Colocar(int Celda, std::uint16_t M) {
        std::uint16_t& V = En(Celda);
        if ((V & M) == 0) {
            Contradiccion = true;
            return;
        }
        if (V & Fija)
            return;
        V = static_cast<std::uint16_t>(M | Fija);
        --Libres;
        const auto Indice = static_cast<std::size_t>(Celda);
        for (int I = 0; I < T.NumeroVecinos[Indice]; ++I) {
            std::uint16_t& O = En(T.Vecinos[Indice][static_cast<std::size_t>(I)]);
            if ((O & M) == 0)
                continue;
            if (O & Fija)
                Contradiccion = true; // the same digit twice in a unit
            O = static_cast<std::uint16_t>(O & ~M);
            if ((O & TodosLosDigitos) == 0)
                Contradiccion = true;
        }
    }

    // Takes the candidates M out of an open cell; whether any was there.
    bool Quitar(int Celda, unsigned M) {
        std::uint16_t& V = En(Celda);
        if ((V & Fija) || (V & M) == 0)
            return false;
        V = static_cast<std::uint16_t>(V & ~M);
        if ((V & TodosLosDigitos) == 0)
            Contradiccion = true;
        return true;
    }

    // Where each digit may still go in unit U: bit I for its I-th cell.
    // Placed digits have no places.
    std::array<std::uint16_t, 10> Lugares(int U) const {
        std::array<std::uint16_t, 10> Donde{};
        for (int I = 0; I < 9; ++I) {
            const std::uint16_t V = C[static_cast<std::size_t>(CeldaDe(U, I))];
            if (V & Fija)
                continue;
            for (unsigned M = V; M != 0; M &= M - 1)
                Donde[static_cast<std::size_t>(std::countr_zero(M))] |=
                    static_cast<std::uint16_t>(1u << I);
        }
        return Donde;
    }

    bool Aplicar(Tecnica Cual) {
        const auto& [Funcion, Argumento] = Barridos[static_cast<std::size_t>(Cual)];
        return (this->*Funcion)(Argumento);
    }

    // A digit with one place left in a unit (blocks, or rows and columns).
    bool SolitariosOcultos(int EnBloques) {
        bool Avance = false;
        for (int U = 0; U < RedT::NumeroUnidades && !Contradiccion; ++U) {
            if ((T.Tipos[static_cast<std::size_t>(U)] == TipoUnidad::Bloque) != (EnBloques != 0))
                continue;
            unsigned Una = 0, Dos = 0, Puestos = 0;
            for (int I = 0; I < 9; ++I) {
                const std::uint16_t V = En(CeldaDe(U, I));
                if (V & Fija) {
                    Puestos |= V & TodosLosDigitos;
                } else {
                    Dos |= Una & V;
                    Una |= V;
                }
            }
            if ((Una | Puestos) != TodosLosDigitos) {
                Contradiccion = true; // a digit with no place
                break;
            }
            const unsigned Solos = Una & ~Dos & ~Puestos;
            for (int I = 0; I < 9 && Solos != 0; ++I) {
                const std::uint16_t V = En(CeldaDe(U, I));
                if ((V & Fija) || (V & Solos) == 0)
                    continue;
                if (!UnSoloBit(V & Solos)) {
                    Contradiccion = true; // one cell, the only place of two digits
                    break;
                }
                Colocar(CeldaDe(U, I), static_cast<std::uint16_t>(V & Solos));
                Avance = true;
            }
        }
        return Avance;
    }

    bool SolitariosDesnudos(int) {
        bool Avance = false;
        for (int Celda = 0; Celda < N && !Contradiccion; ++Celda)
            if (const std::uint16_t V = En(Celda); !(V & Fija) && UnSoloBit(V)) {
                Colocar(Celda, V);
                Avance = true;
            }
        return Avance;
    }

    // Pointing: a digit's places in a block all in one line leave the rest
    // of the line. Claiming: a line's all in one block leave the rest of it.
    bool Bloqueos(int Apuntando) {
        bool Avance = false;
        for (const auto& X : T.Cruces) {
            const int Origen = Apuntando ? X.Bloque : X.Linea;
            const int Destino = Apuntando ? X.Linea : X.Bloque;
            const unsigned EnOrigen = Apuntando ? X.EnBloque : X.EnLinea;
            const unsigned EnDestino = Apuntando ? X.EnLinea : X.EnBloque;
            const auto DondeOrigen = Lugares(Origen);
            const auto DondeDestino = Lugares(Destino);
            for (std::size_t D = 1; D <= 9; ++D) {
                if (DondeOrigen[D] == 0 || (DondeOrigen[D] & ~EnOrigen) != 0)
                    continue;
                for (unsigned Fuera = DondeDestino[D] & ~EnDestino; Fuera != 0; Fuera &= Fuera - 1)
                    Avance |= Quitar(CeldaDe(Destino, std::countr_zero(Fuera)), 1u << D);
            }
        }
        return Avance;
    }

    // K open cells of a unit whose candidates are K digits between them:
    // those digits leave the unit's other cells.
    bool SubconjuntosDesnudos(int K) {
        bool Avance = false;
        for (int U = 0; U < RedT::NumeroUnidades; ++U) {
            unsigned Abiertas = 0;
            for (int I = 0; I < 9; ++I)
                if (const std::uint16_t V = En(CeldaDe(U, I));
                    !(V & Fija) && Cuantos(V) >= 2 && Cuantos(V) <= K)
                    Abiertas |= 1u << I;
            Subconjuntos(Abiertas, K, [&](unsigned Celdas) {
                unsigned Digitos = 0;
                for (unsigned M = Celdas; M != 0; M &= M - 1)
                    Digitos |= En(CeldaDe(U, std::countr_zero(M)));
                if (Cuantos(Digitos & TodosLosDigitos) != K)
                    return;
                for (int I = 0; I < 9; ++I)
                    if (!((Celdas >> I) & 1u))
                        Avance |= Quitar(CeldaDe(U, I), Digitos & TodosLosDigitos);
            });
        }
        return Avance;
    }

    // K digits of a unit whose places are K cells between them: those cells
    // lose every other digit.
    bool SubconjuntosOcultos(int K) {
        bool Avance = false;
        for (int U = 0; U < RedT::NumeroUnidades; ++U) {
            const auto Donde = Lugares(U);
            unsigned Digitos = 0;
            for (std::size_t D = 1; D <= 9; ++D)
                if (Cuantos(Donde[D]) >= 2 && Cuantos(Donde[D]) <= K)
                    Digitos |= 1u << D;
            Subconjuntos(Digitos, K, [&](unsigned Estos) {
                unsigned Celdas = 0;
                for (unsigned M = Estos; M != 0; M &= M - 1)
                    Celdas |= Donde[static_cast<std::size_t>(std::countr_zero(M))];
                if (Cuantos(Celdas) != K)
                    return;
                for (unsigned M = Celdas; M != 0; M &= M - 1)
                    Avance |= Quitar(CeldaDe(U, std::countr_zero(M)), TodosLosDigitos & ~Estos);
            });
        }
        return Avance;
    }

    // Fish of size K in one grid: K rows whose places for a digit lie in K
    // columns between them take the digit out of those columns' other rows
    // (and the same with rows and columns swapped).
    bool Peces(int K) {
        bool Avance = false;
        for (std::size_t G = 0; G < RedT::NumeroRejillas; ++G)
            for (int Sentido = 0; Sentido < 2; ++Sentido) {
                const auto& Bases = Sentido == 0 ? T.Filas[G] : T.Columnas[G];
                const auto& Cubiertas = Sentido == 0 ? T.Columnas[G] : T.Filas[G];
                std::array<std::array<std::uint16_t, 10>, 9> Donde{};
                for (std::size_t B = 0; B < 9; ++B)
                    Donde[B] = Lugares(Bases[B]);
                for (std::size_t D = 1; D <= 9; ++D) {
                    unsigned Candidatas = 0;
                    for (std::size_t B = 0; B < 9; ++B)
                        if (Cuantos(Donde[B][D]) >= 2 && Cuantos(Donde[B][D]) <= K)
                            Candidatas |= 1u << B;
                    Subconjuntos(Candidatas, K, [&](unsigned Filas) {
                        unsigned Columnas = 0;
                        for (unsigned M = Filas; M != 0; M &= M - 1)
                            Columnas |= Donde[static_cast<std::size_t>(std::countr_zero(M))][D];
                        if (Cuantos(Columnas) != K)
                            return;
                        for (unsigned M = Columnas; M != 0; M &= M - 1) {
                            const int Cubierta =
                                Cubiertas[static_cast<std::size_t>(std::countr_zero(M))];
                            for (int I = 0; I < 9; ++I)
                                if (!((Filas >> I) & 1u))
                                    Avance |= Quitar(CeldaDe(Cubierta, I), 1u << D);
                        }
                    });
                }
            }
        return Avance;
    }

    // Wings. XY (pivot of two digits xy, pincers xz and yz) and XYZ (pivot
    // xyz, pincers xz and yz): z leaves every cell that sees both pincers
    // (and, for XYZ, the pivot too).
    bool Alas(int EnPivote) {
        bool Avance = false;
        for (int Pivote = 0; Pivote < N; ++Pivote) {
            const std::uint16_t P = En(Pivote);
            if ((P & Fija) || Cuantos(P) != EnPivote)
                continue;
            const auto& Vecinos = T.Vecinos[static_cast<std::size_t>(Pivote)];
            const int NumeroVecinos = T.NumeroVecinos[static_cast<std::size_t>(Pivote)];
            for (int I = 0; I < NumeroVecinos; ++I) {
                const int Pinza1 = Vecinos[static_cast<std::size_t>(I)];
                const std::uint16_t M1 = En(Pinza1);
                if ((M1 & Fija) || Cuantos(M1) != 2)
                    continue;
                for (int J = I + 1; J < NumeroVecinos; ++J) {
                    const int Pinza2 = Vecinos[static_cast<std::size_t>(J)];
                    const std::uint16_t M2 = En(Pinza2);
                    if ((M2 & Fija) || Cuantos(M2) != 2 || M1 == M2)
                        continue;
                    const unsigned Z = M1 & M2;
                    if (!UnSoloBit(Z))
                        continue;
                    const bool Forma = EnPivote == 2 ? (P & Z) == 0 && (M1 | M2) == (P | Z)
                                                     : (P & Z) != 0 && (M1 | M2) == P;
                    if (!Forma)
                        continue;
                    for (int C2 = 0; C2 < N; ++C2)
                        if (C2 != Pinza1 && C2 != Pinza2 && C2 != Pivote &&
                            T.SonVecinas(C2, Pinza1) && T.SonVecinas(C2, Pinza2) &&
                            (EnPivote == 2 || T.SonVecinas(C2, Pivote)))
                            Avance |= Quitar(C2, Z);
                }
            }
        }
        return Avance;
    }

    // Colouring (0) and the chains (1 + ClaseCadena): one step, rated by its
    // length, taken only within the ceiling.
    bool Cadenas(int Cual) {
        HallazgoCadena H;
        const std::span<const std::uint16_t> Vista(C);
        const bool Hallado = Cual == 0
                                 ? BuscarColoreado(T, Vista, H)
                                 : BuscarCadena(T, Vista, static_cast<ClaseCadena>(Cual - 1), H);
        if (!Hallado)
            return false;
        if (H.Nodos > 0)
            DecimasPaso = DecimasDeCadena(DecimasPaso, H.Nodos);
        if (DecimasPaso > TopeActual)
            return false;
        for (const auto& [Celda, D] : H.Quitados)
            Quitar(Celda, 1u << D);
        for (const auto& [Celda, D] : H.Colocados)
            Colocar(Celda, static_cast<std::uint16_t>(1u << D));
        return true;
    }

    // Each technique: the sweep that applies it, and the sweep's argument.
    using Barrido = bool (Resolutor::*)(int);
    static constexpr std::array<std::pair<Barrido, int>, NumeroTecnicas> Barridos{{
        {&Resolutor::SolitariosOcultos, 1},    // in blocks
        {&Resolutor::SolitariosOcultos, 0},    // in rows and columns
        {&Resolutor::SolitariosDesnudos, 0},   //
        {&Resolutor::Bloqueos, 1},             // pointing
        {&Resolutor::Bloqueos, 0},             // claiming
        {&Resolutor::SubconjuntosDesnudos, 2}, //
        {&Resolutor::Peces, 2},                // X-Wing
        {&Resolutor::SubconjuntosOcultos, 2},  //
        {&Resolutor::SubconjuntosDesnudos, 3}, //
        {&Resolutor::Peces, 3},                // Swordfish
        {&Resolutor::SubconjuntosOcultos, 3},  //
        {&Resolutor::Alas, 2},                 // XY-Wing
        {&Resolutor::Alas, 3},                 // XYZ-Wing
        {&Resolutor::SubconjuntosDesnudos, 4}, //
        {&Resolutor::Peces, 4},                // Jellyfish
        {&Resolutor::SubconjuntosOcultos, 4},  //
        {&Resolutor::Cadenas, 0},              // simple colouring
        {&Resolutor::Cadenas, 1},              // X-chains
        {&Resolutor::Cadenas, 2},              // XY-chains
        {&Resolutor::Cadenas, 3},              // alternating inference chains
    }};

    const RedT& T;
    std::array<std::uint16_t, N> C;
    int Libres = N;
    bool Contradiccion = false;
    int TopeActual = SinTope;
    int DecimasPaso = 0; // the step's rating: its row's, or its chain's
};

template <typename RedT>
void CalificarEnRed(const RedT& T, const Planteamiento& P, std::span<const int> Cuales,
                    Calificacion& Nota, int Tope) {
    Resolutor<RedT> R(T);
    if (PonerPistas(T, P.Pistas, Cuales, [&](int Celda, Digito D) { return R.Poner(Celda, D); }))
        R.Resolver(Nota, Tope);
    else
        Nota.Contradictoria = true;
    Nota.Resuelta = Nota.Resuelta && R.Resuelta();
    if (R.Resuelta())
        SacarRejillas(T, Cuales, Nota.Solucion, [&](int Celda) { return R.DigitoEn(Celda); });
}

} // namespace

Calificacion Calificar(const Planteamiento& P, int TopeDecimas) {
    Calificacion Nota;
    Nota.Resuelta = true;
    switch (P.Forma) {
    case FormaPuzle::CuatroRejillas:
        for (const int G : {1, 2, 3, 4}) {
            const int Cual[] = {G};
            CalificarEnRed(TopologiaRejilla(), P, Cual, Nota, TopeDecimas);
        }
        break;
    case FormaPuzle::UnaRejilla: {
        const int A[] = {0};
        CalificarEnRed(TopologiaRejilla(), P, A, Nota, TopeDecimas);
        break;
    }
    case FormaPuzle::Samurai: {
        const int Todas[] = {0, 1, 2, 3, 4};
        CalificarEnRed(TopologiaCruzado(), P, Todas, Nota, TopeDecimas);
        break;
    }
    }
    if (!Nota.Resuelta)
        Nota.Solucion = {};
    return Nota;
}

Calificacion Calificar(const Planteamiento& P) {
    return Calificar(P, SinTope);
}

Explicacion Explicar(const Planteamiento& P) {
    return {Calificar(P), {}};
}
