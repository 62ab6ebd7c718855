#include "Soluciones.h"

#include "Red.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr std::uint16_t TodosLosDigitos = 0x3FE; // bits 1..9
// Set on a cell once its digit is fixed and taken out of all its peers.
constexpr std::uint16_t Fija = 0x8000;

// Candidates in a mask, without relying on a popcount instruction.
constexpr std::array<std::uint8_t, 1024> Cuantos = [] {
    std::array<std::uint8_t, 1024> T{};
    for (std::size_t M = 0; M < T.size(); ++M)
        T[M] = static_cast<std::uint8_t>(std::popcount(M));
    return T;
}();

constexpr bool UnSoloBit(std::uint16_t M) {
    return (M & (M - 1)) == 0;
}

template <int N> struct Estado { std::array<std::uint16_t, N> C; };

// Singles propagation and a depth-first count over one network. It branches
// on the unfixed cell with the fewest candidates among the parts being
// counted; an outer part whose shared block is fixed is counted apart, and
// the counts multiply. One level of its stack per branching or splitting:
// at most one per cell and one per part.
template <typename RedT> class Busqueda {
  public:
    static constexpr int N = RedT::Celdas;
    static constexpr int NumeroPartes = RedT::NumeroRejillas;
    static constexpr unsigned TodasLasPartes = (1u << NumeroPartes) - 1;
    using EstadoT = Estado<N>;

    explicit Busqueda(const RedT& T)
        : T(T), Pila(new Nivel[static_cast<std::size_t>(N + NumeroPartes + 2)]) {
        Pila[0].E.C.fill(TodosLosDigitos);
    }

    long long Nodos = 0;

    // Places a clue on the starting state; its consequences wait for Contar.
    bool Poner(int Celda, Digito D) {
        return Asignar(Pila[0].E, Celda, static_cast<std::uint16_t>(1u << D));
    }

    // Counts the completions of the starting state, up to Limite; the first
    // and, with two or more, a second are left in Primera() and Segunda().
    int Contar(int Limite) {
        TodasSucias();
        if (!Propagar(Pila[0].E)) // the clues' own singles first
            return 0;
        return Contar(0, TodasLasPartes, Limite);
    }
    const EstadoT& Primera() const { return Pila[0].Sol[0]; }
    const EstadoT& Segunda() const { return Pila[0].Sol[1]; }

  private:
    struct Nivel {
        EstadoT E;      // fully propagated
        EstadoT Sol[2]; // the first two completions found below
    };

    // Fixes digit bit M in cell Celda and takes it out of the peers; peers
    // left with one candidate wait in the queue.
    bool Asignar(EstadoT& E, int Celda, std::uint16_t M) {
        std::uint16_t& Aqui = E.C[static_cast<std::size_t>(Celda)];
        if ((Aqui & M) == 0)
            return false;
        if (Aqui & Fija)
            return true;
        Aqui = static_cast<std::uint16_t>(M | Fija);
        Marcar(Celda);
        const auto& Vecinos = T.Vecinos[static_cast<std::size_t>(Celda)];
        const int Numero = T.NumeroVecinos[static_cast<std::size_t>(Celda)];
        for (int I = 0; I < Numero; ++I) {
            const std::int16_t Otra = Vecinos[static_cast<std::size_t>(I)];
            std::uint16_t& V = E.C[static_cast<std::size_t>(Otra)];
            if ((V & M) == 0)
                continue;
            if (V & Fija)
                return false;
            V = static_cast<std::uint16_t>(V & ~M);
            if (V == 0)
                return false;
            Marcar(Otra);
            if (UnSoloBit(V))
                Cola[static_cast<std::size_t>(NumeroCola++)] = Otra;
        }
        return true;
    }

    // Naked singles through the queue, then hidden singles in the units
    // whose candidates changed since they were last looked at, until
    // neither finds anything. False on a contradiction.
    bool Propagar(EstadoT& E) {
        for (;;) {
            while (NumeroCola > 0) {
                const int Celda = Cola[static_cast<std::size_t>(--NumeroCola)];
                const std::uint16_t V = E.C[static_cast<std::size_t>(Celda)];
                if (!(V & Fija) && !Asignar(E, Celda, V))
                    return Fallo();
            }
            const int U = SiguienteSucia();
            if (U < 0)
                return true;
            const auto& Unidad = T.Unidades[static_cast<std::size_t>(U)];
            std::uint16_t Una = 0, Dos = 0;
            for (std::int16_t Celda : Unidad) {
                const std::uint16_t V = E.C[static_cast<std::size_t>(Celda)] & TodosLosDigitos;
                Dos |= Una & V;
                Una |= V;
            }
            if (Una != TodosLosDigitos)
                return Fallo();
            const auto Solas = static_cast<std::uint16_t>(Una & ~Dos);
            if (Solas == 0)
                continue;
            for (std::int16_t Celda : Unidad) {
                const std::uint16_t V = E.C[static_cast<std::size_t>(Celda)];
                if ((V & Fija) || (V & Solas) == 0)
                    continue;
                const auto M = static_cast<std::uint16_t>(V & Solas);
                if (!UnSoloBit(M) || !Asignar(E, Celda, M))
                    return Fallo(); // one cell is the only place of two digits
            }
        }
    }

    bool Fallo() {
        NumeroCola = 0;
        Sucias.fill(0);
        return false;
    }

    void Marcar(int Celda) {
        const auto& Suyas = T.UnidadesDeCelda[static_cast<std::size_t>(Celda)];
        for (std::size_t W = 0; W < Sucias.size(); ++W)
            Sucias[W] |= Suyas[W];
    }
    void TodasSucias() {
        for (int U = 0; U < RedT::NumeroUnidades; ++U)
            Sucias[static_cast<std::size_t>(U / 64)] |= std::uint64_t{1} << (U % 64);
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

    static bool Fijas(const EstadoT& E, const typename RedT::Unidad& Celdas) {
        for (std::int16_t C : Celdas)
            if (!(E.C[static_cast<std::size_t>(C)] & Fija))
                return false;
        return true;
    }

    // The unfixed cell of the parts with the fewest candidates, or -1. Ties
    // go to the shared blocks' cells: once a shared block is fixed its outer
    // grid is counted apart.
    int Elegir(const EstadoT& E, unsigned Partes) const {
        int Mejor = -1, MenosCandidatos = 10;
        const auto Mirar = [&](int Celda) {
            const std::uint16_t V = E.C[static_cast<std::size_t>(Celda)];
            if (V & Fija)
                return false;
            if (const int Candidatos = Cuantos[V & TodosLosDigitos]; Candidatos < MenosCandidatos) {
                Mejor = Celda;
                MenosCandidatos = Candidatos;
            }
            return MenosCandidatos == 2; // no cell has fewer
        };
        for (int P = 1; P < NumeroPartes; ++P)
            if ((Partes & 1u) && ((Partes >> P) & 1u))
                for (std::int16_t Celda : T.Union[static_cast<std::size_t>(P)])
                    if (Mirar(Celda))
                        return Mejor;
        for (int P = 0; P < NumeroPartes; ++P) {
            if (!((Partes >> P) & 1u))
                continue;
            const int Fin = T.InicioParte[static_cast<std::size_t>(P) + 1];
            for (int Celda = T.InicioParte[static_cast<std::size_t>(P)]; Celda < Fin; ++Celda)
                if (Mirar(Celda))
                    return Mejor;
        }
        return Mejor;
    }

    void CopiarPartes(EstadoT& Destino, const EstadoT& Origen, unsigned Partes) const {
        for (int P = 0; P < NumeroPartes; ++P)
            if ((Partes >> P) & 1u)
                std::copy(Origen.C.begin() + T.InicioParte[static_cast<std::size_t>(P)],
                          Origen.C.begin() + T.InicioParte[static_cast<std::size_t>(P) + 1],
                          Destino.C.begin() + T.InicioParte[static_cast<std::size_t>(P)]);
    }

    // Counts the completions of the cells of Partes in Pila[D].E, up to
    // Limite, leaving the first two in Pila[D].Sol.
    int Contar(int D, unsigned Partes, int Limite) {
        ++Nodos;
        Nivel& L = Pila[static_cast<std::size_t>(D)];
        Nivel& Hijo = Pila[static_cast<std::size_t>(D) + 1];
        unsigned Sueltas = 0;
        if (Partes & 1u)
            for (int P = 1; P < NumeroPartes; ++P)
                if (((Partes >> P) & 1u) && Fijas(L.E, T.Union[static_cast<std::size_t>(P)]))
                    Sueltas |= 1u << P;
        if (Sueltas != 0)
            return ContarAparte(D, Partes & ~Sueltas, Sueltas, Limite);

        const int Celda = Elegir(L.E, Partes);
        if (Celda < 0) {
            L.Sol[0] = L.E;
            return 1;
        }
        int Total = 0;
        auto Restantes =
            static_cast<std::uint16_t>(L.E.C[static_cast<std::size_t>(Celda)] & TodosLosDigitos);
        while (Restantes != 0 && Total < Limite) {
            const auto M = static_cast<std::uint16_t>(Restantes & -Restantes);
            Restantes = static_cast<std::uint16_t>(Restantes & ~M);
            Hijo.E = L.E;
            // The parent's state is fully propagated: nothing is pending.
            if (!Asignar(Hijo.E, Celda, M) || !Propagar(Hijo.E)) {
                Fallo();
                continue;
            }
            const int Cuenta = Contar(D + 1, Partes, Limite - Total);
            if (Cuenta == 0)
                continue;
            if (Total == 0) {
                L.Sol[0] = Hijo.Sol[0];
                if (Cuenta >= 2)
                    L.Sol[1] = Hijo.Sol[1];
            } else if (Total == 1) {
                L.Sol[1] = Hijo.Sol[0];
            }
            Total += Cuenta;
        }
        return Total;
    }

    // Resto and each part of Sueltas share nothing unfixed: each is counted
    // alone, the most open first, each only as far as the product still
    // needs, and the counts multiply. A group with one solution costs its
    // whole tree to count to two, so one with more is best found first.
    int ContarAparte(int D, unsigned Resto, unsigned Sueltas, int Limite) {
        Nivel& L = Pila[static_cast<std::size_t>(D)];
        Nivel& Hijo = Pila[static_cast<std::size_t>(D) + 1];
        std::array<std::pair<int, unsigned>, NumeroPartes> Grupos{}; // (open cells, parts)
        int NumeroGrupos = 0;
        for (int P = 1; P <= NumeroPartes; ++P)
            if (const unsigned Grupo = P < NumeroPartes ? Sueltas & (1u << P) : Resto; Grupo != 0)
                Grupos[static_cast<std::size_t>(NumeroGrupos++)] = {Abiertas(L.E, Grupo), Grupo};
        // Unused entries, (0, 0), sort last.
        std::sort(Grupos.begin(), Grupos.end(), std::greater<>());
        L.Sol[0] = L.E;
        L.Sol[1] = L.E;
        long long Producto = 1;
        for (int G = 0; G < NumeroGrupos; ++G) {
            const unsigned Grupo = Grupos[static_cast<std::size_t>(G)].second;
            Hijo.E = L.E;
            const auto Falta = static_cast<int>((Limite + Producto - 1) / Producto);
            const int Cuenta = Contar(D + 1, Grupo, Falta);
            if (Cuenta == 0)
                return 0;
            CopiarPartes(L.Sol[0], Hijo.Sol[0], Grupo);
            CopiarPartes(L.Sol[1], Hijo.Sol[Cuenta >= 2 && Producto == 1 ? 1 : 0], Grupo);
            Producto = std::min<long long>(Producto * Cuenta, Limite);
        }
        return static_cast<int>(Producto);
    }

    // Unfixed cells of the parts.
    int Abiertas(const EstadoT& E, unsigned Partes) const {
        int Numero = 0;
        for (int P = 0; P < NumeroPartes; ++P)
            if ((Partes >> P) & 1u)
                for (int C = T.InicioParte[static_cast<std::size_t>(P)];
                     C < T.InicioParte[static_cast<std::size_t>(P) + 1]; ++C)
                    Numero += !(E.C[static_cast<std::size_t>(C)] & Fija);
        return Numero;
    }

    const RedT& T;
    std::unique_ptr<Nivel[]> Pila; // written before read
    // A cell waits at most once: it joins when one candidate is left, and
    // losing that one is a contradiction.
    std::array<std::int16_t, N> Cola{};
    int NumeroCola = 0;
    // Units that may hold a hidden single not yet looked for.
    std::array<std::uint64_t, RedT::PalabrasUnidades> Sucias{};
};

Digito DigitoDe(std::uint16_t V) {
    return static_cast<Digito>(std::countr_zero(static_cast<unsigned>(V & TodosLosDigitos)));
}

// Counts one puzzle over network T, whose grids are the board's grids
// Cuales in turn, with their clues in Pistas.
template <typename RedT>
int ContarEnRed(const RedT& T, const Rejillas& Pistas, std::span<const int> Cuales, int Limite,
                Rejillas& Primera, Rejillas& Segunda, long long& Nodos) {
    Busqueda<RedT> B(T);
    if (!PonerPistas(T, Pistas, Cuales, [&](int Celda, Digito D) { return B.Poner(Celda, D); }))
        return 0;
    const int Cuenta = B.Contar(Limite);
    Nodos += B.Nodos;
    if (Cuenta == 0)
        return 0; // the search's solution slots were never written
    const auto Digitos = [&](const auto& E) {
        return [&E](int C) { return DigitoDe(E.C[static_cast<std::size_t>(C)]); };
    };
    SacarRejillas(T, Cuales, Primera, Digitos(B.Primera()));
    SacarRejillas(T, Cuales, Segunda, Digitos(Cuenta >= 2 ? B.Segunda() : B.Primera()));
    return Cuenta;
}

Recuento ContarNormal(const Planteamiento& P, int Limite) {
    Recuento Total;
    long long Producto = 1;
    bool ConSegunda = false;
    for (int G = 1; G < 5; ++G) {
        Rejillas Primera{}, Segunda{};
        const int R[] = {G};
        const int Cuenta =
            ContarEnRed(TopologiaRejilla(), P.Pistas, R, Limite, Primera, Segunda, Total.Nodos);
        if (Cuenta == 0)
            return {0, {}, {}, Total.Nodos};
        const auto Gs = static_cast<std::size_t>(G);
        Total.Primera[Gs] = Primera[Gs];
        Total.Segunda[Gs] = Cuenta >= 2 && !ConSegunda ? Segunda[Gs] : Primera[Gs];
        ConSegunda = ConSegunda || Cuenta >= 2;
        Producto = std::min<long long>(Producto * Cuenta, Limite);
    }
    Total.Soluciones = static_cast<int>(Producto);
    return Total;
}

Recuento ContarCruzado(const Planteamiento& P, int Limite) {
    Recuento Total;
    const int Todas[] = {0, 1, 2, 3, 4};
    Total.Soluciones = ContarEnRed(TopologiaCruzado(), P.Pistas, Todas, Limite, Total.Primera,
                                   Total.Segunda, Total.Nodos);
    if (Total.Soluciones == 0)
        return {0, {}, {}, Total.Nodos};
    return Total;
}

int DigitoDeTexto(const QString& T) {
    if (T.size() != 1)
        return 0;
    const char16_t C = T.at(0).unicode();
    return C >= u'1' && C <= u'9' ? C - u'0' : 0;
}

} // namespace

