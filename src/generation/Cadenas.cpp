#include "Cadenas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

namespace {

constexpr std::uint16_t DigitosCelda = TodosLosDigitos;
constexpr std::uint16_t Puesta = Fija;

// What every search reads of the candidates: each open cell's digits, each
// cell's units, and per unit and digit its two places when it has just two.
constexpr int MaxCeldas = Red::MaxCeldas;
constexpr int MaxUnidades = Red::MaxUnidades;

struct Vista {
    static constexpr int N = MaxCeldas;
    static constexpr int UnidadesPorCelda = 5; // a shared cell: A's three, its outer row and column
    const Red& T;
    std::array<std::uint16_t, N> Digitos{};
    std::array<std::array<std::int16_t, UnidadesPorCelda>, N> Unidades{};
    std::array<std::uint8_t, N> NumeroUnidades{};
    // Pareja[U][D]: the two cells of unit U where D may go, or -1.
    std::array<std::array<std::array<std::int16_t, 2>, 10>, MaxUnidades> Pareja{};

    Vista(const Red& R, std::span<const std::uint16_t> Candidatos) : T(R) {
        for (int C = 0; C < T.Celdas; ++C) {
            const std::uint16_t V = Candidatos[static_cast<std::size_t>(C)];
            Digitos[static_cast<std::size_t>(C)] =
                (V & Puesta) ? std::uint16_t{0} : static_cast<std::uint16_t>(V & DigitosCelda);
        }
        for (std::size_t U = 0; U < static_cast<std::size_t>(T.NumeroUnidades); ++U) {
            std::array<int, 10> Cuantas{};
            for (auto& P : Pareja[U])
                P = {-1, -1};
            for (const std::int16_t C : T.Unidades[U]) {
                const auto Cc = static_cast<std::size_t>(C);
                Unidades[Cc][NumeroUnidades[Cc]++] = static_cast<std::int16_t>(U);
                for (unsigned M = Digitos[Cc]; M != 0; M &= M - 1) {
                    const auto D = static_cast<std::size_t>(std::countr_zero(M));
                    if (Cuantas[D] < 2)
                        Pareja[U][D][static_cast<std::size_t>(Cuantas[D])] = C;
                    ++Cuantas[D];
                }
            }
            for (std::size_t D = 1; D <= 9; ++D)
                if (Cuantas[D] != 2)
                    Pareja[U][D] = {-1, -1};
        }
    }

    bool Tiene(int C, int D) const { return (Digitos[static_cast<std::size_t>(C)] >> D) & 1u; }

    // Calls Hacer(cell) for each other cell that is D's other place in a
    // unit of C (a cell may come twice, through two units).
    template <typename F> void Conjugadas(int C, int D, F&& Hacer) const {
        const auto Cc = static_cast<std::size_t>(C);
        for (int I = 0; I < NumeroUnidades[Cc]; ++I) {
            const auto& P =
                Pareja[static_cast<std::size_t>(Unidades[Cc][static_cast<std::size_t>(I)])]
                      [static_cast<std::size_t>(D)];
            if (P[0] == C)
                Hacer(P[1]);
            else if (P[1] == C)
                Hacer(P[0]);
        }
    }

