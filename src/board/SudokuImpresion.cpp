// Printing the board ("IMPRIMIR").
//
// The printer is looked up, and the page later sent, on a thread of their
// own while the window waits a bounded time under a busy pointer, keeps
// repainting and drops the user's clicks: a print service that does not
// answer never freezes it, and a close request ends the wait. Once the
// page is in a queue, the queue is watched in the background. The page is
// drawn from a copy of the board value: the window never changes for it.
// When there is no printer to take the page (none by default, no service,
// no answer, the queue stopped or refusing jobs), the user is told why and
// may keep the page as a PDF file instead.
#include "Impresion.h"
#include "Sudoku.h"
#include "TrabajoAparte.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>

#include <algorithm>

#include <thread>

namespace {

QString TituloImpresion() {
    return QStringLiteral("IMPRIMIR");
}

// Qt's file dialog sizes its columns for English titles and dates: the
// Spanish «Última modificación» would be cut. Each column gets at least its
// title's width, and the dialog grows by what they gained.
void ColumnasEnteras(QFileDialog& Dialogo) {
    auto* Vista = Dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (Vista == nullptr)
        return;
    QHeaderView* Cabecera = Vista->header();
    int Ganado = 0;
    for (int I = 0; I < Cabecera->count(); ++I) {
        const int Necesario = Cabecera->sectionSizeHint(I);
        if (Cabecera->sectionSize(I) < Necesario) {
            Ganado += Necesario - Cabecera->sectionSize(I);
            Cabecera->resizeSection(I, Necesario);
        }
    }
    Dialogo.resize(Dialogo.width() + Ganado, Dialogo.height());
}

// Says why the page cannot be printed, offers to keep it as a PDF file, and
// tells the user when that fails.
void OfrecerPdf(QWidget* Ventana, const PaginaTablero& Pagina, const QString& PorQue) {
    QMessageBox Pregunta(QMessageBox::Question, TituloImpresion(),
                         PorQue +
                             QStringLiteral("\n¿Quiere guardar la página como un fichero PDF?"),
                         QMessageBox::Yes | QMessageBox::No, Ventana);
    Pregunta.setDefaultButton(QMessageBox::Yes);
    Pregunta.button(QMessageBox::Yes)->setText(QStringLiteral("&Sí"));
    if (Pregunta.exec() != QMessageBox::Yes)
        return;

    QFileDialog Dialogo(Ventana, QStringLiteral("Guardar la página como PDF"),
                        QDir::current().filePath(QStringLiteral("SuDoKu.pdf")),
                        QStringLiteral("Documentos PDF (*.pdf)"));
    Dialogo.setAcceptMode(QFileDialog::AcceptSave);
    Dialogo.setFileMode(QFileDialog::AnyFile);
    Dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    ColumnasEnteras(Dialogo);
    if (Dialogo.exec() != QDialog::Accepted || Dialogo.selectedFiles().isEmpty())
        return;

    if (const auto Fracaso =
            GuardarPaginaPdf(Pagina, QFile::encodeName(Dialogo.selectedFiles().constFirst())))
        QMessageBox::warning(Ventana, TituloImpresion(), Fracaso->Motivo);
}

QString SinRespuesta() {
    return QStringLiteral("El servicio de impresión no responde.");
}

QString PorQueNoSeImprime(const ConsultaImpresora& Consulta) {
    using Tipo = ConsultaImpresora::Tipo;
    switch (Consulta.Estado) {
    case Tipo::SinServicio:
        return QStringLiteral("No hay ningún servicio de impresión en marcha, ni por tanto "
                              "impresora predeterminada.");
    case Tipo::SinRespuesta:
        return SinRespuesta();
    case Tipo::NoAcepta:
        return Consulta.Motivo;
    case Tipo::SinPredeterminada:
    case Tipo::Lista:
        break;
    }
    return QStringLiteral("No hay ninguna impresora predeterminada.");
}

} // namespace

void Sudoku::Imprimir_Click() {
    if (!Creado || Imprimiendo)
        return;
    Imprimiendo = true;
    const auto Fin = qScopeGuard([this] { Imprimiendo = false; });

    // The board as the user clicked: the page is drawn from this copy, and
    // the window stays as it is.
    PaginaTablero Pagina{Tablero(), ColoresImpresion()};

    std::optional<ConsultaImpresora> Consulta =
        EsperaImpresion.Esperar<ConsultaImpresora>(Origen, EsperaConsulta);
    // Closed meanwhile: the program is ending, nothing more to say.
    if (EsperaImpresion.FueAbandonada())
        return;

    if (!Consulta)
        return OfrecerPdf(this, Pagina, SinRespuesta());
    if (Consulta->Estado != ConsultaImpresora::Tipo::Lista || !Consulta->Impresora)
        return OfrecerPdf(this, Pagina, PorQueNoSeImprime(*Consulta));

    // Shared with the sending thread, which may outlive the wait.
    const std::shared_ptr<QPrinter> Impresora = std::move(Consulta->Impresora);
    const auto Enviada = std::make_shared<const PaginaTablero>(std::move(Pagina));
    // A failure, or nothing.
    using Envio = std::optional<Fallo>;
    const std::optional<Envio> Resultado = EsperaImpresion.Esperar<Envio>(
        [Impresora, Enviada] { return ImprimirPagina(*Enviada, *Impresora); }, EsperaEnvio);
    if (EsperaImpresion.FueAbandonada())
        return;
    if (!Resultado)
        return (void)QMessageBox::warning(
            this, TituloImpresion(),
            QStringLiteral("El servicio de impresión no ha contestado en %1 s. Puede que la "
                           "página se imprima más tarde, o que no se imprima.")
                .arg(EsperaEnvio.count() / 1000.0));
    if (*Resultado)
        return (void)QMessageBox::warning(this, TituloImpresion(), (*Resultado)->Motivo);

    // The page is in the queue: the window is the user's again at once,
    // and the queue is watched in the background; what it finds comes back
    // as a message that does not hold the window.
    std::thread([Impresora, Vigilar = Vigilancia, Ventana = QPointer<Sudoku>(this)] {
        if (std::optional<QString> Atasco = Vigilar(*Impresora))
            EnHiloDeVentana([Ventana, Texto = std::move(*Atasco)] {
                if (Ventana)
                    Ventana->AvisarCola(Texto);
            });
    }).detach();
}

void Sudoku::AvisarCola(const QString& Texto) {
    auto* Aviso =
        new QMessageBox(QMessageBox::Warning, TituloImpresion(), Texto, QMessageBox::Ok, this);
    Aviso->setAttribute(Qt::WA_DeleteOnClose);
    Aviso->setWindowModality(Qt::NonModal);
    Aviso->show();
}

void Sudoku::closeEvent(QCloseEvent* E) {
    // A close request while printing waits: the window goes, and the wait
    // with it (its thread is left to end on its own).
    if (EsperaImpresion.Esperando())
        EsperaImpresion.Abandonar();
    QWidget::closeEvent(E);
}
