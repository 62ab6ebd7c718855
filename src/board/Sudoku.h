#pragma once
// The program's one window. The widget itself is the client area: the frame
// lines are painted on it beneath the 405 cells and the three panels.
//
// It is an editor of a board value: a creation, or printing, copies one in
// or out (PonerTablero, Tablero), and the state file works on it through
// CeldasTablero. Each grid has its own 81 cells, so the four shared blocks
// exist twice, grid A's cells lying on top of the outer grids' cells.

#include "Azar.h"
#include "CeldaSudoku.h"
#include "CeldasTablero.h"
#include "Dibujo.h"
#include "Disposicion.h"
#include "Fallo.h"
#include "Generador.h"
#include "Impresion.h"
#include "Niveles.h"
#include "TableroMemoria.h"
#include "TrabajoAparte.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The window's controls, by the names the layout gives them.
struct ControlesVentana {
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* DificultadBaja = nullptr;
    QRadioButton* DificultadMedia = nullptr;
    QRadioButton* DificultadAlta = nullptr;
    QRadioButton* DificultadMuyAlta = nullptr;
    QRadioButton* SuDoKuNormal = nullptr;
    QRadioButton* SuDoKuCruzado = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Guardar = nullptr;
    QPushButton* Recuperar = nullptr;
    QPushButton* Salir = nullptr;
};

class Sudoku : public QWidget, public CeldasTablero {
    Q_OBJECT
  public:
    explicit Sudoku(QWidget* Padre = nullptr);
    // Stops a creation under way and waits for its thread.
    ~Sudoku() override;

    // The board cells.
    QString Texto(const PosicionCelda& P) const override;
    void PonerTexto(const PosicionCelda& P, const QString& Texto) override;
    ModoArrastre DragMode(const PosicionCelda& P) const override;
    void PonerDragMode(const PosicionCelda& P, ModoArrastre Modo) override;
    bool Visible(const PosicionCelda& P) const override;
    void PonerVisible(const PosicionCelda& P, bool Mostrar) override;
    CeldaSudoku* Celda(const PosicionCelda& P) const;

    // The board as a value, and back: the window edits a board value. A
    // board of the other layout switches the layout first, as a click on
    // its option does. Taking a board in sets every cell at once, shows or
    // hides grid A for the layout, and then moves the focus on once if the
    // cell that had it can take it no longer.
    TableroMemoria Tablero() const;
    void PonerTablero(const TableroMemoria& Nuevo);
    TipoSudoku Tipo() const;

    // A puzzle the program was started with: its clues as a creation leaves
    // them, a created board for IMPRIMIR; the saved board stays. A failure
    // is told in a message once the window shows, and the board stays empty.
    void AbrirPuzle(const Resultado<TableroMemoria>& Puzle);

    // Grid operations.
    void BorrarCeldas(Rejilla R);
    void MostrarCruzadoA(bool Mostrar);

    // Line1(0) to Line1(3), the middle pieces of grid A's frame.
    bool Line1Visible(int Indice) const { return VisibleLine1.at(Indice); }
    void MostrarLine1(int Indice, bool Mostrar);

    // For a layer of aids beside the board (Ayudas); the window as started
    // without it uses none of this. Widens the client area to Ancho x Alto
    // twips at full size and lets the user resize the window: everything
    // then takes the largest scale that fits.
    void AmpliarCliente(int AnchoTwips, int AltoTwips);

  signals:
    // SALIR, just before the program ends at once: the last moment to
    // remove what the program made for itself (its runtime folder).
    void Saliendo();
    // A puzzle made away from the window's thread has been taken in.
    void SudokuPuesto();
    // Every control has just been placed at this scale.
    void Dispuesta(const EscalaVentana& Escala);
    // Around whatever replaces the whole board (a creation, a restore, a
    // change of layout, a puzzle opened): true before, false after, and
    // then whether the board did change (a failed restore leaves it).
    void ReemplazoTablero(bool Empieza, bool Cambiado = true);
    // The window is going, its cells with it: whoever watches them lets go.
    void Destruyendose();

