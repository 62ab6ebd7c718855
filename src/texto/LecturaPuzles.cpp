#include "LecturaPuzles.h"

#include "FicheroSeguro.h"

#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace {

FalloPuzles NoSeLee(const QString& Nombre, const QString& Motivo) {
    return FalloPuzles{1, QStringLiteral("%1: %2").arg(Nombre, Motivo)};
}

QString Demasiado(qint64 Tamano) {
    return QStringLiteral("mide %1 bytes, y no se leen ficheros de sudokus de más de %2")
        .arg(Tamano)
        .arg(TamanoMaximoPuzles);
}

} // namespace

QString NombreDeFicheroPuzles(const QByteArray& Ruta) {
    if (Ruta == "-")
        return QStringLiteral("la entrada estándar");
    return QStringLiteral("«%1»").arg(MostrarRuta(Ruta));
}

LecturaPuzles LeerPuzlesDe(const QByteArray& Bytes, const QString& Nombre) {
    // Read up to one byte past the bound: its whole size is not known.
    if (Bytes.size() > TamanoMaximoPuzles)
        return FalloPuzles{2, QStringLiteral("%1: pasa de %2 bytes, y no se leen ficheros de "
                                             "sudokus más grandes")
                                  .arg(Nombre)
                                  .arg(TamanoMaximoPuzles)};
    auto Leido = LeerPuzles(Bytes);
    if (auto* E = std::get_if<ErrorTexto>(&Leido)) {
        const QString Donde =
            E->Linea > 0 ? QStringLiteral("%1, línea %2").arg(Nombre).arg(E->Linea) : Nombre;
        return FalloPuzles{2, QStringLiteral("%1: %2").arg(Donde, E->Motivo)};
    }
    auto& Puzles = std::get<std::vector<PuzleLeido>>(Leido);
    if (Puzles.empty())
        return FalloPuzles{2, QStringLiteral("%1: no hay ningún sudoku").arg(Nombre)};
    return std::move(Puzles);
}

LecturaPuzles LeerFicheroPuzles(const QByteArray& Ruta) {
    const QString Nombre = NombreDeFicheroPuzles(Ruta);
    if (Ruta == "-") {
        const Resultado<QByteArray> Bytes = LeerEntero(STDIN_FILENO, TamanoMaximoPuzles);
        if (!Bytes)
            return NoSeLee(Nombre, Bytes.Error().Motivo);
        return LeerPuzlesDe(*Bytes, Nombre);
    }
    const auto Apertura = AbrirParaLeer(QFile::decodeName(Ruta));
    if (!Apertura)
        return NoSeLee(Nombre, Apertura.Error().Motivo);
    if (!*Apertura)
        return NoSeLee(Nombre, QStringLiteral("no existe"));
    // Its size is known: a larger file is refused unread.
    if ((*Apertura)->Tamano > TamanoMaximoPuzles)
        return FalloPuzles{2, QStringLiteral("%1: %2").arg(Nombre, Demasiado((*Apertura)->Tamano))};
    const Resultado<QByteArray> Bytes = LeerEntero((*Apertura)->Fichero.Fd, TamanoMaximoPuzles);
    if (!Bytes)
        return NoSeLee(Nombre, Bytes.Error().Motivo);
    return LeerPuzlesDe(*Bytes, Nombre);
}

Resultado<TableroMemoria> PuzleParaVentana(const QByteArray& Ruta) {
    const LecturaPuzles Leido = LeerFicheroPuzles(Ruta);
    if (const auto* F = std::get_if<FalloPuzles>(&Leido))
        return Fallo{QStringLiteral("No se ha podido abrir ningún sudoku de %1.").arg(F->Mensaje)};
    const PuzleLeido& Primero = std::get<std::vector<PuzleLeido>>(Leido).front();
    if (auto Tablero = TableroDePuzle(Primero))
        return std::move(*Tablero);
    return Fallo{QStringLiteral("El primer sudoku de %1 (línea %2) es una sola rejilla de 9 x 9, "
                                "y el tablero muestra cinco rejillas cruzadas o cuatro separadas. "
                                "Las órdenes «--comprobar» y «--resolver» sí lo leen.")
                     .arg(NombreDeFicheroPuzles(Ruta))
                     .arg(Primero.Linea)};
}
