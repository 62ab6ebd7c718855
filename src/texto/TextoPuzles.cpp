#include "TextoPuzles.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

constexpr int LadoRejilla = 9;

// The grids in the order a Samurai's five lines of 81 give them.
constexpr std::array<Rejilla, 5> OrdenLineasSamurai{Rejilla::B, Rejilla::C, Rejilla::A, Rejilla::D,
                                                    Rejilla::E};
constexpr std::array<Rejilla, 4> OrdenLineasCuatro{Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E};

// Text from the file, quoted; a character that does not print (a control
// character, a tab) by its code, so that it cannot upset the terminal.
QString Citar(const QString& Texto) {
    QString Visible;
    for (const QChar C : Texto)
        Visible += C.isPrint() && C != u'«' && C != u'»'
                       ? QString(C)
                       : QStringLiteral("U+%1").arg(C.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("«%1»").arg(Visible);
}

// A cell's character: its digit, or 0 for "." and "0"; -1 for anything else.
int ValorDe(QChar C) {
    if (C == u'.' || C == u'0')
        return 0;
    if (C >= u'1' && C <= u'9')
        return C.unicode() - u'0';
    return -1;
}

QString NoEsCifra(QChar C, int Columna) {
    return QStringLiteral("%1 en la columna %2 no es una cifra del 1 al 9, ni «.» o «0» para una "
                          "celda vacía")
        .arg(Citar(QString(C)))
        .arg(Columna);
}

// A Samurai's outer cells beneath grid A take the digits of A's cells: the
// text of five lines writes a shared block in both lines.
void CopiarCompartidas(Rejillas& G) {
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        if (const auto Q = CeldaDebajo(P))
            DigitoEn(G, *Q) = DigitoEn(G, P);
}

// Whether every cell in play holds a digit: a solution, not a puzzle.
bool Lleno(const Rejillas& G, FormaPuzle Clase) {
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaEnJuego(P, Clase) && DigitoEn(G, P) == 0)
            return false;
    return true;
}

// The board's 21 x 21 places with the grid of each kind that shows there.
std::optional<PosicionCelda> CeldaEnLugar(Lugar L, FormaPuzle Clase) {
    if (Clase == FormaPuzle::Samurai)
        if (const auto P = CeldaDeRejillaEn(Rejilla::A, L))
            return P;
    for (Rejilla R : OrdenLineasCuatro)
        if (const auto P = CeldaDeRejillaEn(R, L))
            return P;
    return std::nullopt;
}

// Both frames, of characters and of tokens, show the board's places.
bool EsMarco(FormaTexto F) {
    return F == FormaTexto::Marco || F == FormaTexto::MarcoFichas;
}

struct Linea {
    QString Texto; // decoded, without the line end and trailing blanks
    int Numero;    // from 1
    bool Vacia() const { return Texto.isEmpty(); }
    bool Leyenda() const { return Texto.startsWith(u'#'); }
};

using Fallido = std::optional<ErrorTexto>;

ErrorTexto Error(int Numero, QString Motivo) {
    return ErrorTexto{Numero, std::move(Motivo)};
}

