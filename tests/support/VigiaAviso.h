#pragma once
// Watches for the window's warning while it lives: the first message box
// that shows modally is closed from inside its own event loop, and its text
// kept.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class VigiaAviso {
  public:
    VigiaAviso() {
        Vigia.setInterval(5);
        QObject::connect(&Vigia, &QTimer::timeout, [this] {
            if (auto* Caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Texto = Caja->text();
                Caja->close();
            }
        });
        Vigia.start();
    }
    VigiaAviso(const VigiaAviso&) = delete;
    VigiaAviso& operator=(const VigiaAviso&) = delete;

    // The text of the warning closed so far, if any.
    const std::optional<QString>& Aviso() const { return Texto; }

  private:
    QTimer Vigia;
    std::optional<QString> Texto;
};
