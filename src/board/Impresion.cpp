#include "Impresion.h"

#include "ColaImpresion.h"
#include "Dibujo.h"
#include "Disposicion.h"
#include "FicheroSeguro.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPageLayout::Orientation OrientacionQueMejorCabe(QPageLayout Disposicion, QSizeF Tamano) {
    Disposicion.setOrientation(QPageLayout::Portrait);
    const double Vertical = AjusteQueCabe(Tamano, Disposicion.paintRect(QPageLayout::Point).size());
    Disposicion.setOrientation(QPageLayout::Landscape);
    const double Apaisada = AjusteQueCabe(Tamano, Disposicion.paintRect(QPageLayout::Point).size());
    return Apaisada > Vertical ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Names the device for the user: the printer, or the file it writes.
QString NombreDispositivo(const QPagedPaintDevice& Dispositivo) {
    const auto* Impresora = dynamic_cast<const QPrinter*>(&Dispositivo);
    if (Impresora == nullptr)
        return QStringLiteral("el dispositivo de impresión");
    if (!Impresora->outputFileName().isEmpty())
        return QStringLiteral("el fichero «%1»").arg(Impresora->outputFileName());
    if (Impresora->printerName().isEmpty())
        return QStringLiteral("la impresora");
    return QStringLiteral("la impresora «%1»").arg(Impresora->printerName());
}

// Qt hands the page to CUPS when the painter ends and drops the answer;
// libcups keeps the last one, per thread, for whoever asks: the thread
// that ended the painter must ask.
std::optional<QString> RechazoDeCups() {
    if (cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST) // below: successes and redirections
        return std::nullopt;
    return QString::fromUtf8(cupsLastErrorString());
}

bool ImpresoraConError(const QPagedPaintDevice& Dispositivo) {
    const auto* Impresora = dynamic_cast<const QPrinter*>(&Dispositivo);
    return Impresora != nullptr && (Impresora->printerState() == QPrinter::Error ||
                                    Impresora->printerState() == QPrinter::Aborted);
}

// "La impresora «X» está detenida: reason", for the user.
QString DescribirCola(const EstadoCola& Cola) {
    if (Cola.Estado == EstadoCola::Tipo::TrabajoDetenido)
        return Cola.Motivo.isEmpty()
                   ? QStringLiteral("La impresora «%1» ha detenido el trabajo").arg(Cola.Nombre)
                   : QStringLiteral("La impresora «%1» ha detenido el trabajo: %2")
                         .arg(Cola.Nombre, Cola.Motivo);
    const QString Como = Cola.Detenida && Cola.Rechaza
                             ? QStringLiteral("está detenida y no acepta trabajos")
                         : Cola.Detenida ? QStringLiteral("está detenida")
                                         : QStringLiteral("no acepta trabajos");
    QString Texto = QStringLiteral("La impresora «%1» %2").arg(Cola.Nombre, Como);
    if (!Cola.Motivo.isEmpty())
        Texto += QStringLiteral(": %1").arg(Cola.Motivo);
    return Texto;
}

} // namespace

std::optional<Fallo> ImprimirPagina(const PaginaTablero& Pagina, QPagedPaintDevice& Dispositivo) {
    if (const auto* Impresora = dynamic_cast<const QPrinter*>(&Dispositivo);
        Impresora != nullptr && !Impresora->isValid())
        return Fallo{QStringLiteral("No se encuentra %1.").arg(NombreDispositivo(Dispositivo))};

    // The scale is the one at which the whole window would fit: the board
    // keeps the size it has always had on paper, whatever the panels' side.
    const QSizeF Ventana(Pixeles(AnchoCliente), Pixeles(AltoCliente));
    Dispositivo.setPageOrientation(OrientacionQueMejorCabe(Dispositivo.pageLayout(), Ventana));

    QPainter Pintor;
    if (!Pintor.begin(&Dispositivo))
        return Fallo{QStringLiteral("No se pudo abrir %1.").arg(NombreDispositivo(Dispositivo))};

    // The device's size is its printable area, in device pixels.
    const QRectF Area(0, 0, Dispositivo.width(), Dispositivo.height());
    Pintor.setTransform(CentrarEn(ExtensionEnPixeles(), Area, AjusteQueCabe(Ventana, Area.size())));
    DibujarTableroVentana(Pintor, Pagina.Tablero, Pagina.Colores);

    if (!Pintor.end() || ImpresoraConError(Dispositivo))
        return Fallo{QStringLiteral("No se pudo terminar la página en %1.")
                         .arg(NombreDispositivo(Dispositivo))};
    if (const auto* Impresora = dynamic_cast<const QPrinter*>(&Dispositivo);
        Impresora != nullptr && Impresora->outputFormat() == QPrinter::NativeFormat)
        if (const auto Rechazo = RechazoDeCups())
            return Fallo{QStringLiteral("El servicio de impresión no aceptó la página "
                                        "para %1: %2")
                             .arg(NombreDispositivo(Dispositivo), *Rechazo)};
    return std::nullopt;
}

