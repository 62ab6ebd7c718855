#pragma once
// The window's layout, in twips (1/1440 inch). A control on the window is
// placed from the top-left corner of the client area, a control inside a
// panel from the top-left corner of its panel. Every figure is a multiple of
// 15, and 15 twips make one pixel at 96 dpi: Pixeles() is the one place where
// twips become pixels; Qt's own high-DPI scaling does the rest.
//
// The 405 cells follow one rule from their place on the board (Geometria.h):
// cells stand 420 twips apart inside a block, so that neighbours of 435
// twips overlap by one pixel, and blocks stand 1290 twips apart, leaving a
// one-pixel gap. Grid A's corner blocks therefore lie exactly on one corner
// block of each outer grid (A11 on B33, A13 on C31, A31 on D13, A33 on
// E11), cell on cell.

#include "CeldasTablero.h"
#include "Geometria.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>

struct RectTwips {
    int Izquierda;
    int Arriba;
    int Ancho;
    int Alto;
};

constexpr int Pixeles(int Twips) {
    return Twips / 15;
}

inline QRect EnPixeles(const RectTwips& R) {
    return {Pixeles(R.Izquierda), Pixeles(R.Arriba), Pixeles(R.Ancho), Pixeles(R.Alto)};
}

inline constexpr int AnchoCliente = 12060;
inline constexpr int AltoCliente = 9300;

// Font sizes: 20 twips make one point.
inline constexpr int LetraCeldaTwips = 240;     // 12 pt
inline constexpr int LetraControlesTwips = 195; // 9.75 pt

inline constexpr int LadoCelda = 435;
inline constexpr int PasoCelda = 420;
inline constexpr int PasoBloque = 1290;

struct PuntoTwips {
    int X;
    int Y;
};

// The top-left cell of grid B; every other place follows from it.
inline constexpr PuntoTwips OrigenTablero{300, 180};

constexpr int EnTwips(int Lugar, int Origen) {
    return Origen + PasoBloque * (Lugar / 3) + PasoCelda * (Lugar % 3);
}

constexpr RectTwips RectanguloCelda(const PosicionCelda& P) {
    const Lugar L = LugarEnTablero(P);
    return {EnTwips(L.Columna, OrigenTablero.X), EnTwips(L.Fila, OrigenTablero.Y), LadoCelda,
            LadoCelda};
}

// Every cell's address and rectangle, in NumeroCelda order, computed once.
struct CeldaDispuesta {
    PosicionCelda Posicion;
    RectTwips Rectangulo;
};
inline constexpr std::array<CeldaDispuesta, TotalCeldas> DisposicionCeldas = [] {
    std::array<CeldaDispuesta, TotalCeldas> Tabla{};
    for (const PosicionCelda& P : CeldasDelTablero)
        Tabla[NumeroCelda(P)] = {P, RectanguloCelda(P)};
    return Tabla;
}();

// The twenty frame lines, drawn beneath all controls. The first four are
// Line1(0) to Line1(3): the middle pieces of grid A's frame, which run
// between two outer grids and come and go with grid A. The others frame the
// outer grids, 30 twips outside their first cell and 15 outside their last.
struct LineaTwips {
    PuntoTwips Desde;
    PuntoTwips Hasta;
};
inline constexpr int NumeroLine1 = 4;
inline constexpr std::array<LineaTwips, 20> Lineas{{
    {{2850, 4020}, {2850, 5340}}, // Line1(0): left of A
    {{4140, 2730}, {5460, 2730}}, // Line1(1): top of A
    {{6750, 4020}, {6750, 5340}}, // Line1(2): right of A
    {{4140, 6630}, {5460, 6630}}, // Line1(3): bottom of A
    {{270, 150}, {4170, 150}},    // Line5: top of B
    {{270, 4050}, {4170, 4050}},  // Line4: bottom of B
    {{270, 150}, {270, 4050}},    // Line2: left of B
    {{4170, 150}, {4170, 4050}},  // Line6: right of B
    {{5430, 150}, {9330, 150}},   // Line12: top of C
    {{5430, 4050}, {9330, 4050}}, // Line13: bottom of C
    {{5430, 150}, {5430, 4050}},  // Line7: left of C
    {{9330, 150}, {9330, 4050}},  // Line10: right of C
    {{270, 5310}, {4170, 5310}},  // Line14: top of D
    {{270, 9210}, {4170, 9210}},  // Line16: bottom of D
    {{270, 5310}, {270, 9210}},   // Line8: left of D
    {{4170, 5310}, {4170, 9210}}, // Line18: right of D
    {{5430, 5310}, {9330, 5310}}, // Line15: top of E
    {{5430, 9210}, {9330, 9210}}, // Line17: bottom of E
    {{5430, 5310}, {5430, 9210}}, // Line9: left of E
    {{9330, 5310}, {9330, 9210}}, // Line11: right of E
}};

inline QLine EnPixeles(const LineaTwips& L) {
    return {Pixeles(L.Desde.X), Pixeles(L.Desde.Y), Pixeles(L.Hasta.X), Pixeles(L.Hasta.Y)};
}

// What the board covers on the window: the frame lines and all between
// them, each line one pixel wide. The rest of the client area is the
// panels' side.
inline constexpr RectTwips ExtensionTablero{270, 150, 9330 - 270 + 15, 9210 - 150 + 15};

