#pragma once
// The calling thread's processor time in microseconds. On a machine shared
// with other work, a step that is preempted still counts only its own time,
// so the worst of many samples is the step's and not the machine's load.

#include <algorithm>

#include <time.h>

inline double MicrosegundosCpu() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e6 + static_cast<double>(T.tv_nsec) / 1e3;
}

// The whole process's processor time in microseconds, every thread's: a
// step whose work is handed to another thread counts that thread's too.
inline double MicrosegundosCpuProceso() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e6 + static_cast<double>(T.tv_nsec) / 1e3;
}

// What reading the thread's clock twice costs by itself: here a system call
// each time, over a microsecond, as much as counting a whole 9x9. The least
// of many empty intervals; a step timed alone subtracts it.
inline double CosteRelojCpu() {
    static const double Coste = [] {
        double Menor = 1e9;
        for (int Vez = 0; Vez < 20000; ++Vez) {
            const double Desde = MicrosegundosCpu();
            Menor = std::min(Menor, MicrosegundosCpu() - Desde);
        }
        return Menor;
    }();
    return Coste;
}
