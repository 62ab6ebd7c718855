#include "TamanoFijo.h"

#include <QEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates EstadosAjenos = Qt::WindowMaximized | Qt::WindowFullScreen;

class GuardaTamano : public QObject {
  public:
    explicit GuardaTamano(QWidget& V) : QObject(&V), Ventana(V), Tamano(V.size()) {
        setObjectName(Nombre());
        Ventana.installEventFilter(this);
    }
    static QString Nombre() { return QStringLiteral("GuardaTamano"); }

    void Cambiar(const QSize& Nuevo) {
        Tamano = Nuevo;
        Ventana.setFixedSize(Nuevo);
    }

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Objeto != &Ventana)
            return false;
        switch (Evento->type()) {
        case QEvent::Show:
            Vigilar();
            break;
        case QEvent::WindowStateChange:
            if (Ventana.windowState() & EstadosAjenos)
                VolverANormal();
            break;
        case QEvent::Resize:
            // Back at its own size and normal: fixed again.
            if (static_cast<QResizeEvent*>(Evento)->size() == Tamano &&
                !(Ventana.windowState() & EstadosAjenos) && Ventana.maximumSize() != Tamano) {
                Ventana.setFixedSize(Tamano);
                // Qt's Wayland title bar is painted again only when told
                // of its title: else it keeps the maximized button drawn.
                if (Vigilada != nullptr)
                    Vigilada->setTitle(Vigilada->title());
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    // The request reaches the QWindow at once, before the compositor
    // answers: the size it will configure must be allowed by then.
    void Vigilar() {
        QWindow* Ventanilla = Ventana.windowHandle();
        if (Ventanilla == nullptr || Vigilada == Ventanilla)
            return;
        Vigilada = Ventanilla;
        connect(Ventanilla, &QWindow::windowStateChanged, this, [this](Qt::WindowState Estado) {
            if (EstadosAjenos & Estado) {
                Ventana.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                VolverANormal();
            }
        });
    }

    // Asked once the current event is over, so that the state it answers
    // is the one the compositor has applied.
    void VolverANormal() {
        QTimer::singleShot(0, this, [this] {
            if (Ventana.windowState() & EstadosAjenos)
                Ventana.setWindowState(Ventana.windowState() & ~EstadosAjenos);
        });
    }

    QWidget& Ventana;
    QSize Tamano;
    QWindow* Vigilada = nullptr;
};

} // namespace

void MantenerTamanoFijo(QWidget& Ventana) {
    new GuardaTamano(Ventana);
}

void CambiarTamanoFijo(QWidget& Ventana, const QSize& Tamano) {
    auto* Guarda = dynamic_cast<GuardaTamano*>(
        Ventana.findChild<QObject*>(GuardaTamano::Nombre(), Qt::FindDirectChildrenOnly));
    if (Guarda != nullptr)
        Guarda->Cambiar(Tamano);
    else
        Ventana.setFixedSize(Tamano);
}

void SoltarTamanoFijo(QWidget& Ventana) {
    delete Ventana.findChild<QObject*>(GuardaTamano::Nombre(), Qt::FindDirectChildrenOnly);
    Ventana.setMinimumSize(0, 0);
    Ventana.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
