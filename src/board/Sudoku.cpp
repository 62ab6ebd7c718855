#include "Sudoku.h"
#include "Consejos.h"
#include "TamanoFijo.h"

#include "Codificacion.h"
#include "Dibujo.h"
#include "Dificultad.h"
#include "Disposicion.h"
#include "FicheroEstado.h"
#include "Navegacion.h"
#include "NombresNivel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Lets into a cell only what the state file can store as one line.
class ValidadorCelda final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& Texto, int&) const override {
        return EsTextoGuardable(Texto) ? Acceptable : Invalid;
    }
};

using C = ControlesVentana;

struct OpcionDispuesta {
    QRadioButton* C::*Miembro;
    QGroupBox* C::*Panel;
    const char* Texto;
    RectTwips Rectangulo;
    bool Marcada;
};

struct BotonDispuesto {
    QPushButton* C::*Miembro;
    QGroupBox* C::*Panel;
    const char* Texto;
    RectTwips Rectangulo;
};

const OpcionDispuesta Opciones[] = {
    {&C::DificultadBaja, &C::Frame1, "Baja", {60, 450, 1875, 315}, false},
    {&C::DificultadMedia, &C::Frame1, "Media", {60, 870, 2235, 315}, true},
    {&C::DificultadAlta, &C::Frame1, "Alta", {60, 1320, 1875, 315}, false},
    {&C::DificultadMuyAlta, &C::Frame1, "Muy Alta", {30, 1770, 2145, 315}, false},
    {&C::SuDoKuNormal, &C::Frame2, "Normal", {60, 480, 1875, 315}, false},
    {&C::SuDoKuCruzado, &C::Frame2, "Cruzado (Samurai)", {60, 930, 2205, 315}, true},
};

const BotonDispuesto Botones[] = {
    {&C::Command1, &C::Frame2, "Crear SUDOKU", {180, 1440, 1995, 495}},
    {&C::Imprimir, &C::Frame3, "IMPRIMIR", {210, 450, 1995, 495}},
    {&C::Guardar, &C::Frame3, "Guardar Estado", {210, 1200, 1995, 495}},
    {&C::Recuperar, &C::Frame3, "Recuperar Estado", {240, 1980, 1995, 495}},
    {&C::Salir, &C::Frame3, "SALIR", {240, 2700, 1995, 495}},
};

// The difficulty options, in the order of Dificultades.
QRadioButton* C::*const OpcionesDificultad[] = {&C::DificultadBaja, &C::DificultadMedia,
                                                &C::DificultadAlta, &C::DificultadMuyAlta};
static_assert(std::size(OpcionesDificultad) == Dificultades.size());

QGroupBox* C::*const Marcos[] = {&C::Frame1, &C::Frame2, &C::Frame3};

// The largest scale the board takes in a window the user makes larger.
constexpr int PasoMayorLibre = 3 * EscalaVentana::PasoCompleto;

} // namespace

