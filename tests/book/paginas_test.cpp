// The book's pages as a buyer reads them, read back from the PDF in every
// layout: the widths and places of the lines (poppler's SVG of a page),
// each page's number and each puzzle's note of the page of its solution
// (poppler's text), the key found on that page under the puzzle's number,
// and which digits are bold (poppler's XML).
#include "Dibujo.h"
#include "Libro.h"
#include "PaginasPdf.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

namespace {

constexpr double Holgura = 0.3; // points

// Where the lines of one grid run across and down, each with its width.
struct Linea {
    double En;
    double Grosor; // negative where two widths meet at one place
};
struct RejillaTrazada {
    std::vector<Linea> Verticales, Horizontales; // in order
    QRectF Caja() const {
        return QRectF(QPointF(Verticales.front().En, Horizontales.front().En),
                      QPointF(Verticales.back().En, Horizontales.back().En));
    }
};

bool Tocan(const QLineF& A, const QLineF& B) {
    const auto Cruza = [](double A1, double A2, double B1, double B2) {
        return std::max(std::min(A1, A2), std::min(B1, B2)) <=
               std::min(std::max(A1, A2), std::max(B1, B2)) + Holgura;
    };
    return Cruza(A.x1(), A.x2(), B.x1(), B.x2()) && Cruza(A.y1(), A.y2(), B.y1(), B.y2());
}

std::vector<Linea> Lineas(std::vector<std::pair<double, double>> Trazos) {
    std::sort(Trazos.begin(), Trazos.end());
    std::vector<Linea> Lista;
    for (const auto& [En, Grosor] : Trazos) {
        if (Lista.empty() || En - Lista.back().En > Holgura)
            Lista.push_back({En, Grosor});
        else if (std::abs(Grosor - Lista.back().Grosor) > 0.01)
            Lista.back().Grosor = -1;
    }
    return Lista;
}

// The strokes of a page in groups that touch one another: one a grid.
std::vector<RejillaTrazada> RejillasTrazadas(const QList<TrazoPdf>& Trazos) {
    std::vector<qsizetype> Grupo(static_cast<std::size_t>(Trazos.size()));
    std::iota(Grupo.begin(), Grupo.end(), 0);
    const auto Raiz = [&](qsizetype I) {
        while (Grupo[static_cast<std::size_t>(I)] != I)
            I = Grupo[static_cast<std::size_t>(I)] =
                Grupo[static_cast<std::size_t>(Grupo[static_cast<std::size_t>(I)])];
        return I;
    };
    for (qsizetype I = 0; I < Trazos.size(); ++I)
        for (qsizetype J = I + 1; J < Trazos.size(); ++J)
            if (Tocan(Trazos[I].Linea, Trazos[J].Linea))
                Grupo[static_cast<std::size_t>(Raiz(I))] = Raiz(J);
    std::map<qsizetype, std::pair<std::vector<std::pair<double, double>>,
                                  std::vector<std::pair<double, double>>>>
        Grupos;
    for (qsizetype I = 0; I < Trazos.size(); ++I) {
        const QLineF& L = Trazos[I].Linea;
        auto& [Verticales, Horizontales] = Grupos[Raiz(I)];
        if (std::abs(L.dx()) < Holgura)
            Verticales.push_back({L.x1(), Trazos[I].Grosor});
        else if (std::abs(L.dy()) < Holgura)
            Horizontales.push_back({L.y1(), Trazos[I].Grosor});
        else
            ADD_FAILURE() << "a slanted line";
    }
    std::vector<RejillaTrazada> Rejillas;
    for (const auto& [Raiz, Par] : Grupos)
        if (!Par.first.empty() && !Par.second.empty())
            Rejillas.push_back({Lineas(Par.first), Lineas(Par.second)});
    return Rejillas;
}

// A grid's lines each way: Lugares + 1 of them, thick at every third (the
// frame and the blocks), thin between, evenly spaced.
void ComprobarLineas(const std::vector<Linea>& Lista, int Lugares, double Fina, double Gruesa) {
    ASSERT_EQ(static_cast<int>(Lista.size()), Lugares + 1);
    double Menor = 1e9, Mayor = 0;
    for (std::size_t I = 0; I < Lista.size(); ++I) {
        EXPECT_NEAR(Lista[I].Grosor, I % 3 == 0 ? Gruesa : Fina, 0.01) << "line " << I;
        if (I > 0) {
            Menor = std::min(Menor, Lista[I].En - Lista[I - 1].En);
            Mayor = std::max(Mayor, Lista[I].En - Lista[I - 1].En);
        }
    }
    EXPECT_LT(Mayor / Menor, 1.1);
}

// A caption "Sudoku N ...": its number and the box of its whole line up to
// the next caption on it. A caption is centred over its board, so the
// whole line's middle tells which board a word or grid stands under, however
// long the caption runs.
struct Leyenda {
    int Numero;
    QRectF Caja;
};

std::vector<Leyenda> LeyendasDe(const Pagina& P) {
    std::vector<Leyenda> Lista;
    for (const auto& W : P) {
        if (W.Texto != QStringLiteral("Sudoku"))
            continue;
        std::vector<const PalabraEnPagina*> Siguen;
        for (const auto& V : P)
            if (MismaLinea(W.Caja, V.Caja) && V.Caja.left() > W.Caja.right())
                Siguen.push_back(&V);
        std::sort(Siguen.begin(), Siguen.end(),
                  [](const auto* A, const auto* B) { return A->Caja.left() < B->Caja.left(); });
        bool Numero = false;
        if (!Siguen.empty()) {
            Leyenda L{Siguen.front()->Texto.toInt(&Numero), W.Caja};
            for (const auto* V : Siguen) {
                if (V->Texto == QStringLiteral("Sudoku"))
                    break;
                L.Caja = L.Caja.united(V->Caja);
            }
            Lista.push_back(L);
        }
        EXPECT_TRUE(Numero) << "a caption without its number";
    }
    return Lista;
}

// The caption a point of the page stands under: of the lowest row of
// captions above it, the nearest across. 0 for none.
int NumeroBajo(const std::vector<Leyenda>& Leyendas, QPointF Punto) {
    const Leyenda* Fila = nullptr;
    for (const auto& L : Leyendas)
        if (L.Caja.bottom() <= Punto.y() && (Fila == nullptr || L.Caja.top() > Fila->Caja.top()))
            Fila = &L;
    if (Fila == nullptr)
        return 0;
    const Leyenda* Cerca = nullptr;
    for (const auto& L : Leyendas)
        if (MismaLinea(Fila->Caja, L.Caja) &&
            (Cerca == nullptr || std::abs(L.Caja.center().x() - Punto.x()) <
                                     std::abs(Cerca->Caja.center().x() - Punto.x())))
            Cerca = &L;
    return Cerca->Numero;
}

// A board read back: the digit at each of its places (0 for none), and
// whether it is bold.
struct TableroLeido {
    std::array<int, NumeroLugares> Digitos{};
    std::array<bool, NumeroLugares> Negrita{};
    double AltoDigito = 0; // the tallest digit's box, as a share of a cell's side
    QRectF Caja;           // the outer frame's middle
    int Dobles = 0;        // digits that fell where another was
};

TableroLeido LeerTablero(const QRectF& Caja, const std::vector<DigitoPdf>& Digitos,
                         const Pagina& Palabras) {
    TableroLeido T;
    T.Caja = Caja;
    const double Lado = Caja.width() / LugaresPorLado;
    QStringList FueraDeLugar; // inside the box yet past its last place
    for (const auto& D : Digitos) {
        const QPointF C = D.Caja.center();
        if (!Caja.contains(C))
            continue;
        const int Fila = static_cast<int>((C.y() - Caja.top()) / Lado);
        const int Columna = static_cast<int>((C.x() - Caja.left()) / Lado);
        if (Fila < 0 || Fila >= LugaresPorLado || Columna < 0 || Columna >= LugaresPorLado) {
            FueraDeLugar << QStringLiteral("%1 at (%2, %3)").arg(D.Digito).arg(C.x()).arg(C.y());
            continue;
        }
        const auto I = static_cast<std::size_t>(Fila * LugaresPorLado + Columna);
        T.Dobles += T.Digitos[I] != 0;
        T.Digitos[I] = D.Digito.digitValue();
        T.Negrita[I] = D.Negrita;
    }
    EXPECT_EQ(FueraDeLugar.join(QStringLiteral(", ")).toStdString(), "")
        << "digits past the board's places";
    for (const auto& W : Palabras)
        if (W.Texto.size() == 1 && Caja.contains(W.Caja.center()))
            T.AltoDigito = std::max(T.AltoDigito, W.Caja.height() / Lado);
    return T;
}

std::array<bool, NumeroLugares> LugaresALaVista(TipoSudoku Tipo) {
    std::array<bool, NumeroLugares> Vista{};
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaALaVista(P, Tipo)) {
            const Lugar L = LugarEnTablero(P);
            Vista[static_cast<std::size_t>(L.Fila * LugaresPorLado + L.Columna)] = true;
        }
    return Vista;
}

