/*
 * Adds a layer of player's aids to a Sudoku window: hints, checking against the unique solution, a
 * notes mode, undo and redo, a timer, conflict and focus shading, and a status line. The
 * constructor hooks every cell's key events, painting and text changes, so each edit passes
 * through AlCambiarTexto into Textos and the history before Refrescar recomputes the marks that
 * PintarCelda draws. NuevoTablero rebuilds everything (cells in play, units, clues, solution
 * count, history, clock) whenever the window reports a replaced board. Grading runs on a separate
 * thread and comes back through EnHiloDeVentana, tagged with Generacion so that a late answer for
 * an older board is dropped.
 */
#include "Ayudas.h"
#include "CeldaSudoku.h"
#include "Sudoku.h"
#include "TrabajoAparte.h"

#include "Dibujo.h"
#include "Disposicion.h"
#include "NombresNivel.h"
#include "OrdenesPuzles.h"
#include "Soluciones.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <thread>
#include <utility>

// The adapters: whatever words the explainer's steps and cells get, the
// aids take them from here.
QString FrasePaso(const Paso& P, FormaPuzle Forma) {
    return DescribirPaso(P, Forma);
}
QString NombreCeldaAyuda(const PosicionCelda& P, FormaPuzle Forma) {
    return NombreEn(P, Forma);
}

// Only a one-character text from '1' to '9' is a digit; empty text, notes like "37" and anything
// else give 0, which the aids treat as an empty cell.
Digito CifraDeTexto(const QString& Texto) {
    if (Texto.size() != 1 || Texto[0] < u'1' || Texto[0] > u'9')
        return 0;
    return static_cast<Digito>(Texto[0].unicode() - u'0');
}

// Notes are two or more digit characters; a single digit is an entry, so one note on its own is
// read as a digit.
bool SonNotas(const QString& Texto) {
    return Texto.size() >= 2 &&
           std::all_of(Texto.begin(), Texto.end(), [](QChar C) { return C >= u'1' && C <= u'9'; });
}

// Starts from the existing digits only when the text is notes or a single digit (any other text is
// dropped), flips D and rebuilds in ascending order. For example "37" with D=5 gives "357", "5"
// with D=3 gives "35", and "5" with D=5 gives "".
QString AlternarNota(const QString& Texto, Digito D) {
    std::bitset<10> Hay;
    if (SonNotas(Texto) || CifraDeTexto(Texto) != 0)
        for (QChar C : Texto)
            Hay.set(static_cast<std::size_t>(C.unicode() - u'0'));
    Hay.flip(static_cast<std::size_t>(D));
    QString Nuevo;
    for (int I = 1; I <= 9; ++I)
        if (Hay.test(static_cast<std::size_t>(I)))
            Nuevo.append(QChar(u'0' + I));
    return Nuevo;
}