// The 21 rows of a frame from line I on.
std::variant<PuzleLeido, ErrorTexto> LeerMarco(const std::vector<Linea>& Lineas, std::size_t I) {
    const QStringList Primera = Lineas[I].Texto.split(u' ', Qt::SkipEmptyParts);
    const bool Fichas =
        Primera.size() == LugaresPorLado &&
        std::all_of(Primera.begin(), Primera.end(), [](const QString& F) { return F.size() == 1; });
    // Each place's character: ' ' no cell, '0' an empty one, '1'..'9' a clue.
    std::array<std::array<char, LugaresPorLado>, LugaresPorLado> Lugares{};
    for (int Fila = 0; Fila < LugaresPorLado; ++Fila) {
        const std::size_t K = I + static_cast<std::size_t>(Fila);
        if (K >= Lineas.size())
            return Error(Lineas.back().Numero,
                         QStringLiteral("el marco acaba en su fila %1, y tiene 21").arg(Fila));
        const Linea& L = Lineas[K];
        if (L.Leyenda())
            return Error(L.Numero, QStringLiteral("un comentario en medio del marco, en su fila %1 "
                                                  "de 21")
                                       .arg(Fila + 1));
        Lugares[static_cast<std::size_t>(Fila)].fill(' ');
        auto& Caracteres = Lugares[static_cast<std::size_t>(Fila)];
        if (Fichas) {
            const QStringList Partes = L.Texto.split(u' ', Qt::SkipEmptyParts);
            if (Partes.size() != LugaresPorLado)
                return Error(L.Numero, QStringLiteral("la fila tiene %1 fichas, y una fila del "
                                                      "marco tiene 21")
                                           .arg(Partes.size()));
            for (int C = 0; C < LugaresPorLado; ++C) {
                const QString& F = Partes[C];
                if (F.size() == 1 && (F[0] == u'X' || F[0] == u'x'))
                    continue;
                const int V = F.size() == 1 ? ValorDe(F[0]) : -1;
                if (V < 0)
                    return Error(L.Numero,
                                 QStringLiteral("%1, la ficha %2, no es una cifra del 1 al 9, ni "
                                                "«.» o «0» para una celda vacía, ni «X» donde no "
                                                "hay celda")
                                     .arg(Citar(F))
                                     .arg(C + 1));
                Caracteres[static_cast<std::size_t>(C)] = static_cast<char>('0' + V);
            }
            continue;
        }
        if (L.Texto.size() > LugaresPorLado)
            return Error(L.Numero, QStringLiteral("la fila tiene %1 caracteres, y una fila del "
                                                  "marco tiene 21 como mucho")
                                       .arg(L.Texto.size()));
        for (int C = 0; C < L.Texto.size(); ++C) {
            const QChar Ch = L.Texto[C];
            if (Ch == u' ')
                continue;
            const int V = ValorDe(Ch);
            if (V < 0)
                return Error(L.Numero, NoEsCifra(Ch, C + 1));
            Caracteres[static_cast<std::size_t>(C)] = static_cast<char>('0' + V);
        }
    }
    // A cell in the part of grid A that no outer grid covers makes it a
    // Samurai; else four separate grids.
    PuzleLeido P;
    P.Escrito = Fichas ? FormaTexto::MarcoFichas : FormaTexto::Marco;
    P.Linea = Lineas[I].Numero;
    P.Puzle.Forma = FormaPuzle::CuatroRejillas;
    for (const PosicionCelda& Q : CeldasDe(Rejilla::A)) {
        const Lugar L = LugarEnTablero(Q);
        if (!CeldaDebajo(Q) &&
            Lugares[static_cast<std::size_t>(L.Fila)][static_cast<std::size_t>(L.Columna)] != ' ')
            P.Puzle.Forma = FormaPuzle::Samurai;
    }
    for (int Fila = 0; Fila < LugaresPorLado; ++Fila)
        for (int C = 0; C < LugaresPorLado; ++C) {
            const char Ch = Lugares[static_cast<std::size_t>(Fila)][static_cast<std::size_t>(C)];
            const auto Celda = CeldaEnLugar({Fila, C}, P.Puzle.Forma);
            const int Numero = Lineas[I + static_cast<std::size_t>(Fila)].Numero;
            const QString Sitio = Fichas ? QStringLiteral("la ficha %1").arg(C + 1)
                                         : QStringLiteral("la columna %1").arg(C + 1);
            if (!Celda && Ch != ' ')
                return Error(Numero, QStringLiteral("en %1 hay una celda, y allí no llega ninguna "
                                                    "rejilla")
                                         .arg(Sitio));
            if (Celda && Ch == ' ')
                return Error(Numero,
                             QStringLiteral("falta la celda de %1 (%2)")
                                 .arg(Sitio, Fichas ? QStringLiteral("«X» donde debe haber una")
                                                    : QStringLiteral("un espacio donde debe "
                                                                     "haber una")));
            if (Celda)
                DigitoEn(P.Puzle.Pistas, *Celda) = static_cast<Digito>(Ch - '0');
        }
    if (P.Puzle.Forma == FormaPuzle::Samurai)
        CopiarCompartidas(P.Puzle.Pistas);
    return P;
}

// One line of 81 or a row of 9 into its digits.
Fallido LeerFila(const Linea& L, int Largo, std::array<Digito, 81>& Digitos) {
    if (L.Texto.size() != Largo)
        return Error(L.Numero, QStringLiteral("la fila tiene %1 caracteres, y debe tener %2")
                                   .arg(L.Texto.size())
                                   .arg(Largo));
    for (int C = 0; C < Largo; ++C) {
        const int V = ValorDe(L.Texto[C]);
        if (V < 0)
            return Error(L.Numero, NoEsCifra(L.Texto[C], C + 1));
        Digitos[static_cast<std::size_t>(C)] = static_cast<Digito>(V);
    }
    return std::nullopt;
}

