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
    // floor(N r + 1) for a fresh draw r: 1 to N, each equally likely.
    virtual int Tirar(int N) { return static_cast<int>(N * Siguiente() + 1); }
};

// Counter-based generator: value n is a mix of (key, n). A reseed
// replaces the key but the draw counter only ever moves forward, so no
// (key, counter) pair is drawn twice and a repeated clock reading cannot
// replay earlier values.
class AzarContador : public FuenteAleatoria {
  public:
    explicit AzarContador(std::uint64_t SalDada = 0) : Sal(SalDada) {}

    // The key depends on the clock reading and on the source's salt, so two
    // sources reading the same tick still draw differently.
    void ResembrarCon(std::uint64_t Tick) {
        if (Tick != UltimoTick) { // most reseeds fall within the same tick
            UltimoTick = Tick;
            Clave = Mezclar(Tick ^ Sal);
        }
    }
    double Siguiente() override { return static_cast<double>(Bits53()) * 0x1.0p-53; }
    // The same floor(N r + 1) in integers, exactly: r is Bits53() / 2^53. It
    // saves the filler a chain of floating-point steps on every draw.
    int Tirar(int N) override {
        return static_cast<int>((Bits53() * static_cast<std::uint64_t>(N)) >> 53) + 1;
    }

    // SplitMix64's finaliser: a bijection of 64-bit values.
    static constexpr std::uint64_t Mezclar(std::uint64_t Z) {
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }

  private:
    __extension__ using Producto = unsigned __int128;

    std::uint64_t Bits53() {
        ++Contador;
        // One 64x64->128 multiply, folded (wyrand's mixer): the filler waits on
        // every draw, so a short chain matters more than a long finaliser.
        const std::uint64_t Z = Clave + Contador * 0xA0761D6478BD642Full;
        const Producto M = static_cast<Producto>(Z) * (Z ^ 0xE7037ED1A0B428DBull);
        return (static_cast<std::uint64_t>(M >> 64) ^ static_cast<std::uint64_t>(M)) >> 11;
    }

    std::uint64_t Sal;
    std::uint64_t Clave = Mezclar(Sal);
    std::uint64_t UltimoTick = 0;
    std::uint64_t Contador = 0;
};

// Reseeds from the coarse monotonic clock: a creation reseeds about 2,800
// times, and a fine clock read costs several times more. Draws within one
// tick go on along the sequence; the salt, taken from the wall clock and the
// process at construction, keeps two runs apart.
class AzarReloj final : public AzarContador {
  public:
    AzarReloj();
    void Resembrar() override;
};

// Reproducible source for tests and benchmarks: each reseed reads a fake
// clock that ticks once per reseed.
class AzarSemilla final : public AzarContador {
  public:
    explicit AzarSemilla(std::uint64_t SemillaDada) : Semilla(SemillaDada) { Resembrar(); }
    void Resembrar() override { ResembrarCon(Mezclar(Semilla) + Tick++); }

  private:
    std::uint64_t Semilla;
    std::uint64_t Tick = 0;
};
