// Loaded before the program (LD_PRELOAD), it lets the process start at most
// HILOS_MAXIMOS threads and fails the rest as a host with a low thread limit
// does (EAGAIN): how the program behaves when it gets fewer than it asks.
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <dlfcn.h>
#include <pthread.h>

namespace {
using Crear = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
std::atomic<int> Creados{0};
} // namespace

extern "C" int pthread_create(pthread_t* Hilo, const pthread_attr_t* Atributos,
                              void* (*Funcion)(void*), void* Dato) {
    static const auto Original = reinterpret_cast<Crear>(dlsym(RTLD_NEXT, "pthread_create"));
    const char* Maximo = std::getenv("HILOS_MAXIMOS");
    if (Maximo != nullptr && Creados.fetch_add(1) >= std::atoi(Maximo))
        return EAGAIN;
    return Original(Hilo, Atributos, Funcion, Dato);
}
