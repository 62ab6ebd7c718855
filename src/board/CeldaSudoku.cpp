#include "CeldaSudoku.h"
#include "FicheroEstado.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CeldaSudoku::CeldaSudoku(QWidget* Padre) : QLineEdit(Padre) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(LongitudMaximaTexto); // what the state file holds; a paste is cut to it
    setAcceptDrops(false);             // nothing on the board accepts a drop
    PonerDragMode(0);
}

void CeldaSudoku::PonerDragMode(std::int16_t NuevoModo) {
    Modo = NuevoModo;
    const bool Pista = Modo == 1;
    setFocusPolicy(Pista ? Qt::NoFocus : Qt::ClickFocus);
    if (Pista) {
        if (hasFocus())
            clearFocus();
        setCursor(Qt::ArrowCursor);
    } else {
        unsetCursor();
    }
}

void CeldaSudoku::mousePressEvent(QMouseEvent* E) {
    if (Modo != 1)
        return QLineEdit::mousePressEvent(E);
    if (E->button() == Qt::LeftButton)
        Arrastrar(E->position().toPoint());
    E->accept();
}

// A clue swallows the rest of the mouse, so that neither a selection nor the
// X11 middle-button paste reaches its text.
void CeldaSudoku::mouseMoveEvent(QMouseEvent* E) {
    if (Modo != 1)
        return QLineEdit::mouseMoveEvent(E);
    E->accept();
}

void CeldaSudoku::mouseReleaseEvent(QMouseEvent* E) {
    if (Modo != 1)
        return QLineEdit::mouseReleaseEvent(E);
    E->accept();
}

void CeldaSudoku::mouseDoubleClickEvent(QMouseEvent* E) {
    if (Modo != 1)
        return QLineEdit::mouseDoubleClickEvent(E);
    E->accept();
}

void CeldaSudoku::contextMenuEvent(QContextMenuEvent* E) {
    if (Modo != 1)
        return QLineEdit::contextMenuEvent(E);
    E->accept();
}

void CeldaSudoku::Arrastrar(const QPoint& Agarre) {
    const qreal Escala = devicePixelRatioF();
    QPixmap Contorno(size() * Escala);
    Contorno.setDevicePixelRatio(Escala);
    Contorno.fill(Qt::transparent);
    {
        QPainter Pintor(&Contorno);
        Pintor.setPen(QPen(palette().color(QPalette::WindowText), 0));
        Pintor.drawRect(QRect(QPoint(0, 0), size()).adjusted(0, 0, -1, -1));
    }
    // The drag carries no data: it is the outline and nothing else. exec()
    // hands the object to deleteLater() itself.
    auto* Arrastre = new QDrag(this);
    Arrastre->setMimeData(new QMimeData);
    Arrastre->setPixmap(Contorno);
    Arrastre->setHotSpot(Agarre);
    if (Ejecutar) {
        Ejecutar(*Arrastre);
        Arrastre->deleteLater();
    } else {
        Arrastre->exec(Qt::MoveAction);
    }
}
