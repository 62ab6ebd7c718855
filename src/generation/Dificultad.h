#pragma once
// The four difficulties: the name the window shows, the word the command
// line takes, the clues drawn per grid, and the level a puzzle of one
// solution is made to at that difficulty.

#include "Tecnicas.h"

#include <QString>

#include <array>
#include <cstdint>

struct Dificultad {
    const char* Nombre; // as the window's option says it
    const char* Opcion; // as --dificultad takes it
    std::int16_t Pistas;
    // Where puzzles have one solution (--unica, books) the difficulty is
    // this level; the clue count holds only for the window without them.
    Nivel NivelUnico;
};

inline constexpr std::array<Dificultad, 4> Dificultades{{
    {"Baja", "baja", 31, Nivel::Facil},
    {"Media", "media", 29, Nivel::Medio},
    {"Alta", "alta", 27, Nivel::Dificil},
    {"Muy Alta", "muy-alta", 25, Nivel::Experto},
}};

// The level of the difficulty that draws Pistas clues; medio (Media's) for
// any other count.
inline Nivel NivelDeDificultad(std::int16_t Pistas) {
    for (const Dificultad& D : Dificultades)
        if (D.Pistas == Pistas)
            return D.NivelUnico;
    return Nivel::Medio;
}
