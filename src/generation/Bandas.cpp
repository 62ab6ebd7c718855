#include "Bandas.h"

#include <algorithm>
#include <bit>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A band's bit for row R (0..2 within the band) and column C: 9 * R + C.
constexpr std::uint32_t Fila9 = 0x1FF;
constexpr std::uint32_t Banda27 = 0x7FFFFFF;

struct Tablas {
    // A row's nine bits to themselves where one is set, else to none.
    std::array<std::uint16_t, 512> Sola{};
    // A row's nine bits to the three blocks it reaches.
    std::array<std::uint8_t, 512> Bloques{};
    // A band's nine (row, block) pairs, bit 3 * row + block, to the band's
    // cells of the pairs that lie in some one-to-one pairing of rows and
    // blocks within them; 0 when none exists.
    std::array<std::uint32_t, 512> Permitidas{};
    // The same pairs' closure as nine bits, for a stack's columns and bands.
    std::array<std::uint16_t, 512> Emparejados{};
    // A band cell's peers in its band: its row and its block.
    std::array<std::uint32_t, 27> VecinasEnBanda{};
    // The band cells of a column, and of a block.
    std::array<std::uint32_t, 9> Columna{};
    std::array<std::uint32_t, 3> Bloque{};
    // The grid index (board order) of each row-major cell, and back.
    std::array<std::uint8_t, 81> IndiceDe{};
    std::array<std::uint8_t, 81> FilaMayor{};
};

