#include "OrdenesPuzles.h"

#include "NombresNivel.h"
#include "Soluciones.h"

#include <algorithm>
#include <array>

namespace {

QString Clase(FormaPuzle Forma) {
    switch (Forma) {
    case FormaPuzle::Samurai:
        return QStringLiteral("Samurai");
    case FormaPuzle::CuatroRejillas:
        return QStringLiteral("cuatro rejillas");
    case FormaPuzle::UnaRejilla:
        break;
    }
    return QStringLiteral("una rejilla");
}

// The cell the user sees at a cell's place: a Samurai's outer cell under
// grid A is A's.
PosicionCelda Vista(const PosicionCelda& P, FormaPuzle Forma) {
    if (Forma == FormaPuzle::Samurai && BajoLaRejillaA(P))
        return *CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(P));
    return P;
}

// Two clues that share a row, a column or a block of a grid in play.
std::optional<QString> Choque(const Planteamiento& P) {
    enum Clase { Fila, Columna, Bloque };
    static const std::array<const char*, 3> Nombres{"la misma fila", "la misma columna",
                                                    "el mismo bloque"};
    for (Rejilla R : TodasLasRejillas) {
        if (!RejillaEnJuego(P.Forma, R))
            continue;
        for (int Tipo : {Fila, Columna, Bloque})
            for (int U = 0; U < 9; ++U) {
                std::array<std::optional<PosicionCelda>, 10> Visto{};
                for (int K = 0; K < 9; ++K) {
                    const PosicionCelda C =
                        Tipo == Fila      ? CeldaEnRejilla(R, U, K)
                        : Tipo == Columna ? CeldaEnRejilla(R, K, U)
                                          : CeldaEnRejilla(R, U / 3 * 3 + K / 3, U % 3 * 3 + K % 3);
                    const PosicionCelda Q = Vista(C, P.Forma);
                    const Digito D = DigitoEn(P.Pistas, Q);
                    if (D == 0)
                        continue;
                    auto& Antes = Visto[static_cast<std::size_t>(D)];
                    if (Antes)
                        return QStringLiteral("las pistas de %1 y de %2 son las dos un %3 en "
                                              "%4%5")
                            .arg(NombreEn(*Antes, P.Forma), NombreEn(Q, P.Forma))
                            .arg(D)
                            .arg(QLatin1String(Nombres[static_cast<std::size_t>(Tipo)]),
                                 P.Forma == FormaPuzle::UnaRejilla
                                     ? QString()
                                     : QStringLiteral(" de la rejilla %1")
                                           .arg(QChar::fromLatin1(LetraRejilla(R))));
                    Antes = Q;
                }
            }
    }
    return std::nullopt;
}

// The first cell in play, in board order, where two grids of digits differ.
std::optional<PosicionCelda> Diferencia(const Rejillas& X, const Rejillas& Y, FormaPuzle Forma) {
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaEnJuego(P, Forma) && DigitoEn(X, P) != DigitoEn(Y, P))
            return P;
    return std::nullopt;
}

QString Tecnicas(const Calificacion& Nota) {
    if (!Nota.Resuelta)
        return QStringLiteral("ninguna técnica conocida lo termina: hace falta búsqueda");
    for (int T = NumeroTecnicas - 1; T >= 0; --T)
        if (Nota.Pasos[static_cast<std::size_t>(T)] > 0)
            return QStringLiteral("técnica más difícil: %1")
                .arg(QString::fromUtf8(TablaTecnicas[static_cast<std::size_t>(T)].Nombre));
    return QStringLiteral("no hace falta ninguna técnica");
}

QString Cambios(const std::vector<Cambio>& Lista, const char* Verbo, const char* Preposicion,
                FormaPuzle Forma) {
    QStringList Partes;
    for (const Cambio& C : Lista)
        Partes.append(QStringLiteral("%1 %2 %3 %4")
                          .arg(QLatin1String(Verbo))
                          .arg(C.D)
                          .arg(QLatin1String(Preposicion), NombreEn(C.Celda, Forma)));
    return Partes.join(QStringLiteral("; "));
}

} // namespace

QString NombreEn(const PosicionCelda& P, FormaPuzle Forma) {
    if (Forma == FormaPuzle::UnaRejilla)
        return QStringLiteral("bloque %1 %2, celda %3").arg(P.Z).arg(P.V).arg(P.Indice);
    return NombreCelda(P);
}

QString Encabezado(qint64 Numero, const PuzleLeido& Puzle) {
    return QStringLiteral("Sudoku %1 (%2, línea %3)")
        .arg(Numero)
        .arg(Clase(Puzle.Puzle.Forma))
        .arg(Puzle.Linea);
}

QString DescribirPaso(const Paso& P, FormaPuzle Forma) {
    const QString Nombre = P.Cual ? QString::fromUtf8(Ficha(*P.Cual).Nombre)
                                  : QStringLiteral("sin técnica conocida: búsqueda");
    QStringList Partes{Nombre};
    // An elimination says what it reasons on: its digits and its cells.
    if (!P.Quitados.empty() && !P.Celdas.empty()) {
        QStringList Digitos, Celdas;
        for (int D = 1; D <= 9; ++D)
            if (P.Digitos & (1u << D))
                Digitos.append(QString::number(D));
        for (const PosicionCelda& C : P.Celdas)
            Celdas.append(NombreEn(C, Forma));
        const QString Cuales =
            Digitos.size() > 1 ? QStringLiteral("%1 y %2").arg(
                                     Digitos.mid(0, Digitos.size() - 1).join(u", "), Digitos.back())
                               : Digitos.value(0);
        Partes.append(
            Cuales.isEmpty()
                ? QStringLiteral("por %1").arg(Celdas.join(QStringLiteral("; ")))
                : QStringLiteral("por %1 en %2").arg(Cuales, Celdas.join(QStringLiteral("; "))));
    }
    if (!P.Colocados.empty())
        Partes.append(Cambios(P.Colocados, "coloca", "en", Forma));
    if (!P.Quitados.empty())
        Partes.append(Cambios(P.Quitados, "quita", "de", Forma));
    return Partes.join(QStringLiteral(" · "));
}

