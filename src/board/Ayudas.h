#pragma once
// The player's aids (--ayudas): a layer beside the board, never part of it.
//
// One object watches the board as the window shows it, asks the engine for
// the one solution, the grade and the explainer's next step, finds the
// clashes, keeps the history of cell changes, and tells each cell how to
// paint itself. It writes a cell's text only to undo or redo a change, or
// for a note the user toggles: a hint or a check never does. The window
// tells it only when the whole board is replaced and when its controls are
// placed (Sudoku's hooks); without --ayudas no object of this kind exists.
//
// A cell whose text is two or more digits shows them small, each at its
// place of a 3x3 pattern: notes. They are still the cell's text, saved and
// printed as such.

#include "Calificador.h"
#include "Geometria.h"
#include "Planteamiento.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

class CeldaSudoku;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPainter;
class QPushButton;
class Sudoku;
struct EscalaVentana;

// The one place where the aids put a step or a cell into words (the same
// words as --pasos).
QString FrasePaso(const Paso& P, FormaPuzle Forma);
QString NombreCeldaAyuda(const PosicionCelda& P, FormaPuzle Forma);

// A cell's text as the aids read it: one digit is an entry, two or more
// digits are notes.
Digito CifraDeTexto(const QString& Texto);
bool SonNotas(const QString& Texto);
// Notes with digit D added, or taken away when already there; the digits
// in order, so that one text stands for one set of notes.
QString AlternarNota(const QString& Texto, Digito D);

class Ayudas : public QObject {
    Q_OBJECT
  public:
    // The client area the window takes with the aids, in twips at full
    // size: the panel on the right of the described ones, two status lines
    // under the board.
    static constexpr int AnchoVentana = 14490;
    static constexpr int AltoVentana = 10050;

    explicit Ayudas(Sudoku& Ventana);

    // What the panel's buttons and keys do.
    void Pista();                // F2
    void Comprobar();            // F3
    void PonerNotas(bool Si);    // F4 toggles
    void Deshacer();             // Ctrl+Z
    void Rehacer();              // Ctrl+Y, Ctrl+Shift+Z

    // How a cell shows, beyond its text.
    enum class Marca : std::uint8_t {
        Ninguna,
        Sombra,   // in a row, column or block of the focused cell
        Choque,   // its digit repeats in one of its rows, columns or blocks
        Erronea,  // a check found it differs from the solution
        Senalada, // one of the cells of the last hint
    };
    Marca MarcaDe(const PosicionCelda& P) const;

    // What the status lines say: the puzzle's grade, the time and the cells
    // left; and the last hint or check.
    QString Estado() const;
    QString Mensaje() const { return UltimoMensaje; }
    bool Notas() const { return ModoNotas; }
    bool Resuelto() const { return Terminado; }
    // The grade once the engine has given it; empty before.
    QString Nota() const { return NotaTexto; }

  signals:
    // The grade of the puzzle on the board has arrived.
    void NotaLista();

  protected:
    bool eventFilter(QObject* Objeto, QEvent* E) override;

  private:
    struct Edicion {
        PosicionCelda Celda;
        QString Antes, Despues;
        bool NotasAntes, NotasDespues; // whether the text was notes made as notes
    };

    void CrearControles();
    void Disponer(const EscalaVentana& E);
    void NuevoTablero();
    void AlCambiarTexto(const PosicionCelda& P, const QString& Texto);
    void Aplicar(const PosicionCelda& P, const QString& Texto, bool ComoNotas);
    bool TeclaEnCelda(const PosicionCelda& P, QKeyEvent* E);
    void Refrescar();
    void MirarSiResuelto();
    void Decir(const QString& Texto);
    void PintarCelda(CeldaSudoku& C, QPainter& Pintor, const PosicionCelda& P) const;
    void PintarBloques(QPainter& Pintor) const;

    // The cell the user sees at P's place: grid A's where it covers.
    PosicionCelda Vista(const PosicionCelda& P) const;
    Digito CifraEn(const PosicionCelda& P) const;
    bool EsPista(const PosicionCelda& P) const;
    Digito SolucionEn(const PosicionCelda& P) const;
    // An edge of the puzzle that leaves no hint nor check: what to say.
    std::optional<QString> SinRespuesta() const;
    int CeldasQuedan() const;

    Sudoku& Ventana;
    QGroupBox* Panel = nullptr;
    QPushButton* BotonPista = nullptr;
    QPushButton* BotonComprobar = nullptr;
    QPushButton* BotonNotas = nullptr;
    QPushButton* BotonDeshacer = nullptr;
    QPushButton* BotonRehacer = nullptr;
    QLabel* LineaEstado = nullptr;
    QLabel* LineaMensaje = nullptr;

    // The board as the aids last saw it.
    FormaPuzle Forma = FormaPuzle::Samurai;
    std::vector<PosicionCelda> Vistas;               // the cells the user sees
    std::vector<std::array<PosicionCelda, 9>> Unidades; // rows, columns, blocks, as seen
    std::vector<QString> Textos;                     // by NumeroCelda
    std::bitset<TotalCeldas> NotasHechas;            // text made as notes
    bool HayPistas = false;
    int Soluciones = 0;
    Rejillas Solucion{};

    std::bitset<TotalCeldas> Choques, Erroneas, Senaladas, Sombras;
    std::vector<Edicion> Historia;
    std::size_t Hechos = 0; // changes of Historia in effect
    int Reemplazos = 0;     // nesting of the window's replacements under way
    bool TableroCambiado = false; // one of them changed the board
    bool Aplicando = false; // the aids themselves are writing a cell
    bool PorNotas = false;  // ... a note toggled
    bool ModoNotas = false;
    bool Terminado = false;
    QString UltimoMensaje;
    QString NotaTexto;
    int Generacion = 0; // of the board: a grade for an older one is dropped
    QElapsedTimer Cronometro;
    qint64 MsFinal = 0;
    QTimer Reloj;
};
