// Printing the board ("IMPRIMIR").
//
// The client area is recorded while the window is white and without its
// panels, and sent to the default printer; then the window is put back. When
// the print service knows no default printer, the user is told and may keep
// the page as a PDF file instead. The dialogs come after the window is back,
// so it never waits on the user half-changed.
#include "Impresion.h"
#include "Sudoku.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>

namespace {

QString TituloImpresion() {
    return QStringLiteral("IMPRIMIR");
}

// Offers to keep the page as a PDF file; tells the user when that fails.
void GuardarComoPdf(QWidget* Ventana, const PaginaGrabada& Pagina) {
    QMessageBox Pregunta(QMessageBox::Question, TituloImpresion(),
                         QStringLiteral("No hay ninguna impresora predeterminada.\n"
                                        "¿Quiere guardar la página como un fichero PDF?"),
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
    if (Dialogo.exec() != QDialog::Accepted || Dialogo.selectedFiles().isEmpty())
        return;

    QPrinter Pdf(QPrinter::HighResolution);
    Pdf.setOutputFormat(QPrinter::PdfFormat);
    Pdf.setOutputFileName(Dialogo.selectedFiles().constFirst());
    Pdf.setDocName(QStringLiteral("SuDoKu"));
    if (const auto Fallo = ImprimirPagina(Pagina, Pdf))
        QMessageBox::warning(Ventana, TituloImpresion(), Fallo->Motivo);
}

} // namespace

void Sudoku::Imprimir_Click() {
    if (!Creado)
        return;

    // Asking the print service may take a moment: before the window changes.
    const std::unique_ptr<QPrinter> Impresora = OrigenImpresoraVentana()();

    PaginaGrabada Pagina;
    std::optional<FalloImpresion> Fallo;
    {
        // The focus leaves the window while it is recorded: hiding the panels
        // would hand it to a cell, which would show its ring on the page and
        // keep the focus afterwards.
        const QPointer<QWidget> Enfocado = focusWidget();
        if (Enfocado)
            Enfocado->clearFocus();
        // Whatever happens while printing, the window gets its panels, its
        // colour and its focus back.
        const auto Restaurar = qScopeGuard([this, Enfocado] {
            Mandos.Frame1->show();
            Mandos.Frame2->show();
            Mandos.Frame3->show();
            PonerFondoBlanco(false);
            if (Enfocado)
                Enfocado->setFocus(Qt::OtherFocusReason);
        });
        PonerFondoBlanco(true);
        Mandos.Frame1->hide();
        Mandos.Frame2->hide();
        Mandos.Frame3->hide();
        Pagina = GrabarVentana(*this);
        if (Impresora)
            Fallo = ImprimirPagina(Pagina, *Impresora);
    }

    if (!Impresora)
        GuardarComoPdf(this, Pagina);
    else if (Fallo)
        QMessageBox::warning(this, TituloImpresion(), Fallo->Motivo);
}
