#include "Soluciones.h"

#include "Candidatos.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

std::size_t Indice(int I) {
    return static_cast<std::size_t>(I);
}

// Propagation and a depth-first count over one network. At each node it
// branches on the choice with the fewest options among the parts being
// counted: an open cell's candidates, or a unit's places for one digit
// (where a digit has fewer places than any cell has candidates). An outer
// part whose shared block is fixed is counted apart, and the counts
// multiply. One frame of its stack per branching or splitting: at most one
// per cell and one per part.
class Busqueda {
  public:
    // How a search goes about it, as measured on a million random clue sets
    // of each kind (bench/contar_bench).
    enum class Estrategia {
        // A Samurai: locked candidates and each unit's matching at every
        // node, and branching on a cell or on a unit's places for a digit,
        // whichever has fewer options. They refute at once grid states
        // that singles alone searched for 40,000 nodes, and keep the
        // slowest Samurai sets found at random under a few thousand nodes,
        // where they took up to 400,000.
        Completa,
        // A lone grid, and a look at one grid of a Samurai alone: singles,
        // branching on cells only, and starting over in another order when
        // one order takes long (ContarReiniciando). Branching on a digit's
        // places sent sparse grids into refutations of up to 3,000 nodes,
        // and locked candidates and the matching triple a node's cost
        // where singles do the work: this way no lone grid took over 114
        // nodes, and the slowest Samurai, which looks at its grids alone
        // thousands of times, took half the time.
        Ligera,
    };

    explicit Busqueda(const Red& Topologia)
        : Busqueda(Topologia, Topologia.NumeroRejillas == 1 ? Estrategia::Ligera
                                                           : Estrategia::Completa) {}
    Busqueda(const Red& Topologia, Estrategia Modo)
        : T(Topologia), ConBloqueos(Modo == Estrategia::Completa),
          Pila(new Marco[Indice(Topologia.Celdas + Topologia.NumeroRejillas + 2)]),
          TodasLasPartes((1u << Topologia.NumeroRejillas) - 1) {}

    long long Nodos = 0;

    // Counts the completions of Inicio up to Limite; the first and, with
    // two or more, a second are left in Primera() and Segunda().
    int Contar(const Mascaras& Inicio, int Limite) {
        Mascaras& E = Pila[0].E;
        E = Inicio;
        for (int Celda = 0; Celda < T.Celdas; ++Celda)
            if (const Mascara V = E[Indice(Celda)]; !(V & Fija) && UnSoloBit(V))
                Cola[Indice(NumeroCola++)] = static_cast<std::int16_t>(Celda);
        TodasSucias();
        if (!Propagar(E)) // the clues' own singles first
            return 0;
        if (!ConBloqueos && Limite <= 2) // the light search starts over
            return ContarReiniciando(Limite);
        return Contar(0, TodasLasPartes, Limite);
    }

  public:
    const Mascaras& Primera() const { return Pila[0].Sol[0]; }
    const Mascaras& Segunda() const { return Pila[0].Sol[1]; }

  private:
    struct Marco {
        Mascaras E;      // fully propagated
        Mascaras Sol[2]; // the first two completions found below
    };

    // One branching: cell Celda's candidates, or the places of digit
    // Digito in unit Unidad (Celda < 0).
    struct Eleccion {
        int Opciones = 10;
        int Celda = -1;
        int Unidad = -1;
        Digito D = 0;
    };

    void Copiar(Mascaras& Destino, const Mascaras& Origen) const {
        std::copy_n(Origen.begin(), T.Celdas, Destino.begin());
    }

    // Places digit mask M in Celda; peers left with one candidate wait in
    // the queue, units that changed are marked.
    bool Asignar(Mascaras& E, int Celda, Mascara M) {
        Marcar(Celda);
        return Colocar(T, E, Celda, M, [this](int Otra, Mascara V) {
            Marcar(Otra);
            if (UnSoloBit(V))
                Cola[Indice(NumeroCola++)] = static_cast<std::int16_t>(Otra);
        });
    }

