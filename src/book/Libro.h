#pragma once
// A puzzle book: one vector PDF, one, two or four puzzles a page, each
// drawn as "IMPRIMIR" draws the board (white, without the panels) under a
// short caption, the two centred together in their place; optionally the
// solutions at the end, six keys to a page, each the answer drawn the same
// way under its number. Optionally the puzzles as text too, or only.
//
// The puzzles are made on every core (OpcionesLibro::Hilos), each from its
// own source seeded from the book's seed and its number, and drawn in
// their order: the book is the same byte for byte on any number of
// threads. Pages and text go to their files as they are made, and the
// keys wait for their pages in a file with no name: the memory a book
// holds does not grow with its length. Each output is written through
// SalidaPedida (a file through SalidaSegura, or standard output): a bad path
// fails before the first puzzle, a failed or interrupted run leaves
// nothing, and the book and its text are put in place together or not at
// all.
// Needs a QGuiApplication; no display (the offscreen platform will do).

#include "Fallo.h"
#include "OpcionesLibro.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Called after each page with the pages done and the pages in all, and
// every tenth of a second while a page waits for its puzzle; returns false
// to stop (the file is then not written, and the threads stop at once).
using ProgresoLibro = std::function<bool(int Hechas, int Total)>;

std::optional<Fallo> EscribirLibro(const OpcionesLibro& Opciones,
                                   const ProgresoLibro& Progreso = {});

// The seed of puzzle Numero's source in a book of seed Semilla.
std::uint64_t SemillaDelSudoku(std::uint64_t Semilla, int Numero);
