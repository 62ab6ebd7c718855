#include "OrdenesPuzles.h"

#include "NombresNivel.h"
#include "Soluciones.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// The shape's name as shown in Encabezado.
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
    // Only grids in play are searched, and within each every row, then every column, then every
    // block. The first repeated clue found is the one reported. Two 5s in one row of a lone grid
    // give "las pistas de <cell> y de <cell> son las dos un 5 en la misma fila".
    for (Rejilla R : TodasLasRejillas) {
        if (!RejillaEnJuego(P.Forma, R))
            continue;
        for (const TipoUnidad Tipo : {TipoUnidad::Fila, TipoUnidad::Columna, TipoUnidad::Bloque})
            for (int U = 0; U < 9; ++U) {
                // Indexed by the digit itself (1..9); slot 0 goes unused because empty cells are
                // skipped. Each slot holds the first cell seen with that digit.
                std::array<std::optional<PosicionCelda>, 10> Visto{};
                for (int K = 0; K < 9; ++K) {
                    const PosicionCelda C = CeldaDeUnidad(R, Tipo, U, K);
                    // The digit is read at the cell the user sees, Q, but C is what gets recorded
                    // and named.
                    const PosicionCelda Q = Vista(C, P.Forma);
                    const Digito D = DigitoEn(P.Pistas, Q);
                    if (D == 0)
                        continue;
                    // Named in the grid whose unit it is, shared cells too.
                    auto& Antes = Visto[static_cast<std::size_t>(D)];
                    if (Antes)
                        return QStringLiteral("las pistas de %1 y de %2 son las dos un %3 en "
                                              "%4%5")
                            .arg(NombreEn(*Antes, P.Forma), NombreEn(C, P.Forma))
                            .arg(D)
                            .arg(Tipo == TipoUnidad::Fila      ? QStringLiteral("la misma fila")
                                 : Tipo == TipoUnidad::Columna ? QStringLiteral("la misma columna")
                                                               : QStringLiteral("el mismo bloque"),
                                 P.Forma == FormaPuzle::UnaRejilla
                                     ? QString()
                                     : QStringLiteral(" de la rejilla %1")
                                           .arg(QChar::fromLatin1(LetraRejilla(R))));
                    Antes = C;
                }
            }
    }
    // No clash is found; Diagnosticar then gives a general reason.
    return std::nullopt;
}

// The first cell in play, in board order, where two grids of digits differ.
std::optional<PosicionCelda> Diferencia(const Rejillas& X, const Rejillas& Y, FormaPuzle Forma) {
    // Cells are taken in CeldasDelTablero order, skipping those outside the shape's grids.
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaEnJuego(P, Forma) && DigitoEn(X, P) != DigitoEn(Y, P))
            return P;
    return std::nullopt;
}

// Pasos counts the steps of each technique. Scanning from the highest index down, the first one
// used is reported, so a higher index stands for a harder technique.
QString Tecnicas(const Calificacion& Nota) {
    if (!Nota.Resuelta)
        return QStringLiteral("ninguna técnica conocida lo termina: hace falta búsqueda");
    for (int T = NumeroTecnicas - 1; T >= 0; --T)
        if (Nota.Pasos[static_cast<std::size_t>(T)] > 0)
            return QStringLiteral("técnica más difícil: %1")
                .arg(QString::fromUtf8(TablaTecnicas[static_cast<std::size_t>(T)].Nombre));
    return QStringLiteral("no hace falta ninguna técnica");
}

// "1, 2 y 3".
QString EnLista(const QStringList& Partes) {
    // No parts give an empty string; one part is returned as it is.
    if (Partes.size() < 2)
        return Partes.value(0);
    return QStringLiteral("%1 y %2").arg(Partes.mid(0, Partes.size() - 1).join(u", "),
                                         Partes.back());
}

// Bit D set means digit D, and bit 0 is never read. Bits 1 and 3 give "1 y 3".
QString DigitosDe(std::uint16_t Digitos) {
    QStringList Lista;
    for (int D = 1; D <= 9; ++D)
        if (Digitos & (1u << D))
            Lista.append(QString::number(D));
    return EnLista(Lista);
}

// How one step names cells and units: a shared cell of a Samurai by the
// grid the step works in.
class Nombres {
  public:
    Nombres(FormaPuzle LaForma, Rejilla LaVista) : Forma(LaForma), Vista(LaVista) {}

