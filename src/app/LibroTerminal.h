#pragma once
// "--libro" from a terminal: no window and no display, a progress bar on
// standard error when it is a terminal, and Ctrl+C, SIGTERM and SIGHUP
// stopping the run within a tenth of a second (the threads that make the
// puzzles within a thinning), leaving nothing.

#include "OpcionesLibro.h"

// Writes the book and returns the program's exit status: 0 when written,
// 1 when it could not be (the reason on standard error), 128 plus the
// signal's number when stopped (130, 143, 129). Programa is argv[0].
int EscribirLibroPedido(char* Programa, const OpcionesLibro& Opciones);