    // Naked singles through the queue, then hidden singles in the units
    // whose candidates changed since they were last looked at, until
    // neither finds anything. False on a contradiction.
    //
    // A unit's singles are placed as soon as it is looked at, and the naked
    // singles they make go first: looking at all changed units before
    // placing any did fewer scans but cost 5 to 15 % more time on created
    // puzzles and hard 9x9s, and gained nothing on random sets.
    bool Propagar(Mascaras& E) {
        for (;;) {
            while (NumeroCola > 0) {
                const int Celda = Cola[Indice(--NumeroCola)];
                const Mascara V = E[Indice(Celda)];
                if (!(V & Fija) && !Asignar(E, Celda, V))
                    return Descartar();
            }
            const int U = SiguienteSucia();
            if (U < 0) {
                if (!ConBloqueos)
                    return true;
                const int Quitados = Bloquear(E);
                if (Quitados < 0)
                    return Descartar();
                if (Quitados == 0)
                    return Emparejables(E) || Descartar();
                continue;
            }
            const ResumenUnidad S = Resumir(T, E, U);
            if (!S.Completa())
                return Descartar();
            const unsigned Solas = S.Solas();
            if (Solas == 0)
                continue;
            for (std::int16_t Celda : T.Unidades[Indice(U)]) {
                const Mascara V = E[Indice(Celda)];
                if ((V & Fija) || (V & Solas) == 0)
                    continue;
                const auto M = static_cast<Mascara>(V & Solas);
                if (!UnSoloBit(M) || !Asignar(E, Celda, M))
                    return Descartar(); // one cell is the only place of two digits
            }
        }
    }

    static bool Esta(const std::array<std::uint64_t, Red::PalabrasUnidades>& Conjunto, int U) {
        return (Conjunto[Indice(U / 64)] >> (U % 64)) & 1u;
    }

    // Pointing and claiming on the crossings whose block or line changed
    // since they were last looked at. The number of candidates removed, or
    // -1 on a contradiction.
    int Bloquear(Mascaras& E) {
        int Quitados = 0;
        const auto Mirar = ParaBloquear;
        ParaBloquear.fill(0);
        // Out of the six cells from Celdas on, the digits Digitos.
        const auto Quitar = [&](const std::int16_t* Celdas, unsigned Digitos) {
            for (int K = 0; K < 6; ++K) {
                const std::int16_t Celda = Celdas[K];
                Mascara& V = E[Indice(Celda)];
                if ((V & Digitos) == 0)
                    continue; // a placed cell never holds them: its peers lost them
                V = static_cast<Mascara>(V & ~Digitos);
                ++Quitados;
                if (V == 0)
                    return false;
                Marcar(Celda);
                if (UnSoloBit(V))
                    Cola[Indice(NumeroCola++)] = Celda;
            }
            return true;
        };
        for (int I = 0; I < T.NumeroCruces; ++I) {
            const Red::Cruce& X = T.Cruces[Indice(I)];
            if (!Esta(Mirar, X.Bloque) && !Esta(Mirar, X.Linea))
                continue;
            const auto& C = T.CeldasDeCruce[Indice(I)];
            const auto M = [&](std::size_t K) { return E[Indice(C[K])] & TodosLosDigitos; };
            const unsigned Dentro = M(0) | M(1) | M(2);
            const unsigned Bloque = M(3) | M(4) | M(5) | M(6) | M(7) | M(8);
            const unsigned Linea = M(9) | M(10) | M(11) | M(12) | M(13) | M(14);
            if (const unsigned Apunta = Dentro & ~Bloque & Linea;
                Apunta != 0 && !Quitar(C.data() + 9, Apunta))
                return -1;
            if (const unsigned Reclama = Dentro & ~Linea & Bloque;
                Reclama != 0 && !Quitar(C.data() + 3, Reclama))
                return -1;
        }
        return Quitados;
    }