// Every row, column and block of every grid in view holds 1 to 9.
bool EsSolucion(const TableroLeido& T, TipoSudoku Tipo) {
    for (Rejilla R : TodasLasRejillas) {
        if (Tipo == TipoSudoku::Normal && R == Rejilla::A)
            continue;
        const Lugar O = OrigenEnLugares[static_cast<std::size_t>(R)];
        const auto En = [&](int F, int C) {
            return T
                .Digitos[static_cast<std::size_t>((O.Fila + F) * LugaresPorLado + O.Columna + C)];
        };
        for (int U = 0; U < 9; ++U) {
            unsigned Fila = 0, Columna = 0, Bloque = 0;
            for (int K = 0; K < 9; ++K) {
                Fila |= 1u << En(U, K);
                Columna |= 1u << En(K, U);
                Bloque |= 1u << En(U / 3 * 3 + K / 3, U % 3 * 3 + K % 3);
            }
            if (Fila != 0x3FE || Columna != 0x3FE || Bloque != 0x3FE)
                return false;
        }
    }
    return true;
}

// One page read back: its grids, their line widths, and each board under
// its caption.
struct PaginaLeida {
    Pagina Palabras;
    std::vector<RejillaTrazada> Rejillas;
    double Fina = 1e9, Gruesa = 0;
    std::map<int, TableroLeido> Tableros; // by the caption's number
    std::map<int, Pagina> Bajo;           // the words under each caption
};

