// The workshop that answers a collection on several threads: answers come
// out in the order given, whichever thread finishes first.
#include "Taller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

Respuesta Dicha(const char* Texto) {
    Respuesta R;
    R.Salida = Texto;
    return R;
}

} // namespace

// The first puzzle is held until half of the others are answered: the
// answers still come out in order, an answer made beforehand in its place.
TEST(Workshop, AnswersInTheOrderGivenWhateverFinishesFirst) {
    std::atomic<int> Hechos{0};
    Taller T(4, [&](const PuzleLeido&, qint64 Numero) {
        if (Numero == 1)
            // A lot holds at most 16 puzzles: those behind this one wait with it.
            while (Hechos.load() < 50)
                std::this_thread::yield();
        ++Hechos;
        return Dicha(QByteArray::number(Numero).constData());
    });
    for (int N = 1; N <= 100; ++N) {
        T.Encargar(PuzleLeido{}, N);
        if (N == 60)
            T.Poner(Dicha("hecha"));
    }
    T.Empezar();
    EXPECT_EQ(T.Dentro(), 101u);
    for (int N = 1; N <= 100; ++N) {
        auto R = T.EsperarSiguiente();
        ASSERT_TRUE(R) << N;
        EXPECT_EQ(R->Salida, QByteArray::number(N));
        if (N == 60) {
            R = T.EsperarSiguiente();
            ASSERT_TRUE(R);
            EXPECT_EQ(R->Salida, "hecha");
        }
    }
    EXPECT_FALSE(T.EsperarSiguiente());
    EXPECT_EQ(T.Dentro(), 0u);
}
