// The random source.
#include "Azar.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace {

// A seed that never changes must not restart the stream: a thousand reseeds with the same reading
// still give a thousand different draws.
TEST(RandomSource, ReseedingWithTheSameClockReadingGoesOnAlongTheSequence) {
    struct RelojParado final : AzarContador {
        void Resembrar() override { ResembrarCon(42); }
    } Azar;
    std::set<double> Vistos;
    for (int I = 0; I < 1000; ++I) {
        Azar.Resembrar(); // the clock has not moved
        EXPECT_TRUE(Vistos.insert(Azar.Siguiente()).second) << "draw " << I << " repeated";
    }
}

TEST(RandomSource, DrawsAreInTheUnitIntervalAndStartDigitsAreUniform) {
    AzarSemilla Azar(2024);
    std::array<int, 10> Cuenta{};
    const int N = 90000;
    for (int I = 0; I < N; ++I) {
        Azar.Resembrar();
        const double R = Azar.Siguiente();
        ASSERT_GE(R, 0.0);
        ASSERT_LT(R, 1.0);
        // 9 * R + 1 maps [0, 1) to indices 1 to 9, e.g. R = 0.5 gives 5.5, so index 5; index 0
        // must stay empty.
        ++Cuenta[static_cast<size_t>(9 * R + 1)];
    }
    EXPECT_EQ(Cuenta[0], 0);
    double Chi = 0;
    for (int D = 1; D <= 9; ++D)
        Chi += std::pow(Cuenta[static_cast<size_t>(D)] - N / 9.0, 2) / (N / 9.0);
    EXPECT_LT(Chi, 26.1) << "chi-square, 8 degrees of freedom, p = 0.001";
}

TEST(RandomSource, TheClockSourceDoesNotRepeatAcrossInstances) {
    AzarReloj A, B;
    A.Resembrar();
    B.Resembrar();
    EXPECT_NE(A.Siguiente(), B.Siguiente());
}

// The integer draw is the floor(N r + 1) of the same value r.
TEST(RandomSource, IntegerDrawsEqualTheFloorOfTheScaledUnitDraw) {
    for (int N : {2, 3, 9}) {
        AzarSemilla Real(N), Entero(N);
        for (int I = 0; I < 100000; ++I) {
            // Both sources share a seed, so they draw the same r: for N = 3 and r = 0.7, 3.1
            // becomes 3.
            const int Esperado = static_cast<int>(N * Real.Siguiente() + 1);
            ASSERT_EQ(Entero.Tirar(N), Esperado) << "N " << N << ", draw " << I;
        }
    }
    // The top of the interval: r = 1 - 2^-53 still draws N.
    struct Tope final : FuenteAleatoria {
        void Resembrar() override {}
        // The largest double below 1; Tirar(9) must still give 9, not 10.
        double Siguiente() override { return 1.0 - 0x1.0p-53; }
    } Alto;
    EXPECT_EQ(Alto.Tirar(9), 9);
}

} // namespace
