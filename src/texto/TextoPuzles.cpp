/*
 * Reads puzzles from text one line at a time and writes them back, in lines of 81, nine rows of
 * nine, or a 21-row frame of characters or of tokens. LectorPuzles::Anadir decodes each line into
 * a Linea and hands it to Estado::Tomar, which gathers lines into a Grupo according to its Modo.
 * Cerrar turns a finished group into a PuzleLeido or an ErrorTexto. Puzle keeps the newest puzzle
 * back as Pendiente until the next piece shows whether a full grid follows as its solution. Pieces
 * queue in Listas in text order for Sacar, and Terminar must come after the last line or the last
 * group and puzzle never come out.
 */
#include "TextoPuzles.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <deque>

namespace {

// A grid's side. The error texts below give the single line as 81 cells and the frame as 21 places
// across.
constexpr int LadoRejilla = 9;

// The grids in the order a Samurai's five lines of 81 give them.
constexpr std::array<Rejilla, 5> OrdenLineasSamurai{Rejilla::B, Rejilla::C, Rejilla::A, Rejilla::D,
                                                    Rejilla::E};
// The four-grid form has no grid A: its lines, and the places a frame shows, belong to B, C, D and
// E in this order.
constexpr std::array<Rejilla, 4> OrdenLineasCuatro{Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E};

// Text from the file, quoted; a character that does not print (a control
// character, a tab) by its code, so that it cannot upset the terminal.
QString Citar(const QString& Texto) {
    // For example a tab becomes "U+0009". The quote marks « and » are also written by code, so the
    // quoted text cannot seem to end early. toUpper turns the hexadecimal letters into capitals.
    QString Visible;
    for (const QChar C : Texto)
        Visible += C.isPrint() && C != u'«' && C != u'»'
                       ? QString(C)
                       : QStringLiteral("U+%1").arg(C.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("«%1»").arg(Visible);
}

// A cell's character: its digit, or 0 for "." and "0"; -1 for anything else.
int ValorDe(QChar C) {
    // "." and "0" both mean an empty cell: '7' gives 7, 'x' gives -1, and callers treat any
    // negative value as an error.
    if (C == u'.' || C == u'0')
        return 0;
    if (C >= u'1' && C <= u'9')
        return C.unicode() - u'0';
    return -1;
}

// Columna counts from 1, as the callers pass C + 1.
QString NoEsCifra(QChar C, int Columna) {
    return QStringLiteral("%1 en la columna %2 no es una cifra del 1 al 9, ni «.» o «0» para una "
                          "celda vacía")
        .arg(Citar(QString(C)))
        .arg(Columna);
}

// A Samurai's outer cells beneath grid A take the digits of A's cells: the
// text of five lines writes a shared block in both lines.
void CopiarCompartidas(Rejillas& G) {
    // Grid A is the source: each cell of A that has a cell beneath it overwrites that outer cell.
    // A cells with nothing beneath are skipped.
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        if (const auto Q = CeldaDebajo(P))
            DigitoEn(G, *Q) = DigitoEn(G, P);
}

// Whether every cell in play holds a digit: a solution, not a puzzle.
bool Lleno(const Rejillas& G, FormaPuzle Clase) {
    // Only cells in play for the form count, so the cells a lone grid does not use never make it
    // look unfilled.
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaEnJuego(P, Clase) && DigitoEn(G, P) == 0)
            return false;
    return true;
}

// The board's 21 x 21 places with the grid of each kind that shows there.
std::optional<PosicionCelda> CeldaEnLugar(Lugar L, FormaPuzle Clase) {
    // In a Samurai a shared place maps to grid A's cell, so its outer twin is never set here and
    // CopiarCompartidas must fill it. Otherwise the place goes to the first of B, C, D and E that
    // covers it. For four grids a place only A would cover gives no cell.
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
    // Kept even when Error is set, but then it holds at most the first character, so a caption can
    // still be told from a row.
    QString Texto; // decoded, without the line end and trailing blanks
    qint64 Numero; // from 1
    std::optional<ErrorTexto> Error; // the line itself is wrong (its start still in Texto)
    bool Vacia() const { return Texto.isEmpty(); }
    // A caption (comment) line is one that starts with '#'.
    bool Leyenda() const { return Texto.startsWith(u'#'); }
};

using Fallido = std::optional<ErrorTexto>;

ErrorTexto Error(qint64 Numero, QString Motivo) {
    return ErrorTexto{Numero, std::move(Motivo)};
}

// The 21 rows of a frame from line I on.
std::variant<PuzleLeido, ErrorTexto> LeerMarco(const std::vector<Linea>& Lineas, std::size_t I) {
    // The first row decides how the whole frame is read: tokens when it splits on spaces into
    // exactly 21 one-character pieces, for example "X X 5 0 ...". Otherwise every row is read as
    // up to 21 characters.
    const QStringList Primera = Lineas[I].Texto.split(u' ', Qt::SkipEmptyParts);
    const bool Fichas =
        Primera.size() == LugaresPorLado &&
        std::all_of(Primera.begin(), Primera.end(), [](const QString& F) { return F.size() == 1; });
    // Each place's character: ' ' no cell, '0' an empty one, '1'..'9' a clue.
    std::array<std::array<char, LugaresPorLado>, LugaresPorLado> Lugares{};
    for (int Fila = 0; Fila < LugaresPorLado; ++Fila) {
        const std::size_t K = I + static_cast<std::size_t>(Fila);
        // The text ended before 21 rows: the error is reported at the last line there is, and Fila
        // is the number of rows read so far.
        if (K >= Lineas.size())
            return Error(Lineas.back().Numero,
                         QStringLiteral("el marco acaba en su fila %1, y tiene 21").arg(Fila));
        const Linea& L = Lineas[K];
        if (L.Leyenda())
            return Error(L.Numero, QStringLiteral("un comentario en medio del marco, en su fila %1 "
                                                  "de 21")
                                       .arg(Fila + 1));
        // Each row starts as all "no cell", so a character row shorter than 21 (its trailing
        // blanks were stripped by Anadir) has no cells at its end.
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
                // "X" or "x" marks a place with no cell, so it leaves the ' ' set by the fill.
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
                // Digits are stored as '0' + V, so an empty cell becomes '0' and stays apart from
                // ' ' (no cell).
                Caracteres[static_cast<std::size_t>(C)] = static_cast<char>('0' + V);
            }
            continue;
        }
        // A character row may be shorter than 21, but never longer.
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
    // The form is found before the shape is checked: any cell in the part of A that no outer grid
    // covers (no CeldaDebajo) makes it a Samurai.
    for (const PosicionCelda& Q : CeldasDe(Rejilla::A)) {
        const Lugar L = LugarEnTablero(Q);
        if (!CeldaDebajo(Q) &&
            Lugares[static_cast<std::size_t>(L.Fila)][static_cast<std::size_t>(L.Columna)] != ' ')
            P.Puzle.Forma = FormaPuzle::Samurai;
    }
    // The second pass needs every place to fit the form: a cell wherever a grid reaches, and a
    // blank wherever none does. Each error names the row's own line.
    for (int Fila = 0; Fila < LugaresPorLado; ++Fila)
        for (int C = 0; C < LugaresPorLado; ++C) {
            const char Ch = Lugares[static_cast<std::size_t>(Fila)][static_cast<std::size_t>(C)];
            const auto Celda = CeldaEnLugar({Fila, C}, P.Puzle.Forma);
            const qint64 Numero = Lineas[I + static_cast<std::size_t>(Fila)].Numero;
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
    // Shared places were set through grid A only (see CeldaEnLugar), so the outer cells beneath A
    // take their digits from it.
    if (P.Puzle.Forma == FormaPuzle::Samurai)
        CopiarCompartidas(P.Puzle.Pistas);
    return P;
}

// One line of 81 or a row of 9 into its digits.
Fallido LeerFila(const Linea& L, int Largo, std::array<Digito, 81>& Digitos) {
    // The length must match exactly, 81 for a line or 9 for a row. Only the first Largo entries of
    // Digitos are written.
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

// Digitos is row-major: row Fila, column C sits at Fila * 9 + C, so index 12 is row 1, column 3,
// counting from 0.
void PonerRejilla(Rejillas& G, Rejilla R, const std::array<Digito, 81>& Digitos) {
    for (int Fila = 0; Fila < LadoRejilla; ++Fila)
        for (int C = 0; C < LadoRejilla; ++C)
            DigitoEn(G, CeldaEnRejilla(R, Fila, C)) =
                Digitos[static_cast<std::size_t>(Fila * LadoRejilla + C)];
}

// A Samurai's five lines: where two lines hold a block, their digits must
// agree; a digit in one and an empty cell in the other is that digit.
Fallido UnirCompartidas(Rejillas& G, const std::array<qint64, 5>& NumeroDeLinea) {
    // Each shared cell is reconciled. When A is empty it takes the outer digit: A 0 and B 4 give
    // 4. When both are set and differ it is an error at the outer grid's line: A 3 and B 5 fail.
    // Otherwise A's digit stands. At the end the outer cells are made equal to A.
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
                    .arg(NombreCelda(*Q))
                    .arg(NumeroDeLinea[0])
                    .arg(EnA));
    }
    CopiarCompartidas(G);
    return std::nullopt;
}

} // namespace