namespace {

// The panel, its buttons and the status lines, in twips at full size.
constexpr RectTwips RectanguloPanel{12060, 150, 2325, 4110};
constexpr int PrimerBoton = 450, PasoBotones = 750;
constexpr RectTwips RectanguloEstado{270, 9330, 14115, 330};
constexpr RectTwips RectanguloMensaje{270, 9660, 14115, 330};

// The colours of the aids: entries apart from the clues, marks light enough
// for the digit to stay legible.
const QColor TintaEntrada(0x1d, 0x4e, 0xb0);
const QColor TintaNotas(0x4a, 0x5a, 0x78);
const QColor TintaMal(0xb0, 0x00, 0x00);
const QColor FondoMal(0xff, 0xb4, 0xb4);
const QColor FondoSenalado(0xff, 0xe8, 0x70);
const QColor FondoSombra(0xe4, 0xec, 0xf8);
const QColor LineaBloque(Qt::black);

// Minutes and seconds, with hours only from one hour up: 125000 ms gives "02:05", while 3725000 ms
// gives S=3725 and "1:02:05".
QString Tiempo(qint64 Ms) {
    const qint64 S = Ms / 1000;
    if (S >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(S / 3600)
            .arg(S / 60 % 60, 2, 10, QChar(u'0'))
            .arg(S % 60, 2, 10, QChar(u'0'));
    return QStringLiteral("%1:%2").arg(S / 60, 2, 10, QChar(u'0')).arg(S % 60, 2, 10, QChar(u'0'));
}

QString FraseCeldas(int N) {
    return N == 1 ? QStringLiteral("queda 1 celda") : QStringLiteral("quedan %1 celdas").arg(N);
}

bool EsDeshacer(const QKeyEvent* E) {
    // The keypad flag is masked out, so the modifier test is the same whether the key came from
    // the keypad or not.
    const auto M = E->modifiers() & ~Qt::KeypadModifier;
    return M == Qt::ControlModifier && E->key() == Qt::Key_Z;
}
bool EsRehacer(const QKeyEvent* E) {
    const auto M = E->modifiers() & ~Qt::KeypadModifier;
    return (M == Qt::ControlModifier && E->key() == Qt::Key_Y) ||
           (M == (Qt::ControlModifier | Qt::ShiftModifier) && E->key() == Qt::Key_Z);
}

} // namespace

// Textos mirrors every cell's text by NumeroCelda, so it must be sized before any textChanged can
// arrive.
Ayudas::Ayudas(Sudoku& V) : QObject(&V), Ventana(V) {
    Textos.resize(TotalCeldas);
    CrearControles();
    for (const PosicionCelda& P : CeldasDelTablero) {
        CeldaSudoku* C = Ventana.Celda(P);
        C->installEventFilter(this);
        C->PonerPintor([this, P](CeldaSudoku& Celda, QPainter& Pintor) {
            PintarCelda(Celda, Pintor, P);
        });
        connect(C, &QLineEdit::textChanged, this,
                [this, P](const QString& Texto) { AlCambiarTexto(P, Texto); });
    }
    Ventana.installEventFilter(this);
    // Replacements may nest: Reemplazos counts starts minus ends, and only when the outermost one
    // ends with some change is the board rebuilt, once.
    connect(&Ventana, &Sudoku::ReemplazoTablero, this, [this](bool Empieza, bool Cambiado) {
        Reemplazos += Empieza ? 1 : -1;
        TableroCambiado = TableroCambiado || (!Empieza && Cambiado);
        // A board left as it was (a failed restore) keeps its history and time.
        if (Reemplazos == 0 && std::exchange(TableroCambiado, false))
            NuevoTablero();
    });
    connect(&Ventana, &Sudoku::Dispuesta, this, &Ayudas::Disponer);
    // The focus leaves the cells while the window is being destroyed: by
    // then nothing of the aids may look at them.
    connect(&Ventana, &Sudoku::Destruyendose, this, [this] {
        Reloj.stop();
        disconnect(qApp, nullptr, this, nullptr);
        Ventana.removeEventFilter(this);
        for (const PosicionCelda& P : CeldasDelTablero) {
            Ventana.Celda(P)->removeEventFilter(this);
            disconnect(Ventana.Celda(P), nullptr, this, nullptr);
        }
    });
    // Any focus move, inside the window or not, redraws the shading of the focused cell's units.
    connect(qApp, &QApplication::focusChanged, this, [this] { Refrescar(); });
    Reloj.setInterval(1000);
    connect(&Reloj, &QTimer::timeout, this, [this] { LineaEstado->setText(Estado()); });
    // Makes the window's client area large enough for the panel and the two status lines placed
    // below the board.
    Ventana.AmpliarCliente(AnchoVentana, AltoVentana);
    NuevoTablero();
}

void Ayudas::CrearControles() {
    Panel = new QGroupBox(QStringLiteral("Ayudas"), &Ventana);
    // The buttons take no focus, so a click leaves the keyboard in the cell being edited, where
    // the key filter and the focus shading depend on it.
    const auto Boton = [this](const char* Texto, const char* Consejo) {
        auto* B = new QPushButton(QString::fromUtf8(Texto), Panel);
        B->setToolTip(QString::fromUtf8(Consejo));
        // The focus stays in the cell the user is at.
        B->setFocusPolicy(Qt::NoFocus);
        return B;
    };
    BotonPista = Boton("Pista", "El siguiente paso desde el tablero como está (F2).");
    BotonComprobar =
        Boton("Comprobar", "Marca en rojo las cifras que no son las de la solución (F3).");
    BotonNotas = Boton("Notas: no", "Con notas, cada cifra tecleada se anota o se quita de la "
                                    "celda en pequeño (F4).");
    BotonNotas->setCheckable(true);
    BotonDeshacer = Boton("Deshacer", "Deshace el último cambio de una celda (Ctrl+Z).");
    BotonRehacer = Boton("Rehacer", "Rehace el cambio deshecho (Ctrl+Y o Ctrl+Mayús+Z).");
    connect(BotonPista, &QPushButton::clicked, this, &Ayudas::Pista);
    connect(BotonComprobar, &QPushButton::clicked, this, &Ayudas::Comprobar);
    connect(BotonNotas, &QPushButton::toggled, this, &Ayudas::PonerNotas);
    connect(BotonDeshacer, &QPushButton::clicked, this, &Ayudas::Deshacer);
    connect(BotonRehacer, &QPushButton::clicked, this, &Ayudas::Rehacer);

    LineaEstado = new QLabel(&Ventana);
    LineaEstado->setObjectName(QStringLiteral("LineaEstado"));
    LineaMensaje = new QLabel(&Ventana);
    LineaMensaje->setObjectName(QStringLiteral("LineaMensaje"));
    LineaMensaje->setTextInteractionFlags(Qt::NoTextInteraction);

    // The shortcuts belong to the window, so they act from any of its widgets; in a cell, Ctrl+Z
    // and the redo keys are taken by the key filter before the line edit sees them.
    const auto Atajo = [this](const QKeySequence& Teclas, auto Accion) {
        auto* A = new QShortcut(Teclas, &Ventana);
        connect(A, &QShortcut::activated, this, Accion);
    };
    Atajo(QKeySequence(Qt::Key_F2), [this] { Pista(); });
    Atajo(QKeySequence(Qt::Key_F3), [this] { Comprobar(); });
    Atajo(QKeySequence(Qt::Key_F4), [this] { BotonNotas->toggle(); });
    Atajo(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Deshacer(); });
    Atajo(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Rehacer(); });
    Atajo(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Rehacer(); });
}

