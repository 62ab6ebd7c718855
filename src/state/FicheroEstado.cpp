#include "FicheroEstado.h"

#include "Codificacion.h"
#include "TableroMemoria.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

bool EsBlanco(char C) {
    return C == ' ' || C == '\t';
}

QString Muestra(QByteArrayView Linea) {
    constexpr qsizetype Maximo = 20;
    QString Texto = QString::fromLatin1(Linea.first(std::min(Linea.size(), Maximo)));
    for (QChar& C : Texto)
        if (!C.isPrint())
            C = u'?';
    return Linea.size() > Maximo ? Texto + QStringLiteral("…") : Texto;
}

} // namespace

// ---- Saving

bool EscribirLinea(QByteArray& Salida, const QString& Texto) {
    if (!EsTextoGuardable(Texto))
        return false;
    Salida += *CodificarWindows1252(Texto);
    Salida += "\r\n";
    return true;
}

bool GuardarCeldas(const CeldasTablero& Celdas, Rejilla R, QByteArray& Salida, QString& Motivo) {
    for (const PosicionCelda& P : CeldasDe(R)) {
        if (!EscribirLinea(Salida, Celdas.Texto(P))) {
            Motivo = QStringLiteral("la celda %1 contiene caracteres que el fichero no puede "
                                    "guardar")
                         .arg(NombreCelda(P));
            return false;
        }
        EscribirLinea(Salida, QString::number(static_cast<int>(Celdas.DragMode(P))));
    }
    return true;
}

bool ContenidoEstado(const CeldasTablero& Celdas, QByteArray& Salida, QString& Motivo) {
    // 405 empty cells take 2,025 bytes; texts are usually one digit.
    Salida.reserve(Salida.size() + 3 * 1024);
    for (Rejilla R : TodasLasRejillas)
        if (!GuardarCeldas(Celdas, R, Salida, Motivo))
            return false;
    return true;
}

