// Saving and restoring the board ("Guardar Estado", "Recuperar Estado").
// The state library does the work and returns what happened; the window
// only shows it.
#include "FicheroEstado.h"
#include "Sudoku.h"

#include <QMessageBox>
#include <QTimer>

void Sudoku::GuardarEstado() {
    if (const auto Fracaso = ::GuardarEstado(*this, NombreFicheroEstado))
        QMessageBox::warning(this, QStringLiteral("Guardar Estado"), Fracaso->Motivo);
}

void Sudoku::RecuperarEstado() {
    // A creation under way would replace the board asked for.
    DejarCreacion();
    ResultadoRecuperacion Resultado;
    {
        ReemplazoDeTablero Aviso(*this);
        Resultado = ::RecuperarEstado(*this, NombreFicheroEstado);
        if (Resultado.Estado != Recuperacion::Recuperado) // nothing was read into the board
            Aviso.Intacto();
    }
    const QString Mensaje = MensajeRecuperacion(Resultado, NombreFicheroEstado);
    if (!Mensaje.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Recuperar Estado"), Mensaje);
}

void Sudoku::AbrirPuzle(const Resultado<TableroMemoria>& Puzle) {
    if (Puzle) {
        PonerTablero(*Puzle);
        Creado = true;
        return;
    }
    // Over the window, once it is there.
    QTimer::singleShot(0, this, [this, Motivo = Puzle.Error().Motivo] {
        QMessageBox::warning(this, QStringLiteral("Abrir SuDoKu"), Motivo);
    });
}
