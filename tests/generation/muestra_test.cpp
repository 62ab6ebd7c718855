// The counter against the counts an earlier counter gave on a fixed sample
// of random clue sets of each form (MuestraAlAzar.h): a change of search,
// propagation or core must leave every count as it was, and each solution
// it reports must be one.
#include "BusquedaLenta.h"
#include "ConteosRegistrados.h"
#include "MuestraAlAzar.h"
#include "Soluciones.h"
#include "Validez.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Muestra {
    const char* Nombre;
    FormaPuzle Forma;
    std::string_view Conteos;
};

class RandomSample : public ::testing::TestWithParam<Muestra> {};

TEST_P(RandomSample, CountsAsRecorded) {
    const Muestra& M = GetParam();
    int Distintos = 0;
    for (int I = 0; I < static_cast<int>(M.Conteos.size()); ++I) {
        const Planteamiento P = ConjuntoDeMuestra(M.Forma, I);
        const Recuento R = ContarSoluciones(P, 2);
        const int Esperado = M.Conteos[static_cast<std::size_t>(I)] - '0';
        if (R.Soluciones != Esperado && ++Distintos <= 5)
            ADD_FAILURE() << "set " << I << ": " << R.Soluciones << " instead of " << Esperado;
        for (int K = 0; K < std::min(R.Soluciones, 2); ++K) {
            const Rejillas& S = K == 0 ? R.Primera : R.Segunda;
            bool Valida = RespetaPlanteamiento(S, P);
            for (const Rejilla G : TodasLasRejillas)
                if (RejillaEnJuego(P.Forma, G))
                    Valida = Valida && EsSudokuValido(S[static_cast<std::size_t>(G)]);
            if (P.Forma == FormaPuzle::Samurai)
                Valida = Valida && BloquesCompartidosIguales(S);
            EXPECT_TRUE(Valida) << "set " << I << ", solution " << K + 1;
        }
        if (R.Soluciones >= 2) {
            EXPECT_NE(R.Primera, R.Segunda) << "set " << I;
        }
    }
    EXPECT_EQ(Distintos, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, RandomSample,
                         ::testing::Values(Muestra{"Samurai", FormaPuzle::Samurai, ConteosSamurai},
                                           Muestra{"Nine", FormaPuzle::UnaRejilla, ConteosNueve},
                                           Muestra{"FourGrids", FormaPuzle::CuatroRejillas,
                                                   ConteosCuatro}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// The sample is what it claims: sets of every kind of answer, and the
// counts of its lone grids agree with the plain search's.
TEST(RandomSample, HoldsEveryAnswerAndTheLoneGridsAgreeWithAPlainSearch) {
    for (const std::string_view Conteos : {ConteosSamurai, ConteosNueve, ConteosCuatro})
        for (const char C : {'0', '1', '2'})
            EXPECT_NE(Conteos.find(C), std::string_view::npos);
    for (int I = 0; I < 200; ++I) {
        const Planteamiento P = ConjuntoDeMuestra(FormaPuzle::UnaRejilla, I);
        int Pistas = 0;
        for (std::size_t K = 0; K < CeldasPorRejilla; ++K)
            Pistas += P.Pistas[0].EnOrden(K) != 0;
        if (Pistas < 25)
            continue; // the plain search is slow on sparse grids with no solution
        EXPECT_EQ(ContarLentoRejilla(P.Pistas[0], 2), ConteosNueve[static_cast<std::size_t>(I)] - '0')
            << "set " << I;
    }
}

} // namespace
