// "IMPRIMIR" on the real window, with the page sent to a PDF file in place of
// the default printer, and read back as text.

#include "Impresion.h"
#include "LecturaPdf.h"
#include "Sudoku.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every caption of the panels, options and buttons, word by word.
const QStringList PalabrasDeLosPaneles =
    QStringLiteral("Dificultad Baja Media Alta Muy Tipo de SuDoKu "
                   "Normal Cruzado (Samurai) Crear SUDOKU Operaciones "
                   "IMPRIMIR Guardar Estado Recuperar SALIR")
        .split(u' ');

// A cell the user sees: shown, and not lying beneath a shown cell of grid A.
bool SeVe(const Sudoku& Ventana, const PosicionCelda& P) {
    const bool RejillaAVisible = Ventana.Visible({Rejilla::A, 1, 1, 1});
    return Ventana.Visible(P) && !(RejillaAVisible && BajoLaRejillaA(P));
}

QStringList TextosVistos(const Sudoku& Ventana) {
    QStringList Textos;
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            if (SeVe(Ventana, P) && !Ventana.Texto(P).isEmpty())
                Textos.append(Ventana.Texto(P));
        }
    Textos.sort();
    return Textos;
}

// The user's entries: every open cell in sight gets its grid's letter typed
// in. Cells out of sight get "x", which must never reach the page.
void LlenarCeldasAbiertas(Sudoku& Ventana) {
    for (Rejilla R : TodasLasRejillas)
        for (const PosicionCelda& P : CeldasDe(R)) {
            if (Ventana.DragMode(P) == ModoArrastre::Pista)
                continue;
            if (SeVe(Ventana, P))
                QTest::keyClicks(Ventana.Celda(P), QString(QChar(LetraRejilla(R))));
            else
                Ventana.PonerTexto(P, QStringLiteral("x"));
        }
}

// Answers the modal dialogs that come up, one answer each, in turn, and
// keeps the text of every message box. A dialog left over is rejected, so
// a test fails instead of hanging.
class Contestador : public QObject {
  public:
    using Respuesta = std::function<void(QWidget&)>;
    explicit Contestador(std::deque<Respuesta> Lista) : Respuestas(std::move(Lista)) {
        connect(&Reloj, &QTimer::timeout, this, [this] { Mirar(); });
        Reloj.start(5);
    }
    QStringList Mensajes;
    int Sobrantes = 0;

  private:
    void Mirar() {
        QWidget* Dialogo = QApplication::activeModalWidget();
        if (Dialogo == nullptr || !Dialogo->isVisible())
            return;
        if (auto* Caja = qobject_cast<QMessageBox*>(Dialogo))
            Mensajes.append(Caja->text());
        if (Respuestas.empty()) {
            ++Sobrantes;
            qobject_cast<QDialog*>(Dialogo)->reject();
            return;
        }
        const Respuesta Siguiente = std::move(Respuestas.front());
        Respuestas.pop_front();
        Siguiente(*Dialogo);
    }
    std::deque<Respuesta> Respuestas;
    QTimer Reloj;
};

Contestador::Respuesta Pulsar(QMessageBox::StandardButton Boton) {
    return [Boton](QWidget& Dialogo) {
        auto* Caja = qobject_cast<QMessageBox*>(&Dialogo);
        ASSERT_NE(Caja, nullptr);
        ASSERT_NE(Caja->button(Boton), nullptr);
        Caja->button(Boton)->click();
    };
}

Contestador::Respuesta ElegirFichero(const QString& Ruta) {
    return [Ruta](QWidget& Dialogo) {
        auto* Ficheros = qobject_cast<QFileDialog*>(&Dialogo);
        ASSERT_NE(Ficheros, nullptr);
        Ficheros->selectFile(Ruta);
        static_cast<QDialog*>(Ficheros)->accept(); // QFileDialog hides its override
    };
}