// Follows the order of TodasLasRejillas and keeps only the grids in play for the form.
std::vector<Rejilla> RejillasDe(FormaPuzle Clase) {
    std::vector<Rejilla> Lista;
    for (Rejilla R : TodasLasRejillas)
        if (RejillaEnJuego(Clase, R))
            Lista.push_back(R);
    return Lista;
}

// The reader's state machine: the current group and its mode, the captions waiting for the next
// puzzle, the pending puzzle, and the pieces ready to be taken out.
struct LectorPuzles::Estado {
    enum class Modo : std::uint8_t {
        Nada,     // between groups
        Lineas81, // up to five lines of 81: a Samurai, four grids or lone grids
        Sueltas,  // past five lines of 81: lone grids, each given as it comes
        Nueve,    // a grid as nine rows of nine
        Marco,    // the 21 rows of a frame, blank ones included
        Saltar,   // the rest of a group already told wrong
    };
    Modo Ahora = Modo::Nada;
    std::vector<Linea> Grupo;
    // Counted only, so that a group of nine that runs far too long still takes no more memory than
    // the ten rows kept.
    qint64 FilasNueve = 0; // rows of the group of nine seen, past the nine kept
    QStringList Leyendas;
    // Counted as two bytes per character, the UTF-16 size of the QString.
    qsizetype BytesLeyendas = 0;
    bool LeyendasDeMas = false; // past the bound, told once
    // The last puzzle, until the next piece shows whether its solution follows.
    std::optional<PuzleLeido> Pendiente;
    // Optional only so that a piece is taken out by a swap, not a move
    // (which GCC 12 wrongly takes for a read of uninitialised memory).
    std::deque<std::optional<PiezaTexto>> Listas;

