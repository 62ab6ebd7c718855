#pragma once
// The calling thread's processor time in microseconds. On a machine shared
// with other work, a step that is preempted still counts only its own time,
// so the worst of many samples is the step's and not the machine's load.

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
