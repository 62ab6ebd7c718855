// The window started with a puzzle file, offscreen: the clues as a creation
// leaves them, the layout the puzzle needs, a created board for IMPRIMIR,
// the saved board left alone; a file it cannot show is said in a message.
#include "FicheroEstado.h"
#include "LecturaPuzles.h"
#include "Sudoku.h"
#include "VigiaAviso.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray Fixture(const char* Nombre) {
    return QFile::encodeName(QStringLiteral(PUZLES_DIR "/") + QLatin1String(Nombre));
}

// The text of the warning that shows, closed from inside its own event
// loop; nothing if none shows within Techo milliseconds (a warning is
// scheduled at once, so a short while tells that none comes).
std::optional<QString> EsperarAviso(int Techo = 10000) {
    const VigiaAviso Vigia;
    QElapsedTimer Reloj;
    Reloj.start();
    while (!Vigia.Aviso() && Reloj.elapsed() < Techo)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return Vigia.Aviso();
}

class OpenAPuzzle : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Directorio.isValid());
        ASSERT_TRUE(QDir::setCurrent(Directorio.path()));
        QFile Guardado(NombreFicheroEstado);
        ASSERT_TRUE(Guardado.open(QIODevice::WriteOnly));
        Guardado.write("guardado\r\n");
    }
    void TearDown() override {
        // The saved board stays as it was, whatever was opened.
        QFile Guardado(NombreFicheroEstado);
        EXPECT_TRUE(Guardado.open(QIODevice::ReadOnly));
        EXPECT_EQ(Guardado.readAll(), "guardado\r\n");
        QDir::setCurrent(Antes);
    }

    QString Antes = QDir::currentPath();
    QTemporaryDir Directorio;
    Sudoku Ventana;
};

TEST_F(OpenAPuzzle, ASamuraiShowsItsCluesAsClues) {
    const auto Tablero = PuzleParaVentana(Fixture("samurai-lineas.txt"));
    ASSERT_TRUE(Tablero) << Tablero.Error().Motivo.toStdString();
    Ventana.show();
    Ventana.AbrirPuzle(Tablero);
    EXPECT_TRUE(Ventana.SudokuCreado());
    EXPECT_TRUE(Ventana.Controles().SuDoKuCruzado->isChecked());
    int Pistas = 0;
    for (const PosicionCelda& P : CeldasDelTablero) {
        EXPECT_EQ(Ventana.Texto(P), Tablero->Texto(P));
        EXPECT_EQ(Ventana.DragMode(P), Tablero->DragMode(P));
        Pistas +=
            Ventana.DragMode(P) == ModoArrastre::Pista && CeldaALaVista(P, TipoSudoku::Cruzado);
    }
    EXPECT_GT(Pistas, 100);
    EXPECT_FALSE(EsperarAviso(300));
}

TEST_F(OpenAPuzzle, FourGridsOpenInNormal) {
    const auto Tablero = PuzleParaVentana(Fixture("cuatro-rejillas.txt"));
    ASSERT_TRUE(Tablero) << Tablero.Error().Motivo.toStdString();
    Ventana.AbrirPuzle(Tablero);
    EXPECT_TRUE(Ventana.Controles().SuDoKuNormal->isChecked());
    EXPECT_EQ(Ventana.Tipo(), TipoSudoku::Normal);
    // B's corner block, which grid A covers in a Samurai, is in view, clue and all.
    const PosicionCelda B33{Rejilla::B, 3, 3, 1};
    EXPECT_EQ(Ventana.Texto(B33), QStringLiteral("5"));
    EXPECT_EQ(Ventana.DragMode(B33), ModoArrastre::Pista);
    EXPECT_TRUE(Ventana.Visible(B33));
    EXPECT_FALSE(Ventana.Visible({Rejilla::A, 2, 2, 5}));
}

TEST_F(OpenAPuzzle, WhatItCannotShowIsSaidAndTheBoardStaysEmpty) {
    struct Caso {
        QByteArray Ruta;
        const char* Dice;
    };
    for (const Caso& C : {Caso{Fixture("rejilla.sdk"), "una sola rejilla de 9 x 9"},
                          Caso{"no-existe.txt", "no existe"},
                          Caso{Fixture("escasos.txt").replace("escasos.txt", ""), "carpeta"}}) {
        Sudoku Otra;
        Otra.show();
        Otra.AbrirPuzle(PuzleParaVentana(C.Ruta));
        const std::optional<QString> Aviso = EsperarAviso();
        ASSERT_TRUE(Aviso) << C.Dice;
        EXPECT_TRUE(Aviso->contains(QString::fromUtf8(C.Dice))) << Aviso->toStdString();
        EXPECT_FALSE(Otra.SudokuCreado());
        for (const PosicionCelda& P : CeldasDelTablero)
            ASSERT_TRUE(Otra.Texto(P).isEmpty());
    }
}

} // namespace