    // Whether each unit's open cells can take its missing digits, one each
    // (a perfect matching): k cells that between them hold fewer than k
    // digits, or k digits with fewer than k places, are a contradiction
    // singles and locked candidates miss.
    bool Emparejables(const Mascaras& E) {
        const auto Mirar = ParaEmparejar;
        ParaEmparejar.fill(0);
        for (int U = 0; U < T.NumeroUnidades; ++U) {
            if (!Esta(Mirar, U))
                continue;
            std::array<unsigned, 9> Opciones{};
            int Abiertas = 0;
            for (std::int16_t Celda : T.Unidades[Indice(U)])
                if (const Mascara V = E[Indice(Celda)]; !(V & Fija))
                    Opciones[Indice(Abiertas++)] = V & TodosLosDigitos;
            // When the k-th fewest candidates are at least k for every k, any
            // k cells hold at least k digits: nothing to match.
            std::array<int, 10> DeTamano{};
            for (int C = 0; C < Abiertas; ++C)
                ++DeTamano[Indice(Cuantos(Opciones[Indice(C)]))];
            bool Holgada = true;
            for (int Tamano = 1, Hasta = 0; Tamano < 10 && Hasta < Abiertas; ++Tamano) {
                Hasta += DeTamano[Indice(Tamano)];
                Holgada = Holgada && Hasta <= Tamano;
            }
            if (Holgada)
                continue;
            std::array<int, 10> DeDigito; // the cell each digit is matched to
            DeDigito.fill(-1);
            unsigned Libres = TodosLosDigitos;
            for (int C = 0; C < Abiertas; ++C) {
                // A free digit first; else a path that frees one.
                if (const unsigned Suyos = Opciones[Indice(C)] & Libres; Suyos != 0) {
                    DeDigito[Indice(std::countr_zero(Suyos))] = C;
                    Libres &= ~(Suyos & (0u - Suyos));
                    continue;
                }
                unsigned Vistos = 0;
                if (!Aumentar(C, Opciones, DeDigito, Vistos))
                    return false;
                Libres = TodosLosDigitos;
                for (int D = 1; D <= 9; ++D)
                    if (DeDigito[Indice(D)] >= 0)
                        Libres &= ~(1u << D);
            }
        }
        return true;
    }
    static bool Aumentar(int C, const std::array<unsigned, 9>& Opciones,
                         std::array<int, 10>& DeDigito, unsigned& Vistos) {
        for (unsigned M = Opciones[Indice(C)] & ~Vistos; M != 0; M &= M - 1) {
            const int D = std::countr_zero(M);
            Vistos |= 1u << D;
            if (DeDigito[Indice(D)] < 0 ||
                Aumentar(DeDigito[Indice(D)], Opciones, DeDigito, Vistos)) {
                DeDigito[Indice(D)] = C;
                return true;
            }
        }
        return false;
    }

    // Leaves nothing pending for the next state.
    bool Descartar() {
        NumeroCola = 0;
        Sucias.fill(0);
        ParaBloquear.fill(0);
        ParaEmparejar.fill(0);
        return false;
    }

    void Marcar(int Celda) {
        const auto& Suyas = T.UnidadesDeCelda[Indice(Celda)];
        for (std::size_t W = 0; W < Sucias.size(); ++W)
            Sucias[W] |= Suyas[W];
        if (ConBloqueos)
            for (std::size_t W = 0; W < Sucias.size(); ++W) {
                ParaBloquear[W] |= Suyas[W];
                ParaEmparejar[W] |= Suyas[W];
            }
    }
    void TodasSucias() {
        for (int U = 0; U < T.NumeroUnidades; ++U)
            for (auto* Conjunto : {&Sucias, &ParaBloquear, &ParaEmparejar})
                (*Conjunto)[Indice(U / 64)] |= std::uint64_t{1} << (U % 64);
    }
    int SiguienteSucia() {
        for (std::size_t W = 0; W < Sucias.size(); ++W)
            if (Sucias[W] != 0) {
                const int Bit = std::countr_zero(Sucias[W]);
                Sucias[W] &= Sucias[W] - 1;
                return static_cast<int>(W) * 64 + Bit;
            }
        return -1;
    }

    static bool Fijas(const Mascaras& E, const Red::Unidad& Celdas) {
        for (std::int16_t C : Celdas)
            if (!(E[Indice(C)] & Fija))
                return false;
        return true;
    }

