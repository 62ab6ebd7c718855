#pragma once
// A scripted random source: hands out the scripted values first, then goes on
// with a seeded source. Observar, if set, runs at every reseed, that is at the
// start of every placement attempt of the filler and of every reveal.

#include "Azar.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class AzarGuion final : public FuenteAleatoria {
  public:
    explicit AzarGuion(std::vector<double> Guion, std::uint64_t Semilla = 1)
        : Guion(std::move(Guion)), Resto(Semilla) {}

    std::function<void()> Observar;
    int Resiembras = 0;

    void Resembrar() override {
        ++Resiembras;
        if (Observar)
            Observar();
        Resto.Resembrar();
    }
    double Siguiente() override {
        return Siguiente_ < Guion.size() ? Guion[Siguiente_++] : Resto.Siguiente();
    }
    bool GuionAgotado() const { return Siguiente_ >= Guion.size(); }

  private:
    std::vector<double> Guion;
    std::size_t Siguiente_ = 0;
    AzarSemilla Resto;
};