// The three panels, in the order Frame1, Frame2, Frame3.
struct PanelDispuesto {
    const char* Titulo;
    RectTwips Rectangulo;
};
inline constexpr std::array<PanelDispuesto, 3> Paneles{{
    {"Dificultad", {9630, 150, 2325, 2415}},
    {"Tipo de SuDoKu", {9630, 3090, 2325, 2175}},
    {"Operaciones", {9660, 5730, 2325, 3435}},
}};

// The window on a screen too small for it at 96 dpi: twips become fewer
// pixels. The cells' pitch (Paso, 28 pixels at full size) sets the scale.
// The board keeps its one-pixel details at every scale (neighbours in a
// block overlap by one pixel, blocks stand one pixel apart, a grid's frame
// lies two pixels before its first cell and one after its last), so its
// block pitch is 3 × Paso + 2 pixels; everything else (the client area, the
// panels and their controls, the fonts) scales by that block pitch's ratio
// to the full size's 86, so that the board and the panels keep their
// proportions and their places beside each other. At Paso 28 every figure
// is Pixeles' own: the page drawn from a board value never changes.
struct EscalaVentana {
    static constexpr int PasoCompleto = PasoCelda / 15;
    // Below this the cells' digits (8 pixels) and the captions would be
    // hard to read: a screen smaller still gets the window at this size.
    static constexpr int PasoMinimo = 14;

    int Paso = PasoCompleto;

    constexpr int PasoBloquePixeles() const { return 3 * Paso + 2; }
    constexpr double Factor() const {
        return PasoBloquePixeles() / static_cast<double>(PasoBloque / 15);
    }
    friend constexpr bool operator==(const EscalaVentana&, const EscalaVentana&) = default;
};

// A length or a place off the board (the client area, a panel, a control,
// a font's height), in the window's pixels.
inline int EnVentana(int Twips, const EscalaVentana& E) {
    return static_cast<int>(std::lround(Twips / 15.0 * E.Factor()));
}
// Each edge on its own, so that touching rectangles still touch.
inline QRect EnVentana(const RectTwips& R, const EscalaVentana& E) {
    const int Izquierda = EnVentana(R.Izquierda, E), Arriba = EnVentana(R.Arriba, E);
    return {Izquierda, Arriba, EnVentana(R.Izquierda + R.Ancho, E) - Izquierda,
            EnVentana(R.Arriba + R.Alto, E) - Arriba};
}

// A place on the board along one axis whose first cell is at Origen (the
// board's own figure there): so many block pitches, cell pitches and
// one-pixel steps (15 twips each). Every edge of a cell and every frame
// line is such a place.
inline int EnTableroVentana(int Twips, int Origen, const EscalaVentana& E) {
    // No place on the board lies more than 30 twips before its first cell.
    const int Desde = Twips - Origen;
    const int Bloques = (Desde + 30) / PasoBloque;
    const int Resto = Desde - Bloques * PasoBloque;
    const int Celdas = Resto < 0 ? 0 : std::min(Resto / PasoCelda, 2);
    return EnVentana(Origen, E) + Bloques * E.PasoBloquePixeles() + Celdas * E.Paso +
           (Resto - Celdas * PasoCelda) / 15;
}
inline QPoint EnTableroVentana(const PuntoTwips& P, const EscalaVentana& E) {
    return {EnTableroVentana(P.X, OrigenTablero.X, E), EnTableroVentana(P.Y, OrigenTablero.Y, E)};
}
inline QRect EnTableroVentana(const RectTwips& R, const EscalaVentana& E) {
    return QRect(EnTableroVentana(PuntoTwips{R.Izquierda, R.Arriba}, E),
                 EnTableroVentana(PuntoTwips{R.Izquierda + R.Ancho, R.Arriba + R.Alto}, E) -
                     QPoint(1, 1));
}
inline QRect CeldaEnVentana(const PosicionCelda& P, const EscalaVentana& E) {
    return EnTableroVentana(RectanguloCelda(P), E);
}
inline QLine EnTableroVentana(const LineaTwips& L, const EscalaVentana& E) {
    return {EnTableroVentana(L.Desde, E), EnTableroVentana(L.Hasta, E)};
}

// The client area, the described one unless a wider one (Ancho x Alto
// twips) is asked for.
inline QSize ClienteEnVentana(const EscalaVentana& E, int Ancho = AnchoCliente,
                              int Alto = AltoCliente) {
    return {EnVentana(Ancho, E), EnVentana(Alto, E)};
}

// The largest scale, up to the full size (or up to PasoMayor), at which the
// client area of Ancho x Alto twips fits in Hueco (the screen's free area
// less the window's frame, or a window the user resized); the smallest when
// none does.
inline EscalaVentana EscalaQueCabe(const QSize& Hueco, int Ancho = AnchoCliente,
                                   int Alto = AltoCliente,
                                   int PasoMayor = EscalaVentana::PasoCompleto) {
    for (EscalaVentana E{PasoMayor}; E.Paso > EscalaVentana::PasoMinimo; --E.Paso) {
        const QSize Cliente = ClienteEnVentana(E, Ancho, Alto);
        if (Cliente.width() <= Hueco.width() && Cliente.height() <= Hueco.height())
            return E;
    }
    return {EscalaVentana::PasoMinimo};
}