void PonerRejilla(Rejillas& G, Rejilla R, const std::array<Digito, 81>& Digitos) {
    for (int Fila = 0; Fila < LadoRejilla; ++Fila)
        for (int C = 0; C < LadoRejilla; ++C)
            DigitoEn(G, CeldaEnRejilla(R, Fila, C)) =
                Digitos[static_cast<std::size_t>(Fila * LadoRejilla + C)];
}

// A Samurai's five lines: where two lines hold a block, their digits must
// agree; a digit in one and an empty cell in the other is that digit.
Fallido UnirCompartidas(Rejillas& G, const std::array<int, 5>& NumeroDeLinea) {
    for (const PosicionCelda& P : CeldasDe(Rejilla::A)) {
        const auto Q = CeldaDebajo(P);
        if (!Q)
            continue;
        Digito& EnA = DigitoEn(G, P);
        const Digito Fuera = DigitoEn(G, *Q);
        if (EnA == 0)
            EnA = Fuera;
        else if (Fuera != 0 && Fuera != EnA)
            return Error(
                NumeroDeLinea[static_cast<std::size_t>(Q->R)],
                QStringLiteral("la rejilla %1 tiene un %2 en %3, y la rejilla A (línea "
                               "%4) un %5 en esa misma celda del bloque que comparten (cinco "
                               "sudokus sueltos de 9 x 9 van separados por líneas en "
                               "blanco)")
                    .arg(QChar::fromLatin1(LetraRejilla(Q->R)))
                    .arg(Fuera)
                    .arg(NotacionCelda(*Q))
                    .arg(NumeroDeLinea[0])
                    .arg(EnA));
    }
    CopiarCompartidas(G);
    return std::nullopt;
}

} // namespace

std::vector<Rejilla> RejillasDe(FormaPuzle Clase) {
    std::vector<Rejilla> Lista;
    for (Rejilla R : TodasLasRejillas)
        if (RejillaEnJuego(Clase, R))
            Lista.push_back(R);
    return Lista;
}