std::optional<Fallo> GuardarPaginaPdf(const PaginaTablero& Pagina, const QByteArray& Ruta) {
    const auto NoSeGuarda = [&](const FalloFichero& Causa) {
        return Fallo{QStringLiteral("No se ha podido guardar la página en «%1»: %2.")
                         .arg(MostrarRuta(Ruta), DescribirFallo(Causa)),
                     Causa.Errno};
    };
    SalidaSegura Salida(Ruta);
    if (const auto F = Salida.Preparar())
        return NoSeGuarda(*F);
    {
        QPdfWriter Pdf(&Salida);
        Pdf.setResolution(1200);
        Pdf.setTitle(QStringLiteral("SuDoKu"));
        Pdf.setCreator(QStringLiteral("SudoKu-VELTA"));
        Pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        if (auto F = ImprimirPagina(Pagina, Pdf)) {
            // A failed write says more than the painter's failure.
            if (const auto& Escritura = Salida.FalloDeEscritura())
                return NoSeGuarda(*Escritura);
            return F;
        }
    }
    if (const auto F = Salida.Confirmar())
        return NoSeGuarda(*F);
    return std::nullopt;
}

ConsultaImpresora ImpresoraPredeterminada() {
    using Tipo = ConsultaImpresora::Tipo;
    // A frozen service is given this long for each answer.
    constexpr std::chrono::milliseconds Espera(4000);
    const EstadoCola Cola = ConsultarColaPredeterminada(Espera);
    switch (Cola.Estado) {
    case EstadoCola::Tipo::SinPredeterminada:
        return {Tipo::SinPredeterminada, nullptr, {}};
    case EstadoCola::Tipo::SinServicio:
        return {Tipo::SinServicio, nullptr, {}};
    case EstadoCola::Tipo::SinRespuesta:
        return {Tipo::SinRespuesta, nullptr, {}};
    case EstadoCola::Tipo::NoAcepta:
    case EstadoCola::Tipo::TrabajoDetenido:
        return {Tipo::NoAcepta, nullptr, DescribirCola(Cola) + u'.'};
    case EstadoCola::Tipo::Lista:
        break;
    }
    const QPrinterInfo Info = QPrinterInfo::printerInfo(Cola.Nombre);
    if (Info.isNull()) // the service named it, then did not describe it
        return {Tipo::NoAcepta, nullptr,
                QStringLiteral("El servicio de impresión no describe la impresora «%1».")
                    .arg(Cola.Nombre)};
    auto Impresora = std::make_unique<QPrinter>(Info, QPrinter::HighResolution);
    Impresora->setDocName(QStringLiteral("SuDoKu"));
    return {Tipo::Lista, std::move(Impresora), {}};
}

std::optional<QString> ColaDetenidaTrasEnviar(const QPrinter& Impresora) {
    if (Impresora.outputFormat() != QPrinter::NativeFormat ||
        !Impresora.outputFileName().isEmpty() || Impresora.printerName().isEmpty())
        return std::nullopt;
    const std::optional<EstadoCola> Cola =
        VigilarCola(Impresora.printerName(), std::chrono::milliseconds(3000));
    if (!Cola)
        return std::nullopt;
    return QStringLiteral("La página está en la cola, pero no se imprime. %1.")
        .arg(DescribirCola(*Cola));
}
