#pragma once
// A file with no name in the temporary folder, for what a run makes that
// is too big to keep in memory until the run ends (standard output's bytes
// until they are all made, a book's keys until their pages): it has no
// name from the start (O_TMPFILE; where the file system has none, a name
// removed at once), so nothing is left behind however the run ends, a
// kill included. Written through a buffer; the first failed write is kept
// and every later one fails at once.

#include "FicheroSeguro.h"

#include <QByteArray>
#include <QIODevice>

#include <optional>

class FicheroTemporal : public QIODevice {
  public:
    FicheroTemporal() = default;
    ~FicheroTemporal() override;
    FicheroTemporal(const FicheroTemporal&) = delete;
    FicheroTemporal& operator=(const FicheroTemporal&) = delete;

    // Makes the file in the temporary folder and opens this device to
    // write to it.
    std::optional<FalloFichero> Abrir();
    // The folder it is made in: $TMPDIR as given, else /tmp.
    static QByteArray Carpeta();

    // Every byte written so far, those still in the buffer included.
    qint64 Tamano() const { return Escritos; }
    // Cuantos bytes from Desde into Datos; the buffer is written out first.
    std::optional<FalloFichero> Leer(qint64 Desde, char* Datos, qint64 Cuantos);
    // The buffer written out; the first failure of any write.
    std::optional<FalloFichero> Vaciar();
    // The file goes; the device is closed.
    void Cerrar();

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Datos, qint64 Cuantos) override;

  private:
    Descriptor Fichero;
    QByteArray Bufer;
    qint64 Escritos = 0;
    std::optional<FalloFichero> Primero;
};