void Ayudas::Disponer(const EscalaVentana& E) {
    QFont Letra = LetraNegrita(LetraControlesTwips);
    Letra.setPixelSize(EnVentana(LetraControlesTwips, E));
    Panel->setGeometry(EnVentana(RectanguloPanel, E));
    Panel->setFont(Letra);
    int Arriba = PrimerBoton;
    // Five buttons stacked from 450 twips down, every 750 twips: tops at 450, 1200, 1950, 2700 and
    // 3450, each 495 twips tall inside the panel.
    for (QPushButton* B : {BotonPista, BotonComprobar, BotonNotas, BotonDeshacer, BotonRehacer}) {
        B->setGeometry(EnVentana(RectTwips{210, Arriba, 1995, 495}, E));
        Arriba += PasoBotones;
    }
    QFont Normal = Letra;
    Normal.setBold(false);
    LineaEstado->setFont(Letra);
    LineaEstado->setGeometry(EnVentana(RectanguloEstado, E));
    LineaMensaje->setFont(Normal);
    LineaMensaje->setGeometry(EnVentana(RectanguloMensaje, E));
}

// In a Samurai board a cell under grid A stands for the same place in grid A, so a cell shared by
// two grids has a single position in the units, the marks and the history.
PosicionCelda Ayudas::Vista(const PosicionCelda& P) const {
    if (Forma == FormaPuzle::Samurai && BajoLaRejillaA(P))
        return *CeldaDeRejillaEn(Rejilla::A, LugarEnTablero(P));
    return P;
}

Digito Ayudas::CifraEn(const PosicionCelda& P) const {
    return CifraDeTexto(Textos[static_cast<std::size_t>(NumeroCelda(P))]);
}

bool Ayudas::EsPista(const PosicionCelda& P) const {
    return Ventana.DragMode(P) == ModoArrastre::Pista;
}

Digito Ayudas::SolucionEn(const PosicionCelda& P) const {
    return DigitoEn(Solucion, P);
}