    // The choice with the fewest options among the parts; Opciones 10 when
    // every cell is fixed. Ties go to cells, and among cells to the shared
    // blocks': once a shared block is fixed its outer grid is counted apart.
    Eleccion Elegir(const Mascaras& E, unsigned Partes) const {
        // Grid A first: the outer grids meet only through it, so once it is
        // fixed they are counted apart, and a choice in an outer grid made
        // before would multiply every search of A below it.
        // And in A, the shared blocks first: a clash with an outer grid is
        // met while few of A's cells are fixed, not after all of them.
        if ((Partes & 1u) && Partes != 1u) {
            Eleccion EnUnion;
            for (int P = 1; P < T.NumeroRejillas; ++P)
                if ((Partes >> P) & 1u)
                    for (std::int16_t Celda : T.Union[Indice(P)])
                        if (const Mascara V = E[Indice(Celda)];
                            !(V & Fija) && Cuantos(V) < EnUnion.Opciones)
                            EnUnion = {Cuantos(V), Celda, -1, 0};
            if (EnUnion.Opciones < 10)
                return EnUnion;
            const Eleccion EnA = Elegir(E, 1u);
            if (EnA.Opciones < 10)
                return EnA;
        }
        Eleccion Mejor;
        const auto Mirar = [&](int Celda) {
            const Mascara V = E[Indice(Celda)];
            if (V & Fija)
                return false;
            if (const int Candidatos = Cuantos(V); Candidatos < Mejor.Opciones) {
                Mejor.Opciones = Candidatos;
                Mejor.Celda = Celda;
            }
            return Mejor.Opciones == 2; // no cell has fewer
        };
        const auto Buscar = [&] {
            for (int P = 1; P < T.NumeroRejillas; ++P)
                if ((Partes & 1u) && ((Partes >> P) & 1u))
                    for (std::int16_t Celda : T.Union[Indice(P)])
                        if (Mirar(Celda))
                            return;
            for (int P = 0; P < T.NumeroRejillas; ++P) {
                if (!((Partes >> P) & 1u))
                    continue;
                // After a restart the scan starts elsewhere, so that ties go
                // another way.
                const int Inicio = T.InicioParte[Indice(P)];
                const int Fin = T.InicioParte[Indice(P) + 1];
                const int Desde = Inicio + static_cast<int>(Giro % static_cast<unsigned>(Fin - Inicio));
                for (int Celda = Desde; Celda < Fin; ++Celda)
                    if (Mirar(Celda))
                        return;
                for (int Celda = Inicio; Celda < Desde; ++Celda)
                    if (Mirar(Celda))
                        return;
            }
        };
        Buscar();
        // A cell of two candidates beats a digit with two places: it took
        // fewer nodes on a Samurai.
        if (Mejor.Opciones <= 2 || !ConBloqueos)
            return Mejor;
        // A digit with two places in a unit, else three, beats the cell.
        for (int U = 0; U < T.NumeroUnidades; ++U) {
            if (!((Partes >> T.RejillaDeUnidad[Indice(U)]) & 1u))
                continue;
            // Digits with at least one, two, three and four open places.
            unsigned Una = 0, Dos = 0, Tres = 0, Mas = 0;
            for (std::int16_t Celda : T.Unidades[Indice(U)]) {
                const unsigned V = E[Indice(Celda)];
                if (V & Fija)
                    continue;
                Mas |= Tres & V;
                Tres |= Dos & V;
                Dos |= Una & V;
                Una |= V;
            }
            if (const unsigned Justo = Dos & ~Tres; Justo != 0) {
                Mejor = {2, -1, U, DigitoDe(Justo)};
                return Mejor;
            }
            if (const unsigned Justo = Tres & ~Mas; Mejor.Opciones > 3 && Justo != 0)
                Mejor = {3, -1, U, DigitoDe(Justo)};
        }
        return Mejor;
    }

    void CopiarPartes(Mascaras& Destino, const Mascaras& Origen, unsigned Partes) const {
        for (int P = 0; P < T.NumeroRejillas; ++P)
            if ((Partes >> P) & 1u)
                std::copy(Origen.begin() + T.InicioParte[Indice(P)],
                          Origen.begin() + T.InicioParte[Indice(P) + 1],
                          Destino.begin() + T.InicioParte[Indice(P)]);
    }

