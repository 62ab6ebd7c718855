// The puzzle book: pages, captions, every puzzle's digits and every
// solution's digits read back from the PDF with poppler's text extraction,
// compared with the same seeded creations made on a plain board.
#include "Dibujo.h"
#include "Generador.h"
#include "LecturaPdf.h"
#include "Libro.h"
#include "Niveles.h"
#include "NombresNivel.h"
#include "PaginasPdf.h"
#include "Soluciones.h"
#include "TableroMemoria.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The digits of the words in reading order: lines top to bottom, words left
// to right, leaving out every line that holds one of Fuera.
QString DigitosEnOrden(Pagina P, const QStringList& Fuera) {
    Pagina Quedan;
    for (const auto& W : P) {
        bool EnLineaFuera = false;
        for (const auto& V : P)
            if (Fuera.contains(V.Texto) && MismaLinea(V.Caja, W.Caja))
                EnLineaFuera = true;
        if (!EnLineaFuera)
            Quedan.push_back(W);
    }
    std::sort(Quedan.begin(), Quedan.end(), [](const auto& A, const auto& B) {
        if (!MismaLinea(A.Caja, B.Caja))
            return A.Caja.center().y() < B.Caja.center().y();
        return A.Caja.left() < B.Caja.left();
    });
    QString Digitos;
    for (const auto& W : Quedan)
        for (QChar C : W.Texto)
            if (C.isDigit())
                Digitos += C;
    return Digitos;
}

// The words on the line of the word "Sudoku", left to right.
QString LeyendaDe(const Pagina& P) {
    const auto Titulo = std::find_if(
        P.begin(), P.end(), [](const auto& W) { return W.Texto == QStringLiteral("Sudoku"); });
    if (Titulo == P.end())
        return {};
    Pagina EnLinea;
    for (const auto& W : P)
        if (MismaLinea(Titulo->Caja, W.Caja))
            EnLinea.push_back(W);
    std::sort(EnLinea.begin(), EnLinea.end(),
              [](const auto& A, const auto& B) { return A.Caja.left() < B.Caja.left(); });
    QStringList Palabras;
    for (const auto& W : EnLinea)
        Palabras << W.Texto;
    return Palabras.join(QLatin1Char(' '));
}

// The seen cells in reading order over the whole board.
std::vector<PosicionCelda> CeldasEnOrden(TipoSudoku Tipo) {
    std::vector<PosicionCelda> Celdas;
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaALaVista(P, Tipo))
            Celdas.push_back(P);
    const auto Global = [](const PosicionCelda& P) {
        const Lugar L = LugarEnTablero(P);
        return std::pair(L.Fila, L.Columna);
    };
    std::sort(Celdas.begin(), Celdas.end(),
              [&](const auto& A, const auto& B) { return Global(A) < Global(B); });
    return Celdas;
}

struct Esperado {
    QString Pistas;   // clue digits in reading order
    QString Solucion; // every seen cell's digit in reading order
    bool Unica = false;
};

// The same creations, each from its puzzle's seed, on a plain board.
std::vector<Esperado> Reproducir(const OpcionesLibro& O) {
    std::vector<Esperado> Lista;
    const auto Orden = CeldasEnOrden(O.Tipo);
    for (int N = 1; N <= O.Cantidad; ++N) {
        AzarSemilla Azar(SemillaDelSudoku(*O.Semilla, N));
        Generador Gen(Azar);
        Gen.NumeroPistas = O.Pistas;
        SudokuNuevo Nuevo = Gen.Crear(O.Tipo);
        const Rejillas& Solucion = Nuevo.Respuesta;
        Esperado E;
        // Every puzzle completed to one solution, its clues symmetric as asked.
        Planteamiento Puzle = PlanteamientoVisto(Nuevo.Tablero);
        E.Unica = PistasSimetricas(Puzle, Nuevo.Respuesta, O.SimetriaPistas, Azar).Unica;
        EscribirPlanteamiento(Puzle, Nuevo.Tablero);
        const Planteamiento Visto = PlanteamientoVisto(Nuevo.Tablero);
        EXPECT_EQ(ContarSoluciones(Visto, 2).Soluciones, 1);
        EXPECT_EQ(EsSimetrico(Visto), O.SimetriaPistas == Simetria::Central);
        for (const PosicionCelda& P : Orden) {
            const Digito Pista = DigitoEn(Visto.Pistas, P);
            if (Pista != 0) {
                E.Pistas += QString::number(Pista);
                EXPECT_EQ(Pista, DigitoEn(Solucion, P)) << "a solution that misses a clue";
            }
            E.Solucion += QString::number(DigitoEn(Solucion, P));
        }
        Lista.push_back(E);
    }
    return Lista;
}