  public:
    // The colours the window draws its board in, on white paper: what
    // "IMPRIMIR" puts on the page.
    ColoresTablero ColoresImpresion() const;

    // How every cell runs a clue's drag (see CeldaSudoku).
    void PonerEjecutorArrastre(const CeldaSudoku::EjecutorArrastre& Ejecutor);

    // Where "IMPRIMIR" gets its printer (ImpresoraPredeterminada unless
    // replaced), and how long the window waits for the look-up and for the
    // sending of the page before it tells the user that the print service
    // does not answer.
    void PonerOrigenImpresora(OrigenImpresora Nuevo) { Origen = std::move(Nuevo); }
    // What watches the queue after a page is sent (ColaDetenidaTrasEnviar
    // unless replaced): it runs in the background, on a thread of its own.
    using VigilanciaCola = std::function<std::optional<QString>(const QPrinter&)>;
    void PonerVigilanciaCola(VigilanciaCola Nueva) { Vigilancia = std::move(Nueva); }
    void PonerEsperasImpresion(std::chrono::milliseconds Consulta,
                               std::chrono::milliseconds Envio) {
        EsperaConsulta = Consulta;
        EsperaEnvio = Envio;
    }

    // Read-only views for tests and benchmarks: the user reaches these
    // through the controls alone.
    const ControlesVentana& Controles() const { return Mandos; }
    bool SudokuCreado() const { return Creado; }
    const Generador& Generacion() const { return Gen; }
    // How many pixels the window's twips take: the full size unless the
    // screen is too small for it (see EscalaVentana).
    const EscalaVentana& Escala() const { return EscalaActual; }

    // With true (the program started with --unica), each creation is a
    // puzzle of one solution of the chosen difficulty's level (Dificultades),
    // made away from the window's thread: the window keeps answering, and a
    // Crear while one is being made is dropped. A mode change or Recuperar
    // Estado meanwhile stops it, and its puzzle is never shown.
    void CrearConSolucionUnica(bool Si) { Unica = Si; }
    // With a level (--nivel), every such creation is of it, whatever the
    // difficulty; it implies one solution.
    void CrearDeNivel(std::optional<Nivel> N) {
        NivelFijo = N;
        Unica = Unica || N.has_value();
    }
    // Whether a creation is being made away from the window's thread.
    bool Creando() const { return Aparte != nullptr; }
    // What makes a puzzle of a level away from the window's thread: the real
    // making (CrearNivelAparte) unless replaced. It runs on a thread of its
    // own, and gives up soon once Parar is set.
    using CreadorNivel = std::function<ResultadoNivel(TipoSudoku, Nivel, std::uint64_t Semilla,
                                                      const std::atomic<bool>& Parar)>;
    void PonerCreadorNivel(CreadorNivel Nuevo) { Creador = std::move(Nuevo); }

    // Says, without holding the window, what the watch of the print queue
    // found after a page was sent.
    void AvisarCola(const QString& Texto);

  protected:
    void paintEvent(QPaintEvent* E) override;
    bool event(QEvent* E) override;
    void closeEvent(QCloseEvent* E) override;
    void resizeEvent(QResizeEvent* E) override;

  private:
    // Handlers of the window's events.
    void Form_Load();
    void ElegirDificultad(std::int16_t Pistas);
    void SuDoKuCruzado_Click() {
        DejarCreacion();
        CambiarDisposicion(TipoSudoku::Cruzado);
    }
    void SuDoKuNormal_Click() {
        DejarCreacion();
        CambiarDisposicion(TipoSudoku::Normal);
    }
    void Command1_Click();
    // A puzzle of level N, made on a thread of its own and taken in once
    // back on the window's thread (TomarCreacion).
    void CrearAparte(Nivel N);
    struct CreacionAparte {
        std::atomic<bool> Parar{false};
    };
    void TomarCreacion(const std::shared_ptr<CreacionAparte>& Cual, Nivel N,
                       const ResultadoNivel& R);
    // Stops the creation under way, if any: its puzzle is never shown.
    void DejarCreacion();
    [[noreturn]] void Salir_Click();
    void GuardarEstado();   // in SudokuEstado.cpp
    void RecuperarEstado(); // in SudokuEstado.cpp
    void Imprimir_Click();  // in SudokuImpresion.cpp

