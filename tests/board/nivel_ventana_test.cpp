// Started with --unica or a level, "Crear SUDOKU" makes a puzzle of the
// difficulty's level away from the window's thread, under the offscreen
// platform; clicks go through the window as the user's do.
#include "Calificador.h"
#include "Soluciones.h"
#include "Sudoku.h"
#include "VentanaMostrada.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Far above any creation on a loaded machine, sanitizers included.
constexpr int EsperaMaxima = 120000;

class LevelCreation : public VentanaMostrada {
  protected:
    void Pulsar(QWidget* W, QPoint Donde = {}) {
        if (Donde.isNull())
            Donde = W->rect().center();
        QTest::mouseClick(V->windowHandle(), Qt::LeftButton, {}, W->mapTo(V.get(), Donde));
    }
    void Elegir(QRadioButton* Opcion) { Pulsar(Opcion, QPoint(8, Opcion->height() / 2)); }
    // The creator the window uses, held at its start until Soltar is set
    // (or the window stops it); Llamadas counts its runs.
    void Retener() {
        V->PonerCreadorNivel([this](TipoSudoku T, Nivel N, std::uint64_t S,
                                    const std::atomic<bool>& Parar) {
            ++Llamadas;
            while (!Soltar && !Parar)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return CrearNivelAparte(T, N, S, Parar);
        });
    }
    // Let go, so that a creation held at its start can end, and the window
    // (which waits for it) goes before what the creator uses.
    void TearDown() override {
        Soltar = true;
        V.reset();
    }
    std::atomic<bool> Soltar{false};
    std::atomic<int> Llamadas{0};
};

bool EsperarPuesto(QSignalSpy& Puestos, int Cuantos) {
    return QTest::qWaitFor([&] { return Puestos.count() >= Cuantos; }, EsperaMaxima);
}

// Each creation, in either mode, is a puzzle of one solution of the level
// the difficulty names, or the level given (which overrides it); with four
// grids each grid is of it.
TEST_F(LevelCreation, EachPuzzleIsOfTheDifficultysLevel) {
    const ControlesVentana& C = V->Controles();
    const struct {
        QRadioButton* Modo;
        QRadioButton* Dificultad;
        std::optional<Nivel> Fijo;
        Nivel Esperado;
    } Casos[] = {
        {C.SuDoKuCruzado, C.DificultadBaja, {}, Nivel::Facil},
        {C.SuDoKuCruzado, C.DificultadMuyAlta, {}, Nivel::Experto},
        {C.SuDoKuNormal, C.DificultadBaja, {}, Nivel::Facil},
        {C.SuDoKuNormal, C.DificultadAlta, {}, Nivel::Dificil},
        {C.SuDoKuNormal, C.DificultadMuyAlta, Nivel::Medio, Nivel::Medio},
    };
    V->CrearConSolucionUnica(true);
    QSignalSpy Puestos(V.get(), &Sudoku::SudokuPuesto);
    int Hechos = 0;
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Modo->text().toStdString() + " " + Caso.Dificultad->text().toStdString());
        V->CrearDeNivel(Caso.Fijo);
        Elegir(Caso.Modo);
        Elegir(Caso.Dificultad);
        Pulsar(C.Command1);
        ASSERT_TRUE(EsperarPuesto(Puestos, ++Hechos));
        const Planteamiento P = PlanteamientoVisto(V->Tablero());
        EXPECT_EQ(P.Forma, Caso.Modo == C.SuDoKuNormal ? FormaPuzle::CuatroRejillas
                                                       : FormaPuzle::Samurai);
        EXPECT_EQ(ContarSoluciones(P, 2).Soluciones, 1);
        EXPECT_EQ(Calificar(P).NivelDe(), Caso.Esperado);
        if (P.Forma == FormaPuzle::CuatroRejillas)
            for (std::size_t G = 1; G <= 4; ++G) {
                Planteamiento Sola;
                Sola.Forma = FormaPuzle::UnaRejilla;
                Sola.Pistas[0] = P.Pistas[G];
                EXPECT_EQ(Calificar(Sola).NivelDe(), Caso.Esperado) << "grid " << G;
            }
    }
}

// While a puzzle is being made the window answers: more clicks on Crear
// add nothing, a difficulty is chosen, a digit is typed; the puzzle then
// comes in once, of the level chosen at the click.
TEST_F(LevelCreation, ASecondCrearIsTakenOnceAndTheWindowAnswersMeanwhile) {
    const ControlesVentana& C = V->Controles();
    V->CrearConSolucionUnica(true);
    Retener();
    QSignalSpy Puestos(V.get(), &Sudoku::SudokuPuesto);
    Elegir(C.DificultadAlta);
    Pulsar(C.Command1);
    ASSERT_TRUE(V->Creando());
    Pulsar(C.Command1);
    Pulsar(C.Command1);
    Elegir(C.DificultadBaja);
    EXPECT_TRUE(C.DificultadBaja->isChecked());
    const PosicionCelda Celda{Rejilla::A, 2, 2, 5};
    Pulsar(V->Celda(Celda));
    QTest::sendKeyEvent(QTest::KeyAction::Click, V->windowHandle(), Qt::Key_unknown,
                        QStringLiteral("7"), {});
    EXPECT_EQ(V->Texto(Celda), QStringLiteral("7"));
    EXPECT_TRUE(V->Creando());
    EXPECT_EQ(Puestos.count(), 0);

    Soltar = true;
    ASSERT_TRUE(EsperarPuesto(Puestos, 1));
    // Nothing else is on its way.
    EXPECT_FALSE(V->Creando());
    EXPECT_EQ(Llamadas, 1);
    EXPECT_EQ(Puestos.count(), 1);
    EXPECT_EQ(Calificar(PlanteamientoVisto(V->Tablero())).NivelDe(), Nivel::Dificil);
}

// A mode change while a puzzle is being made stops it: its puzzle never
// comes in, the next Crear makes one of the new mode.
TEST_F(LevelCreation, AModeChangeDropsThePuzzleUnderWay) {
    const ControlesVentana& C = V->Controles();
    V->CrearConSolucionUnica(true);
    Retener();
    QSignalSpy Puestos(V.get(), &Sudoku::SudokuPuesto);
    Elegir(C.DificultadBaja);
    Pulsar(C.Command1);
    ASSERT_TRUE(V->Creando());
    Elegir(C.SuDoKuNormal);
    EXPECT_FALSE(V->Creando());
    EXPECT_EQ(V->Tipo(), TipoSudoku::Normal);

    Soltar = true;
    Pulsar(C.Command1);
    // The stopped one's answer was queued before this one's: both have
    // been looked at once this one is in.
    ASSERT_TRUE(EsperarPuesto(Puestos, 1));
    EXPECT_EQ(Llamadas, 2);
    EXPECT_EQ(Puestos.count(), 1);
    EXPECT_EQ(V->Tipo(), TipoSudoku::Normal);
    EXPECT_EQ(PlanteamientoVisto(V->Tablero()).Forma, FormaPuzle::CuatroRejillas);
}

} // namespace
