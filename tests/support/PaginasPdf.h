#pragma once
// A book's pages read back word by word with poppler's text extraction:
// each page's words with their boxes, in points from the page's top left,
// and each page's size; its foot, its body, and which digits are bold.

#include "LecturaPdf.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <vector>

struct PalabraEnPagina {
    QString Texto;
    QRectF Caja;
};
using Pagina = std::vector<PalabraEnPagina>;

// Every page's words; with Tamanos, every page's size in points too.
inline std::vector<Pagina> LeerPaginas(const QString& Ruta,
                                       std::vector<QSizeF>* Tamanos = nullptr) {
    std::vector<Pagina> Paginas;
    const QString Texto = EjecutarHerramienta(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-bbox"), Ruta, QStringLiteral("-")});
    const QRegularExpression Palabra(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                       R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
    const QRegularExpression Tamano(QStringLiteral(R"re(^width="([\d.]+)" height="([\d.]+)")re"));
    const QStringList Trozos = Texto.split(QStringLiteral("<page "));
    for (qsizetype I = 1; I < Trozos.size(); ++I) {
        if (Tamanos != nullptr) {
            const auto M = Tamano.match(Trozos[I]);
            Tamanos->push_back({M.captured(1).toDouble(), M.captured(2).toDouble()});
        }
        Pagina P;
        for (const auto& M : Palabra.globalMatch(Trozos[I]))
            P.push_back({DesescaparXml(M.captured(5)),
                         QRectF(QPointF(M.captured(1).toDouble(), M.captured(2).toDouble()),
                                QPointF(M.captured(3).toDouble(), M.captured(4).toDouble()))});
        Paginas.push_back(P);
    }
    return Paginas;
}

// Whether B stands on A's line of text.
inline bool MismaLinea(const QRectF& A, const QRectF& B) {
    return std::abs(A.center().y() - B.center().y()) < A.height() / 3;
}

// The words on the line of the lowest word: the page's foot.
inline Pagina Pie(const Pagina& P) {
    const auto Abajo = std::max_element(P.begin(), P.end(), [](const auto& A, const auto& B) {
        return A.Caja.bottom() < B.Caja.bottom();
    });
    Pagina EnLinea;
    if (Abajo != P.end())
        for (const auto& W : P)
            if (MismaLinea(Abajo->Caja, W.Caja))
                EnLinea.push_back(W);
    return EnLinea;
}

// The page without its foot and without the first page's line that gives
// the seed.
inline Pagina Cuerpo(const Pagina& P) {
    const Pagina SuPie = Pie(P);
    Pagina Quedan;
    for (const auto& W : P) {
        const auto En = [&](const auto& V) { return MismaLinea(V.Caja, W.Caja); };
        const bool DelPie = !SuPie.empty() && En(SuPie.front());
        const bool DeSemilla = std::any_of(P.begin(), P.end(), [&](const auto& V) {
            return V.Texto == QStringLiteral("Semilla") && En(V);
        });
        if (!DelPie && !DeSemilla)
            Quedan.push_back(W);
    }
    return Quedan;
}

// The bold and the regular one-digit texts of page Pagina, as poppler's
// XML export marks them, with their boxes in points (it writes pixels at
// 1.5 times a point).
struct DigitoPdf {
    QChar Digito;
    QRectF Caja;
    bool Negrita;
};

inline std::vector<DigitoPdf> LeerDigitos(const QString& Ruta, int Pagina) {
    const QString Numero = QString::number(Pagina);
    const QString Xml = EjecutarHerramienta(
        QStringLiteral("pdftohtml"),
        {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
         QStringLiteral("-q"), QStringLiteral("-f"), Numero, QStringLiteral("-l"), Numero, Ruta});
    const QRegularExpression Texto(QStringLiteral(
        R"re(<text top="(\d+)" left="(\d+)" width="(\d+)" height="(\d+)" font="\d+">(<b>)?([1-9])(</b>)?</text>)re"));
    std::vector<DigitoPdf> Digitos;
    for (const auto& M : Texto.globalMatch(Xml))
        Digitos.push_back({M.captured(6).front(),
                           QRectF(M.captured(2).toDouble() / 1.5, M.captured(1).toDouble() / 1.5,
                                  M.captured(3).toDouble() / 1.5, M.captured(4).toDouble() / 1.5),
                           !M.captured(5).isEmpty()});
    return Digitos;
}