PaginaLeida LeerPagina(const QString& Ruta, int Numero, const Pagina& Palabras) {
    PaginaLeida P;
    P.Palabras = Cuerpo(Palabras);
    P.Rejillas = RejillasTrazadas(LeerTrazos(Ruta, Numero));
    for (const RejillaTrazada& R : P.Rejillas)
        for (const auto* Lista : {&R.Verticales, &R.Horizontales})
            for (const Linea& L : *Lista) {
                P.Fina = std::min(P.Fina, L.Grosor);
                P.Gruesa = std::max(P.Gruesa, L.Grosor);
            }
    const std::vector<Leyenda> Leyendas = LeyendasDe(P.Palabras);
    for (const auto& W : P.Palabras)
        P.Bajo[NumeroBajo(Leyendas, W.Caja.center())].push_back(W);
    std::map<int, QRectF> Cajas;
    for (const RejillaTrazada& R : P.Rejillas) {
        const QRectF C = R.Caja();
        QRectF& Union = Cajas[NumeroBajo(Leyendas, QPointF(C.center().x(), C.top()))];
        Union = Union.isNull() ? C : Union.united(C);
    }
    const std::vector<DigitoPdf> Digitos = LeerDigitos(Ruta, Numero);
    for (const auto& [N, Caja] : Cajas) {
        // A board is 21 places each way, whether one grid or four: grids
        // taken for the wrong caption make no square.
        EXPECT_NEAR(Caja.width(), Caja.height(), 1.0)
            << "the grids under caption " << N << " make no board";
        P.Tableros[N] = LeerTablero(Caja, Digitos, P.Bajo[N]);
    }
    return P;
}

struct CasoImpreso {
    const char* Nombre;
    int PorPagina;
    Papel Hoja;
    TipoSudoku Tipo;
};

class PrintedBook : public ::testing::TestWithParam<CasoImpreso> {};