    // A Samurai cell of grid A that another grid also covers is named as that grid's cell, but
    // only when the other grid is the one the step works in.
    QString Celda(const PosicionCelda& P) const {
        if (Forma == FormaPuzle::Samurai && P.R == Rejilla::A && Vista != Rejilla::A)
            if (const auto Debajo = CeldaDebajo(P); Debajo && Debajo->R == Vista)
                return NombreEn(*Debajo, Forma);
        return NombreEn(P, Forma);
    }

    // "f1c1, f1c2 y f1c3"; a set in braces, "{f1c1, f1c2, f1c3}".
    QString Celdas(const std::vector<PosicionCelda>& Lista, std::size_t Desde = 0,
                   std::size_t Hasta = SIZE_MAX, bool Conjunto = false) const {
        QStringList Partes;
        for (std::size_t I = Desde; I < std::min(Hasta, Lista.size()); ++I)
            Partes.append(Celda(Lista[I]));
        return Conjunto ? QStringLiteral("{%1}").arg(Partes.join(u", ")) : EnLista(Partes);
    }

    // A candidate: "(4) B f3c5".
    QString Nodo(const Cambio& C) const {
        return QStringLiteral("(%1) %2").arg(C.D).arg(Celda(C.Celda));
    }

    // "la fila 3 de B", "el bloque 2" (blocks 1..9 in reading order); a
    // shared block as the step's grid's.
    QString Unidad(const UnidadTablero& Dada) const {
        // A Samurai block of A that lies over another grid is renumbered when that grid is the
        // step's. The new number comes from where the block's first cell falls in that grid, so
        // the block is shown as that grid's block.
        UnidadTablero U = Dada;
        if (Forma == FormaPuzle::Samurai && U.R == Rejilla::A && U.Tipo == TipoUnidad::Bloque)
            if (const auto Debajo = CeldaDebajo(CeldaDeUnidad(U.R, U.Tipo, U.Numero, 0));
                Debajo && Debajo->R == Vista)
                U = {Vista, TipoUnidad::Bloque, (Debajo->Z - 1) * 3 + Debajo->V - 1};
        return QStringLiteral("%1 %2%3")
            .arg(Tipo(U.Tipo, false))
            .arg(U.Numero + 1)
            .arg(DeRejilla(U));
    }

    // Units of one grid and kind: "las filas 2 y 7 de B".
    QString Unidades(const std::vector<UnidadTablero>& Lista, std::size_t Desde,
                     std::size_t Hasta) const {
        // Expects Hasta > Desde. Grid and kind come from the first unit alone, so every unit in
        // the range must share them.
        if (Hasta - Desde == 1)
            return Unidad(Lista[Desde]);
        QStringList Numeros;
        for (std::size_t I = Desde; I < Hasta; ++I)
            Numeros.append(QString::number(Lista[I].Numero + 1));
        return QStringLiteral("%1 %2%3").arg(Tipo(Lista[Desde].Tipo, true), EnLista(Numeros),
                                             DeRejilla(Lista[Desde]));
    }

    FormaPuzle Forma;
    Rejilla Vista;

  private:
    // The article and noun for a kind of unit, singular or plural.
    static QString Tipo(TipoUnidad T, bool Varias) {
        switch (T) {
        case TipoUnidad::Fila:
            return Varias ? QStringLiteral("las filas") : QStringLiteral("la fila");
        case TipoUnidad::Columna:
            return Varias ? QStringLiteral("las columnas") : QStringLiteral("la columna");
        case TipoUnidad::Bloque:
            break;
        }
        return Varias ? QStringLiteral("los bloques") : QStringLiteral("el bloque");
    }
    // A lone grid has no grid letter to add.
    QString DeRejilla(const UnidadTablero& U) const {
        return Forma == FormaPuzle::UnaRejilla
                   ? QString()
                   : QStringLiteral(" de %1").arg(QChar::fromLatin1(LetraRejilla(U.R)));
    }
};

// "coloca 5 en B f3c5; coloca 2 en B f1c1".
QString Colocaciones(const std::vector<Cambio>& Lista, const Nombres& N) {
    QStringList Partes;
    for (const Cambio& C : Lista)
        Partes.append(QStringLiteral("coloca %1 en %2").arg(C.D).arg(N.Celda(C.Celda)));
    return Partes.join(QStringLiteral("; "));
}