// Keeps what happens to the panels, to the window's background and to the
// keyboard focus, in order.
class Registro : public QObject {
  public:
    explicit Registro(Sudoku& V) : Ventana(V) {
        Ventana.installEventFilter(this);
        for (QGroupBox* Panel : {V.Controles().Frame1, V.Controles().Frame2, V.Controles().Frame3})
            Panel->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Ahora) {
            Sucesos.append(
                QStringLiteral("foco a ") +
                (Ahora ? Ahora->accessibleName() + Ahora->objectName() : QStringLiteral("nadie")));
        });
    }
    QStringList Sucesos;

  protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Objeto == &Ventana && Evento->type() == QEvent::PaletteChange)
            Sucesos.append(Ventana.palette().color(QPalette::Window) == Qt::white
                               ? QStringLiteral("blanco")
                               : QStringLiteral("cara de botón"));
        if (Objeto != &Ventana && Evento->type() == QEvent::Hide)
            Sucesos.append(QStringLiteral("oculta ") + Objeto->objectName());
        if (Objeto != &Ventana && Evento->type() == QEvent::Show)
            Sucesos.append(QStringLiteral("muestra ") + Objeto->objectName());
        return false;
    }

  private:
    Sudoku& Ventana;
};

class PrintButton : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Ruta = Dir.filePath(QStringLiteral("pagina.pdf"));
        Ventana.PonerOrigenImpresora([this]() -> ConsultaImpresora {
            ++Peticiones;
            if (!HayImpresora)
                return {ConsultaImpresora::Tipo::SinPredeterminada, nullptr, {}};
            auto Impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
            Impresora->setOutputFormat(QPrinter::PdfFormat);
            Impresora->setOutputFileName(Ruta);
            return {ConsultaImpresora::Tipo::Lista, std::move(Impresora), {}};
        });
        Ventana.Controles().Frame1->setObjectName(QStringLiteral("Frame1"));
        Ventana.Controles().Frame2->setObjectName(QStringLiteral("Frame2"));
        Ventana.Controles().Frame3->setObjectName(QStringLiteral("Frame3"));
        Ventana.show();
        ColorInicial = Ventana.palette().color(QPalette::Window);
    }

    void Crear(bool Normal) {
        (Normal ? Ventana.Controles().SuDoKuNormal : Ventana.Controles().SuDoKuCruzado)->click();
        Ventana.Controles().Command1->click();
        ASSERT_TRUE(Ventana.SudokuCreado());
    }

    void ExpectVentanaRestablecida() {
        EXPECT_TRUE(Ventana.Controles().Frame1->isVisible());
        EXPECT_TRUE(Ventana.Controles().Frame2->isVisible());
        EXPECT_TRUE(Ventana.Controles().Frame3->isVisible());
        EXPECT_EQ(Ventana.palette().color(QPalette::Window), ColorInicial);
        EXPECT_EQ(ColorInicial, QApplication::palette().color(QPalette::Button));
    }

    QTemporaryDir Dir;
    QString Ruta;
    int Peticiones = 0;
    bool HayImpresora = true;
    Sudoku Ventana;
    QColor ColorInicial;
};

