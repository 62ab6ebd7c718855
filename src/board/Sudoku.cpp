#include "Sudoku.h"
#include "TamanoFijo.h"

#include "Codificacion.h"
#include "Disposicion.h"
#include "FicheroEstado.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QValidator>

#include <cstdlib>

namespace {

// Arial where it exists, else its metric twin.
QFont Letra(int Twips) {
    QFont F;
    F.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    F.setPixelSize(Pixeles(Twips));
    F.setBold(true);
    return F;
}

// Lets into a cell only what the state file can store as one line.
class ValidadorCelda final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& Texto, int&) const override {
        return EsTextoGuardable(Texto) ? Acceptable : Invalid;
    }
};

QString NombreAccesible(const PosicionCelda& P) {
    return QStringLiteral("Cuadrícula %1, bloque %2 %3, celda %4")
        .arg(QChar(LetraRejilla(P.R)))
        .arg(P.Z)
        .arg(P.V)
        .arg(P.Indice);
}

struct OpcionDispuesta {
    QRadioButton* Sudoku::*Miembro;
    QGroupBox* Sudoku::*Panel;
    const char* Texto;
    RectTwips Rectangulo;
    bool Marcada;
};

struct BotonDispuesto {
    QPushButton* Sudoku::*Miembro;
    QGroupBox* Sudoku::*Panel;
    const char* Texto;
    RectTwips Rectangulo;
};

const OpcionDispuesta Opciones[] = {
    {&Sudoku::DificultadBaja, &Sudoku::Frame1, "Baja", {60, 450, 1875, 315}, false},
    {&Sudoku::DificultadMedia, &Sudoku::Frame1, "Media", {60, 870, 2235, 315}, true},
    {&Sudoku::DificultadAlta, &Sudoku::Frame1, "Alta", {60, 1320, 1875, 315}, false},
    {&Sudoku::DificultadMuyAlta, &Sudoku::Frame1, "Muy Alta", {30, 1770, 2145, 315}, false},
    {&Sudoku::SuDoKuNormal, &Sudoku::Frame2, "Normal", {60, 480, 1875, 315}, false},
    {&Sudoku::SuDoKuCruzado, &Sudoku::Frame2, "Cruzado (Samurai)", {60, 930, 2205, 315}, true},
};

const BotonDispuesto Botones[] = {
    {&Sudoku::Command1, &Sudoku::Frame2, "Crear SUDOKU", {180, 1440, 1995, 495}},
    {&Sudoku::Imprimir, &Sudoku::Frame3, "IMPRIMIR", {210, 450, 1995, 495}},
    {&Sudoku::Guardar, &Sudoku::Frame3, "Guardar Estado", {210, 1200, 1995, 495}},
    {&Sudoku::Recuperar, &Sudoku::Frame3, "Recuperar Estado", {240, 1980, 1995, 495}},
    {&Sudoku::Salir, &Sudoku::Frame3, "SALIR", {240, 2700, 1995, 495}},
};

struct Dificultad {
    QRadioButton* Sudoku::*Miembro;
    std::int16_t Pistas;
};
const Dificultad Dificultades[] = {
    {&Sudoku::DificultadBaja, 31},
    {&Sudoku::DificultadMedia, 29},
    {&Sudoku::DificultadAlta, 27},
    {&Sudoku::DificultadMuyAlta, 25},
};

} // namespace