constexpr Tablas Construir() {
    Tablas T;
    for (unsigned Fila = 0; Fila < 512; ++Fila)
        T.Sola[Fila] = static_cast<std::uint16_t>(UnSoloBit(Fila) ? Fila : 0u);
    for (unsigned Fila = 0; Fila < 512; ++Fila)
        for (unsigned K = 0; K < 3; ++K)
            if ((Fila >> (3 * K)) & 7u)
                T.Bloques[Fila] = static_cast<std::uint8_t>(T.Bloques[Fila] | 1u << K);
    constexpr int Permutaciones[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                         {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (unsigned Pares = 0; Pares < 512; ++Pares) {
        unsigned Usados = 0;
        for (const auto& P : Permutaciones) {
            unsigned Estos = 0;
            for (int R = 0; R < 3; ++R)
                Estos |= 1u << (3 * R + P[R]);
            if ((Pares & Estos) == Estos)
                Usados |= Estos;
        }
        T.Emparejados[Pares] = static_cast<std::uint16_t>(Usados);
        std::uint32_t Celdas = 0;
        for (int Bit = 0; Bit < 9; ++Bit)
            if ((Usados >> Bit) & 1u)
                Celdas |= 7u << (9 * (Bit / 3) + 3 * (Bit % 3));
        T.Permitidas[Pares] = Celdas;
    }
    for (int I = 0; I < 27; ++I) {
        std::uint32_t M = 0;
        for (int J = 0; J < 27; ++J)
            if (J != I && (J / 9 == I / 9 || (J % 9) / 3 == (I % 9) / 3))
                M |= 1u << J;
        T.VecinasEnBanda[static_cast<std::size_t>(I)] = M;
    }
    for (int C = 0; C < 9; ++C)
        T.Columna[static_cast<std::size_t>(C)] = (1u << C) | (1u << (9 + C)) | (1u << (18 + C));
    for (int K = 0; K < 3; ++K)
        T.Bloque[static_cast<std::size_t>(K)] =
            0x7u << (3 * K) | 0x7u << (9 + 3 * K) | 0x7u << (18 + 3 * K);
    for (int F = 0; F < 9; ++F)
        for (int C = 0; C < 9; ++C) {
            const int Indice = (F / 3 * 3 + C / 3) * 9 + F % 3 * 3 + C % 3;
            T.IndiceDe[static_cast<std::size_t>(F * 9 + C)] = static_cast<std::uint8_t>(Indice);
            T.FilaMayor[static_cast<std::size_t>(Indice)] = static_cast<std::uint8_t>(F * 9 + C);
        }
    return T;
}
constexpr Tablas Tabla = Construir();

// The two bands other than each.
constexpr int OtraBanda[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// Digit D's (0..8) places in band B at Lugares[9 * B + D], placed cells
// included; the cells still open.
struct Estado {
    std::array<std::uint32_t, 27> Lugares;
    std::array<std::uint32_t, 3> Abiertas;
};

class Nucleo {
  public:
    long long Nodos = 0;
    long long Tope = -1; // a node limit, or -1
    bool Agotado = false;
    // 0: the natural order; else which cell of two candidates and which
    // digit come first, drawn from a hash of it and the node count.
    unsigned Giro = 0;

    // What a grid's cells hold before any propagation: per digit and band
    // the placed cells (Fijas), per band all placed cells (Puestas) and
    // the open cells that may take any digit (Libres); the open cells with
    // fewer digits are written straight into the state's boards.
    struct Carga {
        std::array<std::uint32_t, 27> Fijas{};
        std::array<std::uint32_t, 3> Puestas{};
        std::array<std::uint32_t, 3> Libres{};
    };

    // The state of Inicio, propagated; false on a contradiction.
    bool Cargar(const MascarasRejilla& Inicio, Estado& S) {
        Carga C;
        S.Lugares.fill(0);
        for (int B = 0; B < 3; ++B)
            for (int I = 0; I < 27; ++I) {
                const unsigned V = Inicio[Tabla.IndiceDe[static_cast<std::size_t>(27 * B + I)]];
                const std::uint32_t Bit = 1u << I;
                if (V & Fija) {
                    if ((V & TodosLosDigitos) == 0)
                        return Fallar();
                    C.Fijas[Donde(DigitoDe(V) - 1, B)] |= Bit;
                    C.Puestas[static_cast<std::size_t>(B)] |= Bit;
                } else if ((V & TodosLosDigitos) == TodosLosDigitos) {
                    C.Libres[static_cast<std::size_t>(B)] |= Bit;
                } else {
                    for (unsigned M = V & TodosLosDigitos; M != 0; M &= M - 1)
                        S.Lugares[Donde(std::countr_zero(M) - 1, B)] |= Bit;
                }
            }
        return Asentar(C, S);
    }

    // The same from a grid's digits (0: open).
    bool Cargar(const Cuadricula& Pistas, Estado& S) {
        Carga C;
        S.Lugares.fill(0);
        for (int B = 0; B < 3; ++B)
            for (int I = 0; I < 27; ++I) {
                const unsigned D =
                    Pistas.EnOrden(Tabla.IndiceDe[static_cast<std::size_t>(27 * B + I)]);
                const std::uint32_t Bit = 1u << I;
                if (D >= 1 && D <= 9) {
                    C.Fijas[Donde(static_cast<int>(D) - 1, B)] |= Bit;
                    C.Puestas[static_cast<std::size_t>(B)] |= Bit;
                } else {
                    C.Libres[static_cast<std::size_t>(B)] |= Bit;
                }
            }
        return Asentar(C, S);
    }

    // The placed cells taken out of their peers a digit's band at a time
    // (its rows and blocks that hold the digit, then its columns in the
    // other bands), then propagation.
    bool Asentar(const Carga& C, Estado& S) {
        const auto& Fijas = C.Fijas;
        const auto& Puestas = C.Puestas;
        const auto& Libres = C.Libres;
        for (int D = 0; D < 9; ++D) {
            std::array<std::uint32_t, 3> Columnas{};
            for (int B = 0; B < 3; ++B) {
                const std::uint32_t F = Fijas[Donde(D, B)];
                std::uint32_t& L = S.Lugares[Donde(D, B)];
                L |= Libres[static_cast<std::size_t>(B)];
                if (F == 0)
                    continue;
                Columnas[static_cast<std::size_t>(B)] = (F | F >> 9 | F >> 18) & Fila9;
                const std::uint32_t Vecinas = FilasYBloques(F);
                if (Vecinas == Choque) // two cells of a row or a block hold the digit
                    return Fallar();
                L = (L & ~Vecinas & ~Puestas[static_cast<std::size_t>(B)]) | F;
            }
            for (int B = 0; B < 3; ++B) {
                const std::uint32_t Otras = Columnas[static_cast<std::size_t>((B + 1) % 3)] |
                                            Columnas[static_cast<std::size_t>((B + 2) % 3)];
                const std::uint32_t Fuera = Otras | Otras << 9 | Otras << 18;
                if (Fuera & Fijas[Donde(D, B)])
                    return Fallar();
                S.Lugares[Donde(D, B)] &= ~Fuera;
            }
        }
        for (std::size_t B = 0; B < 3; ++B)
            S.Abiertas[B] = Banda27 & ~Puestas[B];
        if ((S.Abiertas[0] | S.Abiertas[1] | S.Abiertas[2]) == 0)
            return true; // a full grid whose digits clash nowhere
        Cambiadas = (1u << 27) - 1;
        BandasCambiadas = 7;
        DigitosCambiados = 0x1FF;
        return Propagar(S);
    }

    // The completions of S (propagated), up to Limite; the first two in
    // Sol[0] and Sol[1].
    int Contar(const Estado& S, int Limite) {
        if (Tope >= 0 && Nodos >= Tope) {
            Agotado = true;
            return 0;
        }
        ++Nodos;
        int B = 0, I = 0, Opciones = 0;
        if (!Elegir(S, B, I, Opciones,
                    Giro == 0 ? 0u : MezclarOrden(Giro + static_cast<unsigned>(Nodos)))) {
            Guardar(S);
            return 1;
        }
        int Total = 0;
        unsigned Digitos = 0;
        for (int D = 0; D < 9; ++D)
            Digitos |= ((S.Lugares[Donde(D, B)] >> I) & 1u) << D;
        // After a restart the digits from a drawn one on, then the rest.
        const unsigned Desde =
            Giro == 0 ? 0u : MezclarOrden(Giro ^ static_cast<unsigned>(Nodos)) % 9u;
        for (unsigned Quedan = Digitos; Quedan != 0 && Total < Limite;) {
            const unsigned Altas = Quedan & (~0u << Desde);
            const int D = std::countr_zero(Altas != 0 ? Altas : Quedan);
            Quedan &= ~(1u << D);
            Estado Hijo = S;
            if (!Poner(Hijo, D, B, I) || !Propagar(Hijo))
                continue;
            Total += Contar(Hijo, Limite - Total);
            if (Agotado)
                return 0;
        }
        return Total;
    }

    // The same, first branching on the open cells of Celdas (row-major)
    // until all are placed; each content of theirs that has a completion is
    // reported.
    template <typename Funcion>
    void Recorrer(const Estado& S, const std::array<int, 9>& Celdas, Funcion&& Anotar) {
        if (Agotado || (Tope >= 0 && Nodos >= Tope)) {
            Agotado = true;
            return;
        }
        ++Nodos;
        int Mejor = -1, Menos = 10;
        for (const int Celda : Celdas) {
            const int B = Celda / 27, I = Celda % 27;
            if (!((S.Abiertas[static_cast<std::size_t>(B)] >> I) & 1u))
                continue;
            int Cuantas = 0;
            for (int D = 0; D < 9; ++D)
                Cuantas += static_cast<int>((S.Lugares[Donde(D, B)] >> I) & 1u);
            if (Cuantas < Menos) {
                Menos = Cuantas;
                Mejor = Celda;
            }
        }
        if (Mejor < 0) {
            if (Contar(S, 1) > 0 && !Agotado)
                Anotar(S);
            return;
        }
        const int B = Mejor / 27, I = Mejor % 27;
        for (int D = 0; D < 9 && !Agotado; ++D) {
            if (!((S.Lugares[Donde(D, B)] >> I) & 1u))
                continue;
            Estado Hijo = S;
            if (Poner(Hijo, D, B, I) && Propagar(Hijo))
                Recorrer(Hijo, Celdas, Anotar);
        }
    }

    // The digit of each cell of a solved state, in the grid's order.
    static Cuadricula Cifras(const Estado& S) {
        Cuadricula G;
        for (int D = 0; D < 9; ++D)
            for (int B = 0; B < 3; ++B)
                for (std::uint32_t X = S.Lugares[Donde(D, B)]; X != 0; X &= X - 1) {
                    const int Celda = 27 * B + std::countr_zero(X);
                    G.EnOrden(Tabla.IndiceDe[static_cast<std::size_t>(Celda)]) =
                        static_cast<Digito>(D + 1);
                }
        return G;
    }

    // The same as masks: the digit's bit, and Fija.
    static MascarasRejilla Mascaras(const Estado& S) {
        MascarasRejilla M{};
        for (int D = 0; D < 9; ++D)
            for (int B = 0; B < 3; ++B)
                for (std::uint32_t X = S.Lugares[Donde(D, B)]; X != 0; X &= X - 1) {
                    const int Celda = 27 * B + std::countr_zero(X);
                    M[Tabla.IndiceDe[static_cast<std::size_t>(Celda)]] =
                        static_cast<Mascara>(BitDe(D + 1) | Fija);
                }
        return M;
    }

    std::array<Estado, 2> Sol{};
    int NumeroSoluciones = 0;

  private:
    // A band's nine boards lie together, so a cell's digits are cleared in
    // one sweep.
    static std::size_t Donde(int D, int B) { return static_cast<std::size_t>(9 * B + D); }

    void Guardar(const Estado& S) {
        if (NumeroSoluciones < 2)
            Sol[static_cast<std::size_t>(NumeroSoluciones++)] = S;
    }

    bool Fallar() {
        Cambiadas = 0;
        BandasCambiadas = 0;
        DigitosCambiados = 0;
        return false;
    }

    // Digit D at bit I of band B: out of its peers.
    bool Poner(Estado& S, int D, int B, int I) {
        const std::uint32_t Bit = 1u << I;
        const auto Quitar = [&](int Digito, int Banda, std::uint32_t Fuera) {
            std::uint32_t& L = S.Lugares[Donde(Digito, Banda)];
            if (L & Fuera) {
                L &= ~Fuera;
                Marcar(Digito, Banda);
            }
        };
        Quitar(D, B, Tabla.VecinasEnBanda[static_cast<std::size_t>(I)]);
        const std::uint32_t Columna = Tabla.Columna[static_cast<std::size_t>(I % 9)];
        Quitar(D, OtraBanda[B][0], Columna);
        Quitar(D, OtraBanda[B][1], Columna);
        QuitarCeldas(S, D, B, Bit);
        S.Abiertas[static_cast<std::size_t>(B)] &= ~Bit;
        return true;
    }

    // Cells Celdas of band B out of every digit's board but D's.
    void QuitarCeldas(Estado& S, int D, int B, std::uint32_t Celdas) {
        std::uint32_t* Tablero = &S.Lugares[Donde(0, B)];
        const std::uint32_t Suyo = Tablero[D];
        unsigned Tocados = 0;
#if defined(__SSE2__)
        // Eight boards four at a time: the cleared ones, and which held a cell.
        const __m128i Fuera = _mm_set1_epi32(static_cast<int>(Celdas));
        const __m128i Cero = _mm_setzero_si128();
        for (int K = 0; K < 8; K += 4) {
            auto* P = reinterpret_cast<__m128i*>(Tablero + K);
            const __m128i L = _mm_loadu_si128(P);
            const __m128i Vacio = _mm_cmpeq_epi32(_mm_and_si128(L, Fuera), Cero);
            Tocados |= static_cast<unsigned>(~_mm_movemask_ps(_mm_castsi128_ps(Vacio)) & 0xF) << K;
            _mm_storeu_si128(P, _mm_andnot_si128(Fuera, L));
        }
        Tocados |= static_cast<unsigned>((Tablero[8] & Celdas) != 0) << 8;
        Tablero[8] &= ~Celdas;
#else
        for (int Otro = 0; Otro < 9; ++Otro) {
            Tocados |= static_cast<unsigned>((Tablero[Otro] & Celdas) != 0) << Otro;
            Tablero[Otro] &= ~Celdas;
        }
#endif
        Tablero[D] = Suyo;
        Tocados &= ~(1u << D);
        if (Tocados != 0) {
            Cambiadas |= Tocados << (9 * B);
            BandasCambiadas |= 1u << B;
            DigitosCambiados |= Tocados;
        }
    }

    // Takes digit D's columns of Columnas (bits 0..8) out of its other two
    // bands.
    void QuitarColumnas(Estado& S, int D, int B, std::uint32_t Columnas) {
        const std::uint32_t Fuera = Columnas | Columnas << 9 | Columnas << 18;
        for (const int Otra : OtraBanda[B])
            if (std::uint32_t& L = S.Lugares[Donde(D, Otra)]; L & Fuera) {
                L &= ~Fuera;
                Marcar(D, Otra);
            }
    }

    // Open cells Celdas of band B, each digit D's now: out of the other
    // digits and of D's other bands' columns. Their peers within the band
    // on D's board are gone already.
    void Fijar(Estado& S, int D, int B, std::uint32_t Celdas) {
        QuitarColumnas(S, D, B, (Celdas | Celdas >> 9 | Celdas >> 18) & Fila9);
        QuitarCeldas(S, D, B, Celdas);
        S.Abiertas[static_cast<std::size_t>(B)] &= ~Celdas;
    }

    // The band's rows and blocks that hold one of Celdas, cells of one
    // digit; Choque when two of them share a row or a block.
    static constexpr std::uint32_t Choque = ~0u;
    static std::uint32_t FilasYBloques(std::uint32_t Celdas) {
        std::uint32_t Vecinas = 0;
        for (int K = 0; K < 3; ++K) {
            const std::uint32_t Fila = Celdas & (Fila9 << (9 * K));
            const std::uint32_t Bloque = Celdas & Tabla.Bloque[static_cast<std::size_t>(K)];
            if ((Fila & (Fila - 1)) != 0 || (Bloque & (Bloque - 1)) != 0)
                return Choque;
            Vecinas |= (Fila != 0 ? Fila9 << (9 * K) : 0u) |
                       (Bloque != 0 ? Tabla.Bloque[static_cast<std::size_t>(K)] : 0u);
        }
        return Vecinas;
    }

    // Digit D in the open cells Celdas of band B: out of their rows and
    // blocks and the rest (Fijar). False when two of them share a row or
    // a block.
    bool Colocar(Estado& S, int D, int B, std::uint32_t Celdas) {
        std::uint32_t Vecinas = FilasYBloques(Celdas);
        if (Vecinas == Choque)
            return false;
        Vecinas &= ~Celdas;
        if (std::uint32_t& L = S.Lugares[Donde(D, B)]; L & Vecinas) {
            L &= ~Vecinas;
            Marcar(D, B);
        }
        Fijar(S, D, B, Celdas);
        return true;
    }

    // A digit's band: its rows and blocks paired; rows with one place left
    // take the digit. After the pairing a row's one place is alone in its
    // block too.
    bool Banda(Estado& S, int X) {
        const std::uint32_t L = S.Lugares[static_cast<std::size_t>(X)];
        const unsigned Pares = Tabla.Bloques[L & Fila9] | Tabla.Bloques[(L >> 9) & Fila9] << 3 |
                               Tabla.Bloques[L >> 18] << 6;
        const std::uint32_t N = L & Tabla.Permitidas[Pares];
        if (N == 0)
            return false;
        if (N != L) {
            S.Lugares[static_cast<std::size_t>(X)] = N;
            BandasCambiadas |= 1u << (X / 9);
            DigitosCambiados |= 1u << (X % 9);
        }
        std::uint32_t Solas = Tabla.Sola[N & Fila9] |
                              std::uint32_t{Tabla.Sola[(N >> 9) & Fila9]} << 9 |
                              std::uint32_t{Tabla.Sola[N >> 18]} << 18;
        Solas &= S.Abiertas[static_cast<std::size_t>(X / 9)];
        if (Solas != 0)
            Fijar(S, X % 9, X / 9, Solas);
        return true;
    }

    // Cells with one digit take it; a cell with none is a contradiction.
    // -1, or how many were placed.
    int Solitarias(Estado& S) {
        int Puestas = 0;
        const unsigned Mirar = BandasCambiadas;
        BandasCambiadas = 0;
        for (int B = 0; B < 3; ++B) {
            if (!((Mirar >> B) & 1u))
                continue;
            std::uint32_t Una = 0, Dos = 0;
            for (int D = 0; D < 9; ++D) {
                const std::uint32_t L = S.Lugares[Donde(D, B)];
                Dos |= Una & L;
                Una |= L;
            }
            const std::uint32_t Abiertas = S.Abiertas[static_cast<std::size_t>(B)];
            if (Abiertas & ~Una)
                return -1;
            const std::uint32_t Solas = Abiertas & ~Dos;
            if (Solas == 0)
                continue;
            for (int D = 0; D < 9; ++D) {
                std::uint32_t& L = S.Lugares[Donde(D, B)];
                const std::uint32_t Suyas = L & Solas;
                if (Suyas == 0)
                    continue;
                if (!Colocar(S, D, B, Suyas)) // two singles of one digit see each other
                    return -1;
            }
            Puestas += std::popcount(Solas);
        }
        return Puestas;
    }

    // Per digit, each stack's three bands paired with its three columns as
    // a band's rows with its blocks (pointing and claiming across bands);
    // then a column with one place takes the digit there. -1 on a column
    // with none, else how many were placed.
    int Columnas(Estado& S) {
        int Puestas = 0;
        const unsigned Mirar = DigitosCambiados;
        DigitosCambiados = 0;
        for (int D = 0; D < 9; ++D) {
            if (!((Mirar >> D) & 1u))
                continue;
            std::array<std::uint32_t, 3> EnColumnas{}; // per band, the columns it reaches
            for (int B = 0; B < 3; ++B) {
                const std::uint32_t L = S.Lugares[Donde(D, B)];
                EnColumnas[static_cast<std::size_t>(B)] = (L | L >> 9 | L >> 18) & Fila9;
            }
            std::array<std::uint32_t, 3> Quedan{}; // per band, the columns that stay
            for (int K = 0; K < 3; ++K) {
                const unsigned Pares = ((EnColumnas[0] >> (3 * K)) & 7u) |
                                       ((EnColumnas[1] >> (3 * K)) & 7u) << 3 |
                                       ((EnColumnas[2] >> (3 * K)) & 7u) << 6;
                const unsigned Juntos = Tabla.Emparejados[Pares];
                if (Juntos == 0)
                    return -1;
                for (std::size_t B = 0; B < 3; ++B)
                    Quedan[B] |= ((Juntos >> (3 * B)) & 7u) << (3 * K);
            }
            std::uint32_t Una = 0, Dos = 0;
            for (int B = 0; B < 3; ++B) {
                std::uint32_t& L = S.Lugares[Donde(D, B)];
                const std::uint32_t Q = Quedan[static_cast<std::size_t>(B)];
                if (const std::uint32_t Fuera = (Q | Q << 9 | Q << 18) ^ Banda27; L & Fuera) {
                    L &= ~Fuera;
                    Marcar(D, B);
                }
                const std::uint32_t R0 = L & Fila9, R1 = (L >> 9) & Fila9, R2 = L >> 18;
                Dos |= (Una & (R0 | R1 | R2)) | (R0 & R1) | ((R0 | R1) & R2);
                Una |= R0 | R1 | R2;
            }
            if (Una != Fila9)
                return -1;
            // The columns with one place: their cells, band by band (their
            // columns differ, so one band's do not reach another's).
            if (const std::uint32_t Solas = Una & ~Dos; Solas != 0) {
                const std::uint32_t EnBanda = Solas | Solas << 9 | Solas << 18;
                for (int B = 0; B < 3; ++B) {
                    const std::uint32_t Aqui =
                        S.Lugares[Donde(D, B)] & EnBanda & S.Abiertas[static_cast<std::size_t>(B)];
                    if (Aqui == 0)
                        continue;
                    if (!Colocar(S, D, B, Aqui))
                        return -1;
                    Puestas += std::popcount(Aqui);
                }
            }
        }
        return Puestas + (Cambiadas != 0);
    }

    bool Propagar(Estado& S) {
        for (;;) {
            while (Cambiadas != 0) {
                const int X = std::countr_zero(Cambiadas);
                Cambiadas &= Cambiadas - 1;
                if (!Banda(S, X))
                    return Fallar();
            }
            int Puestas = Solitarias(S);
            if (Puestas < 0)
                return Fallar();
            if (Puestas > 0)
                continue;
            Puestas = Columnas(S);
            if (Puestas < 0)
                return Fallar();
            if (Puestas == 0)
                return true;
        }
    }

    // An open cell with the fewest digits, two where one has two; false
    // when every cell is placed.
    static bool Elegir(const Estado& S, int& BandaElegida, int& Bit, int& Opciones, unsigned Salto) {
        int Menos = 10;
        for (int B = 0; B < 3; ++B) {
            const std::uint32_t Abiertas = S.Abiertas[static_cast<std::size_t>(B)];
            if (Abiertas == 0)
                continue;
            std::uint32_t Una = 0, Dos = 0, Tres = 0;
            for (int D = 0; D < 9; ++D) {
                const std::uint32_t L = S.Lugares[Donde(D, B)];
                Tres |= Dos & L;
                Dos |= Una & L;
                Una |= L;
            }
            if (std::uint32_t Pares = Abiertas & Dos & ~Tres; Pares != 0) {
                for (unsigned K = Salto % static_cast<unsigned>(std::popcount(Pares)); K > 0; --K)
                    Pares &= Pares - 1;
                BandaElegida = B;
                Bit = std::countr_zero(Pares);
                Opciones = 2;
                return true;
            }
            for (std::uint32_t X = Abiertas; X != 0; X &= X - 1) {
                const int I = std::countr_zero(X);
                int Cuantas = 0;
                for (int D = 0; D < 9; ++D)
                    Cuantas += static_cast<int>((S.Lugares[Donde(D, B)] >> I) & 1u);
                if (Cuantas < Menos) {
                    Menos = Cuantas;
                    BandaElegida = B;
                    Bit = I;
                }
            }
        }
        Opciones = Menos;
        return Menos < 10;
    }

    std::uint32_t Cambiadas = 0; // bit 9 * B + D: that band to look at
    // Bands whose cells, and digits whose columns, changed since they were
    // last looked at.
    unsigned BandasCambiadas = 0;
    unsigned DigitosCambiados = 0;

    void Marcar(int D, int B) {
        Cambiadas |= 1u << Donde(D, B);
        BandasCambiadas |= 1u << B;
        DigitosCambiados |= 1u << D;
    }
};

} // namespace

namespace {

// The count of Inicio (masks or digits), its solutions given back as
// Salida (MascarasRejilla or Cuadricula).
template <typename Salida, typename Entrada>
void Contar(const Entrada& Inicio, int Limite, long long PrimerIntento, int& Soluciones,
            Salida& Primera, Salida& Segunda, long long& Nodos) {
    const auto Dar = [](const Estado& S) {
        if constexpr (std::is_same_v<Salida, Cuadricula>)
            return Nucleo::Cifras(S);
        else
            return Nucleo::Mascaras(S);
    };
    Soluciones = 0;
    if (Limite < 1)
        return;
    Nucleo N;
    Estado S;
    if (!N.Cargar(Inicio, S))
        return;
    // A search's time is heavy-tailed: on a sparse grid one early choice
    // may leave a dead end that takes thousands of nodes to refute, where
    // another order finds two solutions in fifty. So a search that passes
    // its allowance starts over in another order, allowed twice as many
    // nodes, keeping the solutions it met. One that ends within its
    // allowance is exact, and the allowance grows without bound.
    std::array<Salida, 2> Halladas;
    int NumeroHalladas = 0;
    for (int Intento = 0;; ++Intento) {
        N.Tope = N.Nodos + (PrimerIntento << std::min(Intento, 40));
        N.Giro = Intento == 0 ? 0u : MezclarOrden(static_cast<unsigned>(Intento));
        N.NumeroSoluciones = 0;
        const int Cuenta = N.Contar(S, Limite);
        if (!N.Agotado) {
            Soluciones = Cuenta;
            if (Cuenta >= 1)
                Primera = Dar(N.Sol[0]);
            if (Cuenta >= 2)
                Segunda = Dar(N.Sol[1]);
            break;
        }
        N.Agotado = false;
        for (int K = 0; K < N.NumeroSoluciones && NumeroHalladas < 2; ++K) {
            const Salida M = Dar(N.Sol[static_cast<std::size_t>(K)]);
            if (NumeroHalladas == 0 || M != Halladas[0])
                Halladas[static_cast<std::size_t>(NumeroHalladas++)] = M;
        }
        if (Limite <= 2 && NumeroHalladas >= Limite) {
            Soluciones = Limite;
            Primera = Halladas[0];
            Segunda = Halladas[static_cast<std::size_t>(NumeroHalladas - 1)];
            break;
        }
    }
    Nodos += N.Nodos;
}

} // namespace

RecuentoBandas ContarBandas(const MascarasRejilla& Inicio, int Limite, long long PrimerIntento) {
    RecuentoBandas R;
    Contar(Inicio, Limite, PrimerIntento, R.Soluciones, R.Primera, R.Segunda, R.Nodos);
    return R;
}

RecuentoCifras ContarCifras(const Cuadricula& Pistas, int Limite) {
    RecuentoCifras R;
    Contar(Pistas, Limite, IntentoRejilla, R.Soluciones, R.Primera, R.Segunda, R.Nodos);
    return R;
}

bool ContenidosDeBloque(const MascarasRejilla& Inicio, const std::array<std::int16_t, 9>& Celdas,
                        int Maximo, long long MaximoNodos, std::vector<ContenidoBloque>& Contenidos,
                        long long& Nodos) {
    Nucleo N;
    N.Tope = MaximoNodos;
    Estado S;
    if (!N.Cargar(Inicio, S))
        return true;
    std::array<int, 9> Filas{};
    for (std::size_t K = 0; K < 9; ++K)
        Filas[K] = Tabla.FilaMayor[static_cast<std::size_t>(Celdas[K])];
    N.Recorrer(S, Filas, [&](const Estado& Fijo) {
        if (static_cast<int>(Contenidos.size()) >= Maximo) {
            N.Agotado = true;
            return;
        }
        ContenidoBloque C;
        for (std::size_t K = 0; K < 9; ++K) {
            const int B = Filas[K] / 27, I = Filas[K] % 27;
            for (int D = 0; D < 9; ++D)
                if ((Fijo.Lugares[static_cast<std::size_t>(9 * B + D)] >> I) & 1u)
                    C.Digitos[K] = static_cast<Digito>(D + 1);
        }
        Contenidos.push_back(C);
    });
    Nodos += N.Nodos;
    return !N.Agotado;
}