Diagnostico Diagnosticar(const PuzleLeido& Puzle, bool ConPasos) {
    Diagnostico D;
    const Planteamiento& P = Puzle.Puzle;
    const Recuento R = ContarSoluciones(P, 2);
    D.Soluciones = R.Soluciones;
    if (R.Soluciones == 0) {
        const auto Motivo = Choque(P);
        D.Resumen = QStringLiteral("sin solución: %1")
                        .arg(Motivo ? *Motivo
                                    : QStringLiteral("ninguna pista choca con otra, pero no hay "
                                                     "forma de completarlo"));
        return D;
    }
    if (R.Soluciones > 1) {
        const PosicionCelda C = *Diferencia(R.Primera, R.Segunda, P.Forma);
        D.Resumen = QStringLiteral("varias soluciones: en %1 cabe un %2 y también un %3")
                        .arg(NombreEn(C, P.Forma))
                        .arg(DigitoEn(R.Primera, C))
                        .arg(DigitoEn(R.Segunda, C));
        return D;
    }
    D.Solucion = R.Primera;
    Calificacion Nota;
    if (ConPasos) {
        D.Explicado = Explicar(P);
        Nota = D.Explicado->Nota;
    } else {
        Nota = Calificar(P);
    }
    D.Resumen = QStringLiteral("una solución · %1 · %2").arg(NotaLegible(Nota), Tecnicas(Nota));
    if (Puzle.Solucion) {
        if (const auto C = Diferencia(*Puzle.Solucion, D.Solucion, P.Forma)) {
            D.SolucionDadaErronea = true;
            D.Resumen += QStringLiteral(" · la solución dada no es esa: en %1 dice %2, y es %3")
                             .arg(NombreEn(*C, P.Forma))
                             .arg(DigitoEn(*Puzle.Solucion, *C))
                             .arg(DigitoEn(D.Solucion, *C));
        } else {
            D.Resumen += QStringLiteral(" · la solución dada es la suya");
        }
    }
    return D;
}

Respuesta Responder(const PuzleLeido& P, qint64 Numero, const PedidoPuzles& Pedido) {
    Respuesta R;
    const Diagnostico D = Diagnosticar(P, Pedido.Resolviendo && Pedido.ConPasos);
    const FormaTexto Escrito = Pedido.Forma ? *Pedido.Forma : P.Escrito;
    if (!D.Bien())
        R.Estado = 3;
    const QByteArray Linea =
        QStringLiteral("%1: %2\n").arg(Encabezado(Numero, P), D.Resumen).toUtf8();
    if (!Pedido.Resolviendo) {
        R.Salida = Linea;
        if (Pedido.ConFichero) {
            EscribirPuzle(R.Fichero, Escrito, P.Puzle.Forma, P.Puzle.Pistas, P.Leyendas);
            if (D.Soluciones == 1)
                EscribirPuzle(R.Fichero, Escrito, P.Puzle.Forma, D.Solucion);
        }
        return R;
    }
    if (D.Soluciones != 1) {
        R.Avisos = Linea;
        return R;
    }
    QStringList Leyendas = P.Leyendas;
    if (D.Explicado) {
        int Cuenta = 0;
        for (const Paso& Q : D.Explicado->Pasos)
            Leyendas.append(
                QStringLiteral(" paso %1 · %2").arg(++Cuenta).arg(DescribirPaso(Q, P.Puzle.Forma)));
    }
    EscribirPuzle(R.Salida, Escrito, P.Puzle.Forma, D.Solucion, Leyendas);
    return R;
}

namespace {

// Records one after another, a blank line between two, as a file of puzzles has them.
void Juntar(QByteArray& Texto, const QByteArray& Registro) {
    if (Registro.isEmpty())
        return;
    if (!Texto.isEmpty())
        Texto += '\n';
    Texto += Registro;
}

ResultadoOrden Todos(const std::vector<PuzleLeido>& Puzles, const PedidoPuzles& Pedido) {
    ResultadoOrden R;
    for (std::size_t N = 0; N < Puzles.size(); ++N) {
        const Respuesta Una = Responder(Puzles[N], static_cast<qint64>(N) + 1, Pedido);
        if (Pedido.Resolviendo)
            Juntar(R.Salida, Una.Salida);
        else
            R.Salida += Una.Salida;
        Juntar(R.Fichero, Una.Fichero);
        R.Avisos += QString::fromUtf8(Una.Avisos);
        R.Estado = std::max(R.Estado, Una.Estado);
    }
    return R;
}

} // namespace

ResultadoOrden Comprobar(const std::vector<PuzleLeido>& Puzles, std::optional<FormaTexto> Forma) {
    return Todos(Puzles, PedidoPuzles{false, false, true, Forma});
}

ResultadoOrden Resolver(const std::vector<PuzleLeido>& Puzles, bool ConPasos,
                        std::optional<FormaTexto> Forma) {
    return Todos(Puzles, PedidoPuzles{true, ConPasos, false, Forma});
}