    // The pending puzzle goes out before the new piece, so pieces leave in text order. An error
    // therefore also ends any chance that a full grid after it becomes that puzzle's solution.
    void Dar(PiezaTexto Pieza) {
        if (Pendiente) {
            Listas.emplace_back(std::move(*Pendiente));
            Pendiente.reset();
        }
        Listas.push_back(std::move(Pieza));
    }

    void Fallar(ErrorTexto E) { Dar(std::move(E)); }

    // A full grid after an unfilled puzzle of the same form, written as a frame or not as that one
    // was, with no solution yet, becomes its solution. Two full grids in a row stay two puzzles.
    // Captions gathered between a puzzle and its solution are dropped by the clear below.
    void Puzle(PuzleLeido P) {
        // Only blank and caption lines come between two puzzles: a full
        // grid right after one that is not is its solution.
        if (Pendiente && !Pendiente->Solucion && Pendiente->Puzle.Forma == P.Puzle.Forma &&
            EsMarco(Pendiente->Escrito) == EsMarco(P.Escrito) &&
            Lleno(P.Puzle.Pistas, P.Puzle.Forma) &&
            !Lleno(Pendiente->Puzle.Pistas, Pendiente->Puzle.Forma)) {
            Pendiente->Solucion = P.Puzle.Pistas;
            Listas.emplace_back(std::move(*Pendiente));
            Pendiente.reset();
        } else {
            if (Pendiente)
                Listas.emplace_back(std::move(*Pendiente));
            P.Leyendas = std::move(Leyendas);
            Pendiente = std::move(P);
        }
        // Captions are always reset, so they belong only to the puzzle that follows them.
        Leyendas.clear();
        BytesLeyendas = 0;
        LeyendasDeMas = false;
    }