RecuentoRejilla ContarSolucionesRejilla(const Cuadricula& Pistas, int Limite) {
    if (Limite < 1)
        return {};
    Rejillas Una{Pistas}, Primera{}, Segunda{};
    const int R[] = {0};
    long long Nodos = 0;
    const int Cuenta = ContarEnRed(TopologiaRejilla(), Una, R, Limite, Primera, Segunda, Nodos);
    if (Cuenta == 0)
        return {};
    return {Cuenta, Primera[0], Segunda[0]};
}

Recuento ContarSoluciones(const Planteamiento& P, int Limite) {
    if (Limite < 1)
        return {};
    switch (P.Forma) {
    case FormaPuzle::CuatroRejillas:
        return ContarNormal(P, Limite);
    case FormaPuzle::UnaRejilla: {
        Recuento Total;
        const int A[] = {0};
        Total.Soluciones = ContarEnRed(TopologiaRejilla(), P.Pistas, A, Limite, Total.Primera,
                                       Total.Segunda, Total.Nodos);
        if (Total.Soluciones == 0)
            return {0, {}, {}, Total.Nodos};
        return Total;
    }
    case FormaPuzle::Samurai:
        break;
    }
    return ContarCruzado(P, Limite);
}

Planteamiento PlanteamientoVisto(const TableroMemoria& Tablero) {
    Planteamiento P;
    P.Forma = FormaDe(Tablero.Tipo());
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, P.Forma) && Tablero.DragMode(Q) == ModoArrastre::Pista)
            DigitoEn(P.Pistas, Q) = static_cast<Digito>(DigitoDeTexto(Tablero.Texto(Q)));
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

void EscribirPlanteamiento(const Planteamiento& P, CeldasTablero& Celdas) {
    for (const PosicionCelda& Q : CeldasDelTablero) {
        if (!CeldaEnJuego(Q, P.Forma))
            continue;
        const Digito D = DigitoEn(P.Pistas, Q);
        // What the puzzle reads there now; a clue mark on other text is no clue.
        const int Antes =
            Celdas.DragMode(Q) == ModoArrastre::Pista ? DigitoDeTexto(Celdas.Texto(Q)) : 0;
        if (D == Antes)
            continue;
        if (D >= 1 && D <= 9) {
            Celdas.PonerTexto(Q, QString::number(D));
            Celdas.PonerDragMode(Q, ModoArrastre::Pista);
        } else {
            Celdas.PonerTexto(Q, QString());
            Celdas.PonerDragMode(Q, ModoArrastre::Ordinaria);
        }
    }
}
