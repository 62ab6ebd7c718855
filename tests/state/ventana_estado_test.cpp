// "Guardar Estado" and "Recuperar Estado" on the real window, offscreen:
// what the buttons do to the cells and what the user is told.
#include "FicheroEstado.h"
#include "Sudoku.h"
#include "VigiaAviso.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Clicks Boton and returns the text of the warning it shows, closing the
// warning from inside its own event loop; nothing when none appears.
std::optional<QString> PulsarYLeerAviso(QPushButton* Boton) {
    const VigiaAviso Vigia;
    Boton->click();
    return Vigia.Aviso();
}

class StateButtons : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Directorio.isValid());
        ASSERT_TRUE(QDir::setCurrent(Directorio.path()));
    }
    void TearDown() override { QDir::setCurrent(Antes); }

    QString Antes = QDir::currentPath();
    QTemporaryDir Directorio;
    Sudoku Ventana;
};

TEST_F(StateButtons, AFailedSaveWarnsWithTheReasonAndLeavesWhatWasThere) {
    // A directory where the file should go: no user, root included, can replace it.
    ASSERT_TRUE(QDir().mkdir(NombreFicheroEstado));
    const std::optional<QString> Aviso = PulsarYLeerAviso(Ventana.Controles().Guardar);
    ASSERT_TRUE(Aviso);
    EXPECT_TRUE(Aviso->contains(NombreFicheroEstado)) << Aviso->toStdString();
    EXPECT_TRUE(Aviso->contains(QStringLiteral("carpeta"))) << Aviso->toStdString();
    EXPECT_TRUE(QFileInfo(NombreFicheroEstado).isDir());
}

TEST_F(StateButtons, RestoreGivesBackTheCellsAndTouchesNothingElse) {
    Ventana.Controles().Command1->click();
    Ventana.Controles().SuDoKuNormal->click(); // empties the board, hides grid A
    const PosicionCelda A11{Rejilla::A, 1, 1, 1}, B33{Rejilla::B, 3, 3, 1};
    Ventana.PonerTexto(A11, QStringLiteral("oculta €"));
    Ventana.PonerDragMode(A11, ModoArrastre::Pista);
    Ventana.PonerTexto(B33, QStringLiteral("4"));
    ASSERT_FALSE(PulsarYLeerAviso(Ventana.Controles().Guardar));

    Ventana.Controles().SuDoKuCruzado->click(); // empties the board again, shows grid A
    Ventana.Controles().DificultadMuyAlta->click();
    const Cuadricula Base = Ventana.Generacion().Base;
    const Cuadricula SolucionA = Ventana.Generacion().SolucionA;
    ASSERT_FALSE(PulsarYLeerAviso(Ventana.Controles().Recuperar));

    EXPECT_EQ(Ventana.Texto(A11), QStringLiteral("oculta €"));
    EXPECT_EQ(Ventana.DragMode(A11), ModoArrastre::Pista);
    EXPECT_EQ(Ventana.Texto(B33), QStringLiteral("4"));
    EXPECT_EQ(Ventana.DragMode(B33), ModoArrastre::Ordinaria);
    EXPECT_TRUE(Ventana.Visible(A11)); // shown as the mode left it
    EXPECT_TRUE(Ventana.Controles().SuDoKuCruzado->isChecked());
    EXPECT_TRUE(Ventana.SudokuCreado());
    EXPECT_EQ(Ventana.Generacion().NumeroPistas, 25);
    EXPECT_TRUE(Ventana.Generacion().Base == Base);
    EXPECT_TRUE(Ventana.Generacion().SolucionA == SolucionA);
}

TEST_F(StateButtons, ADamagedFileWarnsAndLeavesTheBoard) {
    QFile Fichero(NombreFicheroEstado);
    ASSERT_TRUE(Fichero.open(QIODevice::WriteOnly));
    Fichero.write(QByteArray("9\r\n2\r\n").repeated(405));
    Fichero.close();
    const PosicionCelda P{Rejilla::E, 2, 2, 5};
    Ventana.PonerTexto(P, QStringLiteral("7"));

    const std::optional<QString> Aviso = PulsarYLeerAviso(Ventana.Controles().Recuperar);
    ASSERT_TRUE(Aviso);
    EXPECT_TRUE(Aviso->contains(QStringLiteral("dañado"))) << Aviso->toStdString();
    EXPECT_TRUE(Aviso->contains(QStringLiteral("no ha cambiado"))) << Aviso->toStdString();
    EXPECT_EQ(Ventana.Texto(P), QStringLiteral("7"));
    EXPECT_EQ(Ventana.Texto({Rejilla::A, 1, 1, 1}), QString());
}

TEST_F(StateButtons, WithoutAFileRestoreSaysNothingAndChangesNothing) {
    Ventana.PonerTexto({Rejilla::C, 1, 2, 3}, QStringLiteral("5"));
    EXPECT_FALSE(PulsarYLeerAviso(Ventana.Controles().Recuperar));
    EXPECT_EQ(Ventana.Texto({Rejilla::C, 1, 2, 3}), QStringLiteral("5"));
}

// A cell takes no more than the file holds, typed or pasted; what it holds
// saves and restores whole.
TEST_F(StateButtons, ACellHoldsNoMoreThanTheLimitPastedTextIncluded) {
    const PosicionCelda P{Rejilla::B, 2, 3, 4};
    CeldaSudoku* Celda = Ventana.Celda(P);
    QApplication::clipboard()->setText(QString(10 * 1000 * 1000, u'5'));
    Celda->setFocus();
    Celda->paste();
    EXPECT_EQ(Ventana.Texto(P).size(), LongitudMaximaTexto);
    Celda->insert(QStringLiteral("6"));
    EXPECT_EQ(Ventana.Texto(P).size(), LongitudMaximaTexto);

    ASSERT_FALSE(PulsarYLeerAviso(Ventana.Controles().Guardar));
    EXPECT_LE(QFileInfo(NombreFicheroEstado).size(), TamanoMaximoFicheroEstado);
    Ventana.PonerTexto(P, QString());
    ASSERT_FALSE(PulsarYLeerAviso(Ventana.Controles().Recuperar));
    EXPECT_EQ(Ventana.Texto(P), QString(LongitudMaximaTexto, u'5'));
}

} // namespace