// Whatever replaced the board: a new puzzle, its solution found again from
// its clues by the engine, and a new history.
void Ayudas::NuevoTablero() {
    // Any grading still running for the earlier board carries the old number and is dropped when
    // it returns.
    ++Generacion;
    Forma = FormaDe(Ventana.Tipo());
    Vistas.clear();
    for (const PosicionCelda& P : CeldasDelTablero)
        if (CeldaEnJuego(P, Forma))
            Vistas.push_back(P);
    Unidades.clear();
    for (Rejilla R : TodasLasRejillas) {
        if (!RejillaEnJuego(Forma, R))
            continue;
        for (int I = 0; I < 9; ++I) {
            std::array<PosicionCelda, 9> Fila{}, Columna{}, Bloque{};
            for (int J = 0; J < 9; ++J) {
                Fila[static_cast<std::size_t>(J)] = Vista(CeldaEnRejilla(R, I, J));
                Columna[static_cast<std::size_t>(J)] = Vista(CeldaEnRejilla(R, J, I));
                Bloque[static_cast<std::size_t>(J)] = Vista({R, I / 3 + 1, I % 3 + 1, J + 1});
            }
            Unidades.push_back(Fila);
            Unidades.push_back(Columna);
            Unidades.push_back(Bloque);
        }
    }
    // Notes are recognised from the shape of the text, as there is no record of how the board's
    // texts were made.
    NotasHechas.reset();
    for (const PosicionCelda& P : CeldasDelTablero) {
        const auto N = static_cast<std::size_t>(NumeroCelda(P));
        Textos[N] = Ventana.Texto(P);
        NotasHechas[N] = SonNotas(Textos[N]);
    }
    Historia.clear();
    Hechos = 0;
    Erroneas.reset();
    Senaladas.reset();
    Terminado = false;
    UltimoMensaje.clear();
    NotaTexto.clear();

    // The puzzle holds only the clue cells that show a digit; without any, there is no puzzle, no
    // solution count and no running clock.
    Planteamiento Puzle;
    Puzle.Forma = Forma;
    HayPistas = false;
    for (const PosicionCelda& P : Vistas)
        if (EsPista(P) && CifraEn(P) != 0) {
            DigitoEn(Puzle.Pistas, P) = CifraEn(P);
            HayPistas = true;
        }
    Soluciones = 0;
    Solucion = {};
    Reloj.stop();
    if (HayPistas) {
        // Counting stops at two, which is enough to tell none, one or several solutions apart; the
        // solution is kept only when it is unique.
        const Recuento R = ContarSoluciones(Puzle, 2);
        Soluciones = R.Soluciones;
        if (Soluciones == 1)
            Solucion = R.Primera;
        Cronometro.start();
        Reloj.start();
    }
    if (Soluciones == 1) {
        // Grading takes longer than counting on hard puzzles: away from the
        // window's thread, the answer for this board only.
        QPointer<Ayudas> Yo(this);
        // The thread holds its own copy of the puzzle and a guarded pointer, so it never touches
        // the aids directly; the result is applied on the window's thread, and only if these aids
        // still exist and the board is the same one.
        std::thread([Yo, Gen = Generacion, Puzle] {
            const QString Texto = NotaLegible(Calificar(Puzle));
            EnHiloDeVentana([Yo, Gen, Texto] {
                if (Yo.isNull() || Yo->Generacion != Gen)
                    return;
                Yo->NotaTexto = Texto;
                Yo->LineaEstado->setText(Yo->Estado());
                emit Yo->NotaLista();
            });
        }).detach();
    }
    MirarSiResuelto();
    Refrescar();
}

void Ayudas::AlCambiarTexto(const PosicionCelda& P, const QString& Texto) {
    const auto N = static_cast<std::size_t>(NumeroCelda(P));
    // Texts set while a board is replaced, by undo or redo, or equal to the stored one only
    // refresh the mirror, leaving the history alone.
    if (Reemplazos > 0 || Aplicando || Texto == Textos[N]) {
        Textos[N] = Texto;
        return;
    }
    // A new edit after some undos drops the undone edits, so redo only replays a straight line of
    // changes.
    Historia.resize(Hechos);
    // PorNotas is true only while TeclaEnCelda writes a toggled note, which is how a change is
    // known to be a note.
    Historia.push_back({P, Textos[N], Texto, NotasHechas.test(N), PorNotas});
    ++Hechos;
    Textos[N] = Texto;
    NotasHechas[N] = PorNotas;
    Erroneas.reset(N);
    Senaladas.reset();
    MirarSiResuelto();
    Refrescar();
}

