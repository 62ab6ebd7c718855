#include "Taller.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <system_error>

#include <pthread.h>
#include <unistd.h>

Taller::Taller(int CuantosHilos, Trabajo Hacer, int Aviso) : Hacer(std::move(Hacer)), Aviso(Aviso) {
    // Signals go to the thread that waits for them, never to a worker: a
    // worker's thread is made with all of them blocked, and keeps them so.
    sigset_t Todas, Antes;
    sigfillset(&Todas);
    pthread_sigmask(SIG_BLOCK, &Todas, &Antes);
    // A host with a low thread limit gives fewer than asked: those do the
    // work (none at all is for the caller to report, see SinHilos).
    try {
        for (int I = 0; I < std::max(1, CuantosHilos); ++I)
            Hilos.emplace_back([this] { Trabajar(); });
    } catch (const std::system_error&) {
    }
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
    std::lock_guard Bloqueo(Cerrojo);
    Huecos.push_back({std::move(Puzle), Numero, std::nullopt});
    Pendientes.push_back(PrimeroHueco + static_cast<qint64>(Huecos.size()) - 1);
}

void Taller::Empezar() {
    bool Despertar;
    {
        std::lock_guard Bloqueo(Cerrojo);
        Despertar = Ociosos > 0 && !Pendientes.empty();
    }
    // Woken once for what was given, not once a puzzle.
    if (Despertar)
        HayTrabajo.notify_all();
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
    struct Encargo {
        qint64 Cual;
        qint64 Numero;
        PuzleLeido Puzle;
    };
    std::vector<Encargo> Lote;
    std::vector<std::pair<qint64, Respuesta>> Hechas;
    for (;;) {
        ++Ociosos;
        HayTrabajo.wait(Bloqueo, [&] { return Parar || !Pendientes.empty(); });
        --Ociosos;
        if (Parar)
            return;
        // Several puzzles at a time when there are many: one lock and one
        // wake-up for the lot, not for each (a 9x9 takes less than 0.1 ms).
        const std::size_t Cuantos = std::clamp<std::size_t>(
            Pendientes.size() / (2 * Hilos.size()), 1, 16);
        Lote.clear();
        for (std::size_t I = 0; I < Cuantos; ++I) {
            const qint64 Cual = Pendientes.front();
            Pendientes.pop_front();
            Hueco& H = Huecos[static_cast<std::size_t>(Cual - PrimeroHueco)];
            Lote.push_back({Cual, H.Numero, std::move(*H.Puzle)});
            H.Puzle.reset();
        }
        Bloqueo.unlock();
        Hechas.clear();
        for (const Encargo& E : Lote)
            Hechas.emplace_back(E.Cual, Hacer(E.Puzle, E.Numero));
        Bloqueo.lock();
        bool Primero = false;
        for (auto& [Cual, R] : Hechas) {
            Huecos[static_cast<std::size_t>(Cual - PrimeroHueco)].Hecha = std::move(R);
            Primero = Primero || Cual == PrimeroHueco;
        }
        // Only the first answer lets the reader go on: it alone is told.
        if (Primero) {
            HayRespuesta.notify_all();
            if (Aviso >= 0) {
                const char Byte = 1;
                while (write(Aviso, &Byte, 1) < 0 && errno == EINTR) {
                }
            }
        }
    }
}