    void CrearControles();
    // Places every control and sets the fonts and the window's size at the
    // scale given.
    void Disponer(const EscalaVentana& Nueva);
    // The largest scale at which the window, its frame of MarcoExtra
    // pixels included, fits the screen's free area.
    EscalaVentana EscalaParaLaPantalla(const QSize& MarcoExtra) const;
    void OrdenarTabulacion();
    // Moves the focus on when the cell P had it and can take it no longer.
    void ConservarFoco(const PosicionCelda& P);
    void MoverFoco(const PosicionCelda& Desde, Direccion Sentido);
    void CambiarDisposicion(TipoSudoku Nuevo);

    ControlesVentana Mandos;
    bool Creado = false; // a puzzle exists in this run
    bool Unica = false;
    std::optional<Nivel> NivelFijo;
    // The creation under way, none when null; its thread is joined before
    // the next one starts, or when the window goes.
    std::shared_ptr<CreacionAparte> Aparte;
    std::thread HiloCreacion;
    CreadorNivel Creador;
    AzarReloj Azar;
    // Holds Base, SolucionA and NumeroPistas.
    Generador Gen{Azar};

    std::array<CeldaSudoku*, TotalCeldas> Celdas{};
    OrigenImpresora Origen = ImpresoraPredeterminada;
    VigilanciaCola Vigilancia = ColaDetenidaTrasEnviar;
    // The default source waits 4 s for each of its two answers.
    std::chrono::milliseconds EsperaConsulta{10000};
    std::chrono::milliseconds EsperaEnvio{30000};
    bool Imprimiendo = false;
    EsperaTrabajo EsperaImpresion;
    std::array<bool, NumeroLine1> VisibleLine1{true, true, true, true};
    // Under a window manager the frame is known only once the window is
    // mapped: centring is repeated then.
    bool MarcoPorCentrar = true;
    EscalaVentana EscalaActual;
    // The client area in twips at full size, and whether the user may
    // resize the window (AmpliarCliente).
    int AnchoTwips = AnchoCliente;
    int AltoTwips = AltoCliente;
    bool TamanoLibre = false;
    bool Ajustando = false; // laying out for a size the window already has
};

// Tells whoever listens (the aids), for as long as it lives, that the whole
// board is being replaced (Sudoku::ReemplazoTablero).
class ReemplazoDeTablero {
  public:
    explicit ReemplazoDeTablero(Sudoku& V) : Ventana(V) { emit Ventana.ReemplazoTablero(true); }
    ~ReemplazoDeTablero() { emit Ventana.ReemplazoTablero(false, Cambiado); }
    ReemplazoDeTablero(const ReemplazoDeTablero&) = delete;
    ReemplazoDeTablero& operator=(const ReemplazoDeTablero&) = delete;

    // The board stayed as it was after all.
    void Intacto() { Cambiado = false; }

  private:
    Sudoku& Ventana;
    bool Cambiado = true;
};

// Centres the window's outer frame on its whole screen, under a busy pointer;
// never off the screen (PosicionVentana).
void CentrarForm(QWidget& X);

// Where CentrarForm puts a frame of size Marco on a screen whose whole area
// is Pantalla and whose area left by panels and docks is Disponible: centred
// on the whole screen. Along an axis where the frame does not fit the
// available area, at that area's start instead, so that the title bar is on
// the screen and the rest can be brought in by moving the window; where it
// fits, kept inside the available area.
QPoint PosicionVentana(const QRect& Pantalla, const QRect& Disponible, const QSizeF& Marco);

// A Samurai or four grids of level N, from a source seeded with Semilla,
// with clues in pairs under a half turn, as a book makes them. Parar stops
// it early (as a failure).
ResultadoNivel CrearNivelAparte(TipoSudoku Tipo, Nivel N, std::uint64_t Semilla,
                                const std::atomic<bool>& Parar);
