#pragma once
// Printing a widget as it is drawn.
//
// The widget's painting is recorded as drawing commands (a QPicture) and
// replayed on the page, scaled to fit the printable area and centred, in the
// orientation that gives the larger picture. Nothing is rasterised: text
// stays text in a PDF, and a page at printer resolution costs no more memory
// than one at screen resolution.
//
// Errors come back as values; showing them is the caller's business.

#include <QPicture>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Why a page did not reach its device.
struct FalloImpresion {
    QString Motivo;
};

// A widget's client area as drawn at one moment: its background and the
// children shown at that moment, in the widget's own pixels.
struct PaginaGrabada {
    QPicture Dibujo;
    QSize Tamano;
};

PaginaGrabada GrabarVentana(QWidget& Ventana);

// Sets the device's orientation to the one that fits the page best and
// draws the page as its one and only sheet. The device must not be in use.
std::optional<FalloImpresion> ImprimirPagina(const PaginaGrabada& Pagina,
                                             QPagedPaintDevice& Dispositivo);

// Both steps at once.
std::optional<FalloImpresion> ImprimirVentana(QWidget& Ventana, QPagedPaintDevice& Dispositivo);

// The system's default printer, or nullptr when the print service knows none.
std::unique_ptr<QPrinter> ImpresoraPredeterminada();

// Where "IMPRIMIR" sends the board: ImpresoraPredeterminada unless replaced.
// Tests put a printer that writes a PDF file here, so no print service and
// no dialog is involved; a source that gives nullptr stands for a system
// without a default printer.
using OrigenImpresora = std::function<std::unique_ptr<QPrinter>()>;
OrigenImpresora& OrigenImpresoraVentana();