struct CasoLibro {
    const char* Nombre;
    int Cantidad;
    std::int16_t Pistas;
    bool Normal;
    bool Unica;
    bool Soluciones;
    const char* Tipo;
    const char* Dificultad;
};

class Book : public ::testing::TestWithParam<CasoLibro> {};

TEST_P(Book, EveryPageShowsItsPuzzleAndEverySolutionMatches) {
    const CasoLibro& C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Cantidad = C.Cantidad;
    O.Pistas = C.Pistas;
    O.Tipo = C.Normal ? TipoSudoku::Normal : TipoSudoku::Cruzado;
    O.Unica = C.Unica;
    O.Soluciones = C.Soluciones;
    O.Semilla = 4242;
    // Each page told once as it is done; while one waits for its puzzle,
    // the pages done so far again.
    int Avisos = 0;
    const auto Fracaso = EscribirLibro(O, [&](int Hechas, int Total) {
        if (Hechas != Avisos) {
            EXPECT_EQ(Hechas, ++Avisos);
        }
        EXPECT_LE(Hechas, Total);
        return true;
    });
    ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("libro.pdf")});

    const int PaginasSoluciones = C.Soluciones ? (C.Cantidad + 5) / 6 : 0;
    const DocumentoPdf Documento = LeerPdf(QFile::decodeName(O.Fichero));
    EXPECT_EQ(Documento.Paginas, C.Cantidad + PaginasSoluciones);
    EXPECT_EQ(Documento.Imagenes, 0); // vectors and text only
    EXPECT_EQ(Avisos, C.Cantidad + PaginasSoluciones);

    const std::vector<Esperado> Lista = Reproducir(O);
    const std::vector<Pagina> Paginas = LeerPaginas(QFile::decodeName(O.Fichero));
    ASSERT_EQ(static_cast<int>(Paginas.size()), C.Cantidad + PaginasSoluciones);
    for (int N = 0; N < C.Cantidad; ++N) {
        SCOPED_TRACE(testing::Message() << "page " << N + 1);
        const Pagina P = Cuerpo(Paginas[static_cast<std::size_t>(N)]);
        const QString Leyenda = LeyendaDe(P);
        ASSERT_FALSE(Leyenda.isEmpty());
        const QString Principio = QStringLiteral("Sudoku %1 · %2 · dificultad %3")
                                      .arg(N + 1)
                                      .arg(QString::fromUtf8(C.Tipo))
                                      .arg(QString::fromUtf8(C.Dificultad).toLower());
        EXPECT_EQ(Leyenda, Principio + QStringLiteral(" · solución única"));
        const Esperado& E = Lista[static_cast<std::size_t>(N)];
        EXPECT_TRUE(E.Unica);
        EXPECT_EQ(
            DigitosEnOrden(P, {QStringLiteral("Sudoku"), QStringLiteral("Solución")}).toStdString(),
            E.Pistas.toStdString());
    }
    for (int K = 0; K < PaginasSoluciones; ++K) {
        SCOPED_TRACE(testing::Message() << "solution page " << K + 1);
        const Pagina P = Cuerpo(Paginas[static_cast<std::size_t>(C.Cantidad + K)]);
        ASSERT_FALSE(P.empty());
        // Six keys a page, three across and two down, each under its
        // puzzle's number.
        std::array<Pagina, 6> Claves;
        std::array<int, 6> Numeros{};
        const double Ancho = Documento.TamanoPagina.width();
        // The lower row starts where the second row of numbers stands.
        double Mitad = Documento.TamanoPagina.height();
        double PrimeraFila = Mitad;
        for (const auto& W : P)
            if (W.Texto == QStringLiteral("Sudoku"))
                PrimeraFila = std::min(PrimeraFila, W.Caja.top());
        for (const auto& W : P)
            if (W.Texto == QStringLiteral("Sudoku") && W.Caja.top() > PrimeraFila + 10)
                Mitad = std::min(Mitad, W.Caja.top() - 1);
        for (std::size_t I = 0; I < P.size(); ++I) {
            const auto& W = P[I];
            const std::size_t Hueco = static_cast<std::size_t>(
                std::clamp(static_cast<int>(W.Caja.center().x() / (Ancho / 3)), 0, 2) +
                (W.Caja.center().y() > Mitad ? 3 : 0));
            if (W.Texto == QStringLiteral("Sudoku") && I + 1 < P.size())
                Numeros[Hueco] = P[I + 1].Texto.toInt();
            Claves[Hueco].push_back(W);
        }
        for (std::size_t Hueco = 0; Hueco < 6; ++Hueco) {
            const int Indice = K * 6 + static_cast<int>(Hueco);
            if (Indice >= C.Cantidad) {
                EXPECT_EQ(Numeros[Hueco], 0);
                continue;
            }
            EXPECT_EQ(Numeros[Hueco], Indice + 1);
            EXPECT_EQ(DigitosEnOrden(Claves[Hueco],
                                     {QStringLiteral("Sudoku"), QStringLiteral("Soluciones")})
                          .toStdString(),
                      Lista[static_cast<std::size_t>(Indice)].Solucion.toStdString())
                << "key " << Indice + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Book,
    ::testing::Values(CasoLibro{"SamuraiUniqueWithSolutions", 7, 25, false, true, true,
                                "Cruzado (Samurai)", "Muy Alta"},
                      CasoLibro{"NormalWithSolutions", 3, 31, true, false, true, "Normal", "Baja"},
                      CasoLibro{"NormalUnique", 2, 27, true, true, false, "Normal", "Alta"},
                      CasoLibro{"SamuraiOnly", 2, 29, false, false, false, "Cruzado (Samurai)",
                                "Media"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// A book of six puzzles (eight at four a page) and their keys: page 2 full
// of puzzles, the first page of keys full.
OpcionesLibro OpcionesDeSeis(const QTemporaryDir& Dir, TipoSudoku Tipo, int PorPagina = 1,
                             Papel Hoja = Papel::A4) {
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Cantidad = std::max(6, 2 * PorPagina);
    O.Tipo = Tipo;
    O.Soluciones = true;
    O.Semilla = 17;
    O.PorPagina = PorPagina;
    O.Hoja = Hoja;
    return O;
}

QString LibroDeSeis(const QTemporaryDir& Dir, TipoSudoku Tipo) {
    const OpcionesLibro O = OpcionesDeSeis(Dir, Tipo);
    const auto Fracaso = EscribirLibro(O);
    EXPECT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
    return QFile::decodeName(O.Fichero);
}

struct CasoPagina {
    const char* Nombre;
    TipoSudoku Tipo;
    int PorPagina;
    Papel Hoja;
};

class BookPage : public ::testing::TestWithParam<CasoPagina> {};

// What is drawn, captions and boards, or title and keys, stands in the
// middle of the paper across, at least 10 mm from its top and sides (5 mm
// at four a page, which stand upright with narrower margins). Under it, and
// at least 3 mm clear of it, the page's number alone, centred, at least
// 5 mm above the paper's edge, where a home printer still prints. The keys
// stand as their puzzles do. The first page also carries the seed: its
// drawing is checked on the next page.
TEST_P(BookPage, TheDrawingIsCentredAcrossAndTheNumberStandsAtItsFoot) {
    const CasoPagina& C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const OpcionesLibro O = OpcionesDeSeis(Dir, C.Tipo, C.PorPagina, C.Hoja);
    const auto Fracaso = EscribirLibro(O);
    ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
    const QString Ruta = QFile::decodeName(O.Fichero);
    const double Mm = 72 / 25.4;
    const double Borde = Mm * (C.PorPagina == 4 ? 5 : 10);
    const int PrimeraClave = (O.Cantidad + C.PorPagina - 1) / C.PorPagina + 1;
    const QSizeF Tamano = C.Hoja == Papel::A4 ? QSizeF(842, 595) : QSizeF(792, 612);
    const std::vector<Pagina> Paginas = LeerPaginas(Ruta);
    for (int Numero : {2, PrimeraClave}) {
        SCOPED_TRACE(testing::Message() << "page " << Numero);
        const QImage Imagen =
            PintarPagina(Ruta, Numero, Dir.filePath(QStringLiteral("p%1").arg(Numero)));
        ASSERT_FALSE(Imagen.isNull());
        const bool Derecha = C.PorPagina == 4;
        EXPECT_NEAR(Imagen.width(), Derecha ? Tamano.height() : Tamano.width(), 1);
        EXPECT_NEAR(Imagen.height(), Derecha ? Tamano.width() : Tamano.height(), 1);

        const Pagina SuPie = Pie(Paginas.at(static_cast<std::size_t>(Numero - 1)));
        ASSERT_EQ(SuPie.size(), 1u);
        EXPECT_EQ(SuPie[0].Texto, QString::number(Numero));
        const QRectF CajaNumero = SuPie[0].Caja;
        EXPECT_NEAR(CajaNumero.center().x(), Imagen.width() / 2.0, 1);
        EXPECT_GE(Imagen.height() - CajaNumero.bottom(), 5 * Mm);

        const QRect Caja = CajaOscura(
            Imagen, 200, QRect(0, 0, Imagen.width(), static_cast<int>(CajaNumero.top())));
        EXPECT_NEAR(Caja.left(), Imagen.width() - 1 - Caja.right(), 2);
        EXPECT_GE(Caja.left(), Borde);
        EXPECT_GE(Caja.top(), Borde);
        EXPECT_GE(CajaNumero.top() - Caja.bottom(), 3 * Mm);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BookPage,
    ::testing::Values(CasoPagina{"Samurai", TipoSudoku::Cruzado, 1, Papel::A4},
                      CasoPagina{"Normal", TipoSudoku::Normal, 1, Papel::A4},
                      CasoPagina{"SamuraiTwoLetter", TipoSudoku::Cruzado, 2, Papel::Carta},
                      CasoPagina{"NormalTwo", TipoSudoku::Normal, 2, Papel::A4},
                      CasoPagina{"SamuraiFour", TipoSudoku::Cruzado, 4, Papel::A4},
                      CasoPagina{"NormalFourLetter", TipoSudoku::Normal, 4, Papel::Carta}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Across the upper grids of the first row of "Normal" keys, the paper is
// blank between the two grids of each key and between the keys; the gaps
// between keys are at least twice as wide, so each puzzle's grids read as
// one.
TEST(BookKeys, ANormalPuzzlesGridsStandTogether) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Ruta = LibroDeSeis(Dir, TipoSudoku::Normal);
    const Pagina Claves = LeerPaginas(Ruta).at(6);
    double BajoNumeros = 0, PrimeraFila = 1e9;
    for (const auto& W : Claves)
        if (W.Texto == QStringLiteral("Sudoku"))
            PrimeraFila = std::min(PrimeraFila, W.Caja.top());
    for (const auto& W : Claves)
        if (W.Texto == QStringLiteral("Sudoku") && W.Caja.top() < PrimeraFila + 5)
            BajoNumeros = std::max(BajoNumeros, W.Caja.bottom());
    const QImage Imagen = PintarPagina(Ruta, 7, Dir.filePath(QStringLiteral("claves")));
    ASSERT_FALSE(Imagen.isNull());
    const int Arriba = static_cast<int>(BajoNumeros) + 4;
    std::vector<int> Huecos; // blank runs of columns, left to right
    int Blancas = 0;
    bool Tinta = false;
    for (int X = 0; X < Imagen.width(); ++X) {
        if (CajaOscura(Imagen, 200, QRect(X, Arriba, 1, 36)).isNull()) {
            ++Blancas;
            continue;
        }
        if (Tinta && Blancas >= 3)
            Huecos.push_back(Blancas);
        Tinta = true;
        Blancas = 0;
    }
    ASSERT_EQ(Huecos.size(), 5u); // in each key, and between keys
    EXPECT_GE(std::min(Huecos[1], Huecos[3]), 2 * std::max({Huecos[0], Huecos[2], Huecos[4]}));
}

// The text file read back: blocks of a caption and 21 lines of 21 places,
// one blank line between blocks, each line ended by a line feed.
struct BloqueTexto {
    QString Titulo; // without "# "
    QStringList Lineas;
};

std::vector<BloqueTexto> LeerTexto(const QString& Ruta) {
    QFile F(Ruta);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly));
    const QString Todo = QString::fromUtf8(F.readAll());
    EXPECT_TRUE(Todo.endsWith(u'\n'));
    std::vector<BloqueTexto> Bloques;
    for (const QString& Trozo : Todo.chopped(1).split(QStringLiteral("\n\n"))) {
        QStringList Lineas = Trozo.split(u'\n');
        EXPECT_EQ(Lineas.size(), 22) << Trozo.toStdString();
        EXPECT_TRUE(Lineas.front().startsWith(QStringLiteral("# "))) << Trozo.toStdString();
        BloqueTexto B{Lineas.takeFirst().mid(2), Lineas};
        for (const QString& L : B.Lineas)
            EXPECT_EQ(L.size(), 21) << "«" << L.toStdString() << "»";
        Bloques.push_back(B);
    }
    return Bloques;
}

// A place of the text's lines; a null character past their end.
QChar Caracter(const QStringList& Lineas, int Fila, int Columna) {
    const QString Linea = Lineas.value(Fila);
    return Columna < Linea.size() ? Linea[Columna] : QChar();
}

// The place of the board a cell in view stands at, in the text's lines.
QChar EnLineas(const QStringList& Lineas, const PosicionCelda& P) {
    const Lugar L = LugarEnTablero(P);
    return Caracter(Lineas, L.Fila, L.Columna);
}

// A place no cell in view stands at is blank; every other a digit or ".".
void ComprobarLugares(const QStringList& Lineas, TipoSudoku Tipo, bool Lleno) {
    std::array<bool, NumeroLugares> EnVista{};
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaALaVista(P, Tipo)) {
            const Lugar L = LugarEnTablero(P);
            EnVista[static_cast<std::size_t>(L.Fila * LugaresPorLado + L.Columna)] = true;
        }
    for (int F = 0; F < LugaresPorLado; ++F)
        for (int C = 0; C < LugaresPorLado; ++C) {
            const QChar Q = Caracter(Lineas, F, C);
            if (!EnVista[static_cast<std::size_t>(F * LugaresPorLado + C)])
                EXPECT_EQ(Q, u' ') << "place " << F << ", " << C;
            else if (Lleno)
                EXPECT_TRUE(Q >= u'1' && Q <= u'9') << "place " << F << ", " << C;
            else
                EXPECT_TRUE(Q == u'.' || (Q >= u'1' && Q <= u'9')) << "place " << F << ", " << C;
        }
}

// The puzzle a text block shows, and the grids a solution block shows.
Planteamiento PuzleDeTexto(const QStringList& Lineas, TipoSudoku Tipo) {
    Planteamiento P;
    P.Forma = FormaDe(Tipo);
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaALaVista(Q, Tipo) && EnLineas(Lineas, Q).isDigit())
            DigitoEn(P.Pistas, Q) = static_cast<Digito>(EnLineas(Lineas, Q).digitValue());
    return P;
}

// The words of puzzle K of a page: its half, or its quarter at four a page;
// the page's foot and the first page's line that gives the seed, across
// the page, left out.
Pagina PuzleDePagina(const Pagina& P, int PorPagina, int K, QSizeF Tamano) {
    Pagina Suyas;
    for (const auto& W : Cuerpo(P)) {
        const int Columna = PorPagina == 1 ? 0 : W.Caja.center().x() > Tamano.width() / 2;
        const int Fila = PorPagina == 4 ? W.Caja.center().y() > Tamano.height() / 2 : 0;
        if (Fila * 2 + Columna == K)
            Suyas.push_back(W);
    }
    return Suyas;
}

struct CasoNivel {
    const char* Nombre;
    Nivel Objetivo;
    TipoSudoku Tipo;
    int Cantidad;
    int PorPagina;
    Papel Hoja;
};

class GradedBook : public ::testing::TestWithParam<CasoNivel> {};

// Every puzzle of the text has one solution, the one its solution block
// shows, and is of the asked level with the rating its caption gives; the
// PDF shows the same puzzles, caption for caption and digit for digit.
TEST_P(GradedBook, EveryPuzzleIsUniqueOfItsLevelAndTheTextIsWhatThePdfShows) {
    const CasoNivel& C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Texto = QFile::encodeName(Dir.filePath(QStringLiteral("libro.txt")));
    O.Cantidad = C.Cantidad;
    O.Tipo = C.Tipo;
    O.NivelPedido = C.Objetivo;
    O.Unica = true;
    O.Soluciones = true;
    O.PorPagina = C.PorPagina;
    O.Hoja = C.Hoja;
    O.Semilla = 2026;
    const auto Fracaso = EscribirLibro(O);
    ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();

    const std::vector<BloqueTexto> Bloques = LeerTexto(QFile::decodeName(O.Texto));
    ASSERT_EQ(static_cast<int>(Bloques.size()), 2 * C.Cantidad);
    const std::vector<Pagina> Paginas = LeerPaginas(QFile::decodeName(O.Fichero));
    const int PaginasPuzles = (C.Cantidad + C.PorPagina - 1) / C.PorPagina;
    ASSERT_EQ(static_cast<int>(Paginas.size()), PaginasPuzles + (C.Cantidad + 5) / 6);
    const DocumentoPdf Documento = LeerPdf(QFile::decodeName(O.Fichero));
    const NombreNivel& Nombre = NombresNivel[static_cast<std::size_t>(C.Objetivo)];
    for (int N = 1; N <= C.Cantidad; ++N) {
        SCOPED_TRACE(testing::Message() << "puzzle " << N);
        const BloqueTexto& Puzle = Bloques[static_cast<std::size_t>(2 * N - 2)];
        const BloqueTexto& Solucion = Bloques[static_cast<std::size_t>(2 * N - 1)];
        ComprobarLugares(Puzle.Lineas, C.Tipo, false);
        ComprobarLugares(Solucion.Lineas, C.Tipo, true);
        EXPECT_EQ(Solucion.Titulo, QStringLiteral("Sudoku %1 · solución").arg(N));

        const Planteamiento P = PuzleDeTexto(Puzle.Lineas, C.Tipo);
        const Recuento R = ContarSoluciones(P, 2);
        ASSERT_EQ(R.Soluciones, 1);
        const Calificacion Nota = Calificar(P);
        EXPECT_EQ(Nota.NivelDe(), C.Objetivo) << "rated " << Nota.Decimas;
        for (const PosicionCelda& Q : CeldasDelTablero)
            if (CeldaALaVista(Q, C.Tipo)) {
                EXPECT_EQ(QString::number(DigitoEn(R.Primera, Q)), EnLineas(Solucion.Lineas, Q));
            }

        const QString Esperada =
            QStringLiteral("Sudoku %1 · %2 · %3 · solución única")
                .arg(N)
                .arg(C.Tipo == TipoSudoku::Normal ? QStringLiteral("Normal")
                                                  : QStringLiteral("Cruzado (Samurai)"))
                .arg(NotaLegible(Nota));
        EXPECT_TRUE(NotaLegible(Nota).startsWith(QString::fromUtf8(Nombre.Nombre)));
        // With four grids every grid is of the level, and the text lists
        // each one's rating.
        QString Rejillas;
        if (C.Tipo == TipoSudoku::Normal) {
            QStringList Notas;
            for (const Rejilla G : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
                Planteamiento Sola;
                Sola.Forma = FormaPuzle::UnaRejilla;
                Sola.Pistas[0] = P.Pistas[static_cast<std::size_t>(G)];
                const Calificacion DeRejilla = Calificar(Sola);
                EXPECT_EQ(DeRejilla.NivelDe(), C.Objetivo) << "grid " << static_cast<int>(G);
                Notas << DecimasLegibles(DeRejilla.Decimas);
            }
            Rejillas = QStringLiteral(" · rejillas ") + Notas.join(QStringLiteral(" / "));
        }
        EXPECT_EQ(Puzle.Titulo, Esperada + Rejillas + QStringLiteral(" · semilla 2026"));

        const Pagina Suya =
            PuzleDePagina(Paginas[static_cast<std::size_t>((N - 1) / C.PorPagina)], C.PorPagina,
                          (N - 1) % C.PorPagina,
                          (C.PorPagina == 4 ? Documento.TamanoPagina : Documento.TamanoPagina));
        EXPECT_EQ(LeyendaDe(Suya), Esperada);
        // Side by side, each caption stays on its own half of the paper.
        if (C.PorPagina > 1)
            for (const auto& W : Suya) {
                const double Mitad = Documento.TamanoPagina.width() / 2;
                if ((N - 1) % 2 == 0) {
                    EXPECT_LT(W.Caja.right(), Mitad) << W.Texto.toStdString();
                } else {
                    EXPECT_GT(W.Caja.left(), Mitad) << W.Texto.toStdString();
                }
            }
        QString Digitos;
        for (const QString& L : Puzle.Lineas)
            for (QChar Q : L)
                if (Q.isDigit())
                    Digitos += Q;
        EXPECT_EQ(DigitosEnOrden(Suya, {QStringLiteral("Sudoku"), QStringLiteral("Solución")})
                      .toStdString(),
                  Digitos.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GradedBook,
    ::testing::Values(
        CasoNivel{"FacilSamurai", Nivel::Facil, TipoSudoku::Cruzado, 2, 2, Papel::A4},
        CasoNivel{"MedioNormal", Nivel::Medio, TipoSudoku::Normal, 4, 4, Papel::Carta},
        CasoNivel{"DificilSamurai", Nivel::Dificil, TipoSudoku::Cruzado, 2, 1, Papel::Carta},
        CasoNivel{"ExpertoSamurai", Nivel::Experto, TipoSudoku::Cruzado, 3, 4, Papel::A4},
        CasoNivel{"ExpertoNormal", Nivel::Experto, TipoSudoku::Normal, 2, 2, Papel::A4}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// The same seed and options write the same text, byte for byte, and the
// same puzzles into the PDF; another seed, other puzzles. Without a seed,
// the one drawn is in the text and on the first page, and makes the book
// again.
TEST(BookSeed, TheSameSeedMakesTheSameBookAndADrawnSeedIsPrinted) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const auto Escribir = [&](const QString& Nombre, std::optional<std::uint64_t> Semilla) {
        OpcionesLibro O;
        O.Fichero = QFile::encodeName(Dir.filePath(Nombre + QStringLiteral(".pdf")));
        O.Texto = QFile::encodeName(Dir.filePath(Nombre + QStringLiteral(".txt")));
        O.Cantidad = 3;
        O.NivelPedido = Nivel::Medio;
        O.Unica = true;
        O.Soluciones = true;
        O.Semilla = Semilla;
        const auto Fracaso = EscribirLibro(O);
        EXPECT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
        QFile F(QFile::decodeName(O.Texto));
        EXPECT_TRUE(F.open(QIODevice::ReadOnly));
        return std::pair(F.readAll(), LeerPdf(QFile::decodeName(O.Fichero)).Palabras);
    };
    const auto Uno = Escribir(QStringLiteral("uno"), 77);
    const auto Dos = Escribir(QStringLiteral("dos"), 77);
    const auto Otro = Escribir(QStringLiteral("otro"), 78);
    EXPECT_FALSE(Uno.first.isEmpty());
    EXPECT_EQ(Uno.first, Dos.first);
    EXPECT_EQ(TextosDe(Uno.second), TextosDe(Dos.second));
    EXPECT_NE(Uno.first, Otro.first);

    const auto Sorteado = Escribir(QStringLiteral("sorteado"), std::nullopt);
    const auto Leida = QRegularExpression(QStringLiteral(R"(^# Sudoku 1 .* · semilla (\d+)\n)"))
                           .match(QString::fromUtf8(Sorteado.first));
    ASSERT_TRUE(Leida.hasMatch()) << Sorteado.first.left(100).toStdString();
    const std::uint64_t Semilla = Leida.captured(1).toULongLong();
    QStringList EnPrimera;
    for (const auto& W : Sorteado.second)
        EnPrimera << W.Texto;
    EXPECT_TRUE(EnPrimera.join(u' ').contains(
        QStringLiteral("Semilla de este libro: %1. Con «--semilla %1» y las mismas opciones, "
                       "SuDoKu-VELTA vuelve a hacer los mismos sudokus.")
            .arg(Semilla)))
        << EnPrimera.join(u' ').toStdString();
    EXPECT_EQ(Escribir(QStringLiteral("otra-vez"), Semilla).first, Sorteado.first);
}

// The same seed and options write the same PDF and text, byte for byte, on
// one thread, on three and on one a core, the puzzles in their numbers'
// order.
struct CasoHilos {
    const char* Nombre;
    std::optional<Nivel> NivelPedido;
    TipoSudoku Tipo;
    int PorPagina;
    FormaTexto Formato;
};

class BookThreads : public ::testing::TestWithParam<CasoHilos> {};

TEST_P(BookThreads, OneThreadOrManyWriteTheSameBytes) {
    const CasoHilos& C = GetParam();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const auto Escribir = [&](int Hilos) {
        OpcionesLibro O;
        const QString Nombre = QStringLiteral("hilos-%1").arg(Hilos);
        O.Fichero = QFile::encodeName(Dir.filePath(Nombre + QStringLiteral(".pdf")));
        O.Texto = QFile::encodeName(Dir.filePath(Nombre + QStringLiteral(".txt")));
        O.Cantidad = 13;
        O.NivelPedido = C.NivelPedido;
        O.Unica = true;
        O.Tipo = C.Tipo;
        O.PorPagina = C.PorPagina;
        O.Formato = C.Formato;
        O.Soluciones = true;
        O.Semilla = 31;
        O.Hilos = Hilos;
        const auto Fracaso = EscribirLibro(O);
        EXPECT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
        QFile Pdf(QFile::decodeName(O.Fichero)), Texto(QFile::decodeName(O.Texto));
        EXPECT_TRUE(Pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(Texto.open(QIODevice::ReadOnly));
        return std::pair(Pdf.readAll(), Texto.readAll());
    };
    const auto Uno = Escribir(1);
    ASSERT_FALSE(Uno.first.isEmpty());
    ASSERT_FALSE(Uno.second.isEmpty());
    for (const int Hilos : {3, 0}) {
        SCOPED_TRACE(testing::Message() << Hilos << " threads");
        const auto Otro = Escribir(Hilos);
        EXPECT_TRUE(Otro.first == Uno.first) << "the PDFs differ";
        EXPECT_EQ(Otro.second.toStdString(), Uno.second.toStdString());
    }
    // The text's captions in order, puzzle and key alike.
    QList<int> Numeros;
    static const QRegularExpression Leyenda(QStringLiteral("^# Sudoku (\\d+) "),
                                            QRegularExpression::MultilineOption);
    for (auto M = Leyenda.globalMatch(QString::fromUtf8(Uno.second)); M.hasNext();)
        Numeros << M.next().captured(1).toInt();
    // In lines of 81 a key has no caption.
    QList<int> EnOrden;
    for (int N = 1; N <= 13; ++N) {
        EnOrden << N;
        if (C.Formato == FormaTexto::Marco)
            EnOrden << N;
    }
    EXPECT_EQ(Numeros, EnOrden);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BookThreads,
    ::testing::Values(CasoHilos{"GradedSamurai", Nivel::Dificil, TipoSudoku::Cruzado, 2,
                                FormaTexto::Marco},
                      CasoHilos{"FourGridsUnique", std::nullopt, TipoSudoku::Normal, 4,
                                FormaTexto::Lineas}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// At four a page, on either paper and in either layout, no digit of a cell
// is smaller than 7 pt: each digit's box as poppler reads it is the font's
// ascent and descent at its size.
TEST(BookFourAPage, NoDigitIsSmallerThanSevenPoints) {
    const QFontMetricsF Medida(LetraCeldas());
    const double AltoPorPunto = (Medida.ascent() + Medida.descent()) / LetraCeldas().pixelSize();
    for (const Papel Hoja : {Papel::A4, Papel::Carta})
        for (const TipoSudoku Tipo : {TipoSudoku::Cruzado, TipoSudoku::Normal}) {
            SCOPED_TRACE(testing::Message() << (Hoja == Papel::A4 ? "A4 " : "carta ")
                                            << (Tipo == TipoSudoku::Normal ? "Normal" : "Samurai"));
            QTemporaryDir Dir;
            ASSERT_TRUE(Dir.isValid());
            OpcionesLibro O;
            O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
            O.Cantidad = 4;
            O.Tipo = Tipo;
            O.PorPagina = 4;
            O.Hoja = Hoja;
            O.Semilla = 5;
            const auto Fracaso = EscribirLibro(O);
            ASSERT_FALSE(Fracaso.has_value()) << Fracaso->Motivo.toStdString();
            const Pagina P = LeerPaginas(QFile::decodeName(O.Fichero)).at(0);
            int Digitos = 0;
            double Menor = 1e9;
            for (const auto& W : P)
                if (W.Texto.size() == 1 && W.Texto[0] >= u'1' && W.Texto[0] <= u'9') {
                    ++Digitos;
                    Menor = std::min(Menor, W.Caja.height() / AltoPorPunto);
                }
            EXPECT_GT(Digitos, 4 * 100);
            EXPECT_GE(Menor, 7.0);
        }
}

TEST(FailedBook, AnUnwritablePathLeavesNoFileAndSaysWhy) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const QString& Ruta : {Dir.filePath(QStringLiteral("no/existe.pdf")), Dir.path()}) {
        OpcionesLibro O;
        O.Fichero = QFile::encodeName(Ruta);
        O.Cantidad = 1;
        const auto Fracaso = EscribirLibro(O);
        ASSERT_TRUE(Fracaso.has_value());
        EXPECT_TRUE(Fracaso->Motivo.startsWith(QStringLiteral("No se puede escribir")))
            << Fracaso->Motivo.toStdString();
    }
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A level that does not come out within the tries ends the book with the
// reason, and leaves no file (here tries too few for four diabólico grids).
TEST(FailedBook, ALevelOutOfReachSaysSoAndLeavesNoFile) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Texto = QFile::encodeName(Dir.filePath(QStringLiteral("libro.txt")));
    O.Cantidad = 3;
    O.Tipo = TipoSudoku::Normal;
    O.NivelPedido = Nivel::Diabolico;
    O.Semilla = 5;
    O.Limites = {2, 1, 1};
    const auto Fracaso = EscribirLibro(O);
    ASSERT_TRUE(Fracaso.has_value());
    EXPECT_TRUE(Fracaso->Motivo.startsWith(QStringLiteral(
        "Sudoku 1: no ha salido ningún sudoku de nivel «diabólico» con pistas simétricas en 2 "
        "creaciones")))
        << Fracaso->Motivo.toStdString();
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(FailedBook, StoppingHalfWayLeavesNoFile) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    OpcionesLibro O;
    O.Fichero = QFile::encodeName(Dir.filePath(QStringLiteral("libro.pdf")));
    O.Cantidad = 5;
    const auto Fracaso = EscribirLibro(O, [](int Hechas, int) { return Hechas < 3; });
    ASSERT_TRUE(Fracaso.has_value());
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