    void Leyenda(const Linea& L) {
        // Once the captions in a row would pass MaximoBytesLeyendas, one error is given and the
        // later captions are dropped until the next puzzle resets the count.
        const qsizetype Tamano = L.Texto.size() * 2;
        if (BytesLeyendas + Tamano > MaximoBytesLeyendas) {
            if (!LeyendasDeMas)
                Fallar(Error(L.Numero, QStringLiteral("los comentarios seguidos pasan de %1 "
                                                      "bytes, y no se guardan más")
                                           .arg(MaximoBytesLeyendas)));
            LeyendasDeMas = true;
            return;
        }
        BytesLeyendas += Tamano;
        // Stored without the leading '#'. EscribirPuzle adds it back.
        Leyendas.append(L.Texto.mid(1));
    }

    // A line of 81 of its own: a lone grid.
    void Suelta(const Linea& L) {
        if (L.Error) {
            Fallar(*L.Error);
            return;
        }
        std::array<Digito, 81> Fila{};
        // CeldasPorRejilla is the length of a line that holds a whole grid, as 81 cells.
        if (auto F = LeerFila(L, CeldasPorRejilla, Fila)) {
            Fallar(*F);
            return;
        }
        PuzleLeido P;
        P.Escrito = FormaTexto::Lineas;
        P.Puzle.Forma = FormaPuzle::UnaRejilla;
        P.Linea = L.Numero;
        PonerRejilla(P.Puzle.Pistas, Rejilla::A, Fila);
        Puzle(std::move(P));
    }

    // Four or five lines of 81 together: four grids or a Samurai.
    void Juntas() {
        // Cerrar only calls this with 4 or 5 lines. A bad line fails the whole group, so none of
        // its grids is given.
        const std::size_t N = Grupo.size();
        std::vector<std::array<Digito, 81>> Filas(N);
        for (std::size_t K = 0; K < N; ++K) {
            if (Grupo[K].Error)
                return Fallar(*Grupo[K].Error);
            if (auto F = LeerFila(Grupo[K], CeldasPorRejilla, Filas[K]))
                return Fallar(*F);
        }
        PuzleLeido P;
        P.Escrito = FormaTexto::Lineas;
        P.Linea = Grupo[0].Numero;
        if (N == 5) {
            P.Puzle.Forma = FormaPuzle::Samurai;
            std::array<qint64, 5> NumeroDeLinea{};
            for (std::size_t K = 0; K < 5; ++K) {
                PonerRejilla(P.Puzle.Pistas, OrdenLineasSamurai[K], Filas[K]);
                // Line numbers are stored by grid, not by position in the text, so UnirCompartidas
                // can name the line of each grid in a conflict.
                NumeroDeLinea[static_cast<std::size_t>(OrdenLineasSamurai[K])] = Grupo[K].Numero;
            }
            if (auto F = UnirCompartidas(P.Puzle.Pistas, NumeroDeLinea))
                return Fallar(*F);
        } else {
            P.Puzle.Forma = FormaPuzle::CuatroRejillas;
            for (std::size_t K = 0; K < 4; ++K)
                PonerRejilla(P.Puzle.Pistas, OrdenLineasCuatro[K], Filas[K]);
        }
        Puzle(std::move(P));
    }