// "quita 3 de B f1c3, B f1c4; quita 7 de B f1c3": each digit once, in the
// order it first comes.
QString Eliminaciones(const std::vector<Cambio>& Lista, const Nombres& N) {
    QStringList Partes;
    std::vector<Digito> Vistos;
    for (const Cambio& C : Lista) {
        // Each digit is handled once; the inner loop gathers every cell it leaves, in list order.
        if (std::find(Vistos.begin(), Vistos.end(), C.D) != Vistos.end())
            continue;
        Vistos.push_back(C.D);
        QStringList Celdas;
        for (const Cambio& O : Lista)
            if (O.D == C.D)
                Celdas.append(N.Celda(O.Celda));
        Partes.append(QStringLiteral("quita %1 de %2").arg(C.D).arg(Celdas.join(u", ")));
    }
    return Partes.join(QStringLiteral("; "));
}

// A trial's placements from its assumption on: "(4) B f3c5 → (7) B f3c6".
QString Rama(const std::vector<Cambio>& Nodos, std::size_t Desde, std::size_t Hasta,
             const Nombres& N) {
    QStringList Partes;
    for (std::size_t I = Desde; I < Hasta; ++I)
        Partes.append(N.Nodo(Nodos[I]));
    return Partes.join(QStringLiteral(" → "));
}

// What the step reasons on, in words, as its technique's pattern is drawn.
QString Patron(const Paso& P, const Nombres& N) {
    // A step with no technique is a guess by search.
    if (!P.Cual)
        return QStringLiteral("una cifra por búsqueda; luego, otra vez las técnicas");
    // The lowest set bit of Digitos is the digit: Digitos with bit 5 set gives "5".
    const auto Digito1 = [&] { return QString::number(std::countr_zero(unsigned{P.Digitos})); };
    const auto Cifras = [&] { return DigitosDe(P.Digitos); };
    const auto Unidad = [&](std::size_t I) {
        return I < P.Unidades.size() ? N.Unidad(P.Unidades[I]) : QString();
    };
    switch (*P.Cual) {
    case Tecnica::SolitarioOcultoEnBloque:
    case Tecnica::SolitarioOcultoEnLinea:
        if (P.Colocados.empty())
            break;
        return QStringLiteral("en %1 el %2 solo cabe en %3")
            .arg(Unidad(0), Digito1(), N.Celda(P.Colocados[0].Celda));
    case Tecnica::SolitarioDesnudo:
        if (P.Colocados.empty())
            break;
        return QStringLiteral("a %1 solo le queda el %2")
            .arg(N.Celda(P.Colocados[0].Celda), Digito1());
    case Tecnica::Apuntado:
    case Tecnica::Reclamado:
        return QStringLiteral("en %1 el %2 solo cabe en %3, en %4")
            .arg(Unidad(0), Digito1(), N.Celdas(P.Celdas), Unidad(1));
    case Tecnica::ParDesnudo:
    case Tecnica::TrioDesnudo:
    case Tecnica::CuartetoDesnudo:
        return QStringLiteral("en %1, %2 solo tienen las cifras %3")
            .arg(Unidad(0), N.Celdas(P.Celdas), Cifras());
    case Tecnica::ParOculto:
    case Tecnica::TrioOculto:
    case Tecnica::CuartetoOculto:
        return QStringLiteral("en %1, las cifras %2 solo caben en %3")
            .arg(Unidad(0), Cifras(), N.Celdas(P.Celdas));
    case Tecnica::AlaX:
    case Tecnica::PezEspada:
    case Tecnica::Medusa: {
        // The units are split in half, the first K and the last K. Four units give K = 2, and an
        // odd count leaves the last unit out.
        const std::size_t K = P.Unidades.size() / 2;
        if (K == 0)
            break;
        return QStringLiteral("el %1 de %2 solo cabe en %3 (%4)")
            .arg(Digito1(), N.Unidades(P.Unidades, 0, K), N.Unidades(P.Unidades, K, 2 * K),
                 N.Celdas(P.Celdas));
    }
    case Tecnica::AlaXY:
    case Tecnica::AlaXYZ: {
        // The pivot's candidates, then each pincer's.
        QStringList Celdas;
        // Consecutive nodes on the same cell form one group: the cell and its digits, such as "B
        // f1c2 {3,7}". Exactly three groups are needed for the text; any other count leaves the
        // pattern out.
        for (std::size_t I = 0; I < P.Nodos.size();) {
            QStringList Suyos;
            std::size_t J = I;
            for (; J < P.Nodos.size() && P.Nodos[J].Celda == P.Nodos[I].Celda; ++J)
                Suyos.append(QString::number(P.Nodos[J].D));
            Celdas.append(
                QStringLiteral("%1 {%2}").arg(N.Celda(P.Nodos[I].Celda), Suyos.join(u',')));
            I = J;
        }
        if (Celdas.size() != 3 || P.Quitados.empty())
            break;
        return QStringLiteral("pivote %1, pinzas %2 y %3: el %4 de una pinza es cierto")
            .arg(Celdas[0], Celdas[1], Celdas[2])
            .arg(P.Quitados[0].D);
    }
    case Tecnica::ColoreadoSimple: {
        // Corte splits Celdas into the two colour sets, which are shown in braces.
        const auto Corte = static_cast<std::size_t>(P.Corte);
        return QStringLiteral("colores del %1: %2 y %3")
            .arg(Digito1(), N.Celdas(P.Celdas, 0, Corte, true),
                 N.Celdas(P.Celdas, Corte, SIZE_MAX, true));
    }
    case Tecnica::CadenaX:
    case Tecnica::CadenaXY:
    case Tecnica::CadenaAlterna: {
        // From a strong link on: = strong, - weak, in turn.
        QString Texto;
        // Links alternate from the first: nodes a, b, c, d give "a = b - c = d".
        for (std::size_t I = 0; I < P.Nodos.size(); ++I) {
            if (I > 0)
                Texto += I % 2 == 1 ? QStringLiteral(" = ") : QStringLiteral(" - ");
            Texto += N.Nodo(P.Nodos[I]);
        }
        return Texto;
    }
    case Tecnica::Prueba: {
        if (P.Nodos.empty())
            break;
        // A positive Corte means two branches from one cell, one per digit, with the digits joined
        // by "o". Otherwise there is a single branch, ended by a cell with no candidates or by a
        // digit with no place. If neither is set, nothing follows the colon.
        if (P.Corte > 0) {
            const auto Corte = static_cast<std::size_t>(P.Corte);
            return QStringLiteral("%1 es %2: %3; %4")
                .arg(N.Celda(P.Nodos[0].Celda), DigitosDe(P.Digitos).replace(" y ", " o "),
                     Rama(P.Nodos, 0, Corte, N), Rama(P.Nodos, Corte, P.Nodos.size(), N));
        }
        QString Fin;
        if (P.SinCandidatos)
            Fin = QStringLiteral("%1 se queda sin candidatos").arg(N.Celda(*P.SinCandidatos));
        else if (P.UnidadSinLugar)
            Fin = QStringLiteral("el %1 no cabe en %2")
                      .arg(P.SinLugar)
                      .arg(N.Unidad(*P.UnidadSinLugar));
        return QStringLiteral("si %1: %2").arg(Rama(P.Nodos, 0, P.Nodos.size(), N), Fin);
    }
    }
    // Reached by every case that broke out for lack of data: no pattern text.
    return QString();
}

} // namespace

