#pragma once
// A puzzle book: one vector PDF, one, two or four puzzles a page, each
// drawn as "IMPRIMIR" draws the board (white, without the panels) under a
// short caption, the two centred together in their place; optionally the
// solutions at the end, six keys to a page, each the answer drawn the same
// way under its number. Optionally the puzzles as text too, or only.
//
// Pages go to the file as they are made; only the answers (810 bytes a
// puzzle) and the text wait for the end. Each output is written through
// SalidaPedida (a file through SalidaSegura, or standard output): a bad path
// fails before the first puzzle, a failed or interrupted run leaves
// nothing, and the book and its text are put in place together or not at
// all.
// Needs a QGuiApplication; no display (the offscreen platform will do).

#include "Fallo.h"
#include "OpcionesLibro.h"

#include <QString>

#include <functional>
#include <optional>

// Called after each page with the pages done and the pages in all; returns
// false to stop (the file is then not written).
using ProgresoLibro = std::function<bool(int Hechas, int Total)>;

std::optional<Fallo> EscribirLibro(const OpcionesLibro& Opciones,
                                   const ProgresoLibro& Progreso = {});