std::variant<std::vector<PuzleLeido>, ErrorTexto> LeerPuzles(const QByteArray& Texto) {
    // Lines first: their length and their encoding.
    std::vector<Linea> Lineas;
    {
        const QList<QByteArray> Crudas = Texto.split('\n');
        for (qsizetype N = 0; N < Crudas.size(); ++N) {
            if (N == Crudas.size() - 1 && Crudas[N].isEmpty())
                break;
            QByteArray Bytes = Crudas[N];
            const int Numero = static_cast<int>(N) + 1;
            if (Bytes.endsWith('\r'))
                Bytes.chop(1);
            QStringDecoder Decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString Decodificada = Decodificador.decode(Bytes);
            if (Decodificador.hasError())
                return Error(Numero, QStringLiteral("no es texto UTF-8"));
            if (Decodificada.size() > MaximoCaracteresLinea)
                return Error(Numero, QStringLiteral("la línea tiene %1 caracteres, y no se leen "
                                                    "líneas de más de %2")
                                         .arg(Decodificada.size())
                                         .arg(MaximoCaracteresLinea));
            while (!Decodificada.isEmpty() &&
                   (Decodificada.back() == u' ' || Decodificada.back() == u'\t' ||
                    Decodificada.back() == u'\r'))
                Decodificada.chop(1);
            Lineas.push_back({std::move(Decodificada), Numero});
        }
    }

    std::vector<PuzleLeido> Puzles;
    QStringList Leyendas;
    const auto Anadir = [&](PuzleLeido P) -> Fallido {
        P.Leyendas = Leyendas;
        // Only blank and caption lines come between two puzzles: a full
        // grid right after one that is not is its solution.
        if (!Puzles.empty()) {
            PuzleLeido& Anterior = Puzles.back();
            if (!Anterior.Solucion && Anterior.Puzle.Forma == P.Puzle.Forma &&
                EsMarco(Anterior.Escrito) == EsMarco(P.Escrito) &&
                Lleno(P.Puzle.Pistas, P.Puzle.Forma) &&
                !Lleno(Anterior.Puzle.Pistas, Anterior.Puzle.Forma)) {
                Anterior.Solucion = P.Puzle.Pistas;
                Leyendas.clear();
                return std::nullopt;
            }
        }
        if (static_cast<int>(Puzles.size()) >= MaximoPuzlesTexto)
            return Error(P.Linea, QStringLiteral("hay más de %1 sudokus en el fichero, y no se "
                                                 "leen más")
                                      .arg(MaximoPuzlesTexto));
        Puzles.push_back(std::move(P));
        Leyendas.clear();
        return std::nullopt;
    };

    std::size_t I = 0;
    while (I < Lineas.size()) {
        const Linea& L = Lineas[I];
        if (L.Vacia()) {
            ++I;
            continue;
        }
        if (L.Leyenda()) {
            Leyendas.append(L.Texto.mid(1));
            ++I;
            continue;
        }
        // A group: the lines up to the next blank or caption line.
        std::size_t Fin = I;
        while (Fin < Lineas.size() && !Lineas[Fin].Vacia() && !Lineas[Fin].Leyenda())
            ++Fin;
        const qsizetype Largo = L.Texto.size();
        const bool Fichas = L.Texto.split(u' ', Qt::SkipEmptyParts).size() == LugaresPorLado;
        if (Largo == CeldasPorRejilla) {
            std::vector<std::array<Digito, 81>> Filas(Fin - I);
            for (std::size_t K = I; K < Fin; ++K)
                if (auto F = LeerFila(Lineas[K], CeldasPorRejilla, Filas[K - I]))
                    return *F;
            const std::size_t N = Fin - I;
            if (N == 5 || N == 4) {
                PuzleLeido P;
                P.Escrito = FormaTexto::Lineas;
                P.Linea = L.Numero;
                std::array<int, 5> NumeroDeLinea{};
                if (N == 5) {
                    P.Puzle.Forma = FormaPuzle::Samurai;
                    for (std::size_t K = 0; K < 5; ++K) {
                        PonerRejilla(P.Puzle.Pistas, OrdenLineasSamurai[K], Filas[K]);
                        NumeroDeLinea[static_cast<std::size_t>(OrdenLineasSamurai[K])] =
                            Lineas[I + K].Numero;
                    }
                    if (auto F = UnirCompartidas(P.Puzle.Pistas, NumeroDeLinea))
                        return *F;
                } else {
                    P.Puzle.Forma = FormaPuzle::CuatroRejillas;
                    for (std::size_t K = 0; K < 4; ++K)
                        PonerRejilla(P.Puzle.Pistas, OrdenLineasCuatro[K], Filas[K]);
                }
                if (auto F = Anadir(std::move(P)))
                    return *F;
            } else {
                for (std::size_t K = 0; K < N; ++K) {
                    PuzleLeido P;
                    P.Escrito = FormaTexto::Lineas;
                    P.Puzle.Forma = FormaPuzle::UnaRejilla;
                    P.Linea = Lineas[I + K].Numero;
                    PonerRejilla(P.Puzle.Pistas, Rejilla::A, Filas[K]);
                    if (auto F = Anadir(std::move(P)))
                        return *F;
                }
            }
            I = Fin;
        } else if (Largo == LadoRejilla) {
            if (Fin - I != LadoRejilla)
                return Error(Fin - I < LadoRejilla ? Lineas[Fin - 1].Numero
                                                   : Lineas[I + LadoRejilla].Numero,
                             QStringLiteral("una rejilla de filas de 9 tiene 9 filas, y esta "
                                            "tiene %1")
                                 .arg(Fin - I));
            PuzleLeido P;
            P.Escrito = FormaTexto::Nueve;
            P.Puzle.Forma = FormaPuzle::UnaRejilla;
            P.Linea = L.Numero;
            std::array<Digito, 81> Digitos{};
            for (int Fila = 0; Fila < LadoRejilla; ++Fila) {
                std::array<Digito, 81> Una{};
                if (auto F = LeerFila(Lineas[I + static_cast<std::size_t>(Fila)], LadoRejilla, Una))
                    return *F;
                std::copy_n(Una.begin(), LadoRejilla, Digitos.begin() + Fila * LadoRejilla);
            }
            PonerRejilla(P.Puzle.Pistas, Rejilla::A, Digitos);
            if (auto F = Anadir(std::move(P)))
                return *F;
            I = Fin;
        } else if (Largo == LugaresPorLado || Fichas) {
            auto Leido = LeerMarco(Lineas, I);
            if (auto* F = std::get_if<ErrorTexto>(&Leido))
                return *F;
            if (auto F = Anadir(std::move(std::get<PuzleLeido>(Leido))))
                return *F;
            I += LugaresPorLado;
        } else {
            return Error(L.Numero, QStringLiteral("no es la fila de ningún sudoku: tiene %1 "
                                                  "caracteres (una rejilla en una línea tiene 81, "
                                                  "en nueve filas 9, y un marco 21 a lo ancho); "
                                                  "un comentario empieza por «#»")
                                       .arg(Largo));
        }
    }
    return Puzles;
}

