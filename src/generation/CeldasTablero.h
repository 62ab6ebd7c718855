#pragma once
// The board cells as generation and the state file see them.
//
// The board shows five 9x9 grids: A in the centre, B top left, C top right,
// D bottom left, E bottom right. A cell is addressed by its grid, its block
// row Z and block column V (1..3), and its index 1..9 inside the block in
// reading order (index = 3 * (cell row - 1) + cell column).
//
// Where grid A overlaps an outer grid, each grid keeps its own cell: the
// shared places exist twice, once per grid, and never alias each other.

#include <QString>

#include <array>
#include <cstdint>

enum class Rejilla : std::uint8_t { A, B, C, D, E };

inline constexpr std::array<Rejilla, 5> TodasLasRejillas{Rejilla::A, Rejilla::B, Rejilla::C,
                                                         Rejilla::D, Rejilla::E};

constexpr char LetraRejilla(Rejilla R) {
    return static_cast<char>('A' + static_cast<int>(R));
}

// One cell's address.
struct PosicionCelda {
    Rejilla R;
    int Z;      // block row, 1..3
    int V;      // block column, 1..3
    int Indice; // 1..9, row by row

    friend bool operator==(const PosicionCelda&, const PosicionCelda&) = default;
};

// Visits the 81 cells of one grid in the board's order: blocks 11, 12, 13,
// 21, ..., 33, each by index 1 to 9. Clearing, revealing, saving and
// restoring all walk a grid in this order.
template <typename Funcion> void RecorrerRejilla(Rejilla R, Funcion&& F) {
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            for (int Indice = 1; Indice <= 9; ++Indice)
                F(PosicionCelda{R, Z, V, Indice});
}

// What a board cell holds: its text, its clue mark (DragMode 1 = clue,
// 0 = an ordinary cell) and whether it is shown. The window implements this
// with widgets; tests and benchmarks with plain arrays.
class CeldasTablero {
  public:
    virtual ~CeldasTablero() = default;

    virtual QString Texto(const PosicionCelda& P) const = 0;
    virtual void PonerTexto(const PosicionCelda& P, const QString& Texto) = 0;
    virtual std::int16_t DragMode(const PosicionCelda& P) const = 0;
    virtual void PonerDragMode(const PosicionCelda& P, std::int16_t Modo) = 0;
    virtual bool Visible(const PosicionCelda& P) const = 0;
    virtual void PonerVisible(const PosicionCelda& P, bool Mostrar) = 0;
};