    void Nueve() {
        // Total counts every row, including those past the ten kept. A group that is too short is
        // reported at its last row, and one too long at its tenth row, Grupo[9], which Tomar
        // always keeps.
        const qint64 Total = static_cast<qint64>(Grupo.size()) + FilasNueve;
        if (Total != LadoRejilla)
            return Fallar(Error(Total < LadoRejilla ? Grupo.back().Numero
                                                    : Grupo[LadoRejilla].Numero,
                                QStringLiteral("una rejilla de filas de 9 tiene 9 filas, y esta "
                                               "tiene %1")
                                    .arg(Total)));
        PuzleLeido P;
        P.Escrito = FormaTexto::Nueve;
        P.Puzle.Forma = FormaPuzle::UnaRejilla;
        P.Linea = Grupo[0].Numero;
        std::array<Digito, 81> Digitos{};
        for (int Fila = 0; Fila < LadoRejilla; ++Fila) {
            const Linea& L = Grupo[static_cast<std::size_t>(Fila)];
            if (L.Error)
                return Fallar(*L.Error);
            std::array<Digito, 81> Una{};
            if (auto F = LeerFila(L, LadoRejilla, Una))
                return Fallar(*F);
            // Each 9-digit row is copied to its place in the row-major array that PonerRejilla
            // expects.
            std::copy_n(Una.begin(), LadoRejilla, Digitos.begin() + Fila * LadoRejilla);
        }
        PonerRejilla(P.Puzle.Pistas, Rejilla::A, Digitos);
        Puzle(std::move(P));
    }

    void Marco() {
        // A bad line (too long or not UTF-8) fails the frame before LeerMarco looks at it.
        for (const Linea& L : Grupo)
            if (L.Error)
                return Fallar(*L.Error);
        auto Leido = LeerMarco(Grupo, 0);
        if (auto* F = std::get_if<ErrorTexto>(&Leido))
            return Fallar(*F);
        Puzle(std::move(std::get<PuzleLeido>(Leido)));
    }

    // The group ends (a blank or caption line, or the end of the text).
    void Cerrar() {
        // One to three lines of 81 are lone grids, and four or five are read as one puzzle.
        // Sueltas lines were already given one by one, and a Saltar group gives nothing.
        switch (Ahora) {
        case Modo::Lineas81:
            if (Grupo.size() == 4 || Grupo.size() == 5)
                Juntas();
            else
                for (const Linea& L : Grupo)
                    Suelta(L);
            break;
        case Modo::Nueve:
            Nueve();
            break;
        case Modo::Marco:
            Marco();
            break;
        case Modo::Nada:
        case Modo::Sueltas:
        case Modo::Saltar:
            break;
        }
        Grupo.clear();
        FilasNueve = 0;
        Ahora = Modo::Nada;
    }

    // The first row of a group says what the group is.
    void Empezar(Linea L) {
        // A wrong first row reports its error and skips the rest of the group up to the next blank
        // or caption line.
        if (L.Error) {
            Fallar(*L.Error);
            Ahora = Modo::Saltar;
            return;
        }
        const qsizetype Largo = L.Texto.size();
        // The length decides the mode: 81 characters, 9 characters, or 21 characters or 21
        // space-separated tokens.
        if (Largo == CeldasPorRejilla)
            Ahora = Modo::Lineas81;
        else if (Largo == LadoRejilla)
            Ahora = Modo::Nueve;
        else if (Largo == LugaresPorLado ||
                 L.Texto.split(u' ', Qt::SkipEmptyParts).size() == LugaresPorLado)
            Ahora = Modo::Marco;
        else {
            Fallar(Error(L.Numero, QStringLiteral("no es la fila de ningún sudoku: tiene %1 "
                                                  "caracteres (una rejilla en una línea tiene 81, "
                                                  "en nueve filas 9, y un marco 21 a lo ancho); "
                                                  "un comentario empieza por «#»")
                                       .arg(Largo)));
            Ahora = Modo::Saltar;
            return;
        }
        Grupo.push_back(std::move(L));
    }