void Ayudas::Aplicar(const PosicionCelda& P, const QString& Texto, bool ComoNotas) {
    const auto N = static_cast<std::size_t>(NumeroCelda(P));
    // Aplicando keeps the textChanged that PonerTexto raises from being recorded as a new edit.
    Aplicando = true;
    Ventana.PonerTexto(P, Texto);
    Aplicando = false;
    Textos[N] = Texto;
    NotasHechas[N] = ComoNotas;
    Erroneas.reset(N);
    Senaladas.reset();
    // The edited cell takes the focus, so the user sees which cell an undo or redo changed.
    if (CeldaSudoku* C = Ventana.Celda(P); C->isVisible() && C->focusPolicy() != Qt::NoFocus)
        C->setFocus(Qt::OtherFocusReason);
    MirarSiResuelto();
    Refrescar();
}

void Ayudas::Deshacer() {
    if (Hechos == 0)
        return;
    // Hechos is the number of edits in effect: undo steps it back and restores Antes, redo
    // restores Despues and steps it forward.
    const Edicion& C = Historia[--Hechos];
    Aplicar(C.Celda, C.Antes, C.NotasAntes);
}

void Ayudas::Rehacer() {
    if (Hechos == Historia.size())
        return;
    const Edicion& C = Historia[Hechos++];
    Aplicar(C.Celda, C.Despues, C.NotasDespues);
}

void Ayudas::PonerNotas(bool Si) {
    ModoNotas = Si;
    // The button and the F4 shortcut both come here through toggled; the check keeps the button in
    // step when the call comes from elsewhere.
    if (BotonNotas->isChecked() != Si)
        BotonNotas->setChecked(Si);
    BotonNotas->setText(Si ? QStringLiteral("Notas: sí") : QStringLiteral("Notas: no"));
}

std::optional<QString> Ayudas::SinRespuesta() const {
    if (!HayPistas)
        return QStringLiteral("No hay ningún sudoku en el tablero: «Crear SUDOKU» hace uno.");
    if (Soluciones == 0)
        return QStringLiteral("Las pistas de este sudoku se contradicen: no tiene solución.");
    if (Soluciones > 1)
        return QStringLiteral("Este sudoku tiene más de una solución: no hay pista ni "
                              "comprobación segura.");
    return std::nullopt;
}

int Ayudas::CeldasQuedan() const {
    // Cells with notes, or with any text other than one digit, count as still to fill.
    return static_cast<int>(std::count_if(Vistas.begin(), Vistas.end(),
                                          [this](const PosicionCelda& P) { return !CifraEn(P); }));
}

void Ayudas::Pista() {
    Senaladas.reset();
    // Hints need a unique solution, as a hint would otherwise not rest on a known answer.
    if (const auto Motivo = SinRespuesta())
        return Decir(*Motivo);
    // A wrong entry first: no step from the board as it stands could be trusted.
    for (const PosicionCelda& P : Vistas)
        if (const Digito D = CifraEn(P); D != 0 && !EsPista(P) && D != SolucionEn(P)) {
            Senaladas.set(static_cast<std::size_t>(NumeroCelda(P)));
            return Decir(QStringLiteral("Pista: el %1 de %2 no es el de la solución.")
                             .arg(D)
                             .arg(NombreCeldaAyuda(P, Forma)));
        }
    Planteamiento Tablero;
    Tablero.Forma = Forma;
    // The board as it stands, with the player's digits as givens; when every cell is full there is
    // nothing left to explain.
    bool Lleno = true;
    for (const PosicionCelda& P : Vistas) {
        DigitoEn(Tablero.Pistas, P) = CifraEn(P);
        Lleno = Lleno && CifraEn(P) != 0;
    }
    const Explicacion E = Lleno ? Explicacion{} : Explicar(Tablero);
    if (E.Pasos.empty())
        return Decir(QStringLiteral("Pista: el sudoku ya está resuelto."));
    const Paso& Siguiente = E.Pasos.front();
    // The cells the step looks at and those where it places or removes a candidate are all
    // highlighted, through Vista so that a shared Samurai cell is lit in one place.
    for (const PosicionCelda& P : Siguiente.Celdas)
        Senaladas.set(static_cast<std::size_t>(NumeroCelda(Vista(P))));
    for (const std::vector<Cambio>* Lista : {&Siguiente.Colocados, &Siguiente.Quitados})
        for (const Cambio& C : *Lista)
            Senaladas.set(static_cast<std::size_t>(NumeroCelda(Vista(C.Celda))));
    Decir(QStringLiteral("Pista: %1").arg(FrasePaso(Siguiente, Forma)));
}