FormaTexto FormaParaEscribir(FormaTexto Pedida, FormaPuzle Clase) {
    if (Clase == FormaPuzle::UnaRejilla)
        return Pedida == FormaTexto::Nueve ? FormaTexto::Nueve : FormaTexto::Lineas;
    return Pedida == FormaTexto::Nueve ? FormaTexto::Lineas : Pedida;
}

void EscribirPuzle(QByteArray& Texto, FormaTexto Forma, FormaPuzle Clase, const Rejillas& Digitos,
                   const QStringList& Leyendas) {
    Forma = FormaParaEscribir(Forma, Clase);
    if (!Texto.isEmpty())
        Texto += '\n';
    for (const QString& Leyenda : Leyendas)
        Texto += '#' + Leyenda.toUtf8() + '\n';
    const auto Caracter = [](Digito D, char Vacia) {
        return D == 0 ? Vacia : static_cast<char>('0' + D);
    };
    switch (Forma) {
    case FormaTexto::Marco:
    case FormaTexto::MarcoFichas: {
        const bool Fichas = Forma == FormaTexto::MarcoFichas;
        for (int Fila = 0; Fila < LugaresPorLado; ++Fila) {
            for (int C = 0; C < LugaresPorLado; ++C) {
                if (Fichas && C > 0)
                    Texto += ' ';
                const auto Celda = CeldaEnLugar({Fila, C}, Clase);
                Texto += !Celda ? (Fichas ? 'X' : ' ')
                                : Caracter(DigitoEn(Digitos, *Celda), Fichas ? '0' : '.');
            }
            Texto += '\n';
        }
        return;
    }
    case FormaTexto::Lineas: {
        std::vector<Rejilla> Orden;
        if (Clase == FormaPuzle::Samurai)
            Orden.assign(OrdenLineasSamurai.begin(), OrdenLineasSamurai.end());
        else
            Orden = RejillasDe(Clase);
        // A Samurai's outer lines repeat grid A's digits in the shared block.
        Rejillas Todas = Digitos;
        if (Clase == FormaPuzle::Samurai)
            CopiarCompartidas(Todas);
        for (Rejilla R : Orden) {
            for (int Fila = 0; Fila < LadoRejilla; ++Fila)
                for (int C = 0; C < LadoRejilla; ++C)
                    Texto += Caracter(DigitoEn(Todas, CeldaEnRejilla(R, Fila, C)), '.');
            Texto += '\n';
        }
        return;
    }
    case FormaTexto::Nueve:
        for (int Fila = 0; Fila < LadoRejilla; ++Fila) {
            for (int C = 0; C < LadoRejilla; ++C)
                Texto += Caracter(DigitoEn(Digitos, CeldaEnRejilla(Rejilla::A, Fila, C)), '.');
            Texto += '\n';
        }
        return;
    }
}

std::optional<TableroMemoria> TableroDePuzle(const PuzleLeido& Puzle) {
    if (Puzle.Puzle.Forma == FormaPuzle::UnaRejilla)
        return std::nullopt;
    TableroMemoria T;
    T.PonerTipo(Puzle.Puzle.Forma == FormaPuzle::Samurai ? TipoSudoku::Cruzado
                                                         : TipoSudoku::Normal);
    Rejillas Digitos = Puzle.Puzle.Pistas;
    if (Puzle.Puzle.Forma == FormaPuzle::Samurai)
        CopiarCompartidas(Digitos);
    for (Rejilla R : RejillasDe(Puzle.Puzle.Forma))
        for (const PosicionCelda& P : CeldasDe(R))
            if (const Digito D = DigitoEn(Digitos, P); D != 0) {
                T.PonerCifra(P, D);
                T.PonerDragMode(P, ModoArrastre::Pista);
            }
    return T;
}

Rejillas DigitosVistos(const TableroMemoria& Tablero) {
    Rejillas G{};
    for (const PosicionCelda& P : CeldasDelTablero) {
        if (!CeldaALaVista(P, Tablero.Tipo()) || Tablero.DragMode(P) != ModoArrastre::Pista)
            continue;
        DigitoEn(G, P) = Tablero.Cifra(P);
    }
    if (Tablero.Tipo() == TipoSudoku::Cruzado)
        CopiarCompartidas(G);
    return G;
}