ResultadoGuardado GuardarEstado(const CeldasTablero& Celdas, const QString& Ruta) {
    QByteArray Bytes;
    QString Motivo;
    if (!ContenidoEstado(Celdas, Bytes, Motivo))
        return {false, Motivo};

    // QSaveFile writes a temporary file in the same directory and renames it
    // over Ruta on commit; until then the old file is untouched.
    QSaveFile Fichero(Ruta);
    // Unbuffered: QSaveFile's commit overlooks a failure of its own final
    // flush and would rename a short file into place. Written directly, a
    // short write shows here, and the next write gives the system's reason.
    if (!Fichero.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, Fichero.errorString()};
    for (qsizetype Escritos = 0; Escritos < Bytes.size();) {
        const qint64 N = Fichero.write(Bytes.constData() + Escritos, Bytes.size() - Escritos);
        if (N <= 0) {
            const QString Error = Fichero.errorString();
            Fichero.cancelWriting();
            return {false, Error};
        }
        Escritos += N;
    }
    // A full disk may only show when the data reach it; commit ignores the
    // result of its own sync.
    if (::fsync(Fichero.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const QString Error = qt_error_string(errno);
        Fichero.cancelWriting();
        return {false, Error};
    }
    if (!Fichero.commit())
        return {false, Fichero.errorString()};
    return {true, {}};
}

QString MensajeGuardado(const ResultadoGuardado& Resultado, const QString& Ruta) {
    if (Resultado.Guardado)
        return {};
    return QStringLiteral("No se ha podido guardar el estado en «%1»: %2.\n\n"
                          "El fichero guardado antes no ha cambiado.")
        .arg(Ruta, Resultado.Motivo);
}

// ---- Restoring

bool LectorEstado::LeerLinea(QByteArrayView& Linea) {
    if (Posicion >= Datos.size())
        return false;
    const char* Inicio = Datos.data() + Posicion;
    const char* Fin = Datos.data() + Datos.size();
    const char* Cr = std::find(Inicio, Fin, '\r');
    Linea = QByteArrayView(Inicio, Cr - Inicio);
    Posicion += Linea.size();
    if (Cr != Fin) {
        ++Posicion; // the CR
        if (Posicion < Datos.size() && Datos[Posicion] == '\n')
            ++Posicion;
    }
    ++Lineas;
    return true;
}

std::optional<std::int16_t> ConvertirMarca(QByteArrayView Linea) {
    qsizetype Inicio = 0;
    qsizetype Fin = Linea.size();
    while (Inicio < Fin && EsBlanco(Linea[Inicio]))
        ++Inicio;
    while (Fin > Inicio && EsBlanco(Linea[Fin - 1]))
        --Fin;

    qsizetype I = Inicio;
    bool Negativo = false;
    if (I < Fin && (Linea[I] == '+' || Linea[I] == '-'))
        Negativo = Linea[I++] == '-';

    // Whole part, kept exact; more than five significant digits is out of range anyway.
    long Entero = 0;
    int Digitos = 0;
    for (; I < Fin && Linea[I] >= '0' && Linea[I] <= '9'; ++I, ++Digitos)
        if (Entero <= 99999)
            Entero = Entero * 10 + (Linea[I] - '0');

    // Fraction: only its first digit and whether anything non-zero follows matter.
    int PrimeraCifra = 0;
    bool RestoNoNulo = false;
    if (I < Fin && Linea[I] == '.') {
        ++I;
        for (qsizetype J = 0; I < Fin && Linea[I] >= '0' && Linea[I] <= '9'; ++I, ++J, ++Digitos) {
            if (J == 0)
                PrimeraCifra = Linea[I] - '0';
            else if (Linea[I] != '0')
                RestoNoNulo = true;
        }
    }
    if (Digitos == 0 || I != Fin)
        return std::nullopt;

    const bool Mitad = PrimeraCifra == 5 && !RestoNoNulo;
    if (PrimeraCifra > 5 || (PrimeraCifra == 5 && RestoNoNulo) || (Mitad && Entero % 2 == 1))
        ++Entero;
    const long Valor = Negativo ? -Entero : Entero;
    if (Valor < INT16_MIN || Valor > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(Valor);
}

bool RecuperaCeldas(LectorEstado& Lector, Rejilla R, CeldasTablero& Celdas, QString& Motivo) {
    const auto Falta = [&] {
        Motivo = QStringLiteral("solo tiene %1 de sus %2 líneas")
                     .arg(Lector.LineasLeidas())
                     .arg(LineasFicheroEstado);
        return false;
    };
    for (const PosicionCelda& P : CeldasDe(R)) {
        QByteArrayView Linea;
        if (!Lector.LeerLinea(Linea))
            return Falta();
        // Our own saves hold neither undefined bytes nor a LF inside a line;
        // a cell restored with one could not be saved again.
        const std::optional<QString> Texto = DecodificarWindows1252(Linea);
        if (!Texto || !EsTextoGuardable(*Texto)) {
            Motivo = QStringLiteral("la línea %1 (texto de %2) contiene caracteres que una "
                                    "celda no puede tener")
                         .arg(Lector.LineasLeidas())
                         .arg(NombreCelda(P));
            return false;
        }
        if (!Lector.LeerLinea(Linea))
            return Falta();
        const std::optional<std::int16_t> Marca = ConvertirMarca(Linea);
        if (!Marca || (*Marca != 0 && *Marca != 1)) {
            Motivo = QStringLiteral("la línea %1 (marca de %2) dice «%3», y debe ser 0 o 1")
                         .arg(Lector.LineasLeidas())
                         .arg(NombreCelda(P), Muestra(Linea));
            return false;
        }
        Celdas.PonerTexto(P, *Texto);
        Celdas.PonerDragMode(P, static_cast<ModoArrastre>(*Marca));
    }
    return true;
}

ResultadoRecuperacion RecuperarEstadoDe(QByteArrayView Datos, CeldasTablero& Celdas) {
    // Text and mark of all 405 cells as read, before any reaches the board.
    LectorEstado Lector(Datos);
    TableroMemoria Leido;
    QString Motivo;
    for (Rejilla R : TodasLasRejillas)
        if (!RecuperaCeldas(Lector, R, Leido, Motivo))
            return {Recuperacion::Danado, Motivo};

    for (const PosicionCelda& P : CeldasDelTablero) {
        Celdas.PonerTexto(P, Leido.Texto(P));
        Celdas.PonerDragMode(P, Leido.DragMode(P));
    }
    return {Recuperacion::Recuperado, {}};
}

ResultadoRecuperacion RecuperarEstado(CeldasTablero& Celdas, const QString& Ruta) {
    QFile Fichero(Ruta);
    if (!Fichero.exists())
        return {Recuperacion::SinFichero, {}};
    if (!Fichero.open(QIODevice::ReadOnly))
        return {Recuperacion::NoLegible, Fichero.errorString()};
    const QByteArray Datos = Fichero.readAll();
    if (Fichero.error() != QFileDevice::NoError)
        return {Recuperacion::NoLegible, Fichero.errorString()};
    return RecuperarEstadoDe(Datos, Celdas);
}

QString MensajeRecuperacion(const ResultadoRecuperacion& Resultado, const QString& Ruta) {
    switch (Resultado.Estado) {
    case Recuperacion::Recuperado:
    case Recuperacion::SinFichero:
        return {};
    case Recuperacion::NoLegible:
        return QStringLiteral("No se ha podido leer el fichero de estado «%1»: %2.\n\n"
                              "El tablero no ha cambiado.")
            .arg(Ruta, Resultado.Motivo);
    case Recuperacion::Danado:
        return QStringLiteral("El fichero de estado «%1» está dañado: %2.\n\n"
                              "El tablero no ha cambiado.")
            .arg(Ruta, Resultado.Motivo);
    }
    return {};
}