// Seven puzzles and their keys, read back page by page:
// - every page's foot is its number;
// - every grid is drawn for paper: its lines thick at the frame and between
//   blocks, thin between cells, evenly spaced; the cells' lines at least
//   0.5 pt at one a page and 0.35 pt elsewhere and on the keys, the blocks'
//   at least three times as thick and 1.2 pt;
// - under each puzzle, "Solución en la página N", and on page N, under the
//   puzzle's number, a key that is a solution of the puzzle: every cell
//   filled, every unit 1 to 9, every clue where the puzzle has it;
// - the puzzles' digits bold; a key's bold exactly where its puzzle's clues
//   are;
// - the keys' pages stand as the puzzles' pages.
TEST_P(PrintedBook, LinesNumbersAndKeysReadBackAsABuyerReadsThem) {
    const CasoImpreso& C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Cantidad = 7;
    O.Tipo = C.Tipo;
    O.Soluciones = true;
    O.Semilla = 31;
    O.PorPagina = C.PorPagina;
    O.Hoja = C.Hoja;
    const auto Fracaso = EscribirLibro(O);
    ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
    const QString Ruta = QFile::decodeName(O.Fichero);

    std::vector<QSizeF> Tamanos;
    const std::vector<Pagina> Paginas = LeerPaginas(Ruta, &Tamanos);
    const int DePuzles = (O.Cantidad + C.PorPagina - 1) / C.PorPagina;
    ASSERT_EQ(static_cast<int>(Paginas.size()), DePuzles + 2);
    const bool Cruzado = C.Tipo == TipoSudoku::Cruzado;
    const auto Vista = LugaresALaVista(C.Tipo);

    std::map<int, TableroLeido> Puzles;
    std::map<int, int> PaginaDeSolucion;
    std::map<int, TableroLeido> Claves;
    for (int Numero = 1; Numero <= static_cast<int>(Paginas.size()); ++Numero) {
        SCOPED_TRACE(testing::Message() << "page " << Numero);
        const Pagina& Todas = Paginas[static_cast<std::size_t>(Numero - 1)];
        QStringList SuPie;
        for (const auto& W : Pie(Todas))
            SuPie << W.Texto;
        EXPECT_EQ(SuPie.join(u' ').toStdString(), std::to_string(Numero));
        EXPECT_EQ(Tamanos[static_cast<std::size_t>(Numero - 1)], Tamanos.front());

        const bool DeClaves = Numero > DePuzles;
        const PaginaLeida P = LeerPagina(Ruta, Numero, Todas);
        const int Tableros = static_cast<int>(P.Tableros.size());
        EXPECT_EQ(Tableros, DeClaves
                                ? std::min(6, O.Cantidad - 6 * (Numero - DePuzles - 1))
                                : std::min(C.PorPagina, O.Cantidad - C.PorPagina * (Numero - 1)));
        EXPECT_EQ(static_cast<int>(P.Rejillas.size()), Tableros * (Cruzado ? 1 : 4));
        // The SVG's figures come rounded to millionths.
        EXPECT_GE(P.Fina, (C.PorPagina == 1 && !DeClaves ? 0.5 : 0.35) - 1e-4);
        EXPECT_GE(P.Gruesa, std::max(1.2, 3 * P.Fina) - 1e-4);
        for (const RejillaTrazada& R : P.Rejillas) {
            ComprobarLineas(R.Verticales, Cruzado ? 21 : 9, P.Fina, P.Gruesa);
            ComprobarLineas(R.Horizontales, Cruzado ? 21 : 9, P.Fina, P.Gruesa);
        }
        for (const auto& [N, Tablero] : P.Tableros) {
            SCOPED_TRACE(testing::Message() << "board " << N);
            ASSERT_GT(N, 0);
            EXPECT_EQ(Tablero.Dobles, 0) << "digits where others are";
            (DeClaves ? Claves : Puzles)[N] = Tablero;
            if (DeClaves)
                continue;
            // The line of words right under its board, left to right.
            const PalabraEnPagina* Primera = nullptr;
            for (const auto& W : P.Bajo.at(N))
                if (W.Caja.top() > Tablero.Caja.bottom() &&
                    (Primera == nullptr || W.Caja.top() < Primera->Caja.top()))
                    Primera = &W;
            ASSERT_NE(Primera, nullptr) << "nothing under the board";
            Pagina Debajo;
            for (const auto& W : P.Bajo.at(N))
                if (MismaLinea(Primera->Caja, W.Caja))
                    Debajo.push_back(W);
            std::sort(Debajo.begin(), Debajo.end(),
                      [](const auto& A, const auto& B) { return A.Caja.left() < B.Caja.left(); });
            QStringList Bajo;
            for (const auto& W : Debajo)
                Bajo << W.Texto;
            const auto Nota = QRegularExpression(QStringLiteral(R"(Solución en la página (\d+))"))
                                  .match(Bajo.join(u' '));
            ASSERT_TRUE(Nota.hasMatch()) << Bajo.join(u' ').toStdString();
            PaginaDeSolucion[N] = Nota.captured(1).toInt();
        }
    }
    ASSERT_EQ(static_cast<int>(Puzles.size()), O.Cantidad);
    for (const auto& [N, Puzle] : Puzles) {
        SCOPED_TRACE(testing::Message() << "puzzle " << N);
        // The places where the puzzle or its key is not as it should be.
        QStringList FueraDeCelda, SinNegrita, Vacias, Distintas, NegritaMal;
        int Pistas = 0;
        for (std::size_t I = 0; I < Vista.size(); ++I)
            if (Puzle.Digitos[I] != 0) {
                ++Pistas;
                if (!Vista[I])
                    FueraDeCelda << QString::number(I);
                if (!Puzle.Negrita[I])
                    SinNegrita << QString::number(I);
            }
        EXPECT_GT(Pistas, 0);
        EXPECT_EQ(FueraDeCelda.join(u' ').toStdString(), "") << "digits where no cell is";
        EXPECT_EQ(SinNegrita.join(u' ').toStdString(), "") << "clues not in bold";

        const int Pagina = PaginaDeSolucion[N];
        ASSERT_GT(Pagina, DePuzles);
        ASSERT_LE(Pagina, static_cast<int>(Paginas.size()));
        const PaginaLeida Suya =
            LeerPagina(Ruta, Pagina, Paginas.at(static_cast<std::size_t>(Pagina - 1)));
        ASSERT_TRUE(Suya.Tableros.count(N)) << "no key under its number on page " << Pagina;
        const TableroLeido& Clave = Suya.Tableros.at(N);
        EXPECT_TRUE(EsSolucion(Clave, C.Tipo));
        for (std::size_t I = 0; I < Vista.size(); ++I) {
            const QString Lugar = QString::number(I);
            if ((Clave.Digitos[I] != 0) != Vista[I])
                Vacias << Lugar;
            if (Puzle.Digitos[I] != 0 && Clave.Digitos[I] != Puzle.Digitos[I])
                Distintas << Lugar;
            if (Clave.Negrita[I] != (Puzle.Digitos[I] != 0))
                NegritaMal << Lugar;
        }
        EXPECT_EQ(Vacias.join(u' ').toStdString(), "")
            << "cells without a digit, or digits out of them";
        EXPECT_EQ(Distintas.join(u' ').toStdString(), "") << "clues the key does not keep";
        EXPECT_EQ(NegritaMal.join(u' ').toStdString(), "")
            << "bold where no clue is, or clues not bold";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintedBook,
    ::testing::Values(CasoImpreso{"OneSamuraiA4", 1, Papel::A4, TipoSudoku::Cruzado},
                      CasoImpreso{"OneNormalLetter", 1, Papel::Carta, TipoSudoku::Normal},
                      CasoImpreso{"TwoNormalA4", 2, Papel::A4, TipoSudoku::Normal},
                      CasoImpreso{"TwoSamuraiLetter", 2, Papel::Carta, TipoSudoku::Cruzado},
                      CasoImpreso{"FourSamuraiA4", 4, Papel::A4, TipoSudoku::Cruzado},
                      CasoImpreso{"FourNormalLetter", 4, Papel::Carta, TipoSudoku::Normal}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// The digits stand as high in their cells at one, two and four a page,
// and on the keys: the board is scaled whole, never its lettering alone.
TEST(PrintedBook, DigitsAreOfOneSizeToTheirCellsAtEveryCount) {
    std::vector<double> Altos;
    for (int PorPagina : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << PorPagina << " a page");
        QTemporaryDir Dir;
        ASSERT_TRUE(Dir.isValid());
        OpcionesLibro O;
        O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
        O.Cantidad = PorPagina;
        O.Tipo = TipoSudoku::Normal;
        O.Soluciones = true;
        O.Semilla = 8;
        O.PorPagina = PorPagina;
        const auto Fracaso = EscribirLibro(O);
        ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
        const QString Ruta = QFile::decodeName(O.Fichero);
        const std::vector<Pagina> Paginas = LeerPaginas(Ruta);
        ASSERT_EQ(Paginas.size(), 2u);
        for (int Numero : {1, 2}) {
            const PaginaLeida P =
                LeerPagina(Ruta, Numero, Paginas[static_cast<std::size_t>(Numero - 1)]);
            ASSERT_FALSE(P.Tableros.empty());
            for (const auto& [N, Tablero] : P.Tableros)
                Altos.push_back(Tablero.AltoDigito);
        }
    }
    const auto [Menor, Mayor] = std::minmax_element(Altos.begin(), Altos.end());
    EXPECT_GT(*Menor, 0.3);
    EXPECT_LT(*Mayor / *Menor, 1.03);
}

} // namespace
