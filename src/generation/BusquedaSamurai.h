#pragma once
// The count over a Samurai's network of five grids: a depth-first search on
// the engine's masks that fixes grid A first, its shared blocks before the
// rest, and counts each outer grid apart once its shared block is fixed
// (on the 9x9 core, Bandas.h). docs/motor.md tells how it goes about it.

#include "Candidatos.h"

// As ContarEnRed, for the Samurai network.
RecuentoEnRed ContarEnCruzado(const Red& R, const Mascaras& Inicio, int Limite);
