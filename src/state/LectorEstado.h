#pragma once
// Reads the state file line by line, from memory or streaming from an open
// file, never holding more than one bounded line and one read's worth of
// bytes: a huge or endless file costs no more memory than a small one.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

class LectorEstado {
  public:
    // Fills Destino with up to Tamano bytes; returns how many, 0 at the end,
    // or -1 with errno set.
    using Fuente = std::function<qsizetype(char* Destino, qsizetype Tamano)>;

    // Longest line accepted, terminator not counted.
    static constexpr qsizetype LineaMaxima = 1024;

    explicit LectorEstado(QByteArrayView Datos) : Vista(Datos), Agotada(true) {}
    explicit LectorEstado(Fuente Leer) : Leer(std::move(Leer)) {}

    // Sets Linea to the next line without its terminator; it stays valid
    // until the next call. A line ends at CR or at CR LF; a LF on its own is
    // an ordinary character; the last line may lack a terminator. False
    // when no bytes are left, when the line is longer than LineaMaxima (see
    // LineaLarga) or when reading failed (see ErrorLectura).
    bool LeerLinea(QByteArrayView& Linea);
    // Lines read so far: the number of the last line read.
    int LineasLeidas() const { return Lineas; }
    // The line after the last one read is longer than LineaMaxima.
    bool LineaLarga() const { return Larga; }
    // The errno of a failed read, else 0.
    int ErrorLectura() const { return Error; }

  private:
    // Reads more into the buffer; false at the end or on an error.
    bool Rellenar();

    Fuente Leer;
    QByteArray Bufer;       // streaming only: the bytes not yet consumed start at Posicion
    QByteArrayView Vista;   // the bytes at hand: the memory given, or Bufer
    qsizetype Posicion = 0; // in Vista
    bool Agotada = false;   // no more bytes beyond Vista
    int Lineas = 0;
    bool Larga = false;
    int Error = 0;
};
