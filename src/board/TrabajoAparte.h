#pragma once
// Runs a piece of work that may block (a print service that does not
// answer) on a thread of its own, while the window's thread waits for it
// a bounded time in an event loop: the window keeps repainting and its
// timers run, user input waits, and a busy pointer shows. When the time
// runs out, the thread is left to end on its own; nothing ever joins it,
// so it cannot hold up the program's exit.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

template <class T>
std::optional<T> EsperarTrabajoAparte(std::function<T()> Trabajo,
                                      std::chrono::milliseconds Espera) {
    struct Compartido {
        std::mutex Cerrojo;
        std::optional<T> Resultado;
        std::atomic<bool> Hecho{false};
    };
    // Shared, so a thread that outlives the wait still has somewhere to put
    // its result (and destroys it itself).
    const auto Estado = std::make_shared<Compartido>();
    std::thread([Estado, Trabajo = std::move(Trabajo)]() mutable {
        T Resultado = Trabajo();
        const std::lock_guard Bloqueo(Estado->Cerrojo);
        Estado->Resultado.emplace(std::move(Resultado));
        Estado->Hecho = true;
    }).detach();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop Bucle;
    QTimer Vigia;
    QObject::connect(&Vigia, &QTimer::timeout, &Bucle, [&] {
        if (Estado->Hecho)
            Bucle.quit();
    });
    Vigia.start(2); // a print to a file takes tens of milliseconds: poll finely
    QTimer::singleShot(Espera, &Bucle, &QEventLoop::quit);
    if (!Estado->Hecho)
        Bucle.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();

    const std::lock_guard Bloqueo(Estado->Cerrojo);
    if (!Estado->Hecho)
        return std::nullopt;
    return std::move(Estado->Resultado);
}
