// Printing the board ("IMPRIMIR").
#include "Sudoku.h"

void Sudoku::Imprimir_Click() {}
