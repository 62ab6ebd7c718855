#include "Dibujo.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A line edit's text margins inside its contents, in pixels.
constexpr int MargenHorizontal = 2;

struct TextoEnCelda {
    QPointF Comienzo; // the left end of the baseline, from the cell's corner
    bool Cabe;        // else it is cut at the cell's edges
};

// Where a line edit with centred text puts its text, in whole pixels as it
// lays it out, so that the page and the screen agree.
TextoEnCelda ColocarTexto(const QFontMetrics& Medida, const QFontMetricsF& MedidaFina,
                          const QString& Texto, int Lado) {
    const int AltoLinea = std::max(Medida.boundingRect(Texto).height(), Medida.height());
    const int Arriba = (Lado - AltoLinea + 1) / 2;
    const int AnchoLinea = Lado - 2 * MargenHorizontal;
    const int Ancho = qRound(MedidaFina.horizontalAdvance(Texto));
    const int Usado = Ancho + 1; // and the caret
    const bool Cabe = Usado <= AnchoLinea;
    // Too long, it shows its end: the caret is there once the text is set.
    const int Desplazado = Cabe ? (Usado - AnchoLinea) / 2 : Ancho - AnchoLinea + 1;
    return {{static_cast<double>(MargenHorizontal - Desplazado),
             static_cast<double>(Arriba + Medida.ascent())},
            Cabe};
}

// On paper a text that fits stands in the middle of its cell: as wide on
// either side, and as high above its digits' tops as below their baseline.
TextoEnCelda CentrarTexto(const QFontMetrics& Medida, const QFontMetricsF& MedidaFina,
                          const QString& Texto, int Lado) {
    TextoEnCelda Colocado = ColocarTexto(Medida, MedidaFina, Texto, Lado);
    if (Colocado.Cabe)
        Colocado.Comienzo = {(Lado - MedidaFina.horizontalAdvance(Texto)) / 2,
                             (Lado + MedidaFina.capHeight()) / 2};
    return Colocado;
}

// One weight of the cells' lettering. A page holds hundreds of cells:
// every one-character text that fits goes out in one glyph run, as each
// call is a text object of its own in a PDF.
struct Letras {
    Letras(const QFont& F, bool Centrar)
        : Letra(F), Medida(F), MedidaFina(F), Cruda(QRawFont::fromFont(F)),
          Colocar(Centrar ? CentrarTexto : ColocarTexto) {}
    QFont Letra;
    QFontMetrics Medida;
    QFontMetricsF MedidaFina;
    QRawFont Cruda;
    TextoEnCelda (*Colocar)(const QFontMetrics&, const QFontMetricsF&, const QString&, int);
    QList<quint32> Glifos;
    QList<QPointF> Posiciones;
    struct Caracter {
        TextoEnCelda Colocado;
        quint32 Glifo;
    };
    std::array<std::optional<Caracter>, 128> Sueltos{};

    // Takes a one-character text that fits into the run; false for any
    // other, to be drawn on its own.
    bool AlTramo(const QString& Texto, const QRect& Caja, int Lado) {
        if (Texto.size() != 1 || Texto.front().unicode() >= Sueltos.size())
            return false;
        // Laid out once per character: shaping is most of a cell's cost.
        auto& Suelto = Sueltos[Texto.front().unicode()];
        if (!Suelto)
            Suelto = {Colocar(Medida, MedidaFina, Texto, Lado),
                      Cruda.glyphIndexesForString(Texto).value(0)};
        if (!Suelto->Colocado.Cabe)
            return false;
        Glifos.append(Suelto->Glifo);
        Posiciones.append(Caja.topLeft() + Suelto->Colocado.Comienzo);
        return true;
    }

    void Dibujar(QPainter& Pintor) const {
        if (Glifos.isEmpty())
            return;
        QGlyphRun Tramo;
        Tramo.setRawFont(Cruda);
        Tramo.setGlyphIndexes(Glifos);
        Tramo.setPositions(Posiciones);
        Pintor.drawGlyphRun(QPointF(0, 0), Tramo);
    }
};