    // Counts the completions of the cells of Partes in Pila[D].E, up to
    // Limite, leaving the first two in Pila[D].Sol.
    int Contar(int D, unsigned Partes, int Limite) {
        if (++Nodos > Tope) {
            Agotado = true;
            return 0;
        }
        Marco& L = Pila[Indice(D)];
        Marco& Hijo = Pila[Indice(D) + 1];
        unsigned Sueltas = 0;
        if (Partes & 1u)
            for (int P = 1; P < T.NumeroRejillas; ++P)
                if (((Partes >> P) & 1u) && Fijas(L.E, T.Union[Indice(P)]))
                    Sueltas |= 1u << P;
        if (Sueltas != 0)
            return ContarAparte(D, Partes & ~Sueltas, Sueltas, Limite);
        if ((Partes & 1u) && Partes != 1u && Nodos > NodosSinSondas &&
            !RejillasPosibles(L.E, Partes))
            return 0;

        const Eleccion Rama = Elegir(L.E, Partes);
        if (Rama.Opciones == 10) {
            Copiar(L.Sol[0], L.E);
            Hallada(L.E);
            return 1;
        }
        int Total = 0;
        // The options: the cell's candidates, or the unit's cells that may
        // hold the digit.
        unsigned Restantes = 0;
        if (Rama.Celda >= 0) {
            Restantes = L.E[Indice(Rama.Celda)] & TodosLosDigitos;
        } else {
            const auto& Celdas = T.Unidades[Indice(Rama.Unidad)];
            for (int I = 0; I < 9; ++I)
                if (const Mascara V = L.E[Indice(Celdas[Indice(I)])];
                    !(V & Fija) && (V & BitDe(Rama.D)))
                    Restantes |= 1u << I;
        }
        while (Restantes != 0 && Total < Limite) {
            // After a restart, the options in another order: the first is
            // one drawn from a hash, not the lowest.
            unsigned Desde = Restantes;
            if (Giro != 0)
                for (unsigned Salto = Mezclar(Giro ^ static_cast<unsigned>(Nodos)) %
                                      static_cast<unsigned>(std::popcount(Restantes));
                     Salto > 0; --Salto)
                    Desde &= Desde - 1;
            const unsigned Elegido = Desde & (0u - Desde);
            const int Bit = std::countr_zero(Elegido);
            Restantes &= ~Elegido;
            const int Celda =
                Rama.Celda >= 0 ? Rama.Celda : T.Unidades[Indice(Rama.Unidad)][Indice(Bit)];
            const Mascara M = Rama.Celda >= 0 ? BitDe(Bit) : BitDe(Rama.D);
            Copiar(Hijo.E, L.E);
            // The parent's state is fully propagated: nothing is pending.
            if (!Asignar(Hijo.E, Celda, M) || !Propagar(Hijo.E)) {
                Descartar();
                continue;
            }
            const int Cuenta = Contar(D + 1, Partes, Limite - Total);
            if (Agotado)
                return 0;
            if (Cuenta == 0)
                continue;
            if (Total == 0) {
                Copiar(L.Sol[0], Hijo.Sol[0]);
                if (Cuenta >= 2)
                    Copiar(L.Sol[1], Hijo.Sol[1]);
            } else if (Total == 1) {
                Copiar(L.Sol[1], Hijo.Sol[0]);
            }
            Total += Cuenta;
        }
        return Total;
    }

    // Resto and each part of Sueltas share nothing open: each is counted
    // alone, the most open first, each only as far as the product still
    // needs, and the counts multiply. A group with one solution costs its
    // whole tree to count to two, so one with more is best found first.
    int ContarAparte(int D, unsigned Resto, unsigned Sueltas, int Limite) {
        Marco& L = Pila[Indice(D)];
        Marco& Hijo = Pila[Indice(D) + 1];
        std::array<std::pair<int, unsigned>, Red::MaxRejillas> Grupos{}; // (open cells, parts)
        int NumeroGrupos = 0;
        for (int P = 1; P <= T.NumeroRejillas; ++P)
            if (const unsigned Grupo = P < T.NumeroRejillas ? Sueltas & (1u << P) : Resto;
                Grupo != 0)
                Grupos[Indice(NumeroGrupos++)] = {Abiertas(L.E, Grupo), Grupo};
        // Unused entries, (0, 0), sort last.
        std::sort(Grupos.begin(), Grupos.end(), std::greater<>());
        Copiar(L.Sol[0], L.E);
        Copiar(L.Sol[1], L.E);
        long long Producto = 1;
        for (int G = 0; G < NumeroGrupos; ++G) {
            const unsigned Grupo = Grupos[Indice(G)].second;
            Copiar(Hijo.E, L.E);
            const auto Falta = static_cast<int>((Limite + Producto - 1) / Producto);
            const int Cuenta = ContarGrupo(D + 1, Grupo, Falta);
            if (Cuenta == 0)
                return 0;
            CopiarPartes(L.Sol[0], Hijo.Sol[0], Grupo);
            CopiarPartes(L.Sol[1], Hijo.Sol[Cuenta >= 2 && Producto == 1 ? 1 : 0], Grupo);
            Producto = std::min<long long>(Producto * Cuenta, Limite);
        }
        return static_cast<int>(Producto);
    }