// The grid letter is written only when the shape has more than one grid.
QString NombreEn(const PosicionCelda& P, FormaPuzle Forma) {
    return NotacionCelda(P, Forma != FormaPuzle::UnaRejilla);
}

QString Encabezado(qint64 Numero, const PuzleLeido& Puzle) {
    return QStringLiteral("Sudoku %1 (%2, línea %3)")
        .arg(Numero)
        .arg(Clase(Puzle.Puzle.Forma))
        .arg(Puzle.Linea);
}

// Joins with " · " the technique's name, the pattern, the placements and the eliminations, leaving
// out any part that is empty.
QString DescribirPaso(const Paso& P, FormaPuzle Forma) {
    const Nombres N(Forma, P.Vista);
    QStringList Partes{P.Cual ? QString::fromUtf8(Ficha(*P.Cual).Nombre)
                              : QStringLiteral("sin técnica conocida: búsqueda")};
    if (const QString Dibujo = Patron(P, N); !Dibujo.isEmpty())
        Partes.append(Dibujo);
    if (!P.Colocados.empty())
        Partes.append(Colocaciones(P.Colocados, N));
    if (!P.Quitados.empty())
        Partes.append(Eliminaciones(P.Quitados, N));
    return Partes.join(QStringLiteral(" · "));
}