Sudoku::Sudoku(QWidget* Padre) : QWidget(Padre) {
    setWindowTitle(QStringLiteral("SudoKu-VELTA Versión 1.0.0"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(Pixeles(AnchoCliente), Pixeles(AltoCliente));
    MantenerTamanoFijo(*this);
    // The button face, as the layout's window has.
    QPalette Paleta = palette();
    Paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(Paleta);
    setAutoFillBackground(true);
    CrearControles();
    // The frame is not known before the window is shown: it is taken into
    // account then (event()).
    Disponer(EscalaParaLaPantalla(QSize()));
    PonerConsejos(Mandos, QDir::current().absoluteFilePath(NombreFicheroEstado));
    Form_Load();
}

Sudoku::~Sudoku() {
    if (Aparte)
        Aparte->Parar = true;
    if (HiloCreacion.joinable())
        HiloCreacion.join();
    emit Destruyendose();
}

void Sudoku::CrearControles() {
    auto* Validador = new ValidadorCelda(this);
    for (const CeldaDispuesta& D : DisposicionCeldas) {
        auto* C = new CeldaSudoku(this);
        C->setValidator(Validador);
        QString Nombre = NombreCelda(D.Posicion);
        Nombre.front() = Nombre.front().toUpper(); // a label starts with a capital
        C->setAccessibleName(Nombre);
        Celdas[NumeroCelda(D.Posicion)] = C;
        connect(C, &CeldaSudoku::SalirHacia, this,
                [this, P = D.Posicion](Direccion Sentido) { MoverFoco(P, Sentido); });
    }
    // Grid A lies on top at the shared blocks.
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        Celda(P)->raise();

    for (std::size_t I = 0; I < Paneles.size(); ++I)
        Mandos.*Marcos[I] = new QGroupBox(QString::fromUtf8(Paneles[I].Titulo), this);
    for (const OpcionDispuesta& O : Opciones) {
        auto* Opcion = new QRadioButton(QString::fromUtf8(O.Texto), Mandos.*O.Panel);
        Opcion->setChecked(O.Marcada);
        // Of a group, Tab reaches only the selected option; arrows move within it.
        auto Enfocable = [Opcion](bool Marcada) {
            Opcion->setFocusPolicy(Marcada ? Qt::StrongFocus : Qt::ClickFocus);
        };
        Enfocable(O.Marcada);
        connect(Opcion, &QRadioButton::toggled, Opcion, Enfocable);
        Mandos.*O.Miembro = Opcion;
    }
    for (const BotonDispuesto& B : Botones)
        Mandos.*B.Miembro = new QPushButton(QString::fromUtf8(B.Texto), Mandos.*B.Panel);

    for (std::size_t I = 0; I < Dificultades.size(); ++I)
        connect(Mandos.*OpcionesDificultad[I], &QRadioButton::clicked, this,
                [this, Pistas = Dificultades[I].Pistas] { ElegirDificultad(Pistas); });
    connect(Mandos.SuDoKuCruzado, &QRadioButton::clicked, this, &Sudoku::SuDoKuCruzado_Click);
    connect(Mandos.SuDoKuNormal, &QRadioButton::clicked, this, &Sudoku::SuDoKuNormal_Click);
    connect(Mandos.Command1, &QPushButton::clicked, this, &Sudoku::Command1_Click);
    connect(Mandos.Imprimir, &QPushButton::clicked, this, &Sudoku::Imprimir_Click);
    connect(Mandos.Guardar, &QPushButton::clicked, this, &Sudoku::GuardarEstado);
    connect(Mandos.Recuperar, &QPushButton::clicked, this, &Sudoku::RecuperarEstado);
    connect(Mandos.Salir, &QPushButton::clicked, this, &Sudoku::Salir_Click);

    // Qt leaves out of the order a widget that takes no focus at the time:
    // the cells that grid A covers are marked after it.
    OrdenarTabulacion();
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        if (const auto Debajo = CeldaDebajo(P))
            Celda(*Debajo)->PonerCubierta(true);
}

void Sudoku::Disponer(const EscalaVentana& Nueva) {
    EscalaActual = Nueva;
    const QSize Cliente = ClienteEnVentana(Nueva, AnchoTwips, AltoTwips);
    if (!TamanoLibre)
        CambiarTamanoFijo(*this, Cliente);
    else if (!Ajustando)
        resize(Cliente);
    QFont LetraCelda = LetraCeldas();
    LetraCelda.setPixelSize(EnVentana(LetraCeldaTwips, Nueva));
    for (const CeldaDispuesta& D : DisposicionCeldas) {
        CeldaSudoku* C = Celda(D.Posicion);
        C->setGeometry(CeldaEnVentana(D.Posicion, Nueva));
        C->setFont(LetraCelda);
    }
    QFont LetraControles = LetraNegrita(LetraControlesTwips);
    LetraControles.setPixelSize(EnVentana(LetraControlesTwips, Nueva));
    for (std::size_t I = 0; I < Paneles.size(); ++I) {
        QGroupBox* Panel = Mandos.*Marcos[I];
        Panel->setGeometry(EnVentana(Paneles[I].Rectangulo, Nueva));
        Panel->setFont(LetraControles);
    }
    for (const OpcionDispuesta& O : Opciones) {
        QRadioButton* Opcion = Mandos.*O.Miembro;
        QRect Sitio = EnVentana(O.Rectangulo, Nueva);
        // The round button keeps the style's size at every scale: on a small
        // screen the option grows about its middle so as to hold it whole.
        const int Alto =
            Opcion->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, Opcion) + 2;
        if (const int Falta = Alto - Sitio.height(); Falta > 0)
            Sitio.adjust(0, -Falta / 2, 0, Falta - Falta / 2);
        Opcion->setGeometry(Sitio);
    }
    for (const BotonDispuesto& B : Botones)
        (Mandos.*B.Miembro)->setGeometry(EnVentana(B.Rectangulo, Nueva));
    update();
    emit Dispuesta(Nueva);
}

void Sudoku::AmpliarCliente(int Ancho, int Alto) {
    AnchoTwips = Ancho;
    AltoTwips = Alto;
    TamanoLibre = true;
    SoltarTamanoFijo(*this);
    // New flags hide a shown window.
    const bool Mostrada = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    if (Mostrada)
        show();
    setMinimumSize(ClienteEnVentana({EscalaVentana::PasoMinimo}, AnchoTwips, AltoTwips));
    Disponer(EscalaParaLaPantalla(QSize()));
}

void Sudoku::resizeEvent(QResizeEvent* E) {
    QWidget::resizeEvent(E);
    if (!TamanoLibre)
        return;
    const EscalaVentana Nueva = EscalaQueCabe(size(), AnchoTwips, AltoTwips, PasoMayorLibre);
    if (Nueva == EscalaActual)
        return;
    Ajustando = true;
    Disponer(Nueva);
    Ajustando = false;
}

EscalaVentana Sudoku::EscalaParaLaPantalla(const QSize& MarcoExtra) const {
    const QScreen* Pantalla = screen();
    if (Pantalla == nullptr)
        return {};
    return EscalaQueCabe(Pantalla->availableGeometry().size() - MarcoExtra, AnchoTwips, AltoTwips);
}

// The cells first, then the options and buttons; from the last, Tab goes
// round to the first. Qt passes over whatever takes no Tab focus: hidden
// cells, clues, covered cells, the options not selected.
void Sudoku::OrdenarTabulacion() {
    std::vector<QWidget*> Orden;
    Orden.reserve(OrdenTabulacion.size() + 11);
    for (const PosicionCelda& P : OrdenTabulacion)
        Orden.push_back(Celda(P));
    Orden.insert(Orden.end(), {Mandos.DificultadBaja, Mandos.DificultadMedia, Mandos.DificultadAlta,
                               Mandos.DificultadMuyAlta, Mandos.SuDoKuNormal, Mandos.SuDoKuCruzado,
                               Mandos.Command1, Mandos.Salir, Mandos.Imprimir, Mandos.Guardar,
                               Mandos.Recuperar});
    for (std::size_t I = 1; I < Orden.size(); ++I)
        setTabOrder(Orden[I - 1], Orden[I]);
}

void Sudoku::Form_Load() {
    CentrarForm(*this);
    Creado = false;
    Gen.NumeroPistas = 29;
    for (Rejilla R : TodasLasRejillas)
        BorrarCeldas(R);
}

CeldaSudoku* Sudoku::Celda(const PosicionCelda& P) const {
    return Celdas[NumeroCelda(P)];
}

QString Sudoku::Texto(const PosicionCelda& P) const {
    return Celda(P)->text();
}
void Sudoku::PonerTexto(const PosicionCelda& P, const QString& T) {
    Celda(P)->PonerTexto(T);
}
ModoArrastre Sudoku::DragMode(const PosicionCelda& P) const {
    return Celda(P)->DragMode();
}
void Sudoku::PonerDragMode(const PosicionCelda& P, ModoArrastre M) {
    const bool Enfocada = focusWidget() == Celda(P);
    Celda(P)->PonerDragMode(M);
    if (Enfocada)
        ConservarFoco(P);
}
bool Sudoku::Visible(const PosicionCelda& P) const {
    return !Celda(P)->isHidden();
}
void Sudoku::PonerVisible(const PosicionCelda& P, bool M) {
    const auto Debajo = CeldaDebajo(P);
    const bool Enfocada = focusWidget() == Celda(P);
    const bool DebajoEnfocada = Debajo && focusWidget() == Celda(*Debajo);
    Celda(P)->setVisible(M);
    if (Debajo)
        Celda(*Debajo)->PonerCubierta(M);
    if (Enfocada)
        ConservarFoco(P);
    if (DebajoEnfocada)
        ConservarFoco(*Debajo);
}

void Sudoku::ConservarFoco(const PosicionCelda& P) {
    if (CeldaEnfocable(*this, P))
        return;
    if (const auto Siguiente = SiguienteCeldaEnfocable(*this, P)) {
        Celda(*Siguiente)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No cell takes focus: the first control after the cells that does.
    for (QWidget* W = Celda(OrdenTabulacion.back())->nextInFocusChain(); W != this;
         W = W->nextInFocusChain())
        if ((W->focusPolicy() & Qt::TabFocus) && W->isVisibleTo(this) && W->isEnabled()) {
            W->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void Sudoku::MoverFoco(const PosicionCelda& Desde, Direccion Sentido) {
    if (const auto Destino = CeldaVecina(*this, Desde, Sentido))
        Celda(*Destino)->EntrarConFlecha(Sentido);
}

void Sudoku::BorrarCeldas(Rejilla R) {
    for (const PosicionCelda& P : CeldasDe(R)) {
        PonerTexto(P, QString());
        PonerDragMode(P, ModoArrastre::Ordinaria);
        // Clearing also gives each cell its layout size back.
        Celda(P)->resize(CeldaEnVentana(P, EscalaActual).size());
    }
}

void Sudoku::MostrarCruzadoA(bool Mostrar) {
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        PonerVisible(P, Mostrar);
}

void Sudoku::MostrarLine1(int Indice, bool Mostrar) {
    VisibleLine1.at(Indice) = Mostrar;
    const QLine L = EnTableroVentana(Lineas[Indice], EscalaActual);
    update(QRect(L.p1(), L.p2()).normalized());
}

ColoresTablero Sudoku::ColoresImpresion() const {
    // Every cell has the same palette.
    const QPalette& Celda = Celdas[0]->palette();
    ColoresTablero Colores;
    Colores.Fondo = Qt::white;
    Colores.Celda = Celda.color(QPalette::Base);
    Colores.MarcoCelda = Celda.color(QPalette::Dark);
    Colores.Texto = Celda.color(QPalette::Text);
    Colores.Lineas = palette().color(QPalette::WindowText);
    return Colores;
}

void Sudoku::ElegirDificultad(std::int16_t Pistas) {
    Gen.NumeroPistas = Pistas;
}

void Sudoku::CambiarDisposicion(TipoSudoku Nuevo) {
    const ReemplazoDeTablero Aviso(*this);
    for (Rejilla R : TodasLasRejillas)
        BorrarCeldas(R);
    const bool Cruzado = Nuevo == TipoSudoku::Cruzado;
    for (int I = 0; I < NumeroLine1; ++I)
        MostrarLine1(I, Cruzado);
    MostrarCruzadoA(Cruzado);
}

TipoSudoku Sudoku::Tipo() const {
    return Mandos.SuDoKuNormal->isChecked() ? TipoSudoku::Normal : TipoSudoku::Cruzado;
}

TableroMemoria Sudoku::Tablero() const {
    TableroMemoria T;
    T.PonerTipo(Tipo());
    for (const PosicionCelda& P : CeldasDelTablero) {
        const CeldaSudoku* C = Celda(P);
        if (const Digito D = C->Cifra())
            T.PonerCifra(P, D);
        else
            T.PonerTexto(P, C->text());
        T.PonerDragMode(P, C->DragMode());
        T.PonerVisible(P, !C->isHidden());
    }
    return T;
}

void Sudoku::PonerTablero(const TableroMemoria& Nuevo) {
    const ReemplazoDeTablero Aviso(*this);
    if (Nuevo.Tipo() != Tipo()) {
        (Nuevo.Tipo() == TipoSudoku::Normal ? Mandos.SuDoKuNormal : Mandos.SuDoKuCruzado)
            ->setChecked(true);
        CambiarDisposicion(Nuevo.Tipo());
    }
    // The cell with the focus, if any: it is looked at once all are set.
    std::optional<PosicionCelda> Enfocada;
    if (const QWidget* Foco = focusWidget())
        for (const PosicionCelda& P : CeldasDelTablero)
            if (Foco == Celda(P))
                Enfocada = P;
    for (const PosicionCelda& P : CeldasDelTablero) {
        const TableroMemoria::Celda& Contenido = Nuevo.En(P);
        CeldaSudoku* C = Celda(P);
        if (Contenido.Cifra != 0)
            C->PonerCifra(Contenido.Cifra);
        else
            C->PonerTexto(Contenido.Texto);
        C->PonerDragMode(Contenido.DragMode);
    }
    MostrarCruzadoA(Nuevo.Tipo() == TipoSudoku::Cruzado);
    if (Enfocada)
        ConservarFoco(*Enfocada);
}

void Sudoku::Command1_Click() {
    if (Unica) {
        CrearAparte(NivelFijo.value_or(NivelDeDificultad(Gen.NumeroPistas)));
        return;
    }
    // A new puzzle makes the saved board stale: its file goes first, and a
    // failed delete is ignored (a missing file is the usual case).
    QFile::remove(NombreFicheroEstado);
    Creado = true;
    // The puzzle is made whole as a value, and only then taken in.
    PonerTablero(Gen.Crear(Tipo()).Tablero);
}

ResultadoNivel CrearNivelAparte(TipoSudoku Tipo, Nivel N, std::uint64_t Semilla,
                                const std::atomic<bool>& Parar) {
    AzarSemilla Fuente(Semilla);
    Generador G(Fuente);
    LimitesNivel Limites;
    Limites.Parar = &Parar;
    return CrearSudokuConNivel(G, Fuente, Tipo, N, Simetria::Central, Limites);
}

void Sudoku::CrearAparte(Nivel N) {
    // One at a time: a click while one is being made adds nothing.
    if (Aparte)
        return;
    // A finished one's thread has ended or is about to; a stopped one's
    // stops at its next clue.
    if (HiloCreacion.joinable())
        HiloCreacion.join();
    // Each creation's own seed, drawn here: the window's source stays on
    // its thread.
    Azar.Resembrar();
    const auto Semilla = static_cast<std::uint64_t>(Azar.Siguiente() * 0x1.0p53);
    const auto Cual = std::make_shared<CreacionAparte>();
    Aparte = Cual;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CreadorNivel Hacer = Creador ? Creador : CreadorNivel(CrearNivelAparte);
    HiloCreacion = std::thread([this, Cual, Hacer, Tipo = Tipo(), N, Semilla] {
        ResultadoNivel R = Hacer(Tipo, N, Semilla, Cual->Parar);
        // Queued to this window: a window that goes first joins this thread
        // before it is torn down, and its pending calls go with it.
        QMetaObject::invokeMethod(
            this, [this, Cual, N, R = std::move(R)] { TomarCreacion(Cual, N, R); },
            Qt::QueuedConnection);
    });
}

void Sudoku::TomarCreacion(const std::shared_ptr<CreacionAparte>& Cual, Nivel N,
                           const ResultadoNivel& R) {
    if (Cual != Aparte)
        return; // stopped: its puzzle is not wanted any more
    Aparte.reset();
    QApplication::restoreOverrideCursor();
    if (!R.Logrado()) {
        // The tries are bounded; the board stays as it was.
        QMessageBox::warning(
            this, QStringLiteral("Crear SUDOKU"),
            QStringLiteral("No ha salido ningún sudoku de nivel «%1» en los intentos que caben en "
                           "una creación. Pulse otra vez «Crear SUDOKU», o elija otra dificultad.")
                .arg(QString::fromUtf8(NombresNivel[static_cast<std::size_t>(N)].Nombre)));
        return;
    }
    // As a creation on the window's thread: the saved board is stale.
    QFile::remove(NombreFicheroEstado);
    Creado = true;
    PonerTablero(R.Tablero);
    emit SudokuPuesto();
}

void Sudoku::DejarCreacion() {
    if (!Aparte)
        return;
    Aparte->Parar = true;
    Aparte.reset();
    QApplication::restoreOverrideCursor();
}

void Sudoku::Salir_Click() {
    // At once: no question, nothing saved, no clean-up that could fail;
    // only what the program made for itself goes first.
    emit Saliendo();
    std::_Exit(0);
}

void Sudoku::PonerEjecutorArrastre(const CeldaSudoku::EjecutorArrastre& Ejecutor) {
    for (CeldaSudoku* C : Celdas)
        C->PonerEjecutorArrastre(Ejecutor);
}

void Sudoku::paintEvent(QPaintEvent*) {
    QPainter Pintor(this);
    DibujarLineas(Pintor, VisibleLine1, palette().color(QPalette::WindowText), EscalaActual);
}

bool Sudoku::event(QEvent* E) {
    const bool Hecho = QWidget::event(E);
    if (MarcoPorCentrar && (E->type() == QEvent::Show || E->type() == QEvent::Move) &&
        frameGeometry().size() != size()) {
        MarcoPorCentrar = false;
        // The whole window, its frame included, fits the screen.
        const EscalaVentana Nueva = EscalaParaLaPantalla(frameGeometry().size() - size());
        if (Nueva != EscalaActual)
            Disponer(Nueva);
        CentrarForm(*this);
    }
    return Hecho;
}

void CentrarForm(QWidget& X) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QScreen* Pantalla = X.screen();
    const QRect Total = Pantalla ? Pantalla->geometry() : QRect();
    const QRect Disponible = Pantalla ? Pantalla->availableGeometry() : QRect();
    X.move(PosicionVentana(Total, Disponible, X.frameGeometry().size()));
    QApplication::restoreOverrideCursor();
}

QPoint PosicionVentana(const QRect& Pantalla, const QRect& Disponible, const QSizeF& Marco) {
    // One axis: the screen's start and length, the available area's, the frame's length.
    const auto Eje = [](double Inicio, double Total, double Libre, double Hueco, double Tamano) {
        if (Tamano > Hueco)
            return Libre;
        const double Centrado = Inicio + Total / 2 - Tamano / 2;
        return std::clamp(Centrado, Libre, Libre + Hueco - Tamano);
    };
    const double Izquierda =
        Eje(Pantalla.x(), Pantalla.width(), Disponible.x(), Disponible.width(), Marco.width());
    const double Arriba =
        Eje(Pantalla.y(), Pantalla.height(), Disponible.y(), Disponible.height(), Marco.height());
    return QPointF(Izquierda, Arriba).toPoint();
}