    void Tomar(Linea L) {
        // A frame takes its 21 rows whatever they hold: four grids leave
        // three blank rows in the middle.
        if (Ahora == Modo::Marco) {
            // Blank and caption lines are kept as frame rows too. LeerMarco then rejects a
            // caption, but accepts a blank row.
            Grupo.push_back(std::move(L));
            if (Grupo.size() == static_cast<std::size_t>(LugaresPorLado))
                Cerrar();
            return;
        }
        // A blank or caption line ends the group. A caption line that is itself wrong (too long,
        // or not UTF-8) is reported instead of being kept.
        if (L.Vacia() || L.Leyenda()) {
            Cerrar();
            if (L.Leyenda()) {
                if (L.Error)
                    Fallar(*L.Error);
                else
                    Leyenda(L);
            }
            return;
        }
        switch (Ahora) {
        case Modo::Nada:
            Empezar(std::move(L));
            return;
        case Modo::Lineas81:
            Grupo.push_back(std::move(L));
            // A sixth line of 81 can be neither four grids nor a Samurai: all six are given as
            // lone grids now, and later lines one by one.
            if (Grupo.size() > 5) {
                Ahora = Modo::Sueltas;
                for (const Linea& Una : Grupo)
                    Suelta(Una);
                Grupo.clear();
            }
            return;
        case Modo::Sueltas:
            Suelta(L);
            return;
        case Modo::Nueve:
            // Up to ten rows are kept, enough for Nueve to name the tenth. Further rows are only
            // counted.
            if (Grupo.size() <= static_cast<std::size_t>(LadoRejilla))
                Grupo.push_back(std::move(L));
            else
                ++FilasNueve;
            return;
        case Modo::Marco:
        // Marco cannot reach this point, as it was handled above. Saltar ignores lines until a
        // blank or caption line.
        case Modo::Saltar:
            return;
        }
    }
};

LectorPuzles::LectorPuzles() : E(std::make_unique<Estado>()) {}
LectorPuzles::~LectorPuzles() = default;

// Cortada means the caller has already cut the line short, and Caracteres is its full length. A
// trailing '\r' is dropped first, so text with CRLF line ends reads like text with LF.
void LectorPuzles::Anadir(QByteArrayView Bytes, qint64 Numero, bool Cortada, qint64 Caracteres) {
    if (Bytes.endsWith('\r'))
        Bytes.chop(1);
    Linea L{{}, Numero, std::nullopt};
    const auto Larga = [&](qint64 Cuantos) {
        return Error(Numero, QStringLiteral("la línea tiene %1 caracteres, y no se leen líneas de "
                                            "más de %2")
                                 .arg(Cuantos)
                                 .arg(MaximoCaracteresLinea));
    };
    if (Cortada) {
        // Its start still tells a caption from a row.
        L.Texto = QString::fromUtf8(Bytes.first(std::min<qsizetype>(Bytes.size(), 1)));
        L.Error = Larga(Caracteres);
    } else {
        // Stateless: each line is decoded on its own, and nothing carries over from the line
        // before.
        QStringDecoder Decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString Decodificada = Decodificador.decode(Bytes);
        if (Decodificador.hasError()) {
            // Latin-1 always decodes the first byte, so a '#' still marks the line as a caption.
            L.Texto = QString::fromLatin1(Bytes.first(std::min<qsizetype>(Bytes.size(), 1)));
            L.Error = Error(Numero, QStringLiteral("no es texto UTF-8"));
        } else if (Decodificada.size() > MaximoCaracteresLinea) {
            L.Texto = Decodificada.left(1);
            L.Error = Larga(Decodificada.size());
        } else {
            // Only trailing blanks go. Leading spaces stay, because a frame row places its cells
            // by column.
            while (!Decodificada.isEmpty() &&
                   (Decodificada.back() == u' ' || Decodificada.back() == u'\t' ||
                    Decodificada.back() == u'\r'))
                Decodificada.chop(1);
            L.Texto = std::move(Decodificada);
        }
    }
    E->Tomar(std::move(L));
}

// Needed after the last line: it closes the open group and releases the pending puzzle, which no
// later piece will now claim as a solution.
void LectorPuzles::Terminar() {
    E->Cerrar();
    if (E->Pendiente) {
        E->Listas.emplace_back(std::move(*E->Pendiente));
        E->Pendiente.reset();
    }
}

