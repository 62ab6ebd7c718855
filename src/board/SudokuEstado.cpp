// Saving and restoring the board ("Guardar Estado", "Recuperar Estado").
// The state library does the work and returns what happened; the window
// only shows it.
#include "FicheroEstado.h"
#include "Sudoku.h"

#include <QMessageBox>

void Sudoku::GuardarEstado() {
    const ResultadoGuardado Resultado = ::GuardarEstado(*this, NombreFicheroEstado);
    const QString Mensaje = MensajeGuardado(Resultado, NombreFicheroEstado);
    if (!Mensaje.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Guardar Estado"), Mensaje);
}

void Sudoku::RecuperarEstado() {
    const ResultadoRecuperacion Resultado = ::RecuperarEstado(*this, NombreFicheroEstado);
    const QString Mensaje = MensajeRecuperacion(Resultado, NombreFicheroEstado);
    if (!Mensaje.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Recuperar Estado"), Mensaje);
}