// A point on the page in the painter's current units.
double PuntoEnUnidades(const QPainter& Pintor) {
    const double Escala = std::sqrt(std::abs(Pintor.combinedTransform().determinant()));
    return Pintor.device()->logicalDpiY() / 72.0 / Escala;
}

// Where the line before place L (0 to 21) of the board's lattice runs, in
// pixels from Origen (twips): between two blocks in the middle of the
// pixel they leave free, between two cells of a block in the middle of the
// pixel their frames share. So each cell's text stays centred between its
// lines.
double BordeEnPixeles(int L, int Origen) {
    const double X = Pixeles(EnTwips(L, Origen));
    return L % 3 == 0 ? X - 0.5 : X + 0.5;
}

// Each grid in view drawn as a printed grid: ten lines each way, the
// cells' thin, the blocks' and the frame thick. Grid A's lines over the
// corner blocks lie on the outer grids' own.
void DibujarLineasDePapel(QPainter& Pintor, TipoSudoku Tipo, const QColor& Color,
                          const EstiloTablero& Estilo) {
    QList<QLineF> Finas, Gruesas;
    for (Rejilla R : TodasLasRejillas) {
        if (Tipo == TipoSudoku::Normal && R == Rejilla::A)
            continue;
        const Lugar O = OrigenEnLugares[static_cast<std::size_t>(R)];
        const double Izquierda = BordeEnPixeles(O.Columna, OrigenTablero.X);
        const double Derecha = BordeEnPixeles(O.Columna + 9, OrigenTablero.X);
        const double Arriba = BordeEnPixeles(O.Fila, OrigenTablero.Y);
        const double Abajo = BordeEnPixeles(O.Fila + 9, OrigenTablero.Y);
        for (int K = 0; K <= 9; ++K) {
            QList<QLineF>& Lista = K % 3 == 0 ? Gruesas : Finas;
            const double X = BordeEnPixeles(O.Columna + K, OrigenTablero.X);
            const double Y = BordeEnPixeles(O.Fila + K, OrigenTablero.Y);
            Lista.append(QLineF(X, Arriba, X, Abajo));
            Lista.append(QLineF(Izquierda, Y, Derecha, Y));
        }
    }
    const double Punto = PuntoEnUnidades(Pintor);
    // Thin lines end inside the thick ones; thick ones reach past their
    // ends by half their width, so that each frame's corners are closed.
    Pintor.setPen(QPen(Color, Estilo.LineaCelda * Punto, Qt::SolidLine, Qt::FlatCap));
    Pintor.drawLines(Finas);
    Pintor.setPen(
        QPen(Color, Estilo.LineaBloque * Punto, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    Pintor.drawLines(Gruesas);
}

} // namespace

QFont LetraDelPrograma() {
    QFont F;
    F.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return F;
}

QFont LetraNegrita(int Twips) {
    QFont F = LetraDelPrograma();
    F.setPixelSize(Pixeles(Twips));
    F.setBold(true);
    return F;
}

double AjusteQueCabe(const QSizeF& Origen, const QSizeF& Area) {
    return std::min(Area.width() / Origen.width(), Area.height() / Origen.height());
}

QTransform CentrarEn(const QRectF& Origen, const QRectF& Area, double Ajuste) {
    QTransform T;
    T.translate(Area.left() + (Area.width() - Origen.width() * Ajuste) / 2,
                Area.top() + (Area.height() - Origen.height() * Ajuste) / 2);
    T.scale(Ajuste, Ajuste);
    T.translate(-Origen.left(), -Origen.top());
    return T;
}

QRectF ExtensionEnPixeles() {
    return EnPixeles(ExtensionTablero);
}

void DibujarLineas(QPainter& Pintor, const std::array<bool, NumeroLine1>& Line1Visible,
                   const QColor& Color, const EscalaVentana& Escala) {
    Pintor.setPen(QPen(Color, 0));
    for (std::size_t I = 0; I < Lineas.size(); ++I)
        if (I >= NumeroLine1 || Line1Visible[I])
            Pintor.drawLine(EnTableroVentana(Lineas[I], Escala));
}

void DibujarTableroVentana(QPainter& Pintor, const TableroMemoria& Tablero,
                           const ColoresTablero& Colores, const EstiloTablero& Estilo) {
    Pintor.save();
    Pintor.fillRect(ExtensionEnPixeles(), Colores.Fondo);
    const bool Cruzado = Tablero.Tipo() == TipoSudoku::Cruzado;
    const bool Papel = Estilo.DePapel();
    if (!Papel)
        DibujarLineas(Pintor, {Cruzado, Cruzado, Cruzado, Cruzado}, Colores.Lineas);

    // Bold, and regular (made when first needed) for the texts that are no
    // clue in a style that sets the clues apart.
    Letras Negritas(LetraCeldas(), Papel);
    std::optional<Letras> Regulares;
    Pintor.setPen(QPen(Colores.Texto, 0));
    const int Lado = Pixeles(LadoCelda);
    QList<QLine> Marcos;
    const int Paso = Pixeles(PasoCelda), Largo = 2 * Paso + Lado - 1;
    for (const PosicionCelda& P : CeldasDelTablero) {
        if (!CeldaALaVista(P, Tablero.Tipo()))
            continue;
        const QRect Caja = EnPixeles(RectanguloCelda(P));
        if (P.Indice == 1 && !Papel) // a block's frames: four lines each way
            for (int K = 0; K <= 3; ++K) {
                const QPoint Arriba = Caja.topLeft() + QPoint(K * Paso, 0);
                const QPoint Izquierda = Caja.topLeft() + QPoint(0, K * Paso);
                Marcos.append({Arriba, Arriba + QPoint(0, Largo)});
                Marcos.append({Izquierda, Izquierda + QPoint(Largo, 0)});
            }
        if (Colores.Celda != Colores.Fondo)
            Pintor.fillRect(Caja, Colores.Celda);
        // A digit is drawn as its character; a text as it is.
        const TableroMemoria::Celda& Contenido = Tablero.En(P);
        const QString& Texto =
            Contenido.Cifra != 0 ? TextoDeCifra(Contenido.Cifra) : Contenido.Texto;
        if (Texto.isEmpty())
            continue;
        const bool Regular =
            Estilo.SoloPistasEnNegrita && Tablero.En(P).DragMode != ModoArrastre::Pista;
        if (Regular && !Regulares) {
            QFont Letra = LetraCeldas();
            Letra.setBold(false);
            Regulares.emplace(Letra, Papel);
        }
        Letras& Juego = Regular ? *Regulares : Negritas;
        if (Juego.AlTramo(Texto, Caja, Lado))
            continue;
        const TextoEnCelda Colocado = Juego.Colocar(Juego.Medida, Juego.MedidaFina, Texto, Lado);
        Pintor.save();
        Pintor.setFont(Juego.Letra);
        if (!Colocado.Cabe)
            Pintor.setClipRect(Caja, Qt::IntersectClip);
        Pintor.drawText(Caja.topLeft() + Colocado.Comienzo, Texto);
        Pintor.restore();
    }
    Negritas.Dibujar(Pintor);
    if (Regulares)
        Regulares->Dibujar(Pintor);
    if (Papel) {
        DibujarLineasDePapel(Pintor, Tablero.Tipo(), Colores.Lineas, Estilo);
    } else {
        // The frames over the text, as each cell paints its own.
        Pintor.setPen(QPen(Colores.MarcoCelda, 0));
        Pintor.drawLines(Marcos);
    }
    Pintor.restore();
}

void DibujarTablero(QPainter& Pintor, const TableroMemoria& Tablero, const QRectF& Area,
                    const ColoresTablero& Colores, const EstiloTablero& Estilo) {
    Pintor.save();
    Pintor.setTransform(AjustarYCentrar(ExtensionEnPixeles(), Area), true);
    DibujarTableroVentana(Pintor, Tablero, Colores, Estilo);
    Pintor.restore();
}
