// Saving and restoring the board ("Guardar Estado", "Recuperar Estado").
#include "Sudoku.h"
