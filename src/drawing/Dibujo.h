#pragma once
// A board value drawn as the window shows it, on white paper: the frame
// lines, and each cell in view as a white square with a one-pixel frame and
// its text centred as a line edit centres it. The drawing is made in the
// window's own pixels (Disposicion.h) and then fitted: on a page it is the
// window's drawing, scaled, never a second look. Only its lines and
// lettering may be drawn for paper instead (EstiloTablero): the cells and
// their texts stay where the window has them.

#include "Disposicion.h"
#include "TableroMemoria.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QTransform>

#include <array>

class QPainter;

// By default the printed page's: white paper, black ink, and the cells'
// frames in the dark grey the window's style gives them.
struct ColoresTablero {
    QColor Fondo = Qt::white; // around the cells
    QColor Celda = Qt::white; // a cell's inside
    QColor MarcoCelda = QColor(159, 159, 159);
    QColor Texto = Qt::black;
    QColor Lineas = Qt::black; // the frame lines
};

// How the lines and the texts are drawn. The window's style (the default)
// is the window's look: one-pixel lines at any scale, every cell framed in
// grey, so that two frames edge each block, and every text bold. A paper
// style draws lines of a width in points on the page in the lines' ink:
// thin ones between cells, thick ones between blocks and around each grid.
struct EstiloTablero {
    double LineaCelda = 0;  // in points; 0 for the window's lines
    double LineaBloque = 0; // in points, blocks and each grid's frame
    // Clues bold and every other text regular; else every text bold.
    bool SoloPistasEnNegrita = false;
    bool DePapel() const { return LineaCelda > 0; }
};

// The program's one typeface: Arial where it exists, else its metric twin.
QFont LetraDelPrograma();
// The window's bold lettering, Twips high (in window pixels).
QFont LetraNegrita(int Twips);
// The cells' font.
inline QFont LetraCeldas() {
    return LetraNegrita(LetraCeldaTwips);
}

// The transform that scales Origen by Ajuste and centres it in Area.
QTransform CentrarEn(const QRectF& Origen, const QRectF& Area, double Ajuste);
// How much Origen may grow and still fit in Area.
double AjusteQueCabe(const QSizeF& Origen, const QSizeF& Area);
// Origen as large as it fits in Area, centred.
inline QTransform AjustarYCentrar(const QRectF& Origen, const QRectF& Area) {
    return CentrarEn(Origen, Area, AjusteQueCabe(Origen.size(), Area.size()));
}

// The part of the window the board covers, in window pixels.
QRectF ExtensionEnPixeles();

// The twenty frame lines in window pixels (at the window's scale: the
// full size unless told), Line1(0) to Line1(3) where shown, one pixel wide
// at any scale.
void DibujarLineas(QPainter& Pintor, const std::array<bool, NumeroLine1>& Line1Visible,
                   const QColor& Color, const EscalaVentana& Escala = {});

// The board in window pixels: background, frame lines (Line1 only in
// "Cruzado"), then the cells in view in the board's layout; in a paper
// style the texts, then each grid's cell and block lines.
void DibujarTableroVentana(QPainter& Pintor, const TableroMemoria& Tablero,
                           const ColoresTablero& Colores = {}, const EstiloTablero& Estilo = {});

// The board as large as it fits in Area, centred.
void DibujarTablero(QPainter& Pintor, const TableroMemoria& Tablero, const QRectF& Area,
                    const ColoresTablero& Colores = {}, const EstiloTablero& Estilo = {});
