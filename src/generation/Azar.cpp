#include "Azar.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {
std::uint64_t LeerReloj() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}
} // namespace

AzarReloj::AzarReloj() {
    // The wall clock gives each run of the program its own start.
    ResembrarCon(static_cast<std::uint64_t>(
                     std::chrono::system_clock::now().time_since_epoch().count()) ^
                 LeerReloj());
}

void AzarReloj::Resembrar() { ResembrarCon(LeerReloj()); }
