#pragma once
// The program's one pseudo-random source: uniform values in [0, 1), reseeded
// from the clock before every start-digit draw and at the start of every reveal.

#include <cstdint>

class FuenteAleatoria {
  public:
    virtual ~FuenteAleatoria() = default;
    // Folds the clock into the source. Never restarts a sequence already used:
    // reseeds within one clock tick go on drawing new values.
    virtual void Resembrar() = 0;
    // Uniform in [0, 1).
    virtual double Siguiente() = 0;
};

// Counter-based generator: value n is a bijective mix of (key, n). A reseed
// replaces the key but the draw counter only ever moves forward, so no
// (key, counter) pair is drawn twice and a repeated clock reading cannot
// replay earlier values.
class AzarContador : public FuenteAleatoria {
  public:
    void ResembrarCon(std::uint64_t Tick) { Clave = Mezclar(Tick ^ 0x6A09E667F3BCC909ull); }
    double Siguiente() override {
        ++Contador;
        const std::uint64_t Z = Mezclar(Clave + Contador * 0x9E3779B97F4A7C15ull);
        return static_cast<double>(Z >> 11) * 0x1.0p-53;
    }

    // SplitMix64's finaliser: a bijection of 64-bit values.
    static constexpr std::uint64_t Mezclar(std::uint64_t Z) {
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }

  private:
    std::uint64_t Clave = 0;
    std::uint64_t Contador = 0;
};

// Reseeds from the processor's time-stamp counter where there is one: a
// creation reseeds a few thousand times, and a system clock call per draw
// would cost more than the whole fill.
class AzarReloj final : public AzarContador {
  public:
    AzarReloj();
    void Resembrar() override;
};

// Reproducible source for tests and benchmarks: each reseed reads a fake
// clock that ticks once per reseed.
class AzarSemilla final : public AzarContador {
  public:
    explicit AzarSemilla(std::uint64_t Semilla) : Semilla(Semilla) { Resembrar(); }
    void Resembrar() override { ResembrarCon(Mezclar(Semilla) + Tick++); }

  private:
    std::uint64_t Semilla;
    std::uint64_t Tick = 0;
};
