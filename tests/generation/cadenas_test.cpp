// Colouring and chains: small candidate states that hold one pattern each,
// found by the search that should find it and by no narrower one; and over
// seeded puzzles, no step ever removes a digit of the one solution or places
// another.
#include "BusquedaLenta.h"
#include "Cadenas.h"
#include "Generador.h"
#include "Niveles.h"
#include "TableroMemoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t Puesta = 0x8000;

// The network cell of a lone grid's row and column.
int CeldaRed(int Fila, int Columna) {
    return TopologiaRejilla().Celda[0][static_cast<std::size_t>(
        NumeroCelda(CeldaEnRejilla(Rejilla::A, Fila, Columna)) % CeldasPorRejilla)];
}

// A lone grid's candidates: every cell open with the digits Fondo, then
// digit D taken out of every cell but those listed, unit by unit as asked.
struct Estado {
    std::array<std::uint16_t, 81> C{};
    explicit Estado(std::uint16_t Fondo) { C.fill(Fondo); }
    Estado& Quitar(int Fila, int Columna, int D) {
        C[static_cast<std::size_t>(CeldaRed(Fila, Columna))] &=
            static_cast<std::uint16_t>(~(1u << D));
        return *this;
    }
    // D stays in row F only at the columns listed.
    Estado& SoloEnFila(int F, int D, std::initializer_list<int> Columnas) {
        for (int Col = 0; Col < 9; ++Col)
            if (std::find(Columnas.begin(), Columnas.end(), Col) == Columnas.end())
                Quitar(F, Col, D);
        return *this;
    }
    Estado& SoloEnColumna(int Col, int D, std::initializer_list<int> Filas) {
        for (int F = 0; F < 9; ++F)
            if (std::find(Filas.begin(), Filas.end(), F) == Filas.end())
                Quitar(F, Col, D);
        return *this;
    }
    Estado& Celda(int F, int Col, std::initializer_list<int> Digitos) {
        std::uint16_t M = 0;
        for (const int D : Digitos)
            M = static_cast<std::uint16_t>(M | 1u << D);
        C[static_cast<std::size_t>(CeldaRed(F, Col))] = M;
        return *this;
    }
};

constexpr std::uint16_t Todos = 0x3FE;
constexpr std::uint16_t SieteOchoNueve = (1u << 7) | (1u << 8) | (1u << 9);

using Quitados = std::set<std::pair<int, int>>; // (network cell, digit)

Quitados Q(int D, std::initializer_list<std::pair<int, int>> Lugares) {
    Quitados R;
    for (const auto& [F, Col] : Lugares)
        R.emplace(CeldaRed(F, Col), D);
    return R;
}

enum class Busqueda { Coloreado, X, XY, Alterna };

bool Buscar(Busqueda B, const Estado& E, PasoEnRed& H) {
    const auto& T = TopologiaRejilla();
    switch (B) {
    case Busqueda::Coloreado:
        return BuscarColoreado(T, std::span<const std::uint16_t>(E.C), H);
    case Busqueda::X:
        return BuscarCadena(T, std::span<const std::uint16_t>(E.C), ClaseCadena::X, H);
    case Busqueda::XY:
        return BuscarCadena(T, std::span<const std::uint16_t>(E.C), ClaseCadena::XY, H);
    case Busqueda::Alterna:
        return BuscarCadena(T, std::span<const std::uint16_t>(E.C), ClaseCadena::Alterna, H);
    }
    return false;
}

struct CasoPatron {
    const char* Nombre;
    Estado Candidatos;
    Busqueda Primera;             // the narrowest search that sees it
    Quitados Esperados;           // what it removes
    int Nodos;                    // the chain's length (0 for a colouring)
    std::vector<Busqueda> Ciegas; // narrower searches that must not see it
    friend void PrintTo(const CasoPatron& C, std::ostream* Os) { *Os << C.Nombre; }
};

