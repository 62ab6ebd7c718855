#include "CeldaSudoku.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <limits>

CeldaSudoku::CeldaSudoku(QWidget* Padre) : QLineEdit(Padre) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max()); // the user may type any length
    setAcceptDrops(false);                         // nothing on the board accepts a drop
    PonerDragMode(ModoArrastre::Ordinaria);
}

void CeldaSudoku::PonerDragMode(ModoArrastre NuevoModo) {
    Modo = NuevoModo;
    const bool Pista = Modo == ModoArrastre::Pista;
    setFocusPolicy(Pista ? Qt::NoFocus : Qt::ClickFocus);
    if (Pista) {
        if (hasFocus())
            clearFocus();
        setCursor(Qt::ArrowCursor);
    } else {
        unsetCursor();
    }
}

// A clue takes the whole mouse: a left press drags its outline, and nothing
// else reaches the line edit, so that neither a selection, the X11
// middle-button paste nor the context menu touches its text.
bool CeldaSudoku::event(QEvent* E) {
    if (Modo != ModoArrastre::Pista)
        return QLineEdit::event(E);
    switch (E->type()) {
    case QEvent::MouseButtonPress:
        if (auto* Raton = static_cast<QMouseEvent*>(E); Raton->button() == Qt::LeftButton)
            Arrastrar(Raton->position().toPoint());
        [[fallthrough]];
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        E->accept();
        return true;
    default:
        return QLineEdit::event(E);
    }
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