void Ayudas::Comprobar() {
    Senaladas.reset();
    Erroneas.reset();
    if (const auto Motivo = SinRespuesta())
        return Decir(*Motivo);
    int Mal = 0;
    for (const PosicionCelda& P : Vistas) {
        const auto N = static_cast<std::size_t>(NumeroCelda(P));
        const QString& T = Textos[N];
        // Clues, empty cells and notes made in notes mode are never counted as mistakes.
        if (EsPista(P) || T.isEmpty() || (NotasHechas.test(N) && SonNotas(T)))
            continue;
        // Anything else than the solution's digit, any text at all, is wrong.
        if (CifraDeTexto(T) != SolucionEn(P)) {
            Erroneas.set(N);
            ++Mal;
        }
    }
    // A check that completes the board shows the solved message instead of the tally.
    MirarSiResuelto();
    if (Terminado)
        return;
    const QString Errores = Mal == 0   ? QStringLiteral("ninguna cifra mal")
                            : Mal == 1 ? QStringLiteral("1 cifra mal")
                                       : QStringLiteral("%1 cifras mal").arg(Mal);
    Decir(QStringLiteral("Comprobado: %1; %2.").arg(Errores, FraseCeldas(CeldasQuedan())));
}

void Ayudas::MirarSiResuelto() {
    // Runs its test once per board, and only with a unique solution to compare against.
    if (Terminado || Soluciones != 1 || Vistas.empty())
        return;
    for (const PosicionCelda& P : Vistas)
        if (CifraEn(P) != SolucionEn(P))
            return;
    Terminado = true;
    // The final time is frozen here, so the status line stops counting.
    MsFinal = Cronometro.isValid() ? Cronometro.elapsed() : 0;
    Reloj.stop();
    Decir(QStringLiteral("¡Resuelto! en %1.").arg(Tiempo(MsFinal)));
}

void Ayudas::Decir(const QString& Texto) {
    UltimoMensaje = Texto;
    Refrescar();
}

// For example: "calificando…   ·   tiempo 03:12   ·   quedan 41 celdas" until the grading thread
// answers.
QString Ayudas::Estado() const {
    if (!HayPistas)
        return QStringLiteral("Sin sudoku");
    QStringList Partes;
    if (Soluciones == 1)
        Partes.append(NotaTexto.isEmpty() ? QStringLiteral("calificando…") : NotaTexto);
    else
        Partes.append(Soluciones == 0 ? QStringLiteral("sin solución")
                                      : QStringLiteral("varias soluciones"));
    const qint64 Ms = Terminado ? MsFinal : Cronometro.elapsed();
    Partes.append(QStringLiteral("tiempo %1").arg(Tiempo(Ms)));
    Partes.append(FraseCeldas(CeldasQuedan()));
    return Partes.join(QStringLiteral("   ·   "));
}

// One mark per cell, in this priority: a hint's highlight over a checked mistake over a clash over
// the focus shading.
Ayudas::Marca Ayudas::MarcaDe(const PosicionCelda& P) const {
    const auto N = static_cast<std::size_t>(NumeroCelda(P));
    if (Senaladas.test(N))
        return Marca::Senalada;
    if (Erroneas.test(N))
        return Marca::Erronea;
    if (Choques.test(N))
        return Marca::Choque;
    if (Sombras.test(N))
        return Marca::Sombra;
    return Marca::Ninguna;
}

