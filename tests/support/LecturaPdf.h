#pragma once
// Reads back a printed PDF with poppler's command-line tools: its pages, the
// words it holds as text (with their boxes, in points from the top left of
// the first page), the images embedded in it, a picture of a page at 72 dpi
// (one pixel per point), and the straight lines a page strokes with their
// widths.

#include <QImage>
#include <QLineF>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cmath>

struct PalabraPdf {
    QString Texto;
    QRectF Caja;
};

struct DocumentoPdf {
    int Paginas = 0;
    QSizeF TamanoPagina; // of the first page, in points
    QList<PalabraPdf> Palabras;
    int Imagenes = 0;
};

inline QString EjecutarHerramienta(const QString& Programa, const QStringList& Argumentos) {
    QProcess Proceso;
    Proceso.start(Programa, Argumentos);
    if (!Proceso.waitForFinished(30000) || Proceso.exitStatus() != QProcess::NormalExit ||
        Proceso.exitCode() != 0)
        return {};
    return QString::fromUtf8(Proceso.readAllStandardOutput());
}

inline QString DesescaparXml(QString Texto) {
    Texto.replace(QLatin1String("&lt;"), QLatin1String("<"));
    Texto.replace(QLatin1String("&gt;"), QLatin1String(">"));
    Texto.replace(QLatin1String("&quot;"), QLatin1String("\""));
    Texto.replace(QLatin1String("&apos;"), QLatin1String("'"));
    Texto.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Texto;
}

inline DocumentoPdf LeerPdf(const QString& Ruta) {
    DocumentoPdf Documento;

    const QString Info = EjecutarHerramienta(QStringLiteral("pdfinfo"), {Ruta});
    const auto Paginas = QRegularExpression(QStringLiteral(R"(^Pages:\s+(\d+))"),
                                            QRegularExpression::MultilineOption)
                             .match(Info);
    if (Paginas.hasMatch())
        Documento.Paginas = Paginas.captured(1).toInt();

    const QString Texto = EjecutarHerramienta(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-bbox"), Ruta, QStringLiteral("-")});
    const auto Pagina =
        QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"))
            .match(Texto);
    if (Pagina.hasMatch())
        Documento.TamanoPagina = {Pagina.captured(1).toDouble(), Pagina.captured(2).toDouble()};
    const QRegularExpression Palabra(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const auto& M : Palabra.globalMatch(Texto)) {
        const QPointF Desde(M.captured(1).toDouble(), M.captured(2).toDouble());
        const QPointF Hasta(M.captured(3).toDouble(), M.captured(4).toDouble());
        Documento.Palabras.append({DesescaparXml(M.captured(5)), QRectF(Desde, Hasta)});
    }

    // Two header lines, then one line per image.
    const QString Imagenes =
        EjecutarHerramienta(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Ruta});
    Documento.Imagenes =
        std::max(0, static_cast<int>(Imagenes.split(u'\n', Qt::SkipEmptyParts).size()) - 2);
    return Documento;
}

inline QImage PintarPagina(const QString& Ruta, int Pagina, const QString& Prefijo) {
    const QString Numero = QString::number(Pagina);
    EjecutarHerramienta(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                         QStringLiteral("-f"), Numero, QStringLiteral("-l"), Numero,
                         QStringLiteral("-singlefile"), Ruta, Prefijo});
    return QImage(Prefijo + QStringLiteral(".png"));
}

inline QImage PintarPrimeraPagina(const QString& Ruta, const QString& Prefijo) {
    return PintarPagina(Ruta, 1, Prefijo);
}

// The box of the pixels darker than Umbral (grey level) in the rows and
// columns of Dentro (all by default).
inline QRect CajaOscura(const QImage& Imagen, int Umbral = 128, QRect Dentro = {}) {
    if (Dentro.isNull())
        Dentro = Imagen.rect();
    Dentro &= Imagen.rect();
    QRect Caja;
    for (int Y = Dentro.top(); Y <= Dentro.bottom(); ++Y)
        for (int X = Dentro.left(); X <= Dentro.right(); ++X)
            if (qGray(Imagen.pixel(X, Y)) < Umbral)
                Caja |= QRect(X, Y, 1, 1);
    return Caja;
}

inline QStringList TextosDe(const QList<PalabraPdf>& Palabras) {
    QStringList Textos;
    for (const auto& P : Palabras)
        Textos.append(P.Texto);
    Textos.sort();
    return Textos;
}

// A straight line a page strokes, in points from the page's top left, and
// its width in points.
struct TrazoPdf {
    QLineF Linea;
    double Grosor;
};

// Every straight stroked segment of page Pagina, read from poppler's SVG
// of it: each path's "M x y L x y" pieces through the path's transform,
// its stroke width scaled by the same. Curves and filled shapes (the
// glyphs) are left out.
inline QList<TrazoPdf> LeerTrazos(const QString& Ruta, int Pagina) {
    const QString Numero = QString::number(Pagina);
    const QString Svg = EjecutarHerramienta(
        QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), Numero,
                                       QStringLiteral("-l"), Numero, Ruta, QStringLiteral("-")});
    const QRegularExpression Camino(QStringLiteral(R"re(<path ([^>]*)/>)re"));
    const QRegularExpression Grosor(QStringLiteral(R"re(stroke-width:([\d.]+))re"));
    const QRegularExpression Trazado(QStringLiteral(R"re(\bd="([^"]*)")re"));
    const QRegularExpression Matriz(QStringLiteral(R"re(transform="matrix\(([^)]*)\)")re"));
    const QRegularExpression Segmento(
        QStringLiteral(R"re(M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+)(?= M| *$))re"));
    QList<TrazoPdf> Trazos;
    for (const auto& C : Camino.globalMatch(Svg)) {
        const QString Atributos = C.captured(1);
        const auto G = Grosor.match(Atributos);
        const auto D = Trazado.match(Atributos);
        if (!G.hasMatch() || !D.hasMatch() || Atributos.contains(QLatin1String("stroke:none")))
            continue;
        QTransform T;
        if (const auto M = Matriz.match(Atributos); M.hasMatch()) {
            const QStringList N = M.captured(1).split(u',');
            if (N.size() == 6)
                T = QTransform(N[0].toDouble(), N[1].toDouble(), N[2].toDouble(), N[3].toDouble(),
                               N[4].toDouble(), N[5].toDouble());
        }
        const double Escala = std::sqrt(std::abs(T.determinant()));
        for (const auto& S : Segmento.globalMatch(D.captured(1).trimmed()))
            Trazos.append({T.map(QLineF(S.captured(1).toDouble(), S.captured(2).toDouble(),
                                        S.captured(3).toDouble(), S.captured(4).toDouble())),
                           G.captured(1).toDouble() * Escala});
    }
    return Trazos;
}