std::vector<CasoPatron> Patrones() {
    std::vector<CasoPatron> Casos;
    // 7 in row 0 only at columns 0 and 5, in column 0 at rows 0 and 7, in
    // column 5 at rows 0 and 6: colours (0,0) (6,5) against (0,5) (7,0).
    // The cells in row 6 of block 6 and in row 7 of block 7 see both.
    Casos.push_back({"ColourTrap",
                     Estado(SieteOchoNueve)
                         .SoloEnFila(0, 7, {0, 5})
                         .SoloEnColumna(0, 7, {0, 7})
                         .SoloEnColumna(5, 7, {0, 6}),
                     Busqueda::Coloreado,
                     Q(7, {{6, 1}, {6, 2}, {7, 3}, {7, 4}}),
                     0,
                     {}});
    // Conjugates (0,0)-(0,5) row 0, (0,5)-(4,5) column 5, (4,5)-(4,1) row 4,
    // (4,1)-(1,1) column 1: (0,0) and (1,1) share a colour and a block, so
    // that colour is false.
    Casos.push_back({"ColourWrap",
                     Estado(SieteOchoNueve)
                         .SoloEnFila(0, 7, {0, 5})
                         .SoloEnColumna(5, 7, {0, 4})
                         .SoloEnFila(4, 7, {1, 5})
                         .SoloEnColumna(1, 7, {1, 4}),
                     Busqueda::Coloreado,
                     Q(7, {{0, 0}, {4, 5}, {1, 1}}),
                     0,
                     {}});
    // A skyscraper: 5 in column 1 at rows 1 and 7, in column 6 at rows 2
    // and 7; the two bases share row 7, so one of (1,1) and (2,6) holds 5.
    // Two clusters: no colouring sees it.
    Casos.push_back({"XChainSkyscraper",
                     Estado(static_cast<std::uint16_t>((1u << 5) | (1u << 8) | (1u << 9)))
                         .SoloEnColumna(1, 5, {1, 7})
                         .SoloEnColumna(6, 5, {2, 7}),
                     Busqueda::X,
                     Q(5, {{1, 7}, {1, 8}, {2, 0}, {2, 2}}),
                     4,
                     {Busqueda::Coloreado}});
    // Four cells of two digits, 12 - 23 - 34 - 41, from (0,0) to (5,1): one of
    // the two ends holds 1.
    Casos.push_back({"XYChain",
                     Estado(Todos)
                         .Celda(0, 0, {1, 2})
                         .Celda(0, 6, {2, 3})
                         .Celda(5, 6, {3, 4})
                         .Celda(5, 1, {4, 1}),
                     Busqueda::XY,
                     Q(1, {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}),
                     8,
                     {Busqueda::Coloreado, Busqueda::X}});
    // (0,0) holds 1 or 2; 2 in column 4 only at rows 0 and 6; 1 in row 6
    // only at columns 0 and 4: 1 at (0,0) or, through 2 at (6,4), at (6,0).
    Casos.push_back(
        {"AlternatingChain",
         Estado(Todos).Celda(0, 0, {1, 2}).SoloEnColumna(4, 2, {0, 6}).SoloEnFila(6, 1, {0, 4}),
         Busqueda::Alterna,
         Q(1, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}}),
         6,
         {Busqueda::Coloreado, Busqueda::X, Busqueda::XY}});
    return Casos;
}

class Pattern : public ::testing::TestWithParam<CasoPatron> {};

