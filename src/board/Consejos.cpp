#include "Consejos.h"
#include "Sudoku.h"

#include <QGroupBox>
#include <QPushButton>

void PonerConsejos(const ControlesVentana& Mandos, const QString& Ruta) {
    Mandos.Frame1->setToolTip(QStringLiteral(
        "Pistas de cada rejilla en el próximo sudoku que se cree: baja 31, media 29, alta 27, "
        "muy alta 25\n(con --unica, más las que hagan falta para que tenga una sola solución)."));
    Mandos.Frame2->setToolTip(
        QStringLiteral("Cruzado (Samurai): cinco rejillas que comparten sus bloques de las "
                       "esquinas.\nNormal: cuatro sudokus separados.\nCambiar el tipo vacía "
                       "el tablero."));
    Mandos.Command1->setToolTip(
        QStringLiteral("Crea un sudoku nuevo y borra el estado guardado (SuDoKu.QDT)"));
    Mandos.Imprimir->setToolTip(
        QStringLiteral("Imprime el tablero tal como se ve, sin los paneles, en una página de la "
                       "impresora predeterminada.\nSi no la hay, ofrece guardar la página como "
                       "fichero PDF."));
    Mandos.Guardar->setToolTip(
        QStringLiteral("Guarda el tablero entero (pistas y lo escrito) en %1,\nen lugar del "
                       "estado guardado antes.")
            .arg(Ruta));
    Mandos.Recuperar->setToolTip(
        QStringLiteral("Vuelve a poner en el tablero lo guardado en %1;\nlo que hay ahora en el "
                       "tablero se pierde.")
            .arg(Ruta));
    Mandos.Salir->setToolTip(QStringLiteral("Termina el programa en el acto, sin guardar."));
}
