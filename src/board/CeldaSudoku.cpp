#include "CeldaSudoku.h"
#include "FicheroEstado.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <optional>

CeldaSudoku::CeldaSudoku(QWidget* Padre) : QLineEdit(Padre) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(LongitudMaximaTexto); // what the state file holds; a paste is cut to it
    setAcceptDrops(false);             // nothing on the board accepts a drop
    setFrame(false);                   // paintEvent draws a flat one
    AjustarFoco();
    // Whatever the user does to a digit (typing, deleting, pasting, undoing)
    // leaves text.
    connect(this, &QLineEdit::textEdited, this, [this] { CifraPuesta = 0; });
}

void CeldaSudoku::PonerDragMode(ModoArrastre NuevoModo) {
    if (NuevoModo == Modo)
        return;
    Modo = NuevoModo;
    if (Modo == ModoArrastre::Pista)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
    AjustarFoco();
}

void CeldaSudoku::PonerTexto(const QString& Texto) {
    CifraPuesta = 0;
    setText(Texto);
}

void CeldaSudoku::PonerCifra(Digito D) {
    CifraPuesta = D;
    setText(TextoDeCifra(D));
}

Digito CeldaSudoku::Cifra() const {
    return CifraPuesta != 0 && text() == TextoDeCifra(CifraPuesta) ? CifraPuesta : 0;
}

void CeldaSudoku::PonerCubierta(bool NuevaCubierta) {
    Cubierta = NuevaCubierta;
    AjustarFoco();
}

void CeldaSudoku::AjustarFoco() {
    const bool Enfocable = Modo != ModoArrastre::Pista && !Cubierta;
    setFocusPolicy(Enfocable ? Qt::StrongFocus : Qt::NoFocus);
    // Also when the window is not active, so that activating it again
    // cannot hand the focus back to this cell.
    if (!Enfocable && window()->focusWidget() == this)
        clearFocus();
}

void CeldaSudoku::EntrarConFlecha(Direccion Sentido) {
    setFocus(Qt::OtherFocusReason);
    const auto Largo = static_cast<int>(text().size());
    if (Sentido == Direccion::Izquierda)
        setSelection(Largo, -Largo);
    else
        selectAll();
}

void CeldaSudoku::keyPressEvent(QKeyEvent* E) {
    std::optional<Direccion> Sale;
    if ((E->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (E->key()) {
        case Qt::Key_Up:
            Sale = Direccion::Arriba;
            break;
        case Qt::Key_Down:
            Sale = Direccion::Abajo;
            break;
        case Qt::Key_Left:
            if (cursorPosition() == 0)
                Sale = Direccion::Izquierda;
            break;
        case Qt::Key_Right:
            if (cursorPosition() == text().size())
                Sale = Direccion::Derecha;
            break;
        default:
            break;
        }
    }
    if (!Sale)
        return QLineEdit::keyPressEvent(E);
    E->accept();
    emit SalirHacia(*Sale);
}

void CeldaSudoku::paintEvent(QPaintEvent* E) {
    if (Pintar) {
        QPainter Pintor(this);
        Pintar(*this, Pintor);
        return;
    }
    QLineEdit::paintEvent(E);
    QPainter Pintor(this);
    Pintor.setBrush(Qt::NoBrush);
    const QRect Borde = rect().adjusted(0, 0, -1, -1);
    Pintor.setPen(QPen(palette().color(QPalette::Dark), 0));
    Pintor.drawRect(Borde);
    if (hasFocus()) {
        Pintor.setPen(QPen(palette().color(QPalette::Highlight), 0));
        Pintor.drawRect(Borde.adjusted(1, 1, -1, -1));
        Pintor.drawRect(Borde.adjusted(2, 2, -2, -2));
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
