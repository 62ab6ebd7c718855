// What Qt itself shows inside the window reads in Spanish: the PDF file
// dialog, the buttons of message boxes, a cell's context menu and the
// reasons Qt gives for a failed file operation.
#include "Impresion.h"
#include "Sudoku.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

void PrintTo(const QString& Texto, std::ostream* Salida) {
    *Salida << '"' << Texto.toStdString() << '"';
}

namespace {

// Runs Leer on the first modal dialog that comes up; a dialog Leer leaves
// open is rejected, so that a failed test does not hang.
void AlAparecerDialogo(std::function<void(QWidget&)> Leer) {
    auto* Reloj = new QTimer;
    QObject::connect(Reloj, &QTimer::timeout, Reloj, [Reloj, Leer] {
        QWidget* Dialogo = QApplication::activeModalWidget();
        if (Dialogo == nullptr || !Dialogo->isVisible())
            return;
        Reloj->stop();
        Reloj->deleteLater();
        Leer(*Dialogo);
        if (Dialogo->isVisible())
            qobject_cast<QDialog*>(Dialogo)->reject();
    });
    Reloj->start(5);
}

// Menu texts without their mnemonic and shortcut: "&Deshacer\tCtrl+Z".
QString SinAdornos(QString Texto) {
    Texto = Texto.section(u'\t', 0, 0);
    Texto.remove(u'&');
    return Texto;
}

class SpanishTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Ventana.PonerOrigenImpresora([]() -> ConsultaImpresora {
            return {ConsultaImpresora::Tipo::SinPredeterminada, nullptr, {}};
        });
        Ventana.show();
        Ventana.Controles().Command1->click();
    }

    QTemporaryDir Dir;
    Sudoku Ventana;
};

// With no printer, IMPRIMIR offers a PDF file: the question and the file
// dialog are Spanish all through.
TEST_F(SpanishTexts, ThePdfDialogs) {
    QStringList BotonesPregunta, Etiquetas, Columnas, Cortadas;
    int Anchura = 0, Vista = 0;
    AlAparecerDialogo([&](QWidget& Dialogo) {
        auto* Caja = qobject_cast<QMessageBox*>(&Dialogo);
        ASSERT_NE(Caja, nullptr);
        for (QAbstractButton* B : Caja->buttons())
            BotonesPregunta.append(B->text());
        AlAparecerDialogo([&](QWidget& Segundo) {
            auto* Selector = qobject_cast<QFileDialog*>(&Segundo);
            ASSERT_NE(Selector, nullptr);
            for (auto Etiqueta : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                  QFileDialog::Accept, QFileDialog::Reject})
                Etiquetas.append(Selector->labelText(Etiqueta));
            const auto* Lista = Selector->findChild<QTreeView*>();
            ASSERT_NE(Lista, nullptr);
            const QHeaderView* Cabecera = Lista->header();
            for (int C = 0; C < Cabecera->count(); ++C) {
                Columnas.append(Lista->model()->headerData(C, Qt::Horizontal).toString());
                // Wide enough for its Spanish title.
                if (Cabecera->sectionSize(C) < Cabecera->sectionSizeHint(C))
                    Cortadas.append(Columnas.back());
                Anchura += Cabecera->sectionSize(C);
            }
            Vista = Lista->viewport()->width();
        });
        Caja->button(QMessageBox::Yes)->click();
    });

    Ventana.Controles().Imprimir->click();

    BotonesPregunta.sort();
    EXPECT_EQ(BotonesPregunta, QStringList({QStringLiteral("&No"), QStringLiteral("&Sí")}));
    EXPECT_EQ(Etiquetas,
              QStringList({QStringLiteral("Ver en:"), QStringLiteral("&Nombre de fichero:"),
                           QStringLiteral("Ficheros de tipo:"), QStringLiteral("&Guardar"),
                           QStringLiteral("Cancelar")}));
    EXPECT_EQ(Columnas,
              QStringList({QStringLiteral("Nombre"), QStringLiteral("Tamaño"),
                           QStringLiteral("Tipo"), QStringLiteral("Última modificación")}));
    EXPECT_EQ(Cortadas, QStringList());
    // All of them in sight, with no need to scroll across.
    EXPECT_LE(Anchura, Vista);
}

// A save that fails: the warning's button and its reason.
TEST_F(SpanishTexts, AFailureWarning) {
    // A folder where the state file goes: it cannot be written.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("SuDoKu.QDT")));
    QString Texto;
    QStringList Botones;
    AlAparecerDialogo([&](QWidget& Dialogo) {
        auto* Aviso = qobject_cast<QMessageBox*>(&Dialogo);
        ASSERT_NE(Aviso, nullptr);
        Texto = Aviso->text();
        for (QAbstractButton* B : Aviso->buttons())
            Botones.append(B->text());
    });

    Ventana.Controles().Guardar->click();

    QDir::current().rmdir(QStringLiteral("SuDoKu.QDT"));
    EXPECT_EQ(Botones, QStringList({QStringLiteral("Aceptar")}));
    EXPECT_TRUE(Texto.contains(QStringLiteral("en su lugar hay una carpeta")))
        << Texto.toStdString();
}

TEST_F(SpanishTexts, ACellsContextMenu) {
    // A cell the user types in: clues have no menu.
    QLineEdit* Celda = nullptr;
    for (const PosicionCelda& P : CeldasDe(Rejilla::A)) {
        if (Celda == nullptr && Ventana.DragMode(P) == ModoArrastre::Ordinaria)
            Celda = Ventana.Celda(P);
    }
    ASSERT_NE(Celda, nullptr);
    QContextMenuEvent Evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                             Celda->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Celda, &Evento);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    QStringList Textos;
    for (const QAction* A : Menu->actions())
        if (!A->isSeparator())
            Textos.append(SinAdornos(A->text()));
    Menu->close();
    EXPECT_EQ(Textos, QStringList({QStringLiteral("Deshacer"), QStringLiteral("Rehacer"),
                                   QStringLiteral("Cortar"), QStringLiteral("Copiar"),
                                   QStringLiteral("Pegar"), QStringLiteral("Borrar"),
                                   QStringLiteral("Seleccionar todo")}));
}

// The reasons Qt gives when a file cannot be written, as the window shows
// them after a failed save.
struct CasoFallo {
    const char* Nombre;
    const char* Ruta; // under the scratch folder
    const char* Motivo;
    friend void PrintTo(const CasoFallo& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class FailureReason : public ::testing::TestWithParam<CasoFallo> {};

TEST_P(FailureReason, IsInSpanish) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("carpeta")));
    QSaveFile Fichero(Dir.filePath(QString::fromUtf8(GetParam().Ruta)));
    ASSERT_FALSE(Fichero.open(QIODevice::WriteOnly));
    EXPECT_EQ(Fichero.errorString(), QString::fromUtf8(GetParam().Motivo));
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailureReason,
    ::testing::Values(CasoFallo{"AFolder", "carpeta",
                                "El nombre de archivo se refiere a un directorio"},
                      CasoFallo{"AMissingFolder", "no/existe/SuDoKu.QDT",
                                "No hay ningún fichero o directorio con ese nombre"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

} // namespace
