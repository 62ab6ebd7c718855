// The half turn of clue patterns: where it takes a cell in each form, the
// groups clues come out in, and the checks on a whole pattern.
#include "Simetria.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct CasoGiro {
    FormaPuzle Forma;
    Rejilla R;
    int Fila, Columna; // in grid R
    Rejilla Destino;
    int FilaDestino, ColumnaDestino;
};

TEST(HalfTurn, TakesEachCellToItsPartner) {
    const CasoGiro Casos[] = {
        {FormaPuzle::Samurai, Rejilla::B, 0, 0, Rejilla::E, 8, 8},
        {FormaPuzle::Samurai, Rejilla::C, 0, 8, Rejilla::D, 8, 0},
        {FormaPuzle::Samurai, Rejilla::D, 2, 1, Rejilla::C, 6, 7},
        {FormaPuzle::Samurai, Rejilla::A, 0, 7, Rejilla::A, 8, 1}, // C's shared block onto D's
        {FormaPuzle::Samurai, Rejilla::A, 4, 4, Rejilla::A, 4, 4}, // the board's centre
        {FormaPuzle::Samurai, Rejilla::A, 0, 0, Rejilla::A, 8, 8}, // B's shared block onto E's
        {FormaPuzle::Samurai, Rejilla::B, 4, 8, Rejilla::E, 4, 0},
        {FormaPuzle::CuatroRejillas, Rejilla::B, 0, 0, Rejilla::B, 8, 8},
        {FormaPuzle::CuatroRejillas, Rejilla::D, 4, 4, Rejilla::D, 4, 4},
        {FormaPuzle::CuatroRejillas, Rejilla::E, 1, 7, Rejilla::E, 7, 1},
        {FormaPuzle::UnaRejilla, Rejilla::A, 3, 5, Rejilla::A, 5, 3},
    };
    for (const CasoGiro& C : Casos) {
        const PosicionCelda Q = CeldaSimetrica(CeldaEnRejilla(C.R, C.Fila, C.Columna), C.Forma);
        EXPECT_EQ(NumeroCelda(Q),
                  NumeroCelda(CeldaEnRejilla(C.Destino, C.FilaDestino, C.ColumnaDestino)))
            << static_cast<int>(C.R) << " " << C.Fila << "," << C.Columna;
    }
}

// Each cell in play in exactly one group; pairs of partners, one centre per
// turning piece.
TEST(HalfTurn, GroupsCoverEveryCellInPlayOnce) {
    const struct {
        FormaPuzle Forma;
        Simetria S;
        std::size_t Grupos, Solos;
    } Casos[] = {{FormaPuzle::Samurai, Simetria::Central, 185, 1},
                 {FormaPuzle::CuatroRejillas, Simetria::Central, 164, 4},
                 {FormaPuzle::UnaRejilla, Simetria::Central, 41, 1},
                 {FormaPuzle::Samurai, Simetria::Ninguna, 369, 369}};
    for (const auto& C : Casos) {
        const auto Grupos = GruposDeCeldas(C.Forma, C.S);
        EXPECT_EQ(Grupos.size(), C.Grupos);
        std::set<int> Vistas;
        std::size_t Solos = 0;
        for (const auto& G : Grupos) {
            Solos += G.size() == 1;
            for (const PosicionCelda& P : G) {
                EXPECT_TRUE(CeldaEnJuego(P, C.Forma));
                EXPECT_TRUE(Vistas.insert(NumeroCelda(P)).second);
            }
            if (G.size() == 2) {
                EXPECT_EQ(NumeroCelda(CeldaSimetrica(G[0], C.Forma)), NumeroCelda(G[1]));
            }
        }
        EXPECT_EQ(Solos, C.Solos);
    }
}

TEST(HalfTurn, APatternIsSymmetricOnlyWithEveryPartner) {
    Planteamiento P;
    P.Forma = FormaPuzle::Samurai;
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::B, 0, 0)) = 5;
    EXPECT_FALSE(EsSimetrico(P));
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::E, 8, 8)) = 2;
    EXPECT_TRUE(EsSimetrico(P));
    // A covered cell of an outer grid is not seen: its partner is not asked for.
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::B, 8, 8)) = 1;
    EXPECT_TRUE(EsSimetrico(P));
    // Four grids: B's corner is seen, its partner (0, 0); E turns alone.
    P.Forma = FormaPuzle::CuatroRejillas;
    EXPECT_FALSE(EsSimetrico(P));
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::E, 0, 0)) = 3;
    EXPECT_TRUE(EsSimetrico(P));
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::B, 0, 0)) = 0;
    EXPECT_FALSE(EsSimetrico(P));
}

TEST(HalfTurn, AnEmptyBlockIsFoundInEveryGridInPlay) {
    Planteamiento P;
    P.Forma = FormaPuzle::UnaRejilla;
    for (int B = 0; B < 9; ++B)
        DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::A, B / 3 * 3, B % 3 * 3)) = 1;
    EXPECT_FALSE(HayBloqueVacio(P));
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::A, 6, 6)) = 0;
    EXPECT_TRUE(HayBloqueVacio(P));
    P.Forma = FormaPuzle::CuatroRejillas; // grids B..E are empty
    DigitoEn(P.Pistas, CeldaEnRejilla(Rejilla::A, 6, 6)) = 1;
    EXPECT_TRUE(HayBloqueVacio(P));
}

} // namespace