std::optional<PiezaTexto> LectorPuzles::Sacar() {
    if (E->Listas.empty())
        return std::nullopt;
    std::optional<PiezaTexto> Pieza;
    Pieza.swap(E->Listas.front());
    E->Listas.pop_front();
    return Pieza;
}

bool LectorPuzles::HayPiezas() const {
    return !E->Listas.empty();
}

// The whole text is split on '\n' with line numbers from 1. A final line with no '\n' is still
// read, and a trailing '\n' adds no empty line. Reading stops at the first error or once
// MaximoPuzlesTexto puzzles are kept. Pieces still queued are taken out but not kept, so the first
// error is the one returned.
std::variant<std::vector<PuzleLeido>, ErrorTexto> LeerPuzles(const QByteArray& Texto) {
    LectorPuzles Lector;
    std::vector<PuzleLeido> Puzles;
    std::optional<ErrorTexto> Primero;
    const auto Recoger = [&] {
        while (auto Pieza = Lector.Sacar()) {
            if (Primero)
                continue;
            if (auto* F = std::get_if<ErrorTexto>(&*Pieza))
                Primero = std::move(*F);
            else if (static_cast<int>(Puzles.size()) >= MaximoPuzlesTexto)
                Primero = Error(std::get<PuzleLeido>(*Pieza).Linea,
                                QStringLiteral("hay más de %1 sudokus en el fichero, y no se "
                                               "leen más")
                                    .arg(MaximoPuzlesTexto));
            else
                Puzles.push_back(std::move(std::get<PuzleLeido>(*Pieza)));
        }
    };
    qsizetype Inicio = 0;
    qint64 Numero = 0;
    while (Inicio < Texto.size() && !Primero) {
        qsizetype Fin = Texto.indexOf('\n', Inicio);
        if (Fin < 0)
            Fin = Texto.size();
        Lector.Anadir(QByteArrayView(Texto).sliced(Inicio, Fin - Inicio), ++Numero);
        Recoger();
        Inicio = Fin + 1;
    }
    Lector.Terminar();
    Recoger();
    if (Primero)
        return *Primero;
    return Puzles;
}

// A lone grid is written as nine rows or as one line of 81, so a frame asked for it becomes a
// line. Larger forms cannot be nine rows: for example, a Samurai asked as Nueve is written as
// lines.
FormaTexto FormaParaEscribir(FormaTexto Pedida, FormaPuzle Clase) {
    if (Clase == FormaPuzle::UnaRejilla)
        return Pedida == FormaTexto::Nueve ? FormaTexto::Nueve : FormaTexto::Lineas;
    return Pedida == FormaTexto::Nueve ? FormaTexto::Lineas : Pedida;
}

void EscribirPuzle(QByteArray& Texto, FormaTexto Forma, FormaPuzle Clase, const Rejillas& Digitos,
                   const QStringList& Leyendas) {
    Forma = FormaParaEscribir(Forma, Clase);
    // A blank line separates this record from what Texto already holds, and the captions come
    // before the grid.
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
                // With no cell there, tokens write 'X' and characters a space. An empty cell is
                // written as '0' in tokens and '.' in characters, and the reader accepts both.
                Texto += !Celda ? (Fichas ? 'X' : ' ')
                                : Caracter(DigitoEn(Digitos, *Celda), Fichas ? '0' : '.');
            }
            Texto += '\n';
        }
        return;
    }
    case FormaTexto::Lineas: {
        std::vector<Rejilla> Orden;
        // A Samurai's lines follow the reading order B, C, A, D, E, so written text reads back
        // into the same grids.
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

// A lone grid has no board here. A Samurai becomes Cruzado and four grids Normal. Every clue is
// set with ModoArrastre::Pista, and empty cells are left as they are.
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

// The reverse of TableroDePuzle: only visible cells marked as clues give digits, so any other
// digits on the board are left out. For Cruzado the shared cells are copied from A, as the reader
// does.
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