    // The key of a lone part's state: its part, and the masks of its cells
    // and of the shared block joining it to the rest. Its completions
    // depend on nothing else.
    struct Clave {
        unsigned Parte = 0;
        std::array<Mascara, CeldasPorRejilla> C{};
        friend bool operator==(const Clave&, const Clave&) = default;
    };
    struct HashClave {
        std::size_t operator()(const Clave& K) const {
            std::uint64_t H = 0xcbf29ce484222325u ^ K.Parte;
            for (const Mascara M : K.C)
                H = (H ^ M) * 0x100000001b3u;
            return static_cast<std::size_t>(H ^ (H >> 29));
        }
    };
    struct Conocido {
        int Cuenta; // up to Limite
        int Limite; // the limit it was counted to
        Mascaras Sol[2];
    };

    Clave ClaveDe(const Mascaras& E, unsigned Grupo) const {
        Clave K;
        K.Parte = Grupo;
        const int P = std::countr_zero(Grupo);
        std::size_t I = 0;
        if (P > 0)
            for (std::int16_t Celda : T.Union[Indice(P)])
                K.C[I++] = E[Indice(Celda)];
        for (int Celda = T.InicioParte[Indice(P)]; Celda < T.InicioParte[Indice(P) + 1]; ++Celda)
            K.C[I++] = E[Indice(Celda)];
        return K;
    }

    // Counts a group of ContarAparte in Pila[D]. A lone part met again in
    // the same state (the rest of the board searched on around it) is
    // answered from what its first count found.
    int ContarGrupo(int D, unsigned Grupo, int Limite) {
        if (!UnSoloBit(Grupo) || T.NumeroRejillas == 1)
            return Contar(D, Grupo, Limite);
        Marco& L = Pila[Indice(D)];
        const Clave K = ClaveDe(L.E, Grupo);
        if (const auto Hallado = Conocidos.find(K); Hallado != Conocidos.end()) {
            const Conocido& C = Hallado->second;
            if (C.Cuenta < C.Limite || Limite <= C.Limite) {
                CopiarPartes(L.Sol[0], C.Sol[0], Grupo);
                CopiarPartes(L.Sol[1], C.Sol[1], Grupo);
                return std::min(C.Cuenta, Limite);
            }
        }
        const int Cuenta = Contar(D, Grupo, Limite);
        if (Conocidos.size() >= MaximoConocidos)
            Conocidos.clear();
        Conocido& Nuevo = Conocidos[K];
        Nuevo.Cuenta = Cuenta;
        Nuevo.Limite = Limite;
        if (Cuenta >= 1)
            Nuevo.Sol[0] = L.Sol[0];
        if (Cuenta >= 2)
            Nuevo.Sol[1] = L.Sol[1];
        return Cuenta;
    }

    // Whether each grid of the parts, alone with its cells' candidates, can
    // be completed. Where the grids were searched together for long, the
    // search may be deep below a choice that one grid alone already
    // refutes, branching on other grids' cells all the while.
    bool RejillasPosibles(const Mascaras& E, unsigned Partes) {
        for (int G = 0; G < T.NumeroRejillas; ++G) {
            if (!((Partes >> G) & 1u))
                continue;
            Clave K;
            K.Parte = 1u << 8 | static_cast<unsigned>(G);
            for (std::size_t I = 0; I < CeldasPorRejilla; ++I)
                K.C[I] = E[Indice(T.Celda[Indice(G)][I])];
            if (const auto Hallada = Sondeadas.find(K); Hallada != Sondeadas.end()) {
                if (!Hallada->second)
                    return false;
                continue;
            }
            if (!Sonda)
                Sonda = std::make_unique<Busqueda>(TopologiaRejilla(), Estrategia::Ligera);
            Mascaras Sola{};
            std::copy(K.C.begin(), K.C.end(), Sola.begin());
            const bool Posible = Sonda->Contar(Sola, 1) > 0;
            Nodos += Sonda->Nodos;
            Sonda->Nodos = 0;
            if (Sondeadas.size() >= MaximoConocidos * 8)
                Sondeadas.clear();
            Sondeadas.emplace(K, Posible);
            if (!Posible)
                return false;
        }
        return true;
    }

