#pragma once
// The puzzles of a collection answered on several threads, the answers
// taken out in the collection's order: the same bytes whatever the number
// of threads. A bounded number is in the workshop at once, so memory does
// not grow with the collection.

#include "OrdenesPuzles.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class Taller {
  public:
    using Trabajo = std::function<Respuesta(const PuzleLeido&, qint64)>;

    // Hilos threads, every signal blocked on them (the thread that made the
    // workshop is the one that sees signals). Aviso, when not -1, gets a
    // byte each time an answer is ready: a descriptor to wait on.
    Taller(int Hilos, Trabajo Hacer, int Aviso = -1);
    ~Taller(); // waits for the puzzles being worked on, drops the rest
    Taller(const Taller&) = delete;
    Taller& operator=(const Taller&) = delete;

    // True when the system would start no thread at all: nothing gets
    // answered.
    bool SinHilos() const { return Hilos.empty(); }

    // Puzzles in and answers not yet taken out.
    std::size_t Dentro() const;
    // A puzzle to answer; the threads start on what was given at Empezar.
    void Encargar(PuzleLeido Puzle, qint64 Numero);
    void Empezar();
    // An answer already made (a wrong piece of text), in its place.
    void Poner(Respuesta Hecha);
    // The next answer in order, once it is ready.
    std::optional<Respuesta> Siguiente();
    // The same, waiting for it; nothing when the workshop is empty.
    std::optional<Respuesta> EsperarSiguiente();

  private:
    struct Hueco {
        std::optional<PuzleLeido> Puzle;
        qint64 Numero = 0;
        std::optional<Respuesta> Hecha;
    };
    void Trabajar();

    Trabajo Hacer;
    int Aviso;
    mutable std::mutex Cerrojo;
    std::condition_variable HayTrabajo, HayRespuesta;
    std::deque<Hueco> Huecos; // in order; the first is the next to take out
    qint64 PrimeroHueco = 0;  // the sequence number of Huecos.front()
    std::deque<qint64> Pendientes; // sequence numbers waiting for a thread
    bool Parar = false;
    std::size_t Ociosos = 0; // threads waiting for work
    std::vector<std::thread> Hilos;
};