    // Whether the nodes (A, Da) and (B, Db) cannot both be true.
    bool Debiles(int A, int Da, int B, int Db) const {
        return A == B ? Da != Db : Da == Db && T.SonVecinas(A, B);
    }
};

bool BuscarColoreadoEn(const Vista& V, PasoEnRed& H) {
    const Red& T = V.T;
    const int N = T.Celdas;
    std::array<std::int8_t, MaxCeldas> Color{};
    std::vector<int> Grupo;
    for (int D = 1; D <= 9; ++D) {
        Color.fill(-1);
        for (int Inicio = 0; Inicio < N; ++Inicio) {
            if (Color[static_cast<std::size_t>(Inicio)] >= 0 || !V.Tiene(Inicio, D))
                continue;
            // The cluster of Inicio, coloured by a walk over its conjugate pairs.
            Grupo.assign(1, Inicio);
            Color[static_cast<std::size_t>(Inicio)] = 0;
            bool Choque = false;
            for (std::size_t I = 0; I < Grupo.size(); ++I) {
                const int C = Grupo[I];
                const auto Propio = Color[static_cast<std::size_t>(C)];
                V.Conjugadas(C, D, [&](int O) {
                    auto& Otro = Color[static_cast<std::size_t>(O)];
                    if (Otro < 0) {
                        Otro = static_cast<std::int8_t>(1 - Propio);
                        Grupo.push_back(O);
                    } else if (Otro == Propio) {
                        Choque = true; // the candidates already clash: not ours to say
                    }
                });
            }
            if (Grupo.size() < 3 || Choque)
                continue;
            // A colour twice in one unit is false.
            int Falso = -1;
            for (std::size_t I = 0; I < Grupo.size() && Falso < 0; ++I)
                for (std::size_t J = I + 1; J < Grupo.size(); ++J)
                    if (Color[static_cast<std::size_t>(Grupo[I])] ==
                            Color[static_cast<std::size_t>(Grupo[J])] &&
                        T.SonVecinas(Grupo[I], Grupo[J])) {
                        Falso = Color[static_cast<std::size_t>(Grupo[I])];
                        break;
                    }
            H.Vaciar();
            const auto Quitar = [&](int C) {
                H.Quitados.push_back({static_cast<std::int16_t>(C), static_cast<Digito>(D)});
            };
            if (Falso >= 0) {
                for (const int C : Grupo)
                    if (Color[static_cast<std::size_t>(C)] == Falso)
                        Quitar(C);
            } else {
                // A cell outside that sees both colours.
                for (int C = 0; C < N; ++C) {
                    if (Color[static_cast<std::size_t>(C)] >= 0 || !V.Tiene(C, D))
                        continue;
                    bool Ve[2] = {false, false};
                    for (const int G : Grupo)
                        if (T.SonVecinas(C, G))
                            Ve[Color[static_cast<std::size_t>(G)]] = true;
                    if (Ve[0] && Ve[1])
                        Quitar(C);
                }
            }
            if (H.Quitados.empty())
                continue;
            // One colour, then the other.
            for (const int Cual : {0, 1})
                for (const int C : Grupo)
                    if (Color[static_cast<std::size_t>(C)] == Cual)
                        H.Celdas.push_back(static_cast<std::int16_t>(C));
            H.Corte = static_cast<int>(std::count_if(Grupo.begin(), Grupo.end(), [&](int C) {
                return Color[static_cast<std::size_t>(C)] == 0;
            }));
            H.Digitos = static_cast<std::uint16_t>(1u << D);
            return true;
        }
    }
    return false;
}

// A breadth-first walk over the chain's implications from one start node
// assumed false: a strong link makes the next node true, a weak link the
// next false. Nodes are cell * 10 + digit; states node * 2 + truth.
class Buscador {
  public:
    Buscador(const Vista& V, ClaseCadena Clase) : V(V), Clase(Clase) { Visto.fill(0); }

    // The shortest step over every start.
    bool Buscar(PasoEnRed& H) {
        int Mejor = MaximoNodosCadena + 1;
        for (int C = 0; C < V.T.Celdas; ++C) {
            const unsigned Ds = V.Digitos[static_cast<std::size_t>(C)];
            if (Ds == 0 || (Clase == ClaseCadena::XY && std::popcount(Ds) != 2))
                continue;
            for (unsigned M = Ds; M != 0; M &= M - 1) {
                PasoEnRed Este;
                if (DesdeNodo(C * 10 + std::countr_zero(M), Mejor - 1, Este) &&
                    static_cast<int>(Este.Nodos.size()) < Mejor) {
                    Mejor = static_cast<int>(Este.Nodos.size());
                    H = std::move(Este);
                }
            }
        }
        return Mejor <= MaximoNodosCadena;
    }

  private:
    static constexpr int Estados = MaxCeldas * 10 * 2;

    static int CeldaDe(int Nodo) { return Nodo / 10; }
    static int DigitoDe(int Nodo) { return Nodo % 10; }

    // The shortest step from Inicio of at most Tope nodes.
    bool DesdeNodo(int Inicio, int Tope, PasoEnRed& H) {
        ++Sello;
        Cola.clear();
        const int Primero = Inicio * 2; // Inicio, false
        Marcar(Primero, -1, 1);
        Cola.push_back(Primero);
        const int C0 = CeldaDe(Inicio), D0 = DigitoDe(Inicio);
        for (std::size_t I = 0; I < Cola.size(); ++I) {
            const int Estado = Cola[I];
            const int Nodo = Estado / 2, C = CeldaDe(Nodo), D = DigitoDe(Nodo);
            const int Largo = Profundidad[static_cast<std::size_t>(Estado)];
            if (Estado % 2 == 0) {
                // False: each strong link makes its other end true.
                const auto Seguir = [&](int Otro) {
                    const int Siguiente = Otro * 2 + 1;
                    if (Largo < Tope && Marcar(Siguiente, Estado, Largo + 1))
                        Cola.push_back(Siguiente);
                };
                if (Clase != ClaseCadena::XY)
                    V.Conjugadas(C, D, [&](int O) { Seguir(O * 10 + D); });
                if (Clase != ClaseCadena::X) {
                    const unsigned Ds = V.Digitos[static_cast<std::size_t>(C)];
                    if (std::popcount(Ds) == 2)
                        Seguir(C * 10 + std::countr_zero(Ds & ~(1u << D)));
                }
                continue;
            }
            // True: the start is true, or whatever sees both ends goes.
            if (Nodo == Inicio) {
                H.Vaciar();
                H.Colocados.push_back({static_cast<std::int16_t>(C0), static_cast<Digito>(D0)});
                Anotar(Estado, H);
                return true;
            }
            H.Vaciar();
            Eliminaciones(C0, D0, C, D, H);
            if (!H.Quitados.empty()) {
                Anotar(Estado, H);
                return true;
            }
            // Weak links make the next nodes false.
            // (a false node is only worth it if a true one can follow)
            const auto Seguir = [&](int Otro) {
                const int Siguiente = Otro * 2;
                if (Largo + 1 < Tope && Marcar(Siguiente, Estado, Largo + 1))
                    Cola.push_back(Siguiente);
            };
            const auto Cc = static_cast<std::size_t>(C);
            for (int K = 0; K < V.T.NumeroVecinos[Cc]; ++K) {
                const int O = V.T.Vecinos[Cc][static_cast<std::size_t>(K)];
                if (V.Tiene(O, D) && (Clase != ClaseCadena::XY ||
                                      std::popcount(V.Digitos[static_cast<std::size_t>(O)]) == 2))
                    Seguir(O * 10 + D);
            }
            if (Clase == ClaseCadena::Alterna)
                for (unsigned M = V.Digitos[Cc] & ~(1u << D); M != 0; M &= M - 1)
                    Seguir(C * 10 + std::countr_zero(M));
        }
        return false;
    }