void Ayudas::Refrescar() {
    Choques.reset();
    for (const auto& U : Unidades) {
        // Veces[0] counts the empty cells and is never checked, so only digits repeated within one
        // unit mark a clash, in every cell that holds them.
        std::array<int, 10> Veces{};
        for (const PosicionCelda& P : U)
            ++Veces[static_cast<std::size_t>(CifraEn(P))];
        for (const PosicionCelda& P : U)
            if (const Digito D = CifraEn(P); D != 0 && Veces[static_cast<std::size_t>(D)] > 1)
                Choques.set(static_cast<std::size_t>(NumeroCelda(P)));
    }
    Sombras.reset();
    const QWidget* Foco = QApplication::focusWidget();
    // Shades every unit that contains the focused cell; nothing is shaded when the focus is
    // outside the board.
    for (const PosicionCelda& P : Vistas)
        if (Ventana.Celda(P) == Foco) {
            for (const auto& U : Unidades)
                if (std::find(U.begin(), U.end(), P) != U.end())
                    for (const PosicionCelda& Q : U)
                        Sombras.set(static_cast<std::size_t>(NumeroCelda(Q)));
            break;
        }
    for (const PosicionCelda& P : Vistas)
        Ventana.Celda(P)->update();
    LineaEstado->setText(Estado());
    LineaMensaje->setText(UltimoMensaje);
    BotonDeshacer->setEnabled(Hechos > 0);
    // The buttons follow the history cursor: undo needs an edit in effect, redo an undone one.
    BotonRehacer->setEnabled(Hechos < Historia.size());
}

bool Ayudas::TeclaEnCelda(const PosicionCelda& P, QKeyEvent* E) {
    if (EsDeshacer(E)) {
        Deshacer();
        return true;
    }
    if (EsRehacer(E)) {
        Rehacer();
        return true;
    }
    const auto M = E->modifiers() & ~Qt::KeypadModifier;
    // The key code is tried first, then the text, so a digit is found even when the layout gives
    // another key code for it.
    const Digito D = E->key() >= Qt::Key_1 && E->key() <= Qt::Key_9
                         ? static_cast<Digito>(E->key() - Qt::Key_0)
                         : CifraDeTexto(E->text());
    // In notes mode a digit toggles a note; Ctrl and a digit does so in any mode.
    if (D == 0 || !((ModoNotas && M == Qt::NoModifier) || M == Qt::ControlModifier) || EsPista(P))
        return false;
    // Writing through PonerTexto goes back to AlCambiarTexto, which records the change as an edit
    // in notes form.
    PorNotas = true;
    Ventana.PonerTexto(P, AlternarNota(Ventana.Texto(P), D));
    PorNotas = false;
    return true;
}

bool Ayudas::eventFilter(QObject* Objeto, QEvent* E) {
    if (Objeto == &Ventana) {
        // The filter runs before the window's own paint, so the block fills go down first and the
        // window's painting and the cells cover them.
        if (E->type() == QEvent::Paint) {
            // Beneath the window's own lines and the cells: the gaps between
            // blocks show as thick lines.
            QPainter Pintor(&Ventana);
            PintarBloques(Pintor);
        }
        return false;
    }
    if (E->type() != QEvent::KeyPress && E->type() != QEvent::ShortcutOverride)
        return false;
    auto* Celda = qobject_cast<CeldaSudoku*>(Objeto);
    if (Celda == nullptr)
        return false;
    auto* Tecla = static_cast<QKeyEvent*>(E);
    // Accepting the override turns the shortcut into an ordinary key press for the cell, which
    // comes back here as a KeyPress and reaches Deshacer or Rehacer, instead of the line edit's
    // own undo.
    if (E->type() == QEvent::ShortcutOverride) {
        // Undo and redo are the aids', never the line edit's own.
        if (EsDeshacer(Tecla) || EsRehacer(Tecla)) {
            E->accept();
            return true;
        }
        return false;
    }
    // Only cells in play are handled; keys in other cells go on as usual.
    for (const PosicionCelda& P : Vistas)
        if (Ventana.Celda(P) == Celda)
            return TeclaEnCelda(P, Tecla);
    return false;
}