    // Open cells of the parts.
    int Abiertas(const Mascaras& E, unsigned Partes) const {
        int Numero = 0;
        for (int P = 0; P < T.NumeroRejillas; ++P)
            if ((Partes >> P) & 1u)
                for (int C = T.InicioParte[Indice(P)]; C < T.InicioParte[Indice(P) + 1]; ++C)
                    Numero += !(E[Indice(C)] & Fija);
        return Numero;
    }

    // A search's time is heavy-tailed: on a sparse grid one early choice
    // may leave a grid that has no completion but takes many nodes to
    // refute, where another order finds two solutions in fifty. So the
    // search gives up after NodosPorIntento nodes and starts over in
    // another order, keeping the solutions it found, each time allowed
    // twice as many. A search that ends within its allowance is exact, and
    // the allowance grows without bound, so the count is exact. A puzzle
    // with one solution, whose whole tree must be searched, pays for the
    // allowances it outgrew: no more than the last. (Allowances of the
    // Luby sequence, 1 1 2 1 1 2 4..., cost the hard published 9x9s 17 %
    // more and gained nothing on random sets.)
    int ContarReiniciando(int Limite) {
        const Mascaras Raiz = Pila[0].E;
        NumeroHalladas = 0; // a look at a grid alone reuses its search
        const auto Fin = [this](int Cuenta) {
            Tope = std::numeric_limits<long long>::max();
            Giro = 0;
            return Cuenta;
        };
        for (int Intento = 0;; ++Intento) {
            Tope = Nodos + (NodosPorIntento << std::min(Intento, 40));
            Giro = Intento == 0 ? 0u : Mezclar(static_cast<unsigned>(Intento));
            Copiar(Pila[0].E, Raiz);
            const int Cuenta = Contar(0, TodasLasPartes, Limite);
            if (!Agotado)
                return Fin(Cuenta);
            Agotado = false;
            Descartar();
            if (NumeroHalladas >= Limite) {
                Copiar(Pila[0].Sol[0], Halladas[0]);
                Copiar(Pila[0].Sol[1], Halladas[NumeroHalladas - 1]);
                return Fin(Limite);
            }
        }
    }
    static unsigned Mezclar(unsigned X) {
        X = (X ^ 61u) ^ (X >> 16);
        X *= 9u;
        X ^= X >> 4;
        X *= 0x27d4eb2du;
        return X ^ (X >> 15);
    }
    // A completion met by the search, kept across its restarts.
    void Hallada(const Mascaras& E) {
        if (ConBloqueos || NumeroHalladas == 2)
            return;
        if (NumeroHalladas == 1 &&
            std::equal(E.begin(), E.begin() + T.Celdas, Halladas[0].begin()))
            return;
        Copiar(Halladas[NumeroHalladas++], E);
    }

    const Red& T;
    // Most lone grids take under fifty nodes; an empty one, 49. 48 and 96
    // did worse on random sets.
    static constexpr long long NodosPorIntento = 64;
    long long Tope = std::numeric_limits<long long>::max();
    bool Agotado = false;
    unsigned Giro = 0; // 0: the natural order; else where scans start
    std::array<Mascaras, 2> Halladas{};
    int NumeroHalladas = 0;
    // The thorough search (Estrategia::Completa); the light one starts over.
    const bool ConBloqueos;
    std::unique_ptr<Marco[]> Pila; // written before read
    const unsigned TodasLasPartes;
    // A cell waits at most once: it joins when one candidate is left, and
    // losing that one is a contradiction.
    std::array<std::int16_t, Red::MaxCeldas> Cola{};
    int NumeroCola = 0;
    // Units that may hold a hidden single not yet looked for.
    std::array<std::uint64_t, Red::PalabrasUnidades> Sucias{};
    // Units changed since their crossings were looked at for locked
    // candidates, and since their matching was checked.
    std::array<std::uint64_t, Red::PalabrasUnidades> ParaBloquear{};
    std::array<std::uint64_t, Red::PalabrasUnidades> ParaEmparejar{};
    // Lone parts counted so far; a few megabytes at most.
    static constexpr std::size_t MaximoConocidos = 2048;
    std::unordered_map<Clave, Conocido, HashClave> Conocidos;
    // Grids looked at alone, once the joint search has taken this many nodes.
    static constexpr long long NodosSinSondas = 256;
    std::unique_ptr<Busqueda> Sonda;
    std::unordered_map<Clave, bool, HashClave> Sondeadas;
};

