#include "FicheroEstado.h"

#include "Codificacion.h"
#include "FicheroSeguro.h"
#include "TableroMemoria.h"

#include <QFileInfo>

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

std::optional<Fallo> GuardarCeldas(const CeldasTablero& Celdas, Rejilla R, QByteArray& Salida) {
    for (const PosicionCelda& P : CeldasDe(R)) {
        const QString Texto = Celdas.Texto(P);
        if (Texto.size() > LongitudMaximaTexto)
            return Fallo{
                QStringLiteral("la celda «%1» tiene %2 caracteres, y en una celda caben %3")
                    .arg(NombreCelda(P))
                    .arg(Texto.size())
                    .arg(LongitudMaximaTexto)};
        if (!EscribirLinea(Salida, Texto))
            return Fallo{QStringLiteral("la celda «%1» contiene caracteres que el fichero no puede "
                                        "guardar")
                             .arg(NombreCelda(P))};
        EscribirLinea(Salida, QString::number(static_cast<int>(Celdas.DragMode(P))));
    }
    return std::nullopt;
}

Resultado<QByteArray> ContenidoEstado(const CeldasTablero& Celdas) {
    QByteArray Salida;
    // 405 empty cells take 2,025 bytes; texts are usually one digit.
    Salida.reserve(3 * 1024);
    for (Rejilla R : TodasLasRejillas)
        if (auto F = GuardarCeldas(Celdas, R, Salida))
            return *F;
    return Salida;
}

std::optional<Fallo> GuardarEstado(const CeldasTablero& Celdas, const QString& Ruta) {
    const auto Aviso = [&](const Fallo& Causa, bool HabiaAnterior) {
        QString Mensaje = QStringLiteral("No se ha podido guardar el estado en «%1»: %2.")
                              .arg(RutaAbsoluta(Ruta), Causa.Motivo);
        if (HabiaAnterior)
            Mensaje += QStringLiteral("\n\nEl fichero guardado antes no ha cambiado.");
        return Fallo{Mensaje, Causa.Errno};
    };
    const Resultado<QByteArray> Bytes = ContenidoEstado(Celdas);
    // Nothing was touched: whatever was there still is.
    if (!Bytes)
        return Aviso(Bytes.Error(), QFileInfo::exists(Ruta));
    const ResultadoReemplazo Reemplazo = ReemplazarFichero(Ruta, *Bytes);
    if (Reemplazo.Problema)
        return Aviso(AFallo(*Reemplazo.Problema), Reemplazo.HabiaAnterior);
    return std::nullopt;
}

// ---- Restoring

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

std::optional<Fallo> RecuperaCeldas(LectorEstado& Lector, Rejilla R, CeldasTablero& Celdas) {
    const auto Falta = [&] {
        if (Lector.LineaLarga())
            return Fallo{QStringLiteral("la línea %1 tiene más de %2 caracteres")
                             .arg(Lector.LineasLeidas() + 1)
                             .arg(LectorEstado::LineaMaxima)};
        if (Lector.ErrorLectura() != 0)
            return Fallo{QStringLiteral("no se pudo leer después de la línea %1: %2")
                             .arg(Lector.LineasLeidas())
                             .arg(DescribirFallo(FalloDeErrno(Lector.ErrorLectura()))),
                         Lector.ErrorLectura()};
        return Fallo{QStringLiteral("solo tiene %1 de sus %2 líneas")
                         .arg(Lector.LineasLeidas())
                         .arg(LineasFicheroEstado)};
    };
    for (const PosicionCelda& P : CeldasDe(R)) {
        QByteArrayView Linea;
        if (!Lector.LeerLinea(Linea))
            return Falta();
        // Our own saves hold neither undefined bytes nor a LF inside a line;
        // a cell restored with one could not be saved again.
        const std::optional<QString> Texto = DecodificarWindows1252(Linea);
        if (!Texto || !EsTextoGuardable(*Texto))
            return Fallo{QStringLiteral("la línea %1 (texto de «%2») contiene caracteres que una "
                                        "celda no puede tener")
                             .arg(Lector.LineasLeidas())
                             .arg(NombreCelda(P))};
        if (!Lector.LeerLinea(Linea))
            return Falta();
        const std::optional<std::int16_t> Marca = ConvertirMarca(Linea);
        if (!Marca || (*Marca != 0 && *Marca != 1))
            return Fallo{QStringLiteral("la línea %1 (marca de «%2») dice «%3», y debe ser 0 o 1")
                             .arg(Lector.LineasLeidas())
                             .arg(NombreCelda(P), Muestra(Linea))};
        Celdas.PonerTexto(P, *Texto);
        Celdas.PonerDragMode(P, static_cast<ModoArrastre>(*Marca));
    }
    return std::nullopt;
}