struct CasoSinCrear {
    const char* Nombre;
    std::function<void(Sudoku&)> Preparar;
    friend void PrintTo(const CasoSinCrear& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class BeforeACreation : public PrintButton, public ::testing::WithParamInterface<CasoSinCrear> {};

// Until a puzzle is created in this run, the click does nothing at all: no
// printer is asked for, the window does not change, no dialog comes up.
TEST_P(BeforeACreation, DoesNothing) {
    GetParam().Preparar(Ventana);
    // The first activation hands the focus to the first cell: not a change
    // of the click's.
    Ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
    Registro Cambios(Ventana);
    Contestador Dialogos({});

    Ventana.Controles().Imprimir->click();
    // Whatever the click set going would be delivered before a call queued
    // now; a dialog, modal or not, would be up by then.
    bool Entregado = false;
    QMetaObject::invokeMethod(&Ventana, [&] { Entregado = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Entregado; }, 30000));

    EXPECT_EQ(Peticiones, 0);
    EXPECT_FALSE(QFile::exists(Ruta));
    for (QWidget* W : QApplication::topLevelWidgets())
        EXPECT_FALSE(W->isVisible() && qobject_cast<QDialog*>(W) != nullptr)
            << "a dialog: " << W->metaObject()->className();
    EXPECT_TRUE(Cambios.Sucesos.isEmpty()) << Cambios.Sucesos.join(u',').toStdString();
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    ExpectVentanaRestablecida();
}

INSTANTIATE_TEST_SUITE_P(
    Start, BeforeACreation,
    ::testing::Values(CasoSinCrear{"JustOpened", [](Sudoku&) {}},
                      CasoSinCrear{"AfterChoosingNormal",
                                   [](Sudoku& V) { V.Controles().SuDoKuNormal->click(); }},
                      // A board saved by an earlier run and restored in this one.
                      CasoSinCrear{"AfterRestoring",
                                   [](Sudoku& V) {
                                       {
                                           Sudoku Anterior;
                                           Anterior.Controles().Command1->click();
                                           Anterior.Controles().Guardar->click();
                                       }
                                       V.Controles().Recuperar->click();
                                       ASSERT_FALSE(TextosVistos(V).isEmpty());
                                   }}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

struct CasoDisposicion {
    const char* Nombre;
    bool Normal;
    friend void PrintTo(const CasoDisposicion& Caso, std::ostream* Salida) {
        *Salida << Caso.Nombre;
    }
};

class Layouts : public PrintButton, public ::testing::WithParamInterface<CasoDisposicion> {};

// The page holds exactly what the user sees of the board, as text: clues
// and entries of every cell in sight, nothing of the panels, nothing of the
// cells that are hidden or lie beneath grid A.
TEST_P(Layouts, ThePageIsTheBoardAsSeen) {
    Crear(GetParam().Normal);
    LlenarCeldasAbiertas(Ventana);
    const QStringList Vistos = TextosVistos(Ventana);
    ASSERT_GT(Vistos.size(), 300);
    Contestador Dialogos({});

    Ventana.Controles().Imprimir->click();

    EXPECT_EQ(Peticiones, 1);
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    const DocumentoPdf Documento = LeerPdf(Ruta);
    EXPECT_EQ(Documento.Paginas, 1);
    EXPECT_GT(Documento.TamanoPagina.width(), Documento.TamanoPagina.height());
    EXPECT_EQ(Documento.Imagenes, 0);
    const QStringList Textos = TextosDe(Documento.Palabras);
    for (const QString& Palabra : PalabrasDeLosPaneles)
        EXPECT_FALSE(Textos.contains(Palabra)) << Palabra.toStdString();
    EXPECT_EQ(Textos.count(QStringLiteral("x")), 0);
    EXPECT_EQ(Textos.count(QStringLiteral("A")), GetParam().Normal ? 0 : Vistos.count("A"));
    EXPECT_EQ(Textos, Vistos);
    ExpectVentanaRestablecida();
}

// The page centres the board itself, not the window with the blank where
// its panels were.
TEST_P(Layouts, TheBoardIsCentredOnThePage) {
    Crear(GetParam().Normal);
    Ventana.Controles().Imprimir->click();

    const QImage Imagen = PintarPrimeraPagina(Ruta, Dir.filePath(QStringLiteral("pagina")));
    ASSERT_FALSE(Imagen.isNull());
    const QRect Tablero = CajaOscura(Imagen, 200);
    EXPECT_NEAR(Tablero.left(), Imagen.width() - 1 - Tablero.right(), 2);
    EXPECT_NEAR(Tablero.top(), Imagen.height() - 1 - Tablero.bottom(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, Layouts,
                         ::testing::Values(CasoDisposicion{"Samurai", false},
                                           CasoDisposicion{"Normal", true}),
                         [](const auto& Info) { return std::string(Info.param.Nombre); });

// After a creation, a change of layout empties the board: the page shows
// the empty grids, and still comes out.
TEST_F(PrintButton, AfterALayoutChangeThePageIsEmpty) {
    Crear(false);
    Ventana.Controles().SuDoKuNormal->click();

    Ventana.Controles().Imprimir->click();

    const DocumentoPdf Documento = LeerPdf(Ruta);
    EXPECT_EQ(Documento.Paginas, 1);
    EXPECT_TRUE(Documento.Palabras.isEmpty())
        << TextosDe(Documento.Palabras).join(u' ').toStdString();
}

// The window stays as the user left it while its page is made: no panel
// hidden, the same background, the focus (here in an open cell, with its
// ring) where it was. The ring is not on the page.
TEST_F(PrintButton, TheWindowDoesNotChangeWhilePrinting) {
    Crear(false);
    Ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
    const auto Abierta = std::find_if(
        CeldasDe(Rejilla::A).begin(), CeldasDe(Rejilla::A).end(),
        [&](const PosicionCelda& P) { return Ventana.DragMode(P) == ModoArrastre::Ordinaria; });
    ASSERT_NE(Abierta, CeldasDe(Rejilla::A).end());
    CeldaSudoku* Celda = Ventana.Celda(*Abierta);
    Celda->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Celda->hasFocus());
    Registro Cambios(Ventana);

    Ventana.Controles().Imprimir->click();

    EXPECT_TRUE(Cambios.Sucesos.isEmpty()) << Cambios.Sucesos.join(u',').toStdString();
    EXPECT_TRUE(Celda->hasFocus());
    ExpectVentanaRestablecida();
    const QImage Imagen = PintarPrimeraPagina(Ruta, Dir.filePath(QStringLiteral("pagina")));
    ASSERT_FALSE(Imagen.isNull());
    const QColor Anillo = Celda->palette().color(QPalette::Highlight);
    ASSERT_GT(Anillo.blue(), Anillo.red() + 60);
    qsizetype Azules = 0;
    for (int Y = 0; Y < Imagen.height(); ++Y)
        for (int X = 0; X < Imagen.width(); ++X) {
            const QColor Pixel = Imagen.pixelColor(X, Y);
            Azules += Pixel.blue() > Pixel.red() + 60;
        }
    EXPECT_EQ(Azules, 0);
}

// The page is on white: the window's button-face colour is nowhere on it.
TEST_F(PrintButton, WhiteBackgroundOnThePage) {
    Crear(false);
    Ventana.Controles().Imprimir->click();

    const QImage Imagen = PintarPrimeraPagina(Ruta, Dir.filePath(QStringLiteral("pagina")));
    ASSERT_FALSE(Imagen.isNull());
    const QRgb CaraDeBoton = QApplication::palette().color(QPalette::Button).rgb();
    ASSERT_NE(CaraDeBoton, qRgb(255, 255, 255));
    qsizetype Blancos = 0, DeBoton = 0;
    for (int Y = 0; Y < Imagen.height(); ++Y)
        for (int X = 0; X < Imagen.width(); ++X) {
            const QRgb Pixel = Imagen.pixel(X, Y) & RGB_MASK;
            Blancos += Pixel == (qRgb(255, 255, 255) & RGB_MASK);
            DeBoton += Pixel == (CaraDeBoton & RGB_MASK);
        }
    const double Total = double(Imagen.width()) * Imagen.height();
    EXPECT_LT(DeBoton / Total, 0.01);
    EXPECT_GT(Blancos / Total, 0.5);
}

// The button that was clicked keeps the keyboard focus.
TEST_F(PrintButton, FocusReturnsToTheButton) {
    Crear(false);
    Ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
    Ventana.Controles().Imprimir->setFocus();
    ASSERT_TRUE(Ventana.Controles().Imprimir->hasFocus());

    Ventana.Controles().Imprimir->click();

    EXPECT_TRUE(Ventana.Controles().Imprimir->hasFocus());
}

// A failed print is explained to the user, and the window still gets its
// panels and colour back.
TEST_F(PrintButton, AFailureIsExplained) {
    Ruta = Dir.filePath(QStringLiteral("no/existe/pagina.pdf"));
    Crear(false);
    Contestador Dialogos({Pulsar(QMessageBox::Ok)});

    Ventana.Controles().Imprimir->click();

    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(Ruta)) << Dialogos.Mensajes[0].toStdString();
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    ExpectVentanaRestablecida();
}

// Without a default printer the user is told, and offered a PDF file.
TEST_F(PrintButton, WithoutAPrinterAPdfIsOffered) {
    HayImpresora = false;
    Crear(true);
    const QString Elegido = Dir.filePath(QStringLiteral("tablero.pdf"));
    Contestador Dialogos({Pulsar(QMessageBox::Yes), ElegirFichero(Elegido)});

    Ventana.Controles().Imprimir->click();

    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QStringLiteral("impresora")));
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    const DocumentoPdf Documento = LeerPdf(Elegido);
    EXPECT_EQ(Documento.Paginas, 1);
    EXPECT_EQ(TextosDe(Documento.Palabras), TextosVistos(Ventana));
    ExpectVentanaRestablecida();
}

TEST_F(PrintButton, WithoutAPrinterTheUserMayDecline) {
    HayImpresora = false;
    Crear(false);
    Contestador Dialogos({Pulsar(QMessageBox::No)});

    Ventana.Controles().Imprimir->click();

    EXPECT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
    ExpectVentanaRestablecida();
}

// ---- A print service that does not answer, or a queue that takes nothing

struct CasoServicio {
    const char* Nombre;
    ConsultaImpresora::Tipo Estado;
    const char* Motivo;  // what the source says
    const char* Palabra; // what the user must read
    friend void PrintTo(const CasoServicio& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class PrintService : public PrintButton, public ::testing::WithParamInterface<CasoServicio> {};

// Each reason to print nothing is told as it is, before any page is sent,
// and the PDF file is offered.
TEST_P(PrintService, SaysWhyAndOffersAPdf) {
    const CasoServicio& Caso = GetParam();
    Ventana.PonerOrigenImpresora([&Caso]() -> ConsultaImpresora {
        return {Caso.Estado, nullptr, QString::fromUtf8(Caso.Motivo)};
    });
    Crear(false);
    Contestador Dialogos({Pulsar(QMessageBox::No)});

    Ventana.Controles().Imprimir->click();

    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QString::fromUtf8(Caso.Palabra)))
        << Dialogos.Mensajes[0].toStdString();
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QStringLiteral("PDF")));
    EXPECT_EQ(Dialogos.Sobrantes, 0);
    ExpectVentanaRestablecida();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrintService,
    ::testing::Values(CasoServicio{"NoDefaultPrinter", ConsultaImpresora::Tipo::SinPredeterminada,
                                   "", "ninguna impresora predeterminada"},
                      CasoServicio{"NoService", ConsultaImpresora::Tipo::SinServicio, "",
                                   "ningún servicio de impresión"},
                      CasoServicio{"NoAnswer", ConsultaImpresora::Tipo::SinRespuesta, "",
                                   "no responde"},
                      CasoServicio{"QueueStopped", ConsultaImpresora::Tipo::NoAcepta,
                                   "La impresora «Sala» está detenida: sin papel en la bandeja 2.",
                                   "sin papel en la bandeja 2"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Notes whether a widget is painted once armed.
class Pintura : public QObject {
  public:
    explicit Pintura(QWidget& W) { W.installEventFilter(this); }
    bool Armada = false;
    bool Pintado = false;

  protected:
    bool eventFilter(QObject*, QEvent* Evento) override {
        if (Armada && Evento->type() == QEvent::Paint)
            Pintado = true;
        return false;
    }
};

// A look-up that never comes back: the window waits its bounded time, says
// the service does not answer, and is back as it was.
TEST_F(PrintButton, ALookUpThatNeverReturnsDoesNotBlockTheWindow) {
    std::promise<void> Soltar;
    std::shared_future<void> Suelta = Soltar.get_future().share();
    Ventana.PonerOrigenImpresora([Suelta]() -> ConsultaImpresora {
        Suelta.wait();
        return {ConsultaImpresora::Tipo::SinPredeterminada, nullptr, {}};
    });
    Ventana.PonerEsperasImpresion(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    Crear(false);
    Contestador Dialogos({Pulsar(QMessageBox::No)});

    Ventana.Controles().Imprimir->click();
    Soltar.set_value();

    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QStringLiteral("no responde")))
        << Dialogos.Mensajes[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ExpectVentanaRestablecida();
}

// While the look-up is blocked, and before any message, the window's thread
// goes on with its events: a timer queued before the click fires, a cell
// changed then is repainted, and the busy pointer shows. Only then is the
// look-up let go, and its answer is the one told: the wait's bound is no
// more than a ceiling here, so the test does not depend on how fast the
// machine paints.
TEST_F(PrintButton, TheWindowKeepsWorkingWhileALookUpIsBlocked) {
    std::promise<void> Soltar;
    std::shared_future<void> Suelta = Soltar.get_future().share();
    bool Soltada = false;
    const auto Dejar = [&] {
        if (!std::exchange(Soltada, true))
            Soltar.set_value();
    };
    const auto Bloqueada = std::make_shared<std::atomic<bool>>(false);
    Ventana.PonerOrigenImpresora([Suelta, Bloqueada]() -> ConsultaImpresora {
        *Bloqueada = true;
        Suelta.wait();
        return {ConsultaImpresora::Tipo::SinPredeterminada, nullptr, {}};
    });
    Ventana.PonerEsperasImpresion(std::chrono::seconds(30), std::chrono::seconds(30));
    Crear(false);
    // The first paint is done before the wait, not during it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
    QCoreApplication::processEvents();

    const PosicionCelda Cambiada{Rejilla::A, 2, 2, 5};
    Pintura Celda(*Ventana.Celda(Cambiada));
    // Only what happens while the look-up is blocked and no message is up
    // counts: a window that blocked would run this timer in the message's
    // own event loop instead.
    const auto DuranteLaEspera = [&] {
        return Bloqueada->load() && !Soltada && QApplication::activeModalWidget() == nullptr;
    };
    bool Disparado = false, Repintado = false;
    std::optional<Qt::CursorShape> PunteroDuranteLaEspera;
    QTimer Latido;
    QObject::connect(&Latido, &QTimer::timeout, [&] {
        if (!DuranteLaEspera())
            return;
        if (!Disparado) {
            Disparado = true;
            if (const QCursor* Puntero = QApplication::overrideCursor())
                PunteroDuranteLaEspera = Puntero->shape();
            Celda.Armada = true;
            // A text other than the cell's own, or nothing would need a paint.
            Ventana.PonerTexto(Cambiada, Ventana.Texto(Cambiada) == QStringLiteral("7")
                                             ? QStringLiteral("8")
                                             : QStringLiteral("7"));
        } else if (Celda.Pintado) {
            Repintado = true;
            Latido.stop();
            Dejar();
        }
    });
    Latido.start(1);
    Contestador Dialogos({Pulsar(QMessageBox::No)});

    Ventana.Controles().Imprimir->click();
    Latido.stop();
    Dejar();

    EXPECT_TRUE(Disparado) << "no timer ran while the look-up was blocked";
    EXPECT_TRUE(Repintado) << "the cell changed during the wait was not repainted during it";
    EXPECT_EQ(PunteroDuranteLaEspera, Qt::WaitCursor);
    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QStringLiteral("ninguna impresora predeterminada")))
        << Dialogos.Mensajes[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ExpectVentanaRestablecida();
}

// A page whose sending never ends (the printer's file is a pipe nobody
// reads): the window says so after its bounded wait and is back as it was.
TEST_F(PrintButton, ASendingThatNeverEndsDoesNotBlockTheWindow) {
    ASSERT_EQ(mkfifo(QFile::encodeName(Ruta).constData(), 0600), 0);
    // The look-up answers at once: its bound is only a ceiling.
    Ventana.PonerEsperasImpresion(std::chrono::milliseconds(20000), std::chrono::milliseconds(300));
    Crear(false);
    Contestador Dialogos({Pulsar(QMessageBox::Ok)});

    Ventana.Controles().Imprimir->click();

    ASSERT_EQ(Dialogos.Mensajes.size(), 1);
    EXPECT_TRUE(Dialogos.Mensajes[0].contains(QStringLiteral("no ha contestado")))
        << Dialogos.Mensajes[0].toStdString();
    ExpectVentanaRestablecida();
    // Let the sending thread finish: read the pipe to its end.
    const int Tuberia = open(QFile::encodeName(Ruta).constData(), O_RDONLY);
    ASSERT_GE(Tuberia, 0);
    char Bufer[4096];
    while (read(Tuberia, Bufer, sizeof Bufer) > 0) {
    }
    close(Tuberia);
}

} // namespace
