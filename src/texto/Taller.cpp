#include "Taller.h"

#include <cerrno>
#include <csignal>

#include <pthread.h>
#include <unistd.h>

Taller::Taller(int CuantosHilos, Trabajo Hacer, int Aviso) : Hacer(std::move(Hacer)), Aviso(Aviso) {
    // Signals go to the thread that waits for them, never to a worker: a
    // worker's thread is made with all of them blocked, and keeps them so.
    sigset_t Todas, Antes;
    sigfillset(&Todas);
    pthread_sigmask(SIG_BLOCK, &Todas, &Antes);
    for (int I = 0; I < std::max(1, CuantosHilos); ++I)
        Hilos.emplace_back([this] { Trabajar(); });
    pthread_sigmask(SIG_SETMASK, &Antes, nullptr);
}

Taller::~Taller() {
    {
        std::lock_guard Bloqueo(Cerrojo);
        Parar = true;
    }
    HayTrabajo.notify_all();
    for (std::thread& H : Hilos)
        H.join();
}

std::size_t Taller::Dentro() const {
    std::lock_guard Bloqueo(Cerrojo);
    return Huecos.size();
}

void Taller::Encargar(PuzleLeido Puzle, qint64 Numero) {
    {
        std::lock_guard Bloqueo(Cerrojo);
        Huecos.push_back({std::move(Puzle), Numero, std::nullopt});
        Pendientes.push_back(PrimeroHueco + static_cast<qint64>(Huecos.size()) - 1);
    }
    HayTrabajo.notify_one();
}

void Taller::Poner(Respuesta Hecha) {
    std::lock_guard Bloqueo(Cerrojo);
    Huecos.push_back({std::nullopt, 0, std::move(Hecha)});
}

std::optional<Respuesta> Taller::Siguiente() {
    std::lock_guard Bloqueo(Cerrojo);
    if (Huecos.empty() || !Huecos.front().Hecha)
        return std::nullopt;
    Respuesta R = std::move(*Huecos.front().Hecha);
    Huecos.pop_front();
    ++PrimeroHueco;
    return R;
}

std::optional<Respuesta> Taller::EsperarSiguiente() {
    std::unique_lock Bloqueo(Cerrojo);
    HayRespuesta.wait(Bloqueo, [&] { return Huecos.empty() || Huecos.front().Hecha; });
    if (Huecos.empty())
        return std::nullopt;
    Respuesta R = std::move(*Huecos.front().Hecha);
    Huecos.pop_front();
    ++PrimeroHueco;
    return R;
}

void Taller::Trabajar() {
    std::unique_lock Bloqueo(Cerrojo);
    for (;;) {
        HayTrabajo.wait(Bloqueo, [&] { return Parar || !Pendientes.empty(); });
        if (Parar)
            return;
        const qint64 Cual = Pendientes.front();
        Pendientes.pop_front();
        // A deque keeps its elements where they are as it grows at the
        // back; this one is not taken out before its answer is in.
        Hueco& H = Huecos[static_cast<std::size_t>(Cual - PrimeroHueco)];
        const PuzleLeido Puzle = std::move(*H.Puzle);
        H.Puzle.reset();
        const qint64 Numero = H.Numero;
        Bloqueo.unlock();
        Respuesta R = Hacer(Puzle, Numero);
        Bloqueo.lock();
        Huecos[static_cast<std::size_t>(Cual - PrimeroHueco)].Hecha = std::move(R);
        HayRespuesta.notify_all();
        if (Aviso >= 0) {
            const char Byte = 1;
            while (write(Aviso, &Byte, 1) < 0 && errno == EINTR) {
            }
        }
    }
}
