#pragma once
// Printing the board.
//
// The page is the board value drawn by the drawing module, as the window
// shows it, on white: scaled as the whole window would fit the printable
// area, in the orientation that gives it the larger scale, with the board
// centred. Nothing is rasterised: text stays text in a PDF, and a page at
// printer resolution costs no more memory than one at screen resolution.
// The window itself is never touched: the page is drawn from a copy.
//
// Errors come back as values; showing them is the caller's business.
// ImprimirPagina runs on any thread, one device per thread at a time.

#include "Dibujo.h"
#include "Fallo.h"
#include "TableroMemoria.h"

#include <QByteArray>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

// What a page shows: the board, in the window's colours on white paper.
struct PaginaTablero {
    TableroMemoria Tablero;
    ColoresTablero Colores;
};

// Sets the device's orientation to the one that fits the page best and
// draws the page as its one and only sheet. The device must not be in use.
std::optional<Fallo> ImprimirPagina(const PaginaTablero& Pagina, QPagedPaintDevice& Dispositivo);

// Keeps the page as a PDF file at Ruta (bytes, as given), through the
// program's one safe way to write a file: the file appears whole or not
// at all, and a failure names the path and its reason.
std::optional<Fallo> GuardarPaginaPdf(const PaginaTablero& Pagina, const QByteArray& Ruta);

// After a page went to a CUPS queue: watches the queue for a few seconds,
// and says so when it stops with the page in it (a device or backend that
// fails stops it). Nothing for a file, or a queue that prints. Any thread.
std::optional<QString> ColaDetenidaTrasEnviar(const QPrinter& Impresora);

// What the look-up of the printer found.
struct ConsultaImpresora {
    enum class Tipo {
        Lista,             // Impresora takes the page
        SinPredeterminada, // no default printer
        SinServicio,       // no print service
        SinRespuesta,      // the print service did not answer
        NoAcepta,          // the default queue is stopped or refuses jobs
    };
    Tipo Estado = Tipo::SinPredeterminada;
    std::unique_ptr<QPrinter> Impresora; // for Lista
    QString Motivo;                      // for NoAcepta: the printer and why, worded for the user
};

// The system's default printer and whether it takes a job now, asking the
// print service with a bounded wait for each answer. Any thread.
ConsultaImpresora ImpresoraPredeterminada();

// Where "IMPRIMIR" sends the board: ImpresoraPredeterminada unless replaced
// (Sudoku::PonerOrigenImpresora). It runs on a thread of its own. Tests put
// a printer that writes a PDF file here, so no print service and no dialog
// is involved.
using OrigenImpresora = std::function<ConsultaImpresora()>;
