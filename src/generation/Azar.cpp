/*
 * Builds the clock-driven random source: a per-process salt from the high-resolution clock, the
 * process id on Linux, the thread id and an instance count, after which each reseed folds in a
 * coarse monotonic clock reading.
 */
#include "Azar.h"

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace {
std::uint64_t LeerReloj() {
#if defined(__linux__)
    timespec T{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &T);
    return static_cast<std::uint64_t>(T.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(T.tv_nsec);
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

std::uint64_t SalDelProceso() {
    std::uint64_t Sal = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
#if defined(__linux__)
    Sal ^= static_cast<std::uint64_t>(getpid()) << 40;
#endif
    Sal ^= std::hash<std::thread::id>{}(std::this_thread::get_id());
    static std::uint64_t Instancias = 0; // one UI thread; distinct sources differ
    // Each new instance adds a different multiple before mixing, so sources made in one tick and
    // thread still differ.
    return AzarContador::Mezclar(Sal + 0x9E3779B97F4A7C15ull * ++Instancias);
}
} // namespace

AzarReloj::AzarReloj() : AzarContador(SalDelProceso()) {
    // Without this, the key would come from the salt alone.
    Resembrar();
}

void AzarReloj::Resembrar() {
    ResembrarCon(LeerReloj());
}
