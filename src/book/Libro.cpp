#include "Libro.h"

#include "Dibujo.h"
#include "Dificultad.h"
#include "FicheroSeguro.h"
#include "Generador.h"
#include "Niveles.h"
#include "NombresNivel.h"
#include "Soluciones.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The least paper left blank around a page's drawing (landscape).
constexpr double MargenLibroMm = 12;
// Four puzzles a page stand two by two on the paper upright, with narrower
// margins and gaps: so the cells' digits stay 7 pt or more.
constexpr double MargenCuatroMm = 7;
constexpr double HuecoCuatroMm = 5;
constexpr int ClavesPorFila = 3;
constexpr int FilasDeClaves = 2;
constexpr int ClavesPorPagina = ClavesPorFila * FilasDeClaves;
// The gap between two keys, as a share of a key's side: more than twice
// the gap between two grids of a "Normal" key, so a puzzle's four grids
// read as one.
constexpr double HuecoEntreClaves = 0.3;
// Between two puzzles side by side.
constexpr double HuecoEntrePuzlesMm = 10;

QString NombreFichero(const QByteArray& Ruta) {
    return QStringLiteral("«%1»").arg(MostrarRuta(Ruta));
}

Fallo NoSeEscribe(const QByteArray& Ruta, const FalloFichero& Causa) {
    return Fallo{QStringLiteral("No se puede escribir %1: %2.")
                     .arg(NombreFichero(Ruta), DescribirFallo(Causa)),
                 Causa.Errno};
}

QFont LetraLeyenda(double Puntos) {
    QFont F = LetraDelPrograma();
    F.setPointSizeF(Puntos);
    return F;
}

// "Sudoku 3 · Cruzado (Samurai) · difícil · 3.8 · solución única": the
// level and rating where graded, else the difficulty.
QString Leyenda(int Numero, const OpcionesLibro& Opciones, const QString& Grado, bool Unica) {
    QString Texto =
        QStringLiteral("Sudoku %1 · %2 · %3")
            .arg(Numero)
            .arg(Opciones.Tipo == TipoSudoku::Normal ? QStringLiteral("Normal")
                                                     : QStringLiteral("Cruzado (Samurai)"))
            .arg(Grado.isEmpty()
                     ? QStringLiteral("Dificultad %1").arg(NombreDificultad(Opciones.Pistas))
                     : Grado);
    if (Unica)
        Texto += QStringLiteral(" · solución única");
    return Texto;
}

// A key: every cell holds the answer's digit, in the puzzle's layout.
TableroMemoria TableroDeRespuesta(const Rejillas& Respuesta, TipoSudoku Tipo) {
    TableroMemoria T;
    T.PonerTipo(Tipo);
    for (const PosicionCelda& P : CeldasDelTablero)
        T.PonerTexto(P, QString::number(DigitoEn(Respuesta, P)));
    return T;
}

// The paper in device pixels, and what a point and a millimetre are on it.
struct Hoja {
    QRectF Papel;
    double Punto;
    double Mm;
    double Margen; // in millimetres
    QRectF Util() const {
        return Papel.adjusted(Margen * Mm, Margen * Mm, -Margen * Mm, -Margen * Mm);
    }
};

// The writer's current page; its paper is set before the page begins.
Hoja HojaDe(const QPdfWriter& Pdf, double Margen) {
    const double Punto = Pdf.resolution() / 72.0;
    return {QRectF(0, 0, Pdf.width(), Pdf.height()), Punto, Punto * 72 / 25.4, Margen};
}

