#pragma once
// The board's cells as generation, the state file and the window see them.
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
#include <cstddef>
#include <cstdint>
#include <span>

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

    // Row X and column Y of the cell inside its block, 1..3.
    constexpr int X() const { return (Indice - 1) / 3 + 1; }
    constexpr int Y() const { return (Indice - 1) % 3 + 1; }

    friend bool operator==(const PosicionCelda&, const PosicionCelda&) = default;
};

inline constexpr int CeldasPorRejilla = 81;
inline constexpr int TotalCeldas = 5 * CeldasPorRejilla;

// Place of a cell among the 405: grid by grid, each in board order.
constexpr int NumeroCelda(const PosicionCelda& P) {
    return static_cast<int>(P.R) * CeldasPorRejilla + ((P.Z - 1) * 3 + (P.V - 1)) * 9 +
           (P.Indice - 1);
}

// All 405 cells, grid by grid (A to E), each grid in the board's order:
// blocks 11, 12, 13, 21, ..., 33, each by index 1 to 9. Clearing, revealing,
// saving and restoring all walk a grid in this order.
inline constexpr std::array<PosicionCelda, TotalCeldas> CeldasDelTablero = [] {
    std::array<PosicionCelda, TotalCeldas> Celdas{};
    int N = 0;
    for (Rejilla R : TodasLasRejillas)
        for (int Z = 1; Z <= 3; ++Z)
            for (int V = 1; V <= 3; ++V)
                for (int Indice = 1; Indice <= 9; ++Indice)
                    Celdas[N++] = {R, Z, V, Indice};
    return Celdas;
}();

// The 81 cells of grid R, in the same order.
constexpr std::span<const PosicionCelda, CeldasPorRejilla> CeldasDe(Rejilla R) {
    return std::span<const PosicionCelda, TotalCeldas>(CeldasDelTablero)
        .subspan(static_cast<std::size_t>(R) * CeldasPorRejilla)
        .first<CeldasPorRejilla>();
}

// A cell's name as the user reads it, "rejilla B, bloque 2 3, celda 5":
// the window's accessible names and every message that names a cell.
inline QString NombreCelda(const PosicionCelda& P) {
    return QStringLiteral("rejilla %1, bloque %2 %3, celda %4")
        .arg(QChar::fromLatin1(LetraRejilla(P.R)))
        .arg(P.Z)
        .arg(P.V)
        .arg(P.Indice);
}

// A digit: 1 to 9, or 0 for none.
using Digito = std::int16_t;

// The text a digit shows as: "1" to "9", and the empty text for 0. Where a
// digit meets text (a cell widget, a line of the state file); built once,
// so that handing it out costs no allocation.
inline const QString& TextoDeCifra(Digito D) {
    static const std::array<QString, 10> Textos = [] {
        std::array<QString, 10> T;
        for (int I = 1; I <= 9; ++I)
            T[static_cast<std::size_t>(I)] = QString(QChar(u'0' + I));
        return T;
    }();
    return Textos[static_cast<std::size_t>(D)];
}

// A cell's clue mark, its DragMode: the values the state file stores.
enum class ModoArrastre : std::int16_t {
    Ordinaria = 0, // takes what the user types
    Pista = 1,     // a clue: never takes focus; a press drags its outline
};

// What a board cell holds: its text, its clue mark and whether it is shown.
// The window implements this with widgets; the state file's reader, tests
// and benchmarks with TableroMemoria.
class CeldasTablero {
  public:
    virtual ~CeldasTablero() = default;

    virtual QString Texto(const PosicionCelda& P) const = 0;
    virtual void PonerTexto(const PosicionCelda& P, const QString& Texto) = 0;
    virtual ModoArrastre DragMode(const PosicionCelda& P) const = 0;
    virtual void PonerDragMode(const PosicionCelda& P, ModoArrastre Modo) = 0;
    virtual bool Visible(const PosicionCelda& P) const = 0;
    virtual void PonerVisible(const PosicionCelda& P, bool Mostrar) = 0;
};
