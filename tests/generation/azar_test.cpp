// The random source.
#include "Azar.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace {

TEST(Azar, ReseedingWithTheSameClockReadingGoesOnAlongTheSequence) {
    struct RelojParado final : AzarContador {
        void Resembrar() override { ResembrarCon(42); }
    } Azar;
    std::set<double> Vistos;
    for (int I = 0; I < 1000; ++I) {
        Azar.Resembrar(); // the clock has not moved
        EXPECT_TRUE(Vistos.insert(Azar.Siguiente()).second) << "draw " << I << " repeated";
    }
}

TEST(Azar, DrawsAreInTheUnitIntervalAndStartDigitsAreUniform) {
    AzarSemilla Azar(2024);
    std::array<int, 10> Cuenta{};
    const int N = 90000;
    for (int I = 0; I < N; ++I) {
        Azar.Resembrar();
        const double R = Azar.Siguiente();
        ASSERT_GE(R, 0.0);
        ASSERT_LT(R, 1.0);
        ++Cuenta[static_cast<size_t>(9 * R + 1)];
    }
    EXPECT_EQ(Cuenta[0], 0);
    double Chi = 0;
    for (int D = 1; D <= 9; ++D)
        Chi += std::pow(Cuenta[static_cast<size_t>(D)] - N / 9.0, 2) / (N / 9.0);
    EXPECT_LT(Chi, 26.1) << "chi-square, 8 degrees of freedom, p = 0.001";
}

TEST(Azar, TheClockSourceDoesNotRepeatAcrossInstances) {
    AzarReloj A, B;
    A.Resembrar();
    B.Resembrar();
    EXPECT_NE(A.Siguiente(), B.Siguiente());
}

} // namespace