Sudoku::Sudoku(QWidget* Padre) : QWidget(Padre) {
    setWindowTitle(QStringLiteral("SudoKu-VELTA Versión 1.0.0"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(Pixeles(AnchoCliente), Pixeles(AltoCliente));
    MantenerTamanoFijo(*this);
    PonerFondoBlanco(false);
    CrearControles();
    Form_Load();
}

void Sudoku::CrearControles() {
    auto* Validador = new ValidadorCelda(this);
    const QFont LetraCelda = Letra(LetraCeldaTwips);
    for (const CeldaDispuesta& D : DisposicionCeldas) {
        auto* C = new CeldaSudoku(this);
        C->setGeometry(EnPixeles(D.Rectangulo));
        C->setFont(LetraCelda);
        C->setValidator(Validador);
        C->setAccessibleName(NombreAccesible(D.Posicion));
        Celdas[NumeroCelda(D.Posicion)] = C;
    }
    // Grid A lies on top at the shared blocks.
    RecorrerRejilla(Rejilla::A, [&](const PosicionCelda& P) { Celda(P)->raise(); });

    const QFont LetraControles = Letra(LetraControlesTwips);
    QGroupBox* Sudoku::*const Marcos[] = {&Sudoku::Frame1, &Sudoku::Frame2, &Sudoku::Frame3};
    for (std::size_t I = 0; I < Paneles.size(); ++I) {
        auto* Panel = new QGroupBox(QString::fromUtf8(Paneles[I].Titulo), this);
        Panel->setGeometry(EnPixeles(Paneles[I].Rectangulo));
        Panel->setFont(LetraControles);
        this->*Marcos[I] = Panel;
    }
    for (const OpcionDispuesta& O : Opciones) {
        auto* Opcion = new QRadioButton(QString::fromUtf8(O.Texto), this->*O.Panel);
        Opcion->setGeometry(EnPixeles(O.Rectangulo));
        Opcion->setChecked(O.Marcada);
        // Of a group, Tab reaches only the selected option; arrows move within it.
        auto Enfocable = [Opcion](bool Marcada) {
            Opcion->setFocusPolicy(Marcada ? Qt::StrongFocus : Qt::ClickFocus);
        };
        Enfocable(O.Marcada);
        connect(Opcion, &QRadioButton::toggled, Opcion, Enfocable);
        this->*O.Miembro = Opcion;
    }
    for (const BotonDispuesto& B : Botones) {
        auto* Boton = new QPushButton(QString::fromUtf8(B.Texto), this->*B.Panel);
        Boton->setGeometry(EnPixeles(B.Rectangulo));
        this->*B.Miembro = Boton;
    }

    for (const Dificultad& D : Dificultades)
        connect(this->*D.Miembro, &QRadioButton::clicked, this,
                [this, Pistas = D.Pistas] { ElegirDificultad(Pistas); });
    connect(SuDoKuCruzado, &QRadioButton::clicked, this, &Sudoku::SuDoKuCruzado_Click);
    connect(SuDoKuNormal, &QRadioButton::clicked, this, &Sudoku::SuDoKuNormal_Click);
    connect(Command1, &QPushButton::clicked, this, &Sudoku::Command1_Click);
    connect(Imprimir, &QPushButton::clicked, this, &Sudoku::Imprimir_Click);
    connect(Guardar, &QPushButton::clicked, this, &Sudoku::GuardarEstado);
    connect(Recuperar, &QPushButton::clicked, this, &Sudoku::RecuperarEstado);
    connect(Salir, &QPushButton::clicked, this, &Sudoku::Salir_Click);

    // Tab order of the controls that take focus; cells take none.
    QWidget* const Orden[] = {DificultadBaja, DificultadMedia, DificultadAlta, DificultadMuyAlta,
                              SuDoKuNormal,   SuDoKuCruzado,   Command1,       Salir,
                              Imprimir,       Guardar,         Recuperar};
    for (std::size_t I = 1; I < std::size(Orden); ++I)
        setTabOrder(Orden[I - 1], Orden[I]);
}

void Sudoku::Form_Load() {
    CentrarForm(*this);
    SudokuCreado = false;
    Generacion.NumeroPistas = 29;
    BorrarCeldasA();
    BorrarCeldasB();
    BorrarCeldasC();
    BorrarCeldasD();
    BorrarCeldasE();
}

CeldaSudoku* Sudoku::Celda(const PosicionCelda& P) const {
    return Celdas[NumeroCelda(P)];
}

QString Sudoku::Texto(const PosicionCelda& P) const {
    return Celda(P)->text();
}
void Sudoku::PonerTexto(const PosicionCelda& P, const QString& T) {
    Celda(P)->setText(T);
}
std::int16_t Sudoku::DragMode(const PosicionCelda& P) const {
    return Celda(P)->DragMode();
}
void Sudoku::PonerDragMode(const PosicionCelda& P, std::int16_t M) {
    Celda(P)->PonerDragMode(M);
}
bool Sudoku::Visible(const PosicionCelda& P) const {
    return !Celda(P)->isHidden();
}
void Sudoku::PonerVisible(const PosicionCelda& P, bool M) {
    Celda(P)->setVisible(M);
}

void Sudoku::BorrarCeldasDe(Rejilla R) {
    BorrarCeldas(*this, R);
    // Clearing also gives each cell its layout size back.
    RecorrerRejilla(R, [&](const PosicionCelda& P) {
        Celda(P)->resize(Pixeles(LadoCelda), Pixeles(LadoCelda));
    });
}

void Sudoku::MostrarCruzadoA(bool Cmd) {
    ::MostrarCruzadoA(*this, Cmd);
}

void Sudoku::MostrarLine1(int Indice, bool Mostrar) {
    VisibleLine1.at(Indice) = Mostrar;
    const QLine L = EnPixeles(Lineas[Indice]);
    update(QRect(L.p1(), L.p2()).normalized());
}

void Sudoku::PonerFondoBlanco(bool Blanco) {
    QPalette P = palette();
    P.setColor(QPalette::Window,
               Blanco ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    setPalette(P);
    setAutoFillBackground(true);
}

void Sudoku::ElegirDificultad(std::int16_t Pistas) {
    Generacion.NumeroPistas = Pistas;
}

void Sudoku::CambiarDisposicion(bool Cruzado) {
    BorrarCeldasA();
    BorrarCeldasB();
    BorrarCeldasC();
    BorrarCeldasD();
    BorrarCeldasE();
    for (int I = 0; I < NumeroLine1; ++I)
        MostrarLine1(I, Cruzado);
    MostrarCruzadoA(Cruzado);
}

void Sudoku::Command1_Click() {
    // The creation deletes the state file before anything else, and nothing
    // reads the flag until it has ended: setting it first changes nothing.
    SudokuCreado = true;
    Generacion.CrearSudoku(*this, SuDoKuNormal->isChecked(), NombreFicheroEstado);
}

void Sudoku::Salir_Click() {
    // At once: no question, nothing saved, no clean-up that could fail.
    std::_Exit(0);
}

void Sudoku::PonerEjecutorArrastre(const CeldaSudoku::EjecutorArrastre& Ejecutor) {
    for (CeldaSudoku* C : Celdas)
        C->PonerEjecutorArrastre(Ejecutor);
}

void Sudoku::paintEvent(QPaintEvent*) {
    QPainter Pintor(this);
    Pintor.setPen(QPen(palette().color(QPalette::WindowText), 0));
    for (std::size_t I = 0; I < Lineas.size(); ++I)
        if (I >= NumeroLine1 || VisibleLine1[I])
            Pintor.drawLine(EnPixeles(Lineas[I]));
}

bool Sudoku::event(QEvent* E) {
    const bool Hecho = QWidget::event(E);
    if (MarcoPorCentrar && (E->type() == QEvent::Show || E->type() == QEvent::Move) &&
        frameGeometry().size() != size()) {
        MarcoPorCentrar = false;
        CentrarForm(*this);
    }
    return Hecho;
}

void CentrarForm(QWidget& X) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QScreen* Pantalla = X.screen();
    const QSizeF Total = Pantalla ? QSizeF(Pantalla->geometry().size()) : QSizeF();
    const QSizeF Marco = X.frameGeometry().size();
    const double Arriba = Total.height() / 2 - Marco.height() / 2;
    const double Izquierda = Total.width() / 2 - Marco.width() / 2;
    const QPoint Origen = Pantalla ? Pantalla->geometry().topLeft() : QPoint();
    X.move(Origen + QPointF(Izquierda, Arriba).toPoint());
    QApplication::restoreOverrideCursor();
}