QString LeyendaNotacion() {
    return QStringLiteral(
        " celdas: «B f3c5» es la rejilla B, fila 3, columna 5 (en un sudoku suelto de 9 x 9, "
        "«f3c5»); una celda compartida va con la rejilla en que trabaja el paso · (4) B f3c5: "
        "el 4 en B f3c5 · = enlace fuerte (uno de los dos es cierto), - débil (no lo son los "
        "dos)");
}

// The legend already starts with a space, so the line reads "# celdas: …".
QByteArray LineaNotacion() {
    return '#' + LeyendaNotacion().toUtf8() + '\n';
}

Diagnostico Diagnosticar(const PuzleLeido& Puzle, bool ConPasos) {
    Diagnostico D;
    const Planteamiento& P = Puzle.Puzle;
    // A limit of two is enough to tell none, one and several apart.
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
        // The first cell where the two solutions found differ names the ambiguity, with each
        // solution's digit there.
        const PosicionCelda C = *Diferencia(R.Primera, R.Segunda, P.Forma);
        D.Resumen = QStringLiteral("varias soluciones: en %1 cabe un %2 y también un %3")
                        .arg(NombreEn(C, P.Forma))
                        .arg(DigitoEn(R.Primera, C))
                        .arg(DigitoEn(R.Segunda, C));
        return D;
    }
    D.Solucion = R.Primera;
    Calificacion Nota;
    // With steps, the grade comes from the explanation; without them, from Calificar alone.
    if (ConPasos) {
        D.Explicado = Explicar(P);
        Nota = D.Explicado->Nota;
    } else {
        Nota = Calificar(P);
    }
    D.Resumen = QStringLiteral("una solución · %1 · %2").arg(NotaLegible(Nota), Tecnicas(Nota));
    // A solution given in the file is compared cell by cell with the one found. The first
    // difference is reported and the puzzle is marked as having an erroneous given solution.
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

// Status 3 whenever the diagnosis is not good. When checking, the output gets one summary line; on
// request the file gets the puzzle, and its solution only when it is unique. When solving, a
// puzzle without exactly one solution goes only to the warnings. Otherwise the solution is written
// with the puzzle's legends, plus one " paso N · …" legend for each step when there are steps.
Respuesta Responder(const PuzleLeido& P, qint64 Numero, const PedidoPuzles& Pedido) {
    Respuesta R;
    const Diagnostico D = Diagnosticar(P, Pedido.Resolviendo && Pedido.ConPasos);
    // A form asked for overrides the form the puzzle was written in.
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
    R.ConPasos = D.Explicado.has_value();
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
    // An empty record adds nothing, not even the blank line.
    if (Registro.isEmpty())
        return;
    if (!Texto.isEmpty())
        Texto += '\n';
    Texto += Registro;
}

// The notation legend goes once, before the first answer that has steps; std::exchange returns
// false only that first time.
ResultadoOrden Todos(const std::vector<PuzleLeido>& Puzles, const PedidoPuzles& Pedido) {
    ResultadoOrden R;
    bool Notacion = false;
    for (std::size_t N = 0; N < Puzles.size(); ++N) {
        Respuesta Una = Responder(Puzles[N], static_cast<qint64>(N) + 1, Pedido);
        if (Una.ConPasos && !std::exchange(Notacion, true))
            Una.Salida.prepend(LineaNotacion());
        // Solved puzzles are separated by blank lines. Checking lines already end in "\n" and are
        // simply appended.
        if (Pedido.Resolviendo)
            Juntar(R.Salida, Una.Salida);
        else
            R.Salida += Una.Salida;
        Juntar(R.Fichero, Una.Fichero);
        R.Avisos += QString::fromUtf8(Una.Avisos);
        // The run's status is the highest of any puzzle's.
        R.Estado = std::max(R.Estado, Una.Estado);
    }
    return R;
}

} // namespace

// Checks without solving or steps, and also writes each puzzle with its unique solution to the
// file output.
ResultadoOrden Comprobar(const std::vector<PuzleLeido>& Puzles, std::optional<FormaTexto> Forma) {
    return Todos(Puzles, PedidoPuzles{false, false, true, Forma});
}

// Solves each puzzle, with steps only when ConPasos is set; nothing goes to the file output.
ResultadoOrden Resolver(const std::vector<PuzleLeido>& Puzles, bool ConPasos,
                        std::optional<FormaTexto> Forma) {
    return Todos(Puzles, PedidoPuzles{true, ConPasos, false, Forma});
}