void Ayudas::PintarBloques(QPainter& Pintor) const {
    const EscalaVentana& E = Ventana.Escala();
    for (Rejilla R : TodasLasRejillas) {
        if (!RejillaEnJuego(Forma, R))
            continue;
        for (int Z = 1; Z <= 3; ++Z)
            for (int V = 1; V <= 3; ++V) {
                const QRect Primera = CeldaEnVentana({R, Z, V, 1}, E);
                const QRect Ultima = CeldaEnVentana({R, Z, V, 9}, E);
                // Each block is filled black one pixel beyond its cells, so the gaps around the
                // cells show as thick block lines.
                Pintor.fillRect(QRect(Primera.topLeft(), Ultima.bottomRight()).adjusted(-1, -1, 1, 1),
                                LineaBloque);
            }
    }
}

void Ayudas::PintarCelda(CeldaSudoku& C, QPainter& Pintor, const PosicionCelda& P) const {
    const QRect R = C.rect();
    const Marca M = MarcaDe(P);
    const bool Pista = C.DragMode() == ModoArrastre::Pista;
    QColor Fondo = C.palette().color(QPalette::Base);
    if (M == Marca::Senalada)
        Fondo = FondoSenalado;
    else if (M == Marca::Erronea || M == Marca::Choque)
        Fondo = FondoMal;
    else if (M == Marca::Sombra)
        Fondo = FondoSombra;
    Pintor.fillRect(R, Fondo);

    const QString T = C.text();
    if (SonNotas(T)) {
        QFont Letra = C.font();
        Letra.setBold(false);
        // Notes are drawn at two fifths of the cell's height, never below 6 pixels.
        Letra.setPixelSize(std::max(6, R.height() * 2 / 5));
        Pintor.setFont(Letra);
        Pintor.setPen(M == Marca::Erronea ? TintaMal : TintaNotas);
        const double Tercio = (R.width() - 2) / 3.0;
        for (QChar Ch : T) {
            // Each note sits in a three by three layout of its cell: digit 5 gives D=4, column 1
            // and row 1, the middle.
            const int D = Ch.unicode() - u'1';
            const QRectF Sitio(1 + Tercio * (D % 3), 1 + Tercio * (D / 3), Tercio, Tercio);
            Pintor.drawText(Sitio, Qt::AlignCenter, QString(Ch));
        }
    } else if (!T.isEmpty()) {
        Pintor.setFont(C.font());
        const bool Mal = !Pista && (M == Marca::Erronea || M == Marca::Choque);
        // Clues keep the palette's text colour even when they clash; entries are blue, or red when
        // wrong or clashing.
        Pintor.setPen(Pista ? C.palette().color(QPalette::Text) : Mal ? TintaMal : TintaEntrada);
        // Text longer than the cell, such as a word typed into it, is cut with an ellipsis to fit
        // the width.
        const QString Visto = Pintor.fontMetrics().elidedText(T, Qt::ElideRight, R.width() - 2);
        Pintor.drawText(R, Qt::AlignCenter, Visto);
    }

    const QRect Borde = R.adjusted(0, 0, -1, -1);
    Pintor.setBrush(Qt::NoBrush);
    Pintor.setPen(QPen(C.palette().color(QPalette::Dark), 0));
    Pintor.drawRect(Borde);
    // A block's edges as thick lines, with the gap the window fills.
    Pintor.setPen(QPen(LineaBloque, 0));
    if (P.X() == 1)
        Pintor.drawLine(Borde.topLeft(), Borde.topRight());
    if (P.X() == 3)
        Pintor.drawLine(Borde.bottomLeft(), Borde.bottomRight());
    if (P.Y() == 1)
        Pintor.drawLine(Borde.topLeft(), Borde.bottomLeft());
    if (P.Y() == 3)
        Pintor.drawLine(Borde.topRight(), Borde.bottomRight());
    // Two inner rectangles in the highlight colour show the focused cell, as the cell's own
    // drawing is replaced by this painter.
    if (C.hasFocus()) {
        Pintor.setPen(QPen(C.palette().color(QPalette::Highlight), 0));
        Pintor.drawRect(Borde.adjusted(1, 1, -1, -1));
        Pintor.drawRect(Borde.adjusted(2, 2, -2, -2));
    }
}
