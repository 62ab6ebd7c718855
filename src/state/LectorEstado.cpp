#include "LectorEstado.h"

#include <algorithm>
#include <cerrno>

bool LectorEstado::Rellenar() {
    if (Agotada)
        return false;
    // Keep the unconsumed tail, then append one read.
    constexpr qsizetype Bloque = 16 * 1024;
    Bufer.remove(0, Posicion);
    Posicion = 0;
    const qsizetype Antes = Bufer.size();
    Bufer.resize(Antes + Bloque);
    qsizetype N;
    do
        N = Leer(Bufer.data() + Antes, Bloque);
    while (N < 0 && errno == EINTR);
    Bufer.resize(Antes + std::max<qsizetype>(N, 0));
    Vista = Bufer;
    if (N < 0)
        Error = errno;
    if (N <= 0)
        Agotada = true;
    return N > 0;
}

bool LectorEstado::LeerLinea(QByteArrayView& Linea) {
    if (Larga || Error != 0)
        return false;
    // Find the CR and the byte after it, reading more while needed; each
    // search goes on from where the last one stopped.
    qsizetype Buscado = Posicion;
    qsizetype Cr = -1;
    for (;;) {
        const char* Fin = Vista.data() + Vista.size();
        const char* Encontrado = std::find(Vista.data() + Buscado, Fin, '\r');
        Cr = Encontrado != Fin ? Encontrado - Vista.data() : -1;
        const qsizetype Largo = (Cr >= 0 ? Cr : Vista.size()) - Posicion;
        if (Largo > LineaMaxima || Agotada || (Cr >= 0 && Cr + 1 < Vista.size()))
            break;
        // A CR last in the buffer: the next byte may be its LF.
        const qsizetype Seguir = (Cr >= 0 ? Cr : Vista.size()) - Posicion;
        Rellenar(); // moves the unconsumed bytes to the front
        if (Error != 0)
            return false;
        Buscado = Seguir;
    }
    const qsizetype FinLinea = Cr >= 0 ? Cr : Vista.size();
    if (FinLinea - Posicion > LineaMaxima) {
        Larga = true;
        return false;
    }
    if (Posicion >= Vista.size())
        return false;
    Linea = Vista.sliced(Posicion, FinLinea - Posicion);
    Posicion = FinLinea;
    if (Cr >= 0) {
        ++Posicion; // the CR
        if (Posicion < Vista.size() && Vista[Posicion] == '\n')
            ++Posicion;
    }
    ++Lineas;
    return true;
}
