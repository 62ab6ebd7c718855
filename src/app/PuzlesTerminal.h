#pragma once
// "--comprobar" and "--resolver" from a terminal: no window and no display.

#include "Arranque.h"

// Reads, checks or solves, writes, and returns the program's exit status:
// 0 every puzzle has one solution, 3 any has none or several (or a given
// solution that is not its own), 2 the text is no puzzle text, 1 a file
// could not be read or written. Messages go to standard error.
int EjecutarOrdenPuzles(const OrdenPuzles& Orden);
