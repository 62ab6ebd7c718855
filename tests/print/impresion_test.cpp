// Printing a board page to a PDF: one page, vector text, the board at the
// scale at which the whole window would fit the printable area, centred, in
// the orientation that suits the window's shape. A board with a word in each
// corner cell makes the geometry easy to check.

#include "Disposicion.h"
#include "Impresion.h"
#include "LecturaPdf.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MargenPuntos = 28.35; // 10 mm
constexpr double Tolerancia = 1.5;     // points, about one pixel at 72 dpi

std::unique_ptr<QPrinter> ImpresoraPdf(const QString& Ruta, QPageSize::PageSizeId Papel) {
    auto Impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Impresora->setOutputFormat(QPrinter::PdfFormat);
    Impresora->setOutputFileName(Ruta);
    Impresora->setPageSize(QPageSize(Papel));
    Impresora->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return Impresora;
}

// The board's four corner cells, each with a word that names its corner.
struct Esquina {
    PosicionCelda Celda;
    const char* Palabra;
};
const Esquina Esquinas[] = {{{Rejilla::B, 1, 1, 1}, "NO"},
                            {{Rejilla::C, 1, 3, 3}, "NE"},
                            {{Rejilla::D, 3, 1, 7}, "SO"},
                            {{Rejilla::E, 3, 3, 9}, "SE"}};

PaginaTablero PaginaDeEsquinas() {
    PaginaTablero Pagina;
    for (const Esquina& E : Esquinas)
        Pagina.Tablero.PonerTexto(E.Celda, QString::fromLatin1(E.Palabra));
    return Pagina;
}

struct CasoPapel {
    const char* Nombre;
    QPageSize::PageSizeId Papel;
    friend void PrintTo(const CasoPapel& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class Paper : public ::testing::TestWithParam<CasoPapel> {};

TEST_P(Paper, OneVectorPageAtTheWindowsScaleAndCentred) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Ruta = Dir.filePath(QStringLiteral("pagina.pdf"));

    const auto Fracaso = ImprimirPagina(PaginaDeEsquinas(), *ImpresoraPdf(Ruta, GetParam().Papel));
    ASSERT_FALSE(Fracaso) << Fracaso->Motivo.toStdString();

    const DocumentoPdf Documento = LeerPdf(Ruta);
    EXPECT_EQ(Documento.Paginas, 1);
    const QSizeF Hoja = Documento.TamanoPagina;
    EXPECT_GT(Hoja.width(), Hoja.height()) << "the window is wider than high";
    // Vector through and through: the words are text, and no picture of
    // the board is embedded.
    EXPECT_EQ(Documento.Imagenes, 0);
    EXPECT_EQ(TextosDe(Documento.Palabras),
              QStringList({QStringLiteral("NE"), QStringLiteral("NO"), QStringLiteral("SE"),
                           QStringLiteral("SO")}));

    // The board (its outer frame lines) is centred, at the scale at which
    // the whole window, panels included, would just fit inside the margins.
    const QImage Imagen = PintarPrimeraPagina(Ruta, Dir.filePath(QStringLiteral("pagina")));
    ASSERT_FALSE(Imagen.isNull());
    const QRectF Caja = CajaOscura(Imagen, 200);
    EXPECT_NEAR(Caja.left(), Hoja.width() - Caja.right() - 1, Tolerancia);
    EXPECT_NEAR(Caja.top(), Hoja.height() - Caja.bottom() - 1, Tolerancia);
    const double Ajuste = std::min((Hoja.width() - 2 * MargenPuntos) / Pixeles(AnchoCliente),
                                   (Hoja.height() - 2 * MargenPuntos) / Pixeles(AltoCliente));
    const QRectF Extension = ExtensionEnPixeles();
    EXPECT_NEAR(Caja.width(), Extension.width() * Ajuste, 2 * Tolerancia);
    EXPECT_NEAR(Caja.height(), Extension.height() * Ajuste, 2 * Tolerancia);

    // Text is scaled with the drawing: each word lies in its own cell.
    for (const Esquina& E : Esquinas) {
        SCOPED_TRACE(E.Palabra);
        const auto Palabra =
            std::find_if(Documento.Palabras.begin(), Documento.Palabras.end(),
                         [&](const PalabraPdf& P) { return P.Texto == QLatin1String(E.Palabra); });
        ASSERT_NE(Palabra, Documento.Palabras.end());
        const QRectF Celda = EnPixeles(RectanguloCelda(E.Celda));
        const QRectF EnHoja(Caja.topLeft() + (Celda.topLeft() - Extension.topLeft()) * Ajuste,
                            Celda.size() * Ajuste);
        EXPECT_TRUE(EnHoja.contains(Palabra->Caja.center()))
            << Palabra->Caja.center().x() << ", " << Palabra->Caja.center().y();
        EXPECT_GT(Palabra->Caja.height(), EnHoja.height() / 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Paper,
                         ::testing::Values(CasoPapel{"A4", QPageSize::A4},
                                           CasoPapel{"Letter", QPageSize::Letter}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// A device that cannot take the page says why, and leaves no file.
TEST(PrintDevice, AnImpossibleFileGivesTheReasonAndWritesNothing) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Ruta = Dir.filePath(QStringLiteral("no/existe/pagina.pdf"));

    const auto Fracaso = ImprimirPagina(PaginaDeEsquinas(), *ImpresoraPdf(Ruta, QPageSize::A4));
    ASSERT_TRUE(Fracaso);
    EXPECT_TRUE(Fracaso->Motivo.contains(QStringLiteral("no/existe/pagina.pdf")))
        << Fracaso->Motivo.toStdString();
    EXPECT_FALSE(QFile::exists(Ruta));
}

} // namespace
