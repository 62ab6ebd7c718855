#pragma once
// Colouring and chains over a network's candidates: the techniques past
// the wings.
//
// The candidates are one mask per network cell, bits 1..9, and bit 15 set
// once the cell's digit is placed (a placed cell has no candidates). A
// candidate is a node (cell, digit). Two nodes are strongly linked when one
// of them is true: the two places of a digit in a unit, or the two digits
// of a cell. They are weakly linked when they cannot both be true: the same
// digit in two cells of a unit, or two digits of one cell.
//
// A chain starts at a node, takes a strong link, then a weak one, and so on,
// and ends on a strong link: one of its two ends is true, so every candidate
// weakly linked to both ends goes. When the chain comes back to its start
// on a strong link, the start is true. A loop that closes on a weak link is
// read as the chain from each of its nodes, so its eliminations come out
// one chain at a time. Each node is one candidate: no groups of cells, no
// almost locked sets, no nets of several chains.
//
// Each search finds one step: the shortest chain that removes a candidate
// or places a digit, the first of equal length.

#include "Candidatos.h"
#include "Red.h"
#include "Tecnicas.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Which links a chain may take.
enum class ClaseCadena : std::uint8_t {
    X,      // one digit: its two places in a unit, then the digit in a cell that sees
    XY,     // cells of two digits: strong inside a cell, weak between cells on one digit
    Alterna // any strong link, any weak link
};

// Simple colouring of one digit: the cells joined by units where the digit
// has two places take two colours, one of which holds the digit. Two cells
// of one colour in a unit: that colour is false. A cell outside that sees
// both colours loses the digit.
bool BuscarColoreado(const Red& T, std::span<const std::uint16_t> Candidatos, PasoEnRed& H);

bool BuscarCadena(const Red& T, std::span<const std::uint16_t> Candidatos, ClaseCadena Clase,
                  PasoEnRed& H);

// Both give the step as a technique's (PasoEnRed): a colouring's Celdas
// its two colours (Corte), a chain's Nodos its candidates in order, from a
// strong link on; its Decimas are the caller's (the table's rows rate a
// chain by its length, DecimasDeCadena).