TEST_P(Pattern, IsFoundByItsSearchAndNotByNarrowerOnes) {
    const CasoPatron& Caso = GetParam();
    PasoEnRed H;
    ASSERT_TRUE(Buscar(Caso.Primera, Caso.Candidatos, H));
    Quitados Hechos;
    for (const CambioEnRed& Q : H.Quitados)
        Hechos.emplace(Q.Celda, Q.D);
    EXPECT_EQ(Hechos, Caso.Esperados);
    EXPECT_TRUE(H.Colocados.empty());
    EXPECT_EQ(static_cast<int>(H.Nodos.size()), Caso.Nodos);
    EXPECT_FALSE(H.Celdas.empty());
    for (const Busqueda B : Caso.Ciegas) {
        PasoEnRed Otro;
        EXPECT_FALSE(Buscar(B, Caso.Candidatos, Otro)) << "search " << static_cast<int>(B);
    }
    // A wider search sees it too (maybe through another chain of equal worth).
    if (Caso.Primera != Busqueda::Coloreado) {
        PasoEnRed Ancho;
        ASSERT_TRUE(Buscar(Busqueda::Alterna, Caso.Candidatos, Ancho));
        EXPECT_LE(static_cast<int>(Ancho.Nodos.size()), Caso.Nodos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Pattern, ::testing::ValuesIn(Patrones()),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

TEST(ChainRating, RisesATenthAsTheLengthPassesEachStep) {
    const std::pair<int, int> Casos[] = {{4, 66}, {5, 67},  {6, 67},  {7, 68},  {8, 68},
                                         {9, 69}, {12, 69}, {13, 70}, {16, 70}, {17, 71}};
    for (const auto& [Nodos, Decimas] : Casos)
        EXPECT_EQ(DecimasDeCadena(66, Nodos), Decimas) << Nodos << " nodes";
}

// The candidates a puzzle's clues leave (each clue's digit out of its
// peers), on a network of the board's grids Cuales.
std::vector<std::uint16_t> CandidatosDe(const Red& T, const Planteamiento& P,
                                        std::span<const Rejilla> Cuales) {
    std::vector<std::uint16_t> C(static_cast<std::size_t>(T.Celdas), Todos);
    PonerPistas(T, P.Pistas, Cuales, [&](int Celda, Digito D) {
        C[static_cast<std::size_t>(Celda)] = static_cast<std::uint16_t>(Puesta | 1u << D);
        return true;
    });
    for (int Celda = 0; Celda < T.Celdas; ++Celda)
        if (C[static_cast<std::size_t>(Celda)] & Puesta)
            for (int K = 0; K < T.NumeroVecinos[static_cast<std::size_t>(Celda)]; ++K) {
                auto& O = C[static_cast<std::size_t>(
                    T.Vecinos[static_cast<std::size_t>(Celda)][static_cast<std::size_t>(K)])];
                if (!(O & Puesta))
                    O &= static_cast<std::uint16_t>(~(C[static_cast<std::size_t>(Celda)] & Todos));
            }
    return C;
}

// The solution's digit of each network cell.
std::vector<int> SolucionEnRed(const Red& T, const Rejillas& Solucion,
                               std::span<const Rejilla> Cuales) {
    std::vector<int> S(static_cast<std::size_t>(T.Celdas));
    for (std::size_t G = 0; G < Cuales.size(); ++G)
        for (const PosicionCelda& P : CeldasDe(Cuales[G]))
            S[static_cast<std::size_t>(
                T.Celda[G][static_cast<std::size_t>(NumeroCelda(P) % CeldasPorRejilla)])] =
                DigitoEn(Solucion, P);
    return S;
}

// Runs every search over and over on the candidates, applying each step,
// and checks it against the solution; counts the steps of each search.
void Recorrer(const Red& T, std::vector<std::uint16_t> C, const std::vector<int>& Solucion,
              std::array<int, 4>& Pasos) {
    for (int Vuelta = 0; Vuelta < 60; ++Vuelta) {
        bool Avance = false;
        for (int B = 0; B < 4 && !Avance; ++B) {
            PasoEnRed H;
            const std::span<const std::uint16_t> Vista(C);
            const bool Hallado = B == 0
                                     ? BuscarColoreado(T, Vista, H)
                                     : BuscarCadena(T, Vista, static_cast<ClaseCadena>(B - 1), H);
            if (!Hallado)
                continue;
            ASSERT_FALSE(H.Quitados.empty() && H.Colocados.empty());
            for (const auto& [Celda, D] : H.Quitados) {
                ASSERT_NE(Solucion[static_cast<std::size_t>(Celda)], D)
                    << "search " << B << " removes the solution's digit at cell " << Celda;
                C[static_cast<std::size_t>(Celda)] &= static_cast<std::uint16_t>(~(1u << D));
            }
            for (const auto& [Celda, D] : H.Colocados) {
                ASSERT_EQ(Solucion[static_cast<std::size_t>(Celda)], D) << "search " << B;
                C[static_cast<std::size_t>(Celda)] = static_cast<std::uint16_t>(Puesta | 1u << D);
            }
            ++Pasos[static_cast<std::size_t>(B)];
            Avance = true;
        }
        if (!Avance)
            return;
    }
}

TEST(ChainSteps, NeverContradictTheOneSolution) {
    std::array<int, 4> Pasos{};
    for (const TipoSudoku Tipo : {TipoSudoku::Normal, TipoSudoku::Cruzado}) {
        for (std::uint64_t Semilla = 1; Semilla <= 6; ++Semilla) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << Semilla << " layout " << static_cast<int>(Tipo));
            AzarSemilla Azar(Semilla * 977);
            Generador Gen(Azar);
            Gen.NumeroPistas = 25;
            SudokuNuevo Nuevo = Gen.Crear(Tipo);
            const ResultadoUnica U = CompletarUnica(Nuevo.Tablero, Nuevo.Respuesta, Azar);
            ASSERT_TRUE(U.Unica);
            const Planteamiento P = PlanteamientoVisto(Nuevo.Tablero);
            if (Tipo == TipoSudoku::Normal) {
                for (const Rejilla G : {Rejilla::B, Rejilla::C}) {
                    const Rejilla Cual[] = {G};
                    const Red& T = TopologiaRejilla();
                    Recorrer(T, CandidatosDe(T, P, Cual), SolucionEnRed(T, U.Solucion, Cual),
                             Pasos);
                }
            } else {
                const Red& T = TopologiaCruzado();
                Recorrer(T, CandidatosDe(T, P, RejillasCruzado),
                         SolucionEnRed(T, U.Solucion, RejillasCruzado), Pasos);
            }
        }
    }
    // Every search took steps: the check saw each of them at work.
    for (std::size_t B = 0; B < 4; ++B)
        EXPECT_GT(Pasos[B], 0) << "search " << B;
}

// Through the grader: an experto puzzle's path takes colouring or chain
// steps, each rated at least its row's and as its length says, none
// removing a digit of the answer; the hardest step is the grade.
TEST(ChainSteps, TakeTheirPlaceInTheSolutionPath) {
    for (const TipoSudoku Tipo : {TipoSudoku::Cruzado, TipoSudoku::Normal}) {
        AzarSemilla Azar(41);
        Generador Gen(Azar);
        const ResultadoNivel H =
            CrearSudokuConNivel(Gen, Azar, Tipo, Nivel::Experto, Simetria::Central);
        ASSERT_TRUE(H.Logrado()) << H.Fracaso.toStdString();
        const Explicacion E = Explicar(H.Puzle);
        ASSERT_TRUE(E.Nota.Resuelta);
        int DeCadenas = 0, Mayor = 0;
        for (const Paso& P : E.Pasos) {
            ASSERT_TRUE(P.Cual.has_value());
            Mayor = std::max(Mayor, P.Decimas);
            if (Ficha(*P.Cual).NivelMinimo != Nivel::Experto)
                continue;
            ++DeCadenas;
            EXPECT_GE(P.Decimas, DecimasDe(*P.Cual));
            EXPECT_LE(P.Decimas, DecimasMasAltas(Ficha(*P.Cual)));
            EXPECT_FALSE(P.Celdas.empty());
            for (const Cambio& Q : P.Quitados) {
                EXPECT_NE(DigitoEn(H.Respuesta, Q.Celda), Q.D) << Ficha(*P.Cual).Nombre;
            }
            for (const Cambio& Q : P.Colocados) {
                EXPECT_EQ(DigitoEn(H.Respuesta, Q.Celda), Q.D) << Ficha(*P.Cual).Nombre;
            }
        }
        EXPECT_GT(DeCadenas, 0);
        EXPECT_EQ(Mayor, E.Nota.Decimas);
    }
}

} // namespace