// A caption over a board, the two centred together in a part of the page.
void DibujarPuzle(QPainter& Pintor, const Hoja& H, const QRectF& Hueco, const QString& Texto,
                  const TableroMemoria& Tablero, double PuntosLeyenda) {
    const double AltoLeyenda = PuntosLeyenda * 4 / 3 * H.Punto;
    const double Separacion = PuntosLeyenda * 2 / 3 * H.Punto;
    const double Lado = std::min(Hueco.width(), Hueco.height() - AltoLeyenda - Separacion);
    const double Arriba = Hueco.center().y() - (AltoLeyenda + Separacion + Lado) / 2;
    // A long caption (a high number, "experto · más de 5.4") in a narrow
    // place shrinks to fit it rather than run into the next puzzle's.
    QFont Letra = LetraLeyenda(PuntosLeyenda);
    const double Ancho = QFontMetricsF(Letra, Pintor.device()).horizontalAdvance(Texto);
    if (Ancho > Hueco.width())
        Letra.setPointSizeF(PuntosLeyenda * Hueco.width() / Ancho);
    Pintor.setFont(Letra);
    Pintor.drawText(QRectF(Hueco.left(), Arriba, Hueco.width(), AltoLeyenda),
                    Qt::AlignHCenter | Qt::AlignTop, Texto);
    DibujarTablero(
        Pintor, Tablero,
        QRectF(Hueco.center().x() - Lado / 2, Arriba + AltoLeyenda + Separacion, Lado, Lado));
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

// The seed under the first page's drawing, in the margin: the book again.
void DibujarSemilla(QPainter& Pintor, const Hoja& H, std::uint64_t Semilla) {
    Pintor.setFont(LetraLeyenda(8));
    Pintor.drawText(
        QRectF(H.Papel.left(), H.Papel.bottom() - H.Margen * H.Mm, H.Papel.width(),
               H.Margen * H.Mm),
        Qt::AlignCenter,
        QStringLiteral("Semilla %1: el mismo libro otra vez con «--semilla %1».").arg(Semilla));
}

// Up to six keys, three across and two down, each under its number, the
// whole centred on the paper under the page's title.
void DibujarClaves(QPainter& Pintor, const Hoja& H, int Primera,
                   const std::vector<Rejillas>& Respuestas, TipoSudoku Tipo) {
    const double AltoTitulo = 16 * H.Punto, AltoNumero = 14 * H.Punto;
    const QRectF Util = H.Util();
    const double Lado =
        std::min(Util.width() / (ClavesPorFila + (ClavesPorFila - 1) * HuecoEntreClaves),
                 (Util.height() - AltoTitulo - FilasDeClaves * AltoNumero) /
                     (FilasDeClaves + (FilasDeClaves - 1) * HuecoEntreClaves));
    const double Hueco = Lado * HuecoEntreClaves;
    const double Ancho = ClavesPorFila * Lado + (ClavesPorFila - 1) * Hueco;
    const double Alto =
        AltoTitulo + FilasDeClaves * (AltoNumero + Lado) + (FilasDeClaves - 1) * Hueco;
    const QPointF Esquina = H.Papel.center() - QPointF(Ancho / 2, Alto / 2);

    Pintor.setFont(LetraLeyenda(12));
    Pintor.drawText(QRectF(H.Papel.left(), Esquina.y(), H.Papel.width(), AltoTitulo),
                    Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Soluciones"));
    for (int K = 0; K < ClavesPorPagina; ++K) {
        const auto Indice = static_cast<std::size_t>(Primera + K);
        if (Indice >= Respuestas.size())
            break;
        const QPointF Arriba =
            Esquina + QPointF((K % ClavesPorFila) * (Lado + Hueco),
                              AltoTitulo + (K / ClavesPorFila) * (AltoNumero + Lado + Hueco));
        Pintor.setFont(LetraLeyenda(9));
        Pintor.drawText(QRectF(Arriba, QSizeF(Lado, AltoNumero)), Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Solución %1").arg(Indice + 1));
        DibujarTablero(Pintor, TableroDeRespuesta(Respuestas[Indice], Tipo),
                       QRectF(Arriba + QPointF(0, AltoNumero), QSizeF(Lado, Lado)));
    }
}

// The one place the book's file is written, through the program's one safe
// way to write a file: every check on the path comes before the first page
// is drawn (a bad path fails at once), Paginas draws every page on the
// painter as the PDF streams to the file, and the file appears whole when
// it returns nothing and every write got through, else not at all.
using PaginasLibro = std::function<std::optional<Fallo>(QPdfWriter&, QPainter&)>;

std::optional<Fallo> EscribirPdf(const QByteArray& Ruta, Papel Hoja,
                                 QPageLayout::Orientation Orientacion,
                                 const PaginasLibro& Paginas) {
    SalidaSegura Salida(Ruta);
    if (const auto F = Salida.Preparar())
        return NoSeEscribe(Ruta, *F);
    QPdfWriter Pdf(&Salida);
    Pdf.setTitle(QStringLiteral("SuDoKu-VELTA"));
    Pdf.setCreator(QStringLiteral("SuDoKu-VELTA"));
    Pdf.setPageLayout(
        QPageLayout(QPageSize(Hoja == Papel::Carta ? QPageSize::Letter : QPageSize::A4),
                    Orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    Pdf.setResolution(600);
    QPainter Pintor;
    if (!Pintor.begin(&Pdf))
        return Fallo{QStringLiteral("No se pudo abrir %1.").arg(NombreFichero(Ruta))};
    if (auto F = Paginas(Pdf, Pintor)) {
        Pintor.end();
        Salida.Descartar();
        return F;
    }
    Pintor.end();
    if (const auto F = Salida.Confirmar())
        return NoSeEscribe(Ruta, *F);
    return std::nullopt;
}

// The text file, written through the same safe way as the book: prepared
// (every check on its path) before the first puzzle is made, and written and
// confirmed once all of it is known.
class SalidaTexto {
  public:
    explicit SalidaTexto(QByteArray Ruta) : Ruta(Ruta), Salida(std::move(Ruta)) {}
    std::optional<Fallo> Preparar() {
        if (const auto F = Salida.Preparar())
            return NoSeEscribe(Ruta, *F);
        return std::nullopt;
    }
    std::optional<Fallo> Terminar(const QByteArray& Texto) {
        Salida.write(Texto);
        if (const auto F = Salida.Confirmar())
            return NoSeEscribe(Ruta, *F);
        return std::nullopt;
    }

  private:
    QByteArray Ruta;
    SalidaSegura Salida;
};

// A board as text: a caption line, then its 21 x 21 places as the window
// shows them, a digit for a clue (or, for a key, every seen cell's answer),
// "." for an empty cell, a space where no cell is in view.
void AnadirTablero(QByteArray& Texto, const QString& Titulo, const TableroMemoria& Tablero,
                   const Rejillas* Respuesta) {
    std::array<char, NumeroLugares> Lugares;
    Lugares.fill(' ');
    for (const PosicionCelda& P : CeldasDelTablero) {
        if (!CeldaALaVista(P, Tablero.Tipo()))
            continue;
        const Lugar L = LugarEnTablero(P);
        const QString Digito = Tablero.Texto(P);
        char C = '.';
        if (Respuesta != nullptr)
            C = static_cast<char>('0' + DigitoEn(*Respuesta, P));
        else if (Tablero.DragMode(P) == ModoArrastre::Pista && Digito.size() == 1 &&
                 Digito[0] >= u'1' && Digito[0] <= u'9')
            C = static_cast<char>(Digito[0].unicode());
        Lugares[static_cast<std::size_t>(L.Fila * LugaresPorLado + L.Columna)] = C;
    }
    if (!Texto.isEmpty())
        Texto += '\n';
    Texto += "# " + Titulo.toUtf8() + '\n';
    for (int Fila = 0; Fila < LugaresPorLado; ++Fila) {
        Texto.append(Lugares.data() + Fila * LugaresPorLado, LugaresPorLado);
        Texto += '\n';
    }
}

struct PuzleLibro {
    TableroMemoria Tablero;
    Rejillas Respuesta{};
    QString Leyenda;
    QString NotasRejillas; // for the text: each of four graded grids' rating
};

// One puzzle as the options ask, always with one solution: of a level
// (graded), or created as the window creates with the difficulty's clues,
// then completed to one solution. Fails only when no puzzle of the level
// comes out of the tries allowed.
Resultado<PuzleLibro> HacerPuzle(int N, const OpcionesLibro& Opciones, Generador& Gen,
                                 FuenteAleatoria& Azar) {
    PuzleLibro P;
    if (Opciones.NivelPedido) {
        ResultadoNivel R = CrearSudokuConNivel(Gen, Azar, Opciones.Tipo, *Opciones.NivelPedido,
                                               Opciones.SimetriaPistas, Opciones.Limites);
        if (!R.Logrado())
            return Fallo{QStringLiteral("Sudoku %1: %2").arg(N).arg(R.Fracaso)};
        P.Tablero = std::move(R.Tablero);
        P.Respuesta = R.Respuesta;
        P.Leyenda = Leyenda(N, Opciones, NotaLegible(R.Nota), true);
        if (Opciones.Tipo == TipoSudoku::Normal) {
            QStringList Notas;
            for (const Calificacion& Nota : R.NotaPorRejilla)
                Notas << (Nota.Resuelta ? DecimasLegibles(Nota.Decimas) : QStringLiteral("-"));
            P.NotasRejillas =
                QStringLiteral(" · rejillas %1").arg(Notas.join(QStringLiteral(" / ")));
        }
        return P;
    }
    SudokuNuevo Nuevo = Gen.Crear(Opciones.Tipo);
    Planteamiento Puzle = PlanteamientoVisto(Nuevo.Tablero);
    const bool Unica =
        PistasSimetricas(Puzle, Nuevo.Respuesta, Opciones.SimetriaPistas, Azar).Unica;
    EscribirPlanteamiento(Puzle, Nuevo.Tablero);
    P.Tablero = std::move(Nuevo.Tablero);
    P.Respuesta = Nuevo.Respuesta;
    P.Leyenda = Leyenda(N, Opciones, {}, Unica);
    return P;
}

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
    std::vector<Rejillas> Respuestas;
    if (PaginasClaves > 0)
        Respuestas.reserve(static_cast<std::size_t>(Opciones.Cantidad));
    QByteArray Texto;
    const auto Interrumpido = [&] {
        return Fallo{QStringLiteral("Interrumpido: no se ha escrito %1.")
                         .arg(NombreFichero(ConPdf ? Opciones.Fichero : Opciones.Texto))};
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
            Respuestas.push_back(P.Respuesta);
        if (!Opciones.Texto.isEmpty()) {
            AnadirTablero(
                Texto, P.Leyenda + P.NotasRejillas + QStringLiteral(" · semilla %1").arg(Semilla),
                P.Tablero, nullptr);
            if (Opciones.Soluciones)
                AnadirTablero(Texto, QStringLiteral("Sudoku %1 · solución").arg(N), P.Tablero,
                              &P.Respuesta);
        }
        Dibujar(P);
        if (Progreso && !Progreso(N, Total))
            return Interrumpido();
        return std::nullopt;
    };
    std::optional<SalidaTexto> SalidaDeTexto;
    if (!Opciones.Texto.isEmpty()) {
        SalidaDeTexto.emplace(Opciones.Texto);
        if (auto F = SalidaDeTexto->Preparar())
            return F;
    }
    const auto TerminarTexto = [&]() -> std::optional<Fallo> {
        if (!SalidaDeTexto)
            return std::nullopt;
        return SalidaDeTexto->Terminar(Texto);
    };

    if (!ConPdf) {
        for (int N = 1; N <= Opciones.Cantidad; ++N)
            if (auto F = Hacer(N, [](const PuzleLibro&) {}))
                return F;
        return TerminarTexto();
    }
    return EscribirPdf(
        Opciones.Fichero, Opciones.Hoja,
        Opciones.PorPagina == 4 ? QPageLayout::Portrait : QPageLayout::Landscape,
        [&](QPdfWriter& Pdf, QPainter& Pintor) -> std::optional<Fallo> {
            const Hoja H = HojaDe(Pdf, Opciones.PorPagina == 4 ? MargenCuatroMm : MargenLibroMm);
            DibujarSemilla(Pintor, H, Semilla);
            const double PuntosLeyenda = Opciones.PorPagina == 4 ? 10 : 12;
            for (int N = 1; N <= Opciones.Cantidad; ++N) {
                const int K = (N - 1) % Opciones.PorPagina;
                if (N > 1 && K == 0)
                    Pdf.newPage();
                if (auto F = Hacer(N, [&](const PuzleLibro& P) {
                        DibujarPuzle(Pintor, H, HuecoDePuzle(H, Opciones.PorPagina, K), P.Leyenda,
                                     P.Tablero, PuntosLeyenda);
                    }))
                    return F;
            }
            // The keys always three by two across the paper.
            Pdf.setPageOrientation(QPageLayout::Landscape);
            for (int Pagina = 0; Pagina < PaginasClaves; ++Pagina) {
                Pdf.newPage();
                DibujarClaves(Pintor, HojaDe(Pdf, MargenLibroMm), Pagina * ClavesPorPagina,
                              Respuestas, Opciones.Tipo);
                if (Progreso && !Progreso(Opciones.Cantidad + Pagina + 1, Total))
                    return Interrumpido();
            }
            // The text only once the pages are all made: a failed text
            // leaves no book either.
            return TerminarTexto();
        });
}
