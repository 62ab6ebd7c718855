#include "BusquedaSamurai.h"

#include "Bandas.h"
#include "BloqueListado.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Propagation and a depth-first count over the Samurai network. At each
// node it branches on the choice with the fewest options among the parts
// being counted. An outer part whose shared block is fixed is counted
// apart, and the counts multiply. One frame of its stack per branching or
// splitting: at most one per cell and one per part.
class BusquedaSamurai {
  public:
    explicit BusquedaSamurai(const Red& Topologia)
        : T(Topologia), Pila(new Marco[Indice(Topologia.Celdas + Topologia.NumeroRejillas + 2)]),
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
        if (!Propagar(E, 0)) // the clues' own singles first
            return 0;
        // A search that grows past its allowance starts again from the
        // root: first with the heavy rules; then, each time, after a round
        // of listing the outer grids' shared block contents (while a grid
        // may be listed), allowed twice as many nodes as the last, in
        // another order. The lists cost nodes too (a grid of few clues has
        // thousands of contents), so a round comes only after a search that
        // did without it.
        Mascaras Raiz = E;
        for (int Intento = 0;; ++Intento) {
            const int Cuenta = Contar(0, TodasLasPartes, Limite);
            if (!Agotado)
                return Cuenta;
            Agotado = false;
            Descartar();
            Pila[0].E = Raiz;
            TodasSucias();
            const bool Listar = Pesada;
            Pesada = true;
            if (!Propagar(Pila[0].E, 0) || (Listar && !ListarRonda()))
                return 0;
            Raiz = Pila[0].E;
            // With every rule on a search's time is still heavy-tailed on
            // sparse sets, as on one grid (Bandas.h): another order.
            Tope = Nodos + (IntentoPesado << std::min(Intento, 40));
            Giro = Intento == 0 ? 0u : MezclarOrden(static_cast<unsigned>(Intento));
        }
    }

    const Mascaras& Primera() const { return Pila[0].Sol[0]; }
    const Mascaras& Segunda() const { return Pila[0].Sol[1]; }

  private:
    struct Marco {
        Mascaras E;      // fully propagated
        Mascaras Sol[2]; // the first two completions found below
    };

    // One branching: cell Celda's candidates, or the places of digit D in
    // unit Unidad (Celda < 0).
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

    // Takes the digits Fuera out of open cell Celda. False when none is left.
    bool Quitar(Mascaras& E, int Celda, unsigned Fuera) {
        Mascara& V = E[Indice(Celda)];
        if ((V & Fuera) == 0)
            return true;
        V = static_cast<Mascara>(V & ~Fuera);
        if (V == 0)
            return false;
        Marcar(Celda);
        if (UnSoloBit(V))
            Cola[Indice(NumeroCola++)] = static_cast<std::int16_t>(Celda);
        return true;
    }

    // Naked singles through the queue, then hidden singles in the units
    // whose candidates changed since they were last looked at, until
    // neither finds anything; then the shared blocks' listed contents, and
    // once the search has grown, locked candidates and each unit's matching.
    // State E is at depth D of the stack. False on a contradiction.
    //
    // A unit's singles are placed as soon as it is looked at, and the naked
    // singles they make go first: looking at all changed units before
    // placing any did fewer scans but cost 5 to 15 % more time on created
    // puzzles and hard 9x9s, and gained nothing on random sets.
    bool Propagar(Mascaras& E, int D) {
        for (;;) {
            while (NumeroCola > 0) {
                const int Celda = Cola[Indice(--NumeroCola)];
                const Mascara V = E[Indice(Celda)];
                if (!(V & Fija) && !Asignar(E, Celda, V))
                    return Descartar();
            }
            const int U = SiguienteSucia();
            if (U < 0) {
                if (const int Filtradas = FiltrarTablas(E, D); Filtradas != 0) {
                    if (Filtradas < 0)
                        return Descartar();
                    continue;
                }
                if (!Pesada)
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
        const auto QuitarDe = [&](const std::int16_t* Celdas, unsigned Digitos) {
            for (int K = 0; K < 6; ++K) {
                // A placed cell never holds them: its peers lost them.
                Quitados += (E[Indice(Celdas[K])] & Digitos) != 0;
                if (!Quitar(E, Celdas[K], Digitos))
                    return false;
            }
            return true;
        };
        for (int I = 0; I < T.NumeroCruces; ++I) {
            const Red::Cruce& X = T.Cruces[Indice(I)];
            if (!Esta(Mirar, X.Bloque) && !Esta(Mirar, X.Linea))
                continue;
            const auto& C = T.CeldasDeCruce[Indice(I)];
            const Bloqueados B = BloqueadosEnCruce(T, E, I);
            if (B.Apuntados != 0 && !QuitarDe(C.data() + 9, B.Apuntados))
                return -1;
            if (B.Reclamados != 0 && !QuitarDe(C.data() + 3, B.Reclamados))
                return -1;
        }
        return Quitados;
    }

    // Each changed unit's matching (Emparejable).
    bool Emparejables(const Mascaras& E) {
        const auto Mirar = ParaEmparejar;
        ParaEmparejar.fill(0);
        for (int U = 0; U < T.NumeroUnidades; ++U)
            if (Esta(Mirar, U) && !Emparejable(T, E, U))
                return false;
        return true;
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
        for (std::size_t W = 0; W < Sucias.size(); ++W) {
            Sucias[W] |= Suyas[W];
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
        for (int P = 0; P < T.NumeroRejillas && Mejor.Opciones > 2; ++P) {
            if (!((Partes >> P) & 1u))
                continue;
            for (int Celda = T.InicioParte[Indice(P)]; Celda < T.InicioParte[Indice(P) + 1];
                 ++Celda)
                if (const Mascara V = E[Indice(Celda)]; !(V & Fija) && Cuantos(V) < Mejor.Opciones) {
                    Mejor = {Cuantos(V), Celda, -1, 0};
                    if (Mejor.Opciones == 2) // no cell has fewer
                        break;
                }
        }
        // A cell of two candidates beats a digit with two places: it took
        // fewer nodes on a Samurai. While the search is light, cells only.
        if (Mejor.Opciones <= 2 || !Pesada)
            return Mejor;
        // A digit with two places in a unit, else three, beats the cell.
        for (int U = 0; U < T.NumeroUnidades; ++U) {
            if (!((Partes >> T.RejillaDeUnidad[Indice(U)]) & 1u))
                continue;
            const ResumenUnidad S = Resumir(T, E, U);
            if (const unsigned Justo = S.Dos & ~S.Tres; Justo != 0)
                return {2, -1, U, DigitoDe(Justo)};
            if (const unsigned Justo = S.Tres & ~S.Cuatro; Mejor.Opciones > 3 && Justo != 0)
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
        ++Nodos;
        if ((!Pesada && Nodos > NodosLigeros) || (Tope >= 0 && Nodos > Tope)) {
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
        if (Sueltas != 0 || UnSoloBit(Partes))
            return ContarAparte(D, Partes & ~Sueltas, Sueltas, Limite);
        if (Nodos > NodosSinSondas && !RejillasPosibles(L.E, Partes))
            return 0;

        const Eleccion Rama = Elegir(L.E, Partes);
        if (Rama.Opciones == 10) {
            Copiar(L.Sol[0], L.E);
            return 1;
        }
        int Total = 0;
        // The options: the cell's candidates, or the unit's cells that may
        // hold the digit.
        unsigned Restantes = 0;
        if (Rama.Celda >= 0) {
            Restantes = L.E[Indice(Rama.Celda)] & TodosLosDigitos;
        } else {
            for (int I = 0; I < 9; ++I)
                if (const Mascara V = L.E[Indice(T.CeldaDe(Rama.Unidad, I))];
                    !(V & Fija) && (V & BitDe(Rama.D)))
                    Restantes |= 1u << I;
        }
        // After a restart the options from a drawn one on, then the rest.
        const unsigned Desde =
            Giro == 0 ? 0u : MezclarOrden(Giro ^ static_cast<unsigned>(Nodos)) % 10u;
        while (Restantes != 0 && Total < Limite) {
            const unsigned Altas = Restantes & (~0u << Desde);
            const int Bit = std::countr_zero(Altas != 0 ? Altas : Restantes);
            Restantes &= ~(1u << Bit);
            const int Celda = Rama.Celda >= 0 ? Rama.Celda : T.CeldaDe(Rama.Unidad, Bit);
            const Mascara M = Rama.Celda >= 0 ? BitDe(Bit) : BitDe(Rama.D);
            Copiar(Hijo.E, L.E);
            for (BloqueListado& X : Tablas)
                X.Heredar(D);
            // The parent's state is fully propagated: nothing is pending.
            if (!Asignar(Hijo.E, Celda, M) || !Propagar(Hijo.E, D + 1)) {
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
            for (BloqueListado& X : Tablas)
                X.Heredar(D);
            const auto Falta = static_cast<int>((Limite + Producto - 1) / Producto);
            const int Cuenta = UnSoloBit(Grupo) ? ContarRejilla(Hijo, std::countr_zero(Grupo), Falta)
                                                : Contar(D + 1, Grupo, Falta);
            if (Agotado || Cuenta == 0)
                return 0;
            CopiarPartes(L.Sol[0], Hijo.Sol[0], Grupo);
            CopiarPartes(L.Sol[1], Hijo.Sol[Cuenta >= 2 && Producto == 1 ? 1 : 0], Grupo);
            Producto = std::min<long long>(Producto * Cuenta, Limite);
        }
        return static_cast<int>(Producto);
    }

    // Grid G's 81 cells' masks in state E, in the grid's order.
    MascarasRejilla DeRejilla(const Mascaras& E, int G) const {
        MascarasRejilla M;
        for (std::size_t I = 0; I < CeldasPorRejilla; ++I)
            M[I] = E[Indice(T.Celda[Indice(G)][I])];
        return M;
    }

    // Counts part P of the frame's state alone on the 9x9 core: every other
    // cell of its grid is fixed, or it is all of A. A part met again in the
    // same state (the rest searched on around it) is answered from what its
    // first count found.
    int ContarRejilla(Marco& M, int P, int Limite) {
        const MascarasRejilla Inicio = DeRejilla(M.E, P);
        Clave K{static_cast<unsigned>(P), Inicio};
        const auto Poner = [&](const Conocido& C) {
            for (int S = 0; S < std::min(C.Cuenta, 2); ++S)
                for (std::size_t I = 0; I < CeldasPorRejilla; ++I)
                    M.Sol[S][Indice(T.Celda[Indice(P)][I])] = C.Sol[S][I];
        };
        if (const auto Hallado = Conocidos.find(K); Hallado != Conocidos.end()) {
            const Conocido& C = Hallado->second;
            if (C.Cuenta < C.Limite || Limite <= C.Limite) {
                Poner(C);
                return std::min(C.Cuenta, Limite);
            }
        }
        const RecuentoBandas R = ContarBandas(Inicio, Limite, IntentoAparte);
        Nodos += R.Nodos;
        if (Conocidos.size() >= MaximoConocidos)
            Conocidos.clear();
        Conocido& Nuevo = Conocidos[K];
        Nuevo = {R.Soluciones, Limite, {R.Primera, R.Segunda}};
        Poner(Nuevo);
        return R.Soluciones;
    }

    // The key of a grid's state: its grid, and its cells' masks. Its
    // completions depend on nothing else.
    struct Clave {
        unsigned Rejilla = 0;
        MascarasRejilla C{};
        friend bool operator==(const Clave&, const Clave&) = default;
    };
    struct HashClave {
        std::size_t operator()(const Clave& K) const {
            std::uint64_t H = 0xcbf29ce484222325u ^ K.Rejilla;
            for (const Mascara M : K.C)
                H = (H ^ M) * 0x100000001b3u;
            return static_cast<std::size_t>(H ^ (H >> 29));
        }
    };
    struct Conocido {
        int Cuenta; // up to Limite
        int Limite; // the limit it was counted to
        MascarasRejilla Sol[2];
    };

    // Whether each grid of the parts, alone with its cells' candidates, can
    // be completed. Where the grids were searched together for long, the
    // search may be deep below a choice that one grid alone already
    // refutes, branching on other grids' cells all the while.
    bool RejillasPosibles(const Mascaras& E, unsigned Partes) {
        for (int G = 0; G < T.NumeroRejillas; ++G) {
            if (!((Partes >> G) & 1u))
                continue;
            const Clave K{1u << 8 | static_cast<unsigned>(G), DeRejilla(E, G)};
            if (const auto Hallada = Sondeadas.find(K); Hallada != Sondeadas.end()) {
                if (!Hallada->second)
                    return false;
                continue;
            }
            const RecuentoBandas R = ContarBandas(K.C, 1, IntentoSonda);
            Nodos += R.Nodos;
            if (Sondeadas.size() >= MaximoConocidos * 8)
                Sondeadas.clear();
            Sondeadas.emplace(K, R.Soluciones > 0);
            if (R.Soluciones == 0)
                return false;
        }
        return true;
    }

    // Whether outer grid G's shared block is open and the grid has enough
    // of its own cells fixed to list the block's contents.
    bool Listable(const Mascaras& E, int G) const {
        int Numero = 0;
        for (int C = T.InicioParte[Indice(G)]; C < T.InicioParte[Indice(G) + 1]; ++C)
            Numero += (E[Indice(C)] & Fija) != 0;
        return Numero >= MinimoFijasParaLista && !Fijas(E, T.Union[Indice(G)]);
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

    // One round of listing each outer grid's shared block contents, as long
    // as they are few, at the root: each grid listed narrows A and through
    // it the next grids' blocks, so those that were too many may be few in
    // the next round, allowed more. Rounds stop once one lists nothing.
    // False when some grid has none.
    bool ListarRonda() {
        if (Ronda >= MaximoContenidos.size())
            return true;
        Mascaras& E = Pila[0].E;
        bool Hecha = false;
        for (int G = 1; G < T.NumeroRejillas; ++G) {
            if (!Listable(E, G) ||
                std::any_of(Tablas.begin(), Tablas.end(),
                            [&](const BloqueListado& X) { return X.Rejilla() == G; }))
                continue;
            auto X = BloqueListado::Listar(T, E, G, T.Celdas + T.NumeroRejillas + 3,
                                           MaximoContenidos[Ronda], MaximoNodosLista[Ronda], Nodos);
            if (!X)
                continue;
            Tablas.push_back(std::move(*X));
            Hecha = true;
            if (!Propagar(E, 0))
                return false;
        }
        Ronda = Hecha ? Ronda + 1 : MaximoContenidos.size();
        return true;
    }

    // Keeps each listed grid's contents that the state at depth D still
    // allows, and takes out of its shared block the digits none of them
    // has there. -1 on a contradiction, 1 when a mask changed, else 0.
    int FiltrarTablas(Mascaras& E, int D) {
        int Cambio = 0;
        for (BloqueListado& X : Tablas) {
            std::array<unsigned, 9> Usados{};
            if (!X.Filtrar(T, E, D, Usados))
                return -1;
            const auto& Union = T.Union[Indice(X.Rejilla())];
            for (std::size_t K = 0; K < 9; ++K) {
                const Mascara V = E[Indice(Union[K])];
                if (V & Fija)
                    continue;
                if (const unsigned Fuera = V & TodosLosDigitos & ~Usados[K]; Fuera != 0) {
                    Quitar(E, Union[K], Fuera); // Usados holds one of its digits
                    Cambio = 1;
                }
            }
        }
        return Cambio;
    }

    const Red& T;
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
    // Locked candidates, the matching and branching on a digit's places
    // once the search has taken this many nodes, from the root again: most
    // Samurai sets need singles only, and the heavy rules cost a node three
    // times as much; but turned on deep in a search they cannot undo the
    // light choices above (a set took 10,000 nodes so, 130 from the root).
    static constexpr long long NodosLigeros = 64;
    bool Pesada = false;
    // A grid counted apart starts over in another order after this many
    // nodes: after 64, as the looks below, a sparse grid whose solutions
    // are few was searched in nine orders before one found them (its set
    // took 31,193 nodes, 9 ms; now 7,766).
    static constexpr long long IntentoAparte = 512;
    // Grids counted alone so far; a few megabytes at most.
    static constexpr std::size_t MaximoConocidos = 2048;
    std::unordered_map<Clave, Conocido, HashClave> Conocidos;
    // Grids looked at alone, once the joint search has taken this many nodes.
    static constexpr long long NodosSinSondas = 256;
    std::unordered_map<Clave, bool, HashClave> Sondeadas;
    // The shared blocks' contents listed in rounds of growing allowance,
    // one before each search from the root after the first heavy one. A
    // grid of 13,500 contents took 57,000 nodes to list, more than the
    // search it spared: the second round stops well short of it.
    static constexpr std::array<int, 3> MaximoContenidos{3000, 8000, 50000};
    static constexpr std::array<long long, 3> MaximoNodosLista{8000, 16000, 200000};
    // Only a grid with this many of its own cells fixed is listed: a grid
    // with few clues has too many contents to list, and searching it
    // within the Samurai is quick.
    static constexpr int MinimoFijasParaLista = 12;
    std::size_t Ronda = 0; // listing rounds done
    bool Agotado = false;
    // With the heavy rules: the first search's allowance (the next ones'
    // doubling), the node count at which the search starts over, and its
    // order then (0: the natural one).
    static constexpr long long IntentoPesado = 4000;
    long long Tope = -1;
    unsigned Giro = 0;
    std::vector<BloqueListado> Tablas;
};

} // namespace

RecuentoEnRed ContarEnCruzado(const Red& R, const Mascaras& Inicio, int Limite) {
    RecuentoEnRed Total;
    if (Limite < 1)
        return Total;
    BusquedaSamurai B(R);
    Total.Soluciones = B.Contar(Inicio, Limite);
    Total.Nodos = B.Nodos;
    if (Total.Soluciones >= 1)
        Total.Primera = B.Primera();
    if (Total.Soluciones >= 2)
        Total.Segunda = B.Segunda();
    return Total;
}