// Counts one puzzle over network T, whose grids are the board's grids
// Cuales in turn, with their clues in Pistas.
int ContarRejillas(const Red& T, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                   int Limite, Rejillas& Primera, Rejillas& Segunda, long long& Nodos) {
    Mascaras Inicio;
    if (!MascarasDePistas(T, Pistas, Cuales, Inicio))
        return 0;
    Busqueda B(T);
    const int Cuenta = B.Contar(Inicio, Limite);
    Nodos += B.Nodos;
    if (Cuenta == 0)
        return 0; // the search's solution slots were never written
    const auto Digitos = [](const Mascaras& E) {
        return [&E](int C) { return DigitoDe(E[Indice(C)]); };
    };
    SacarRejillas(T, Cuales, Primera, Digitos(B.Primera()));
    SacarRejillas(T, Cuales, Segunda, Digitos(Cuenta >= 2 ? B.Segunda() : B.Primera()));
    return Cuenta;
}

Recuento ContarCuatro(const Planteamiento& P, int Limite) {
    Recuento Total;
    long long Producto = 1;
    bool ConSegunda = false;
    for (const Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
        Rejillas Primera{}, Segunda{};
        const Rejilla Cual[] = {R};
        const int Cuenta = ContarRejillas(TopologiaRejilla(), P.Pistas, Cual, Limite, Primera,
                                          Segunda, Total.Nodos);
        if (Cuenta == 0)
            return {0, {}, {}, Total.Nodos};
        const auto G = static_cast<std::size_t>(R);
        Total.Primera[G] = Primera[G];
        Total.Segunda[G] = Cuenta >= 2 && !ConSegunda ? Segunda[G] : Primera[G];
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
    RecuentoEnRed Total;
    if (Limite < 1)
        return Total;
    Busqueda B(R);
    Total.Soluciones = B.Contar(Inicio, Limite);
    Total.Nodos = B.Nodos;
    if (Total.Soluciones >= 1)
        Total.Primera = B.Primera();
    if (Total.Soluciones >= 2)
        Total.Segunda = B.Segunda();
    return Total;
}

bool MascarasDePistas(const Red& R, const Rejillas& Pistas, std::span<const Rejilla> Cuales,
                      Mascaras& C) {
    C.fill(TodosLosDigitos);
    return PonerPistas(R, Pistas, Cuales, [&](int Celda, Digito D) {
        return Colocar(R, C, Celda, BitDe(D), [](int, Mascara) {});
    });
}

RecuentoRejilla ContarSolucionesRejilla(const Cuadricula& Pistas, int Limite) {
    if (Limite < 1)
        return {};
    Rejillas Una{Pistas}, Primera{}, Segunda{};
    const Rejilla A[] = {Rejilla::A};
    long long Nodos = 0;
    const int Cuenta = ContarRejillas(TopologiaRejilla(), Una, A, Limite, Primera, Segunda, Nodos);
    if (Cuenta == 0)
        return {};
    return {Cuenta, Primera[0], Segunda[0]};
}

Recuento ContarSoluciones(const Planteamiento& P, int Limite) {
    if (Limite < 1)
        return {};
    switch (P.Forma) {
    case FormaPuzle::CuatroRejillas:
        return ContarCuatro(P, Limite);
    case FormaPuzle::UnaRejilla: {
        const Rejilla A[] = {Rejilla::A};
        return ContarJuntas(TopologiaRejilla(), A, P, Limite);
    }
    case FormaPuzle::Samurai:
        break;
    }
    return ContarJuntas(TopologiaCruzado(), RejillasCruzado, P, Limite);
}

Planteamiento PlanteamientoVisto(const TableroMemoria& Tablero) {
    Planteamiento P;
    P.Forma = FormaDe(Tablero.Tipo());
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
    for (;;) {
        const Recuento C = ContarSoluciones(P, 2);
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
        if (D == Antes)
            continue;
        if (D >= 1 && D <= 9) {
            Tablero.PonerCifra(Q, D);
            Tablero.PonerDragMode(Q, ModoArrastre::Pista);
        } else {
            Tablero.PonerTexto(Q, QString());
            Tablero.PonerDragMode(Q, ModoArrastre::Ordinaria);
        }
    }
}
