#include "Libro.h"

#include "Dibujo.h"
#include "Dificultad.h"
#include "Generador.h"
#include "Niveles.h"
#include "NombresNivel.h"
#include "SalidaPedida.h"
#include "Soluciones.h"
#include "TextoPuzles.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <bitset>
#include <memory>
#include <vector>

namespace {

// The least paper left blank around a page's drawing (landscape).
constexpr double MargenLibroMm = 12;
// Four puzzles a page stand two by two on the paper upright, with narrower
// margins and gaps: so the cells' digits stay 7 pt or more.
constexpr double MargenCuatroMm = 7;
constexpr double HuecoCuatroMm = 5;
// Six keys a page: three across and two down on the paper across, two
// across and three down upright.
constexpr int ClavesPorPagina = 6;
// The gap between two keys side by side, as a share of a key's side: more
// than twice the gap between two grids of a "Normal" key, so a puzzle's
// four grids read as one. One above another, the next key's number stands
// in the gap too, which may then be narrower: the keys grow.
constexpr double HuecoEntreClaves = 0.3;
constexpr double HuecoEntreFilasDeClaves = 0.15;
// Between two puzzles side by side.
constexpr double HuecoEntrePuzlesMm = 10;
// The band at every page's foot, from the paper's edge up to the page's
// drawing: the page number 6 mm above the edge, which a home printer
// prints, and on the first page the seed above it.
constexpr double PieMm = 16;
constexpr double NumeroSobreElBordeMm = 6;
constexpr double PuntosNumero = 9;
constexpr double PuntosSemilla = 8;

QFont LetraLeyenda(double Puntos) {
    QFont F = LetraDelPrograma();
    F.setPointSizeF(Puntos);
    return F;
}

// "Sudoku 3 · Cruzado (Samurai) · difícil · 3,8 · solución única": the
// level and its rating.
QString Leyenda(int Numero, const OpcionesLibro& Opciones, const QString& Grado) {
    return QStringLiteral("Sudoku %1 · %2 · %3 · solución única")
        .arg(Numero)
        .arg(Opciones.Tipo == TipoSudoku::Normal ? QStringLiteral("Normal")
                                                 : QStringLiteral("Cruzado (Samurai)"))
        .arg(Grado);
}

// What a key needs of its puzzle: the answer, and which cells are clues.
struct ClaveLibro {
    Rejillas Respuesta{};
    std::bitset<TotalCeldas> Pistas;
};

// A key: every cell holds the answer's digit, in the puzzle's layout, the
// puzzle's clues marked as clues (bold on paper, the digits found regular).
TableroMemoria TableroDeRespuesta(const ClaveLibro& Clave, TipoSudoku Tipo) {
    TableroMemoria T;
    T.PonerTipo(Tipo);
    for (const PosicionCelda& P : CeldasDelTablero) {
        T.PonerCifra(P, DigitoEn(Clave.Respuesta, P));
        if (Clave.Pistas[NumeroCelda(P)])
            T.PonerDragMode(P, ModoArrastre::Pista);
    }
    return T;
}

// The paper in device pixels, and what a point and a millimetre are on it.
struct Hoja {
    QRectF Papel;
    double Punto;
    double Mm;
    double Margen; // in millimetres
    // Where the page's drawing goes: within the margins, above the foot.
    QRectF Util() const {
        return Papel.adjusted(Margen * Mm, Margen * Mm, -Margen * Mm, -PieMm * Mm);
    }
};

// The writer's current page; its paper is set before the page begins.
Hoja HojaDe(const QPdfWriter& Pdf, double Margen) {
    const double Punto = Pdf.resolution() / 72.0;
    return {QRectF(0, 0, Pdf.width(), Pdf.height()), Punto, Punto * 72 / 25.4, Margen};
}

// The book's lines, drawn for paper about as published books print them:
// at one puzzle a page cell lines of 0.6 pt and block lines and frames of
// 2 pt; smaller boards thinner, never below 0.35 and 1.2 pt. The clues
// bold, a key's digits found regular.
EstiloTablero EstiloDePagina(int PorPagina) {
    if (PorPagina == 1)
        return {0.6, 2.0, true};
    if (PorPagina == 2)
        return {0.5, 1.6, true};
    return {0.35, 1.2, true};
}
constexpr EstiloTablero EstiloDeClaves{0.35, 1.2, true};

// The caption's lettering at Puntos, or smaller where Texto would be
// wider than Ancho: a long caption (a high number, "experto · más de 5.4")
// in a narrow place shrinks to fit it rather than run into the next one.
QFont LetraQueCabe(const QPainter& Pintor, const QString& Texto, double Puntos, double Ancho) {
    QFont Letra = LetraLeyenda(Puntos);
    const double Necesita = QFontMetricsF(Letra, Pintor.device()).horizontalAdvance(Texto);
    if (Necesita > Ancho)
        Letra.setPointSizeF(Puntos * Ancho / Necesita);
    return Letra;
}

// A caption over a board, and under it the page of its solution where the
// book has one: the three centred together in a part of the page.
void DibujarPuzle(QPainter& Pintor, const Hoja& H, const QRectF& Hueco, const QString& Texto,
                  const TableroMemoria& Tablero, double PuntosLeyenda, const EstiloTablero& Estilo,
                  const QString& Nota) {
    const double AltoLeyenda = PuntosLeyenda * 4 / 3 * H.Punto;
    const double Separacion = PuntosLeyenda * 2 / 3 * H.Punto;
    const double PuntosNota = PuntosLeyenda * 3 / 4;
    const double AltoNota = Nota.isEmpty() ? 0 : PuntosNota * 4 / 3 * H.Punto;
    const double SobreNota = Nota.isEmpty() ? 0 : PuntosNota / 3 * H.Punto;
    const double Lado =
        std::min(Hueco.width(), Hueco.height() - AltoLeyenda - Separacion - SobreNota - AltoNota);
    const double Arriba =
        Hueco.center().y() - (AltoLeyenda + Separacion + Lado + SobreNota + AltoNota) / 2;
    Pintor.setFont(LetraQueCabe(Pintor, Texto, PuntosLeyenda, Hueco.width()));
    Pintor.drawText(QRectF(Hueco.left(), Arriba, Hueco.width(), AltoLeyenda),
                    Qt::AlignHCenter | Qt::AlignTop, Texto);
    const double ArribaTablero = Arriba + AltoLeyenda + Separacion;
    DibujarTablero(Pintor, Tablero,
                   QRectF(Hueco.center().x() - Lado / 2, ArribaTablero, Lado, Lado), {}, Estilo);
    if (Nota.isEmpty())
        return;
    Pintor.setFont(LetraQueCabe(Pintor, Nota, PuntosNota, Hueco.width()));
    Pintor.drawText(QRectF(Hueco.left(), ArribaTablero + Lado + SobreNota, Hueco.width(), AltoNota),
                    Qt::AlignHCenter | Qt::AlignTop, Nota);
}

// Where puzzle K of a page stands: one, two side by side, or two by two,
// with a gap between them.
QRectF HuecoDePuzle(const Hoja& H, int PorPagina, int K) {
    const int Columnas = PorPagina == 1 ? 1 : 2;
    const int Filas = PorPagina == 4 ? 2 : 1;
    const double Separacion = (PorPagina == 4 ? HuecoCuatroMm : HuecoEntrePuzlesMm) * H.Mm;
    const QRectF Util = H.Util();
    const double Ancho = (Util.width() - (Columnas - 1) * Separacion) / Columnas;
    const double Alto = (Util.height() - (Filas - 1) * Separacion) / Filas;
    return {Util.left() + (K % Columnas) * (Ancho + Separacion),
            Util.top() + (K / Columnas) * (Alto + Separacion), Ancho, Alto};
}

// The page number at the foot of every page, centred.
void DibujarNumeroDePagina(QPainter& Pintor, const Hoja& H, int Pagina) {
    const double Alto = PuntosNumero * 4 / 3 * H.Punto;
    Pintor.setFont(LetraLeyenda(PuntosNumero));
    Pintor.drawText(QRectF(H.Papel.left(), H.Papel.bottom() - NumeroSobreElBordeMm * H.Mm - Alto,
                           H.Papel.width(), Alto),
                    Qt::AlignHCenter | Qt::AlignBottom, QString::number(Pagina));
}

// The seed at the first page's foot, over its number, as a sentence: how
// to make the same book again.
void DibujarSemilla(QPainter& Pintor, const Hoja& H, std::uint64_t Semilla) {
    const QString Texto =
        QStringLiteral("Semilla de este libro: %1. Con «--semilla %1» y las mismas opciones, "
                       "SuDoKu-VELTA vuelve a hacer los mismos sudokus.")
            .arg(Semilla);
    const double Alto = PuntosSemilla * 4 / 3 * H.Punto;
    const double Abajo =
        H.Papel.bottom() - NumeroSobreElBordeMm * H.Mm - PuntosNumero * 4 / 3 * H.Punto;
    const QRectF Util = H.Util();
    Pintor.setFont(LetraQueCabe(Pintor, Texto, PuntosSemilla, Util.width()));
    Pintor.drawText(QRectF(Util.left(), Abajo - Alto, Util.width(), Alto),
                    Qt::AlignHCenter | Qt::AlignBottom, Texto);
}

// Up to six keys, each under its puzzle's number, the whole centred in the
// page's drawing under its title: three across and two down on the paper
// across, two across and three down upright.
void DibujarClaves(QPainter& Pintor, const Hoja& H, int Primera,
                   const std::vector<ClaveLibro>& Claves, TipoSudoku Tipo) {
    const QRectF Util = H.Util();
    const int Columnas = Util.width() > Util.height() ? 3 : 2;
    const int Filas = ClavesPorPagina / Columnas;
    const double AltoTitulo = 16 * H.Punto, AltoNumero = 14 * H.Punto;
    const double Lado = std::min(Util.width() / (Columnas + (Columnas - 1) * HuecoEntreClaves),
                                 (Util.height() - AltoTitulo - Filas * AltoNumero) /
                                     (Filas + (Filas - 1) * HuecoEntreFilasDeClaves));
    const double Hueco = Lado * HuecoEntreClaves, HuecoFilas = Lado * HuecoEntreFilasDeClaves;
    const double Ancho = Columnas * Lado + (Columnas - 1) * Hueco;
    const double Alto = AltoTitulo + Filas * (AltoNumero + Lado) + (Filas - 1) * HuecoFilas;
    const QPointF Esquina = Util.center() - QPointF(Ancho / 2, Alto / 2);

    Pintor.setFont(LetraLeyenda(12));
    Pintor.drawText(QRectF(Util.left(), Esquina.y(), Util.width(), AltoTitulo),
                    Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Soluciones"));
    for (int K = 0; K < ClavesPorPagina; ++K) {
        const auto Indice = static_cast<std::size_t>(Primera + K);
        if (Indice >= Claves.size())
            break;
        const QPointF Arriba =
            Esquina + QPointF((K % Columnas) * (Lado + Hueco),
                              AltoTitulo + (K / Columnas) * (AltoNumero + Lado + HuecoFilas));
        Pintor.setFont(LetraLeyenda(9));
        Pintor.drawText(QRectF(Arriba, QSizeF(Lado, AltoNumero)), Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Sudoku %1").arg(Indice + 1));
        DibujarTablero(Pintor, TableroDeRespuesta(Claves[Indice], Tipo),
                       QRectF(Arriba + QPointF(0, AltoNumero), QSizeF(Lado, Lado)), {},
                       EstiloDeClaves);
    }
}

// The one place the book's PDF is drawn, into an output prepared before
// the first page (every check on its path made, so a bad path fails at
// once): Paginas draws every page on the painter as the PDF streams to the
// output; once the PDF is whole, Confirmar puts it in place (with the text),
// or nothing is written at all.
using PaginasLibro = std::function<std::optional<Fallo>(QPdfWriter&, QPainter&)>;

std::optional<Fallo> EscribirPdf(SalidaPedida& Salida, Papel Hoja,
                                 QPageLayout::Orientation Orientacion, const PaginasLibro& Paginas,
                                 const std::function<std::optional<Fallo>()>& Confirmar) {
    QPdfWriter Pdf(&Salida.Dispositivo());
    Pdf.setTitle(QStringLiteral("SudoKu-VELTA"));
    Pdf.setCreator(QStringLiteral("SudoKu-VELTA"));
    Pdf.setPageLayout(
        QPageLayout(QPageSize(Hoja == Papel::Carta ? QPageSize::Letter : QPageSize::A4),
                    Orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    Pdf.setResolution(600);
    QPainter Pintor;
    if (!Pintor.begin(&Pdf))
        return Fallo{QStringLiteral("No se pudo abrir %1.").arg(Salida.Nombre())};
    const std::optional<Fallo> F = Paginas(Pdf, Pintor);
    Pintor.end();
    if (F)
        return F;
    return Confirmar();
}

// A board as text in the form asked for, under its caption: its clues,
// or, for a key, the answer's digit in every cell in view.
void AnadirTablero(QByteArray& Texto, FormaTexto Formato, const QString& Titulo,
                   const TableroMemoria& Tablero, const Rejillas* Respuesta) {
    EscribirPuzle(Texto, Formato, FormaDe(Tablero.Tipo()),
                  Respuesta != nullptr ? *Respuesta : DigitosVistos(Tablero),
                  Titulo.isEmpty() ? QStringList() : QStringList{u' ' + Titulo});
}

struct PuzleLibro {
    TableroMemoria Tablero;
    Rejillas Respuesta{};
    QString Leyenda;
    QString NotasRejillas; // for the text: each of four graded grids' rating
};

// One puzzle as the options ask, always with one solution and so of a
// level: the one asked for, else the difficulty's (see Dificultades). Fails
// only when no puzzle of the level comes out of the tries allowed.
Resultado<PuzleLibro> HacerPuzle(int N, const OpcionesLibro& Opciones, Generador& Gen,
                                 FuenteAleatoria& Azar) {
    PuzleLibro P;
    const Nivel Objetivo = Opciones.NivelPedido.value_or(NivelDeDificultad(Opciones.Pistas));
    ResultadoNivel R = CrearSudokuConNivel(Gen, Azar, Opciones.Tipo, Objetivo,
                                           Opciones.SimetriaPistas, Opciones.Limites);
    if (!R.Logrado())
        return Fallo{QStringLiteral("Sudoku %1: %2").arg(N).arg(R.Fracaso)};
    P.Tablero = std::move(R.Tablero);
    P.Respuesta = R.Respuesta;
    P.Leyenda = Leyenda(N, Opciones, NotaLegible(R.Nota));
    if (Opciones.Tipo == TipoSudoku::Normal) {
        QStringList Notas;
        for (const Calificacion& Nota : R.NotaPorRejilla)
            Notas << (Nota.Resuelta ? DecimasLegibles(Nota.Decimas) : QStringLiteral("-"));
        P.NotasRejillas = QStringLiteral(" · rejillas %1").arg(Notas.join(QStringLiteral(" / ")));
    }
    return P;
}

ClaveLibro ClaveDe(const PuzleLibro& P) {
    ClaveLibro Clave{P.Respuesta, {}};
    for (const PosicionCelda& Q : CeldasDelTablero)
        Clave.Pistas[NumeroCelda(Q)] = P.Tablero.DragMode(Q) == ModoArrastre::Pista;
    return Clave;
}

// The pages of a book, numbered from 1: the puzzles' first, then the keys'.
struct PaginasDelLibro {
    int PorPagina;
    int Puzles; // pages of puzzles
    int DePuzle(int N) const { return (N - 1) / PorPagina + 1; }
    int DeClave(int N) const { return Puzles + (N - 1) / ClavesPorPagina + 1; }
};

// A seed to print when none was asked for: short enough to type again.
std::uint64_t SemillaNueva() {
    return QRandomGenerator::system()->bounded(quint32{1}, quint32{1000000000});
}

} // namespace

std::optional<Fallo> EscribirLibro(const OpcionesLibro& Opciones, const ProgresoLibro& Progreso) {
    if (Opciones.Cantidad < 1 || Opciones.Cantidad > MaximoLibro)
        return Fallo{QStringLiteral("La cantidad debe estar entre 1 y %1.").arg(MaximoLibro)};
    if (Opciones.PorPagina != 1 && Opciones.PorPagina != 2 && Opciones.PorPagina != 4)
        return Fallo{QStringLiteral("Caben 1, 2 o 4 sudokus por página.")};

    // Every draw of the book, creations and completions alike, from one
    // seeded source: the seed makes the same book again. The window's
    // creation, without the state file: a book leaves the saved board alone.
    const std::uint64_t Semilla = Opciones.Semilla ? *Opciones.Semilla : SemillaNueva();
    AzarSemilla Azar(Semilla);
    Generador Gen(Azar);
    Gen.NumeroPistas = Opciones.Pistas;

    const bool ConPdf = !Opciones.Fichero.isEmpty();
    const int PaginasClaves = ConPdf && Opciones.Soluciones
                                  ? (Opciones.Cantidad + ClavesPorPagina - 1) / ClavesPorPagina
                                  : 0;
    const int Total = Opciones.Cantidad + PaginasClaves;
    std::vector<ClaveLibro> Claves;
    if (PaginasClaves > 0)
        Claves.reserve(static_cast<std::size_t>(Opciones.Cantidad));
    QByteArray Texto;
    // Both outputs prepared (every check on their paths) before the first
    // puzzle is made, and put in place together at the end, or neither.
    std::optional<SalidaPedida> DelPdf, DeTexto;
    if (ConPdf) {
        DelPdf.emplace(Opciones.Fichero, ClaseSalida::Pdf);
        if (auto F = DelPdf->Preparar())
            return F;
    }
    if (!Opciones.Texto.isEmpty()) {
        DeTexto.emplace(Opciones.Texto, ClaseSalida::Texto);
        if (auto F = DeTexto->Preparar())
            return F;
    }
    const auto Interrumpido = [&] {
        const SalidaPedida& Primera = ConPdf ? *DelPdf : *DeTexto;
        return Fallo{
            Primera.EsSalidaEstandar()
                ? QStringLiteral("Interrumpido: no se ha escrito nada en la salida estándar.")
                : QStringLiteral("Interrumpido: no se ha escrito %1.").arg(Primera.Nombre())};
    };
    const auto Confirmar = [&]() -> std::optional<Fallo> {
        if (DeTexto)
            DeTexto->Dispositivo().write(Texto);
        return ConfirmarJuntas({DelPdf ? &*DelPdf : nullptr, DeTexto ? &*DeTexto : nullptr});
    };

    // Puzzle N: made, kept for the keys and the text; Dibujar puts it on
    // the page. A failure when the run is to stop.
    const auto Hacer =
        [&](int N, const std::function<void(const PuzleLibro&)>& Dibujar) -> std::optional<Fallo> {
        const Resultado<PuzleLibro> Hecho = HacerPuzle(N, Opciones, Gen, Azar);
        if (!Hecho)
            return Hecho.Error();
        const PuzleLibro& P = *Hecho;
        if (PaginasClaves > 0)
            Claves.push_back(ClaveDe(P));
        if (!Opciones.Texto.isEmpty()) {
            AnadirTablero(Texto, Opciones.Formato,
                          P.Leyenda + P.NotasRejillas +
                              QStringLiteral(" · semilla %1").arg(Semilla),
                          P.Tablero, nullptr);
            // In lines of 81 a solution is the group after its puzzle, uncaptioned.
            if (Opciones.Soluciones)
                AnadirTablero(Texto, Opciones.Formato,
                              Opciones.Formato == FormaTexto::Lineas
                                  ? QString()
                                  : QStringLiteral("Sudoku %1 · solución").arg(N),
                              P.Tablero, &P.Respuesta);
        }
        Dibujar(P);
        if (Progreso && !Progreso(N, Total))
            return Interrumpido();
        return std::nullopt;
    };
    if (!ConPdf) {
        for (int N = 1; N <= Opciones.Cantidad; ++N)
            if (auto F = Hacer(N, [](const PuzleLibro&) {}))
                return F;
        return Confirmar();
    }
    return EscribirPdf(
        *DelPdf, Opciones.Hoja,
        Opciones.PorPagina == 4 ? QPageLayout::Portrait : QPageLayout::Landscape,
        [&](QPdfWriter& Pdf, QPainter& Pintor) -> std::optional<Fallo> {
            // The keys in the puzzles' orientation and margins.
            const Hoja H = HojaDe(Pdf, Opciones.PorPagina == 4 ? MargenCuatroMm : MargenLibroMm);
            const PaginasDelLibro Paginas{Opciones.PorPagina,
                                          (Opciones.Cantidad + Opciones.PorPagina - 1) /
                                              Opciones.PorPagina};
            DibujarSemilla(Pintor, H, Semilla);
            const double PuntosLeyenda = Opciones.PorPagina == 4 ? 10 : 12;
            const EstiloTablero Estilo = EstiloDePagina(Opciones.PorPagina);
            for (int N = 1; N <= Opciones.Cantidad; ++N) {
                const int K = (N - 1) % Opciones.PorPagina;
                if (K == 0) {
                    if (N > 1)
                        Pdf.newPage();
                    DibujarNumeroDePagina(Pintor, H, Paginas.DePuzle(N));
                }
                const QString Nota =
                    PaginasClaves > 0
                        ? QStringLiteral("Solución en la página %1").arg(Paginas.DeClave(N))
                        : QString();
                if (auto F = Hacer(N, [&](const PuzleLibro& P) {
                        DibujarPuzle(Pintor, H, HuecoDePuzle(H, Opciones.PorPagina, K), P.Leyenda,
                                     P.Tablero, PuntosLeyenda, Estilo, Nota);
                    }))
                    return F;
            }
            for (int Pagina = 0; Pagina < PaginasClaves; ++Pagina) {
                Pdf.newPage();
                DibujarNumeroDePagina(Pintor, H, Paginas.Puzles + Pagina + 1);
                DibujarClaves(Pintor, H, Pagina * ClavesPorPagina, Claves, Opciones.Tipo);
                if (Progreso && !Progreso(Opciones.Cantidad + Pagina + 1, Total))
                    return Interrumpido();
            }
            return std::nullopt;
        },
        Confirmar);
}
