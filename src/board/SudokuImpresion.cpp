// Printing the board ("IMPRIMIR").
#include "Sudoku.h"
