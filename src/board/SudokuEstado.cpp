// Saving and restoring the board ("Guardar Estado", "Recuperar Estado").
#include "Sudoku.h"

void Sudoku::GuardarEstado() {}
void Sudoku::RecuperarEstado() {}
