#include "Libro.h"

#include "Dibujo.h"
#include "Dificultad.h"
#include "FicheroTemporal.h"
#include "Generador.h"
#include "Niveles.h"
#include "NombresNivel.h"
#include "SalidaPedida.h"
#include "Soluciones.h"
#include "TextoPuzles.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include <pthread.h>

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

// Up to six keys, of puzzles Primero on, each under its puzzle's number,
// the whole centred in the page's drawing under its title: three across
// and two down on the paper across, two across and three down upright.
void DibujarClaves(QPainter& Pintor, const Hoja& H, int Primero,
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
        const auto Indice = static_cast<std::size_t>(K);
        if (Indice >= Claves.size())
            break;
        const QPointF Arriba =
            Esquina + QPointF((K % Columnas) * (Lado + Hueco),
                              AltoTitulo + (K / Columnas) * (AltoNumero + Lado + HuecoFilas));
        Pintor.setFont(LetraLeyenda(9));
        Pintor.drawText(QRectF(Arriba, QSizeF(Lado, AltoNumero)), Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Sudoku %1").arg(Primero + K));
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

// The PDF's bytes on their way to the output, without the writer's
// creation date: the same seed and options make the same file byte for
// byte, whenever it is made. The date stands in the information object,
// the file's first, which waits here until it is whole; its entry becomes
// as many spaces, so every object's place stays where the writer counted it.
class PdfSinFecha : public QIODevice {
  public:
    explicit PdfSinFecha(QIODevice& Destino) : Destino(Destino) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // What still waits (a PDF that never got past its first object).
    void Terminar() {
        if (!Hecho) {
            Hecho = true;
            Destino.write(Cabeza);
        }
    }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Datos, qint64 Cuantos) override {
        if (Hecho)
            return Destino.write(Datos, Cuantos);
        Cabeza.append(Datos, Cuantos);
        if (!Cabeza.contains("endobj"))
            return Cuantos;
        const qsizetype Desde = Cabeza.indexOf("/CreationDate (");
        const qsizetype Hasta = Desde < 0 ? -1 : Cabeza.indexOf(')', Desde);
        if (Hasta > Desde)
            Cabeza.replace(Desde, Hasta + 1 - Desde, QByteArray(Hasta + 1 - Desde, ' '));
        Hecho = true;
        return Destino.write(Cabeza) == Cabeza.size() ? Cuantos : -1;
    }

  private:
    QIODevice& Destino;
    QByteArray Cabeza;
    bool Hecho = false;
};

std::optional<Fallo> EscribirPdf(SalidaPedida& Salida, Papel Hoja,
                                 QPageLayout::Orientation Orientacion, const PaginasLibro& Paginas,
                                 const std::function<std::optional<Fallo>()>& Confirmar) {
    PdfSinFecha SinFecha(Salida.Dispositivo());
    QPdfWriter Pdf(&SinFecha);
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
    SinFecha.Terminar();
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

// Thrown by a puzzle's source when the book is given up: the thread making
// the puzzle leaves it there, whatever it was doing.
struct Detenido {};

// A puzzle's own seeded source, which looks at the book's stop flag at each
// draw: creations and thinnings draw often, so a thread stops within a
// thinning of being asked to. The draws are the seeded source's own.
class AzarDelSudoku final : public FuenteAleatoria {
  public:
    AzarDelSudoku(std::uint64_t Semilla, const std::atomic<bool>& Parar)
        : Interna(Semilla), Parar(Parar) {}
    void Resembrar() override {
        Mirar();
        Interna.Resembrar();
    }
    double Siguiente() override {
        Mirar();
        return Interna.Siguiente();
    }
    int Tirar(int N) override {
        Mirar();
        return Interna.Tirar(N);
    }

  private:
    void Mirar() const {
        if (Parar.load(std::memory_order_relaxed))
            throw Detenido{};
    }
    AzarSemilla Interna;
    const std::atomic<bool>& Parar;
};

// One puzzle, all that the book needs of it, made away from the pages.
struct PuzleLibro {
    TableroMemoria Tablero;
    QString Leyenda;
    ClaveLibro Clave;
    QByteArray Texto; // its part of the text, when a text is asked for
};

// One puzzle as the options ask, always with one solution and so of a
// level: the one asked for, else the difficulty's (see Dificultades). Every
// draw from the puzzle's own source, seeded from the book's seed and its
// number: the same puzzle whatever thread makes it and whenever. Fails only
// when no puzzle of the level comes out of the tries allowed.
Resultado<PuzleLibro> HacerPuzle(int N, const OpcionesLibro& Opciones, std::uint64_t Semilla,
                                 const std::atomic<bool>& Parar) {
    AzarDelSudoku Azar(SemillaDelSudoku(Semilla, N), Parar);
    Generador Gen(Azar);
    Gen.NumeroPistas = Opciones.Pistas;
    PuzleLibro P;
    Rejillas Respuesta{};
    QString NotasRejillas; // for the text: each of four graded grids' rating
    const Nivel Objetivo = Opciones.NivelPedido.value_or(NivelDeDificultad(Opciones.Pistas));
    ResultadoNivel R = CrearSudokuConNivel(Gen, Azar, Opciones.Tipo, Objetivo,
                                           Opciones.SimetriaPistas, Opciones.Limites);
    if (!R.Logrado())
        return Fallo{QStringLiteral("Sudoku %1: %2").arg(N).arg(R.Fracaso)};
    P.Tablero = std::move(R.Tablero);
    Respuesta = R.Respuesta;
    P.Leyenda = Leyenda(N, Opciones, NotaLegible(R.Nota));
    if (Opciones.Tipo == TipoSudoku::Normal) {
        QStringList Notas;
        for (const Calificacion& Nota : R.NotaPorRejilla)
            Notas << (Nota.Resuelta ? DecimasLegibles(Nota.Decimas) : QStringLiteral("-"));
        NotasRejillas = QStringLiteral(" · rejillas %1").arg(Notas.join(QStringLiteral(" / ")));
    }
    P.Clave.Respuesta = Respuesta;
    for (const PosicionCelda& Q : CeldasDelTablero)
        P.Clave.Pistas[NumeroCelda(Q)] = P.Tablero.DragMode(Q) == ModoArrastre::Pista;
    if (!Opciones.Texto.isEmpty()) {
        AnadirTablero(P.Texto, Opciones.Formato,
                      P.Leyenda + NotasRejillas + QStringLiteral(" · semilla %1").arg(Semilla),
                      P.Tablero, nullptr);
        // In lines of 81 a solution is the group after its puzzle, uncaptioned.
        if (Opciones.Soluciones)
            AnadirTablero(P.Texto, Opciones.Formato,
                          Opciones.Formato == FormaTexto::Lineas
                              ? QString()
                              : QStringLiteral("Sudoku %1 · solución").arg(N),
                          P.Tablero, &Respuesta);
        // A blank line between two puzzles, as one text written whole has.
        if (N > 1)
            P.Texto.prepend('\n');
    }
    return P;
}

// The book's puzzles made on Hilos threads, handed out in their order.
// Each thread takes the next number while it is within Ventana of the
// last handed out, so a slow puzzle holds up the pages but not the
// threads, and the memory held does not grow with the book.
class Taller {
  public:
    using Trabajo = std::function<Resultado<PuzleLibro>(int N, const std::atomic<bool>& Parar)>;

    Taller(int Cantidad, int Hilos, Trabajo Hacer)
        : Cantidad(Cantidad), Ventana(4 * Hilos), Hacer(std::move(Hacer)),
          Huecos(static_cast<std::size_t>(Ventana)) {
        // The threads take none of the signals that stop the run: those
        // reach the thread that draws the pages, which stops the rest.
        sigset_t Senales, Antes;
        sigemptyset(&Senales);
        for (const int S : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            sigaddset(&Senales, S);
        pthread_sigmask(SIG_BLOCK, &Senales, &Antes);
        // A host with a low thread limit gives fewer than asked: those
        // make the puzzles (none at all is for the caller to report).
        try {
            for (int K = 0; K < Hilos; ++K)
                Hilos_.emplace_back([this] { Trabajar(); });
        } catch (const std::system_error&) {
        }
        pthread_sigmask(SIG_SETMASK, &Antes, nullptr);
    }

    bool SinHilos() const { return Hilos_.empty(); }

    ~Taller() {
        {
            const std::lock_guard Cierre(Candado);
            Parar = true;
        }
        HayHueco.notify_all();
        for (std::thread& H : Hilos_)
            H.join();
    }

    Taller(const Taller&) = delete;
    Taller& operator=(const Taller&) = delete;

    // The next puzzle in order, once made; while it is not, Seguir is asked
    // every tenth of a second whether to go on. Nothing when not.
    std::optional<Resultado<PuzleLibro>> Recoger(const std::function<bool()>& Seguir) {
        std::unique_lock Cierre(Candado);
        std::optional<Resultado<PuzleLibro>>& Hueco =
            Huecos[static_cast<std::size_t>(Entregados % Ventana)];
        auto Pregunta = std::chrono::steady_clock::now() + PausaEntrePreguntas;
        while (!Hueco) {
            if (Hecho.wait_until(Cierre, Pregunta) == std::cv_status::timeout) {
                Cierre.unlock();
                const bool Sigue = Seguir();
                Cierre.lock();
                if (!Sigue)
                    return std::nullopt;
                Pregunta = std::chrono::steady_clock::now() + PausaEntrePreguntas;
            }
        }
        std::optional<Resultado<PuzleLibro>> Puzle = std::move(Hueco);
        Hueco.reset();
        ++Entregados;
        Cierre.unlock();
        HayHueco.notify_all();
        return Puzle;
    }

  private:
    static constexpr std::chrono::milliseconds PausaEntrePreguntas{100};

    void Trabajar() {
        for (;;) {
            int N;
            {
                std::unique_lock Cierre(Candado);
                HayHueco.wait(Cierre, [&] {
                    return Parar || Siguiente > Cantidad || Siguiente <= Entregados + Ventana;
                });
                if (Parar || Siguiente > Cantidad)
                    return;
                N = Siguiente++;
            }
            std::optional<Resultado<PuzleLibro>> Puzle;
            try {
                Puzle.emplace(Hacer(N, Parar));
            } catch (const Detenido&) {
                return;
            }
            {
                const std::lock_guard Cierre(Candado);
                Huecos[static_cast<std::size_t>((N - 1) % Ventana)] = std::move(Puzle);
            }
            Hecho.notify_all();
        }
    }

    const int Cantidad;
    const int Ventana;
    const Trabajo Hacer;
    std::mutex Candado;
    std::condition_variable HayHueco; // a number may be taken, or the run stops
    std::condition_variable Hecho;    // a puzzle is made
    std::atomic<bool> Parar = false;
    int Siguiente = 1;  // the next number to make
    int Entregados = 0; // puzzles handed out, in order
    std::vector<std::optional<Resultado<PuzleLibro>>> Huecos; // puzzle N at (N - 1) % Ventana
    std::vector<std::thread> Hilos_;
};

// The keys wait for their pages in a file with no name, not in memory:
// a book of 10,000 holds as little as a book of 10.
class ClavesGuardadas {
  public:
    std::optional<Fallo> Abrir() {
        if (const auto F = Fichero.Abrir())
            return NoSeGuardan(*F);
        return std::nullopt;
    }
    std::optional<Fallo> Guardar(const ClaveLibro& Clave) {
        if (Fichero.write(reinterpret_cast<const char*>(&Clave), sizeof Clave) !=
            static_cast<qint64>(sizeof Clave))
            return NoSeGuardan(Fichero.Vaciar().value_or(FalloDeErrno(EIO)));
        return std::nullopt;
    }
    // The key of puzzle Indice + 1.
    Resultado<ClaveLibro> Leer(int Indice) {
        ClaveLibro Clave;
        if (const auto F = Fichero.Leer(static_cast<qint64>(Indice) * qint64{sizeof Clave},
                                        reinterpret_cast<char*>(&Clave), sizeof Clave))
            return NoSeGuardan(*F);
        return Clave;
    }

  private:
    static_assert(std::is_trivially_copyable_v<ClaveLibro>);
    static Fallo NoSeGuardan(const FalloFichero& F) {
        return Fallo{QStringLiteral("No se pueden guardar las soluciones en la carpeta temporal "
                                    "«%1»: %2.")
                         .arg(MostrarRuta(FicheroTemporal::Carpeta()),
                              DescribirFallo(F)),
                     F.Errno};
    }
    FicheroTemporal Fichero;
};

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

std::uint64_t SemillaDelSudoku(std::uint64_t Semilla, int Numero) {
    // SplitMix64's value number Numero from Semilla: far apart for near
    // seeds and numbers alike.
    return AzarContador::Mezclar(Semilla +
                                 static_cast<std::uint64_t>(Numero) * 0x9E3779B97F4A7C15ull);
}

std::optional<Fallo> EscribirLibro(const OpcionesLibro& Opciones, const ProgresoLibro& Progreso) {
    if (Opciones.Cantidad < 1 || Opciones.Cantidad > MaximoLibro)
        return Fallo{QStringLiteral("La cantidad debe estar entre 1 y %1.").arg(MaximoLibro)};
    if (Opciones.PorPagina != 1 && Opciones.PorPagina != 2 && Opciones.PorPagina != 4)
        return Fallo{QStringLiteral("Caben 1, 2 o 4 sudokus por página.")};
    if (Opciones.Hilos < 0 || Opciones.Hilos > MaximoHilos)
        return Fallo{QStringLiteral("Los hilos deben estar entre 1 y %1.").arg(MaximoHilos)};

    // The PDF writer writes its fonts in the order of a hash: with Qt's
    // seed drawn anew in each process, two runs would order them apart.
    // Set before the threads start, for the hashes made from here on.
    QHashSeed::setDeterministicGlobalSeed();

    // Every puzzle from its own source, seeded from the book's seed and its
    // number: the seed makes the same book again, on any number of threads.
    // The window's creation, without the state file: a book leaves the
    // saved board alone.
    const std::uint64_t Semilla = Opciones.Semilla ? *Opciones.Semilla : SemillaNueva();
    const int Hilos = std::min(
        Opciones.Cantidad, Opciones.Hilos > 0 ? Opciones.Hilos : std::max(1, QThread::idealThreadCount()));

    const bool ConPdf = !Opciones.Fichero.isEmpty();
    const int PaginasClaves = ConPdf && Opciones.Soluciones
                                  ? (Opciones.Cantidad + ClavesPorPagina - 1) / ClavesPorPagina
                                  : 0;
    const int Total = Opciones.Cantidad + PaginasClaves;
    // Both outputs prepared (every check on their paths) before the first
    // puzzle is made, written as the puzzles come, and put in place
    // together at the end, or neither.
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
    ClavesGuardadas Claves;
    if (PaginasClaves > 0)
        if (auto F = Claves.Abrir())
            return F;
    const auto Interrumpido = [&] {
        const SalidaPedida& Primera = ConPdf ? *DelPdf : *DeTexto;
        return Fallo{
            Primera.EsSalidaEstandar()
                ? QStringLiteral("Interrumpido: no se ha escrito nada en la salida estándar.")
                : QStringLiteral("Interrumpido: no se ha escrito %1.").arg(Primera.Nombre())};
    };
    const auto Confirmar = [&]() -> std::optional<Fallo> {
        return ConfirmarJuntas({DelPdf ? &*DelPdf : nullptr, DeTexto ? &*DeTexto : nullptr});
    };

    // Declared last: gone first, its threads stopped, whatever way the
    // book ends.
    Taller Fabrica(Opciones.Cantidad, Hilos, [&](int N, const std::atomic<bool>& Parar) {
        return HacerPuzle(N, Opciones, Semilla, Parar);
    });
    if (Fabrica.SinHilos())
        return Fallo{
            QStringLiteral("El sistema no deja crear ningún hilo para hacer los sudokus.")};
    // Puzzle N, once made: its key kept, its text written; Dibujar puts it
    // on the page. A failure when the run is to stop.
    const auto Hacer =
        [&](int N, const std::function<void(const PuzleLibro&)>& Dibujar) -> std::optional<Fallo> {
        const auto Hecho =
            Fabrica.Recoger([&] { return !Progreso || Progreso(N - 1, Total); });
        if (!Hecho)
            return Interrumpido();
        if (!*Hecho)
            return Hecho->Error();
        const PuzleLibro& P = **Hecho;
        if (PaginasClaves > 0)
            if (auto F = Claves.Guardar(P.Clave))
                return F;
        if (DeTexto)
            DeTexto->Dispositivo().write(P.Texto);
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
                const int Primera = Pagina * ClavesPorPagina;
                std::vector<ClaveLibro> DeLaPagina;
                for (int I = Primera; I < std::min(Primera + ClavesPorPagina, Opciones.Cantidad);
                     ++I) {
                    Resultado<ClaveLibro> Clave = Claves.Leer(I);
                    if (!Clave)
                        return Clave.Error();
                    DeLaPagina.push_back(*Clave);
                }
                DibujarClaves(Pintor, H, Primera + 1, DeLaPagina, Opciones.Tipo);
                if (Progreso && !Progreso(Opciones.Cantidad + Pagina + 1, Total))
                    return Interrumpido();
            }
            return std::nullopt;
        },
        Confirmar);
}
