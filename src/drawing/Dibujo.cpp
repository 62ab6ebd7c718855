#include "Dibujo.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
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
                   const QColor& Color) {
    Pintor.setPen(QPen(Color, 0));
    for (std::size_t I = 0; I < Lineas.size(); ++I)
        if (I >= NumeroLine1 || Line1Visible[I])
            Pintor.drawLine(EnPixeles(Lineas[I]));
}

void DibujarTableroVentana(QPainter& Pintor, const TableroMemoria& Tablero,
                           const ColoresTablero& Colores) {
    Pintor.save();
    Pintor.fillRect(ExtensionEnPixeles(), Colores.Fondo);
    const bool Cruzado = Tablero.Tipo() == TipoSudoku::Cruzado;
    DibujarLineas(Pintor, {Cruzado, Cruzado, Cruzado, Cruzado}, Colores.Lineas);

    const QFont Letra = LetraCeldas();
    const QFontMetrics Medida(Letra);
    const QFontMetricsF MedidaFina(Letra);
    Pintor.setFont(Letra);
    Pintor.setPen(QPen(Colores.Texto, 0));
    const int Lado = Pixeles(LadoCelda);
    // A page holds hundreds of cells: every one-character text goes out in
    // one glyph run, and every frame in one set of lines, as each call is a
    // text or path object of its own in a PDF.
    const QRawFont Cruda = QRawFont::fromFont(Letra);
    QList<quint32> Glifos;
    QList<QPointF> Posiciones;
    QList<QLine> Marcos;
    struct Caracter {
        TextoEnCelda Colocado;
        quint32 Glifo;
    };
    std::array<std::optional<Caracter>, 128> Sueltos{};
    const int Paso = Pixeles(PasoCelda), Largo = 2 * Paso + Lado - 1;
    for (const PosicionCelda& P : CeldasDelTablero) {
        if (!CeldaALaVista(P, Tablero.Tipo()))
            continue;
        const QRect Caja = EnPixeles(RectanguloCelda(P));
        if (P.Indice == 1) // a block's frames: four lines each way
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
        if (Texto.size() == 1 && Texto.front().unicode() < Sueltos.size()) {
            // Laid out once per character: shaping is most of a cell's cost.
            auto& Suelto = Sueltos[Texto.front().unicode()];
            if (!Suelto)
                Suelto = {ColocarTexto(Medida, MedidaFina, Texto, Lado),
                          Cruda.glyphIndexesForString(Texto).value(0)};
            if (Suelto->Colocado.Cabe) {
                Glifos.append(Suelto->Glifo);
                Posiciones.append(Caja.topLeft() + Suelto->Colocado.Comienzo);
                continue;
            }
        }
        const TextoEnCelda Colocado = ColocarTexto(Medida, MedidaFina, Texto, Lado);
        Pintor.save();
        if (!Colocado.Cabe)
            Pintor.setClipRect(Caja, Qt::IntersectClip);
        Pintor.drawText(Caja.topLeft() + Colocado.Comienzo, Texto);
        Pintor.restore();
    }
    if (!Glifos.isEmpty()) {
        QGlyphRun Tramo;
        Tramo.setRawFont(Cruda);
        Tramo.setGlyphIndexes(Glifos);
        Tramo.setPositions(Posiciones);
        Pintor.drawGlyphRun(QPointF(0, 0), Tramo);
    }
    // The frames over the text, as each cell paints its own.
    Pintor.setPen(QPen(Colores.MarcoCelda, 0));
    Pintor.drawLines(Marcos);
    Pintor.restore();
}

void DibujarTablero(QPainter& Pintor, const TableroMemoria& Tablero, const QRectF& Area,
                    const ColoresTablero& Colores) {
    Pintor.save();
    Pintor.setTransform(AjustarYCentrar(ExtensionEnPixeles(), Area), true);
    DibujarTableroVentana(Pintor, Tablero, Colores);
    Pintor.restore();
}