    bool Marcar(int Estado, int De, int Largo) {
        const auto E = static_cast<std::size_t>(Estado);
        if (Visto[E] == Sello)
            return false;
        Visto[E] = Sello;
        Padre[E] = De;
        Profundidad[E] = Largo;
        return true;
    }

    // Candidates weakly linked to both (C0, D0) and (C, D), the chain's ends.
    void Eliminaciones(int C0, int D0, int C, int D, PasoEnRed& H) const {
        const auto Quitar = [&](int Cx, int Dx) {
            if ((Cx == C0 && Dx == D0) || (Cx == C && Dx == D) || !V.Tiene(Cx, Dx))
                return;
            if (V.Debiles(Cx, Dx, C0, D0) && V.Debiles(Cx, Dx, C, D) &&
                std::none_of(H.Quitados.begin(), H.Quitados.end(),
                             [&](const CambioEnRed& Q) { return Q.Celda == Cx && Q.D == Dx; }))
                H.Quitados.push_back({static_cast<std::int16_t>(Cx), static_cast<Digito>(Dx)});
        };
        // Whatever is weak to the start is in its cell or among its peers.
        for (unsigned M = V.Digitos[static_cast<std::size_t>(C0)]; M != 0; M &= M - 1)
            Quitar(C0, std::countr_zero(M));
        const auto C0c = static_cast<std::size_t>(C0);
        for (int K = 0; K < V.T.NumeroVecinos[C0c]; ++K)
            Quitar(V.T.Vecinos[C0c][static_cast<std::size_t>(K)], D0);
    }

    // The chain's nodes, cells and digits, from its start to the state Fin.
    void Anotar(int Fin, PasoEnRed& H) const {
        for (int E = Fin; E >= 0; E = Padre[static_cast<std::size_t>(E)])
            H.Nodos.push_back(
                {static_cast<std::int16_t>(CeldaDe(E / 2)), static_cast<Digito>(DigitoDe(E / 2))});
        std::reverse(H.Nodos.begin(), H.Nodos.end());
        for (const CambioEnRed& Nodo : H.Nodos) {
            H.Digitos = static_cast<std::uint16_t>(H.Digitos | 1u << Nodo.D);
            if (H.Celdas.empty() || H.Celdas.back() != Nodo.Celda)
                H.Celdas.push_back(Nodo.Celda);
        }
    }

    const Vista& V;
    ClaseCadena Clase;
    std::array<std::uint32_t, Estados> Visto{};
    std::array<int, Estados> Padre{};
    std::array<int, Estados> Profundidad{};
    std::vector<int> Cola;
    std::uint32_t Sello = 0;
};

} // namespace

bool BuscarColoreado(const Red& T, std::span<const std::uint16_t> Candidatos, PasoEnRed& H) {
    const auto V = std::make_unique<Vista>(T, Candidatos);
    return BuscarColoreadoEn(*V, H);
}

bool BuscarCadena(const Red& T, std::span<const std::uint16_t> Candidatos, ClaseCadena Clase,
                  PasoEnRed& H) {
    const auto V = std::make_unique<Vista>(T, Candidatos);
    const auto B = std::make_unique<Buscador>(*V, Clase);
    return B->Buscar(H);
}

namespace {

bool Cadena(const Red& R, const Mascaras& C, ClaseCadena Clase, Tecnica Cual, PasoEnRed& Paso) {
    if (!BuscarCadena(R, std::span<const std::uint16_t>(C.data(), C.size()), Clase, Paso))
        return false;
    Paso.Decimas = DecimasDeCadena(DecimasDe(Cual), static_cast<int>(Paso.Nodos.size()));
    return true;
}

} // namespace

bool BuscarColoreadoSimple(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return BuscarColoreado(R, std::span<const std::uint16_t>(C.data(), C.size()), Paso);
}

bool BuscarCadenaX(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Cadena(R, C, ClaseCadena::X, Tecnica::CadenaX, Paso);
}

bool BuscarCadenaXY(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Cadena(R, C, ClaseCadena::XY, Tecnica::CadenaXY, Paso);
}

bool BuscarCadenaAlterna(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Cadena(R, C, ClaseCadena::Alterna, Tecnica::CadenaAlterna, Paso);
}