ResultadoRecuperacion RecuperarEstadoDe(LectorEstado& Lector, CeldasTablero& Celdas) {
    // Text and mark of all 405 cells as read, before any reaches the board.
    TableroMemoria Leido;
    for (Rejilla R : TodasLasRejillas)
        if (const auto F = RecuperaCeldas(Lector, R, Leido)) {
            // A read error is the file's state, not its contents.
            if (Lector.ErrorLectura() != 0)
                return {Recuperacion::NoLegible,
                        DescribirFallo(FalloDeErrno(Lector.ErrorLectura())),
                        {}};
            return {Recuperacion::Danado, F->Motivo, {}};
        }

    for (const PosicionCelda& P : CeldasDelTablero) {
        Celdas.PonerTexto(P, Leido.Texto(P));
        Celdas.PonerDragMode(P, Leido.DragMode(P));
    }
    return {Recuperacion::Recuperado, {}, {}};
}

ResultadoRecuperacion RecuperarEstadoDe(QByteArrayView Datos, CeldasTablero& Celdas) {
    LectorEstado Lector(Datos);
    return RecuperarEstadoDe(Lector, Celdas);
}

ResultadoRecuperacion RecuperarEstado(CeldasTablero& Celdas, const QString& Ruta) {
    const QString Completa = RutaAbsoluta(Ruta);
    const auto Apertura = AbrirParaLeer(Ruta);
    if (!Apertura)
        return {Recuperacion::NoLegible, Apertura.Error().Motivo, Completa};
    if (!*Apertura)
        return {Recuperacion::SinFichero, {}, Completa};
    const auto Demasiado = [&](qint64 Tamano) {
        return ResultadoRecuperacion{Recuperacion::Danado,
                                     QStringLiteral("mide %1 bytes, y un fichero de estado no "
                                                    "pasa de %2")
                                         .arg(Tamano)
                                         .arg(TamanoMaximoFicheroEstado),
                                     Completa};
    };
    // Its size is known: a larger file is refused unread, a smaller one is
    // read whole.
    if ((*Apertura)->Tamano > TamanoMaximoFicheroEstado)
        return Demasiado((*Apertura)->Tamano);
    const Resultado<QByteArray> Bytes =
        LeerEntero((*Apertura)->Fichero.Fd, TamanoMaximoFicheroEstado);
    if (!Bytes)
        return {Recuperacion::NoLegible, Bytes.Error().Motivo, Completa};
    if (Bytes->size() > TamanoMaximoFicheroEstado)
        return Demasiado(Bytes->size());
    ResultadoRecuperacion Resultado = RecuperarEstadoDe(*Bytes, Celdas);
    Resultado.RutaCompleta = Completa;
    return Resultado;
}

QString MensajeRecuperacion(const ResultadoRecuperacion& Resultado, const QString& Ruta) {
    const QString Completa =
        Resultado.RutaCompleta.isEmpty() ? RutaAbsoluta(Ruta) : Resultado.RutaCompleta;
    switch (Resultado.Estado) {
    case Recuperacion::Recuperado:
    case Recuperacion::SinFichero:
        return {};
    case Recuperacion::NoLegible:
        return QStringLiteral("No se ha podido leer el fichero de estado «%1»: %2.\n\n"
                              "El tablero no ha cambiado.")
            .arg(Completa, Resultado.Motivo);
    case Recuperacion::Danado:
        return QStringLiteral("El fichero de estado «%1» está dañado: %2.\n\n"
                              "El tablero no ha cambiado.")
            .arg(Completa, Resultado.Motivo);
    }
    return {};
}
