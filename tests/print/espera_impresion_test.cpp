// IMPRIMIR's waits can be left: a close request during a print wait that
// never ends closes the window at once; clicks and keys during a wait are
// dropped, not delivered later; and once a page is sent the window is the
// user's again at once, while the queue is watched in the background.
#include "Sudoku.h"

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Rejects every modal dialog that comes up (the offer of a PDF file), so a
// test never hangs on one.
class Rechazador : public QObject {
  public:
    Rechazador() {
        connect(&Reloj, &QTimer::timeout, this, [this] {
            if (auto* D = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++Vistos;
                D->reject();
            }
        });
        Reloj.start(5);
    }
    int Vistos = 0;

  private:
    QTimer Reloj;
};

QStringList Textos(const Sudoku& V) {
    QStringList Lista;
    for (const PosicionCelda& P : CeldasDelTablero)
        Lista << V.Texto(P) + QString::number(static_cast<int>(V.DragMode(P)));
    return Lista;
}

// An open cell of grid B, out from under grid A.
PosicionCelda CeldaAbierta(const Sudoku& V) {
    for (const PosicionCelda& P : CeldasDe(Rejilla::B))
        if (V.DragMode(P) != ModoArrastre::Pista && P.Z == 1 && P.V == 1)
            return P;
    return {Rejilla::B, 1, 1, 1};
}

class PrintWait : public ::testing::Test {
  protected:
    void SetUp() override {
        // A look-up that never ends until the test lets it go.
        V.PonerOrigenImpresora([Suelta = Suelta, Devuelta = Devuelta]() -> ConsultaImpresora {
            Suelta.wait_for(60s);
            *Devuelta = true;
            return {ConsultaImpresora::Tipo::SinPredeterminada, nullptr, {}};
        });
        V.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&V));
        V.Controles().Command1->click();
        ASSERT_TRUE(V.SudokuCreado());
    }
    void TearDown() override { Soltar.set_value(); }

    std::promise<void> Soltar;
    std::shared_future<void> Suelta = Soltar.get_future().share();
    // Whether the look-up has given its answer; it may outlive the test.
    std::shared_ptr<std::atomic<bool>> Devuelta = std::make_shared<std::atomic<bool>>(false);
    Sudoku V;
};

TEST_F(PrintWait, ACloseRequestDuringAWaitThatNeverEndsClosesTheWindowAtOnce) {
    // Waits longer than the look-up's own 60 s: the click comes back before
    // the look-up answers only if the close ended the wait.
    V.PonerEsperasImpresion(600s, 600s);
    Rechazador Dialogos;
    bool Cerrada = false;
    QTimer::singleShot(200, &V, [&] {
        Cerrada = true;
        V.close();
    });

    V.Controles().Imprimir->click();

    ASSERT_TRUE(Cerrada) << "the close request never came";
    EXPECT_FALSE(*Devuelta) << "the wait went on until the look-up answered";
    EXPECT_FALSE(V.isVisible());
    EXPECT_EQ(Dialogos.Vistos, 0) << "a dialog came up for a closed window";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintWait, ClicksAndKeysDuringTheWaitChangeNothing) {
    V.PonerEsperasImpresion(500ms, 500ms);
    const PosicionCelda Celda = CeldaAbierta(V);
    const std::string Antes = Textos(V).join(u' ').toStdString();
    Rechazador Dialogos;
    bool Intentado = false;
    QTimer::singleShot(50, &V, [&] {
        Intentado = true;
        QTest::mouseClick(V.Controles().SuDoKuNormal, Qt::LeftButton);
        QTest::mouseClick(V.Controles().Command1, Qt::LeftButton);
        QTest::keyClicks(V.Celda(Celda), QStringLiteral("7"));
        QTest::mouseClick(V.Controles().Imprimir, Qt::LeftButton);
    });

    V.Controles().Imprimir->click();
    // Whatever was held back would arrive before a call queued now.
    bool Entregado = false;
    QMetaObject::invokeMethod(&V, [&] { Entregado = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Entregado; }, 30000));

    ASSERT_TRUE(Intentado);
    EXPECT_EQ(Textos(V).join(u' ').toStdString(), Antes);
    EXPECT_TRUE(V.Controles().SuDoKuCruzado->isChecked());
    EXPECT_EQ(Dialogos.Vistos, 1) << "one offer of a PDF file, for the one print";
}

// After the page is sent, the queue is watched in the background: the
// window takes input while the watch goes on, and what the watch finds is
// said in a message that does not hold the window.
TEST_F(PrintWait, AfterAPageIsSentTheWindowTakesInputAtOnce) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Ruta = Dir.filePath(QStringLiteral("pagina.pdf"));
    V.PonerOrigenImpresora([Ruta]() -> ConsultaImpresora {
        auto Impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Impresora->setOutputFormat(QPrinter::PdfFormat);
        Impresora->setOutputFileName(Ruta);
        return {ConsultaImpresora::Tipo::Lista, std::move(Impresora), {}};
    });
    V.PonerEsperasImpresion(5000ms, 5000ms);
    Rechazador Dialogos;
    std::atomic<bool> Vigilando = false, Vigilado = false;
    V.PonerVigilanciaCola([&, Suelta = Suelta](const QPrinter&) -> std::optional<QString> {
        Vigilando = true;
        Suelta.wait_for(20s);
        Vigilado = true;
        return QStringLiteral("La página está en la cola, pero no se imprime. Prueba.");
    });

    V.Controles().Imprimir->click();

    // The watch starts on its own thread, maybe only after the click is back;
    // it ends only when let go below, so a click that waited for it would
    // have come back after its 20 s, with it ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vigilando.load(); }, 30000)) << "no watch";
    EXPECT_FALSE(Vigilado) << "the click came back only once the watch had ended";
    const PosicionCelda Celda = CeldaAbierta(V);
    V.PonerTexto(Celda, {});
    QTest::keyClicks(V.Celda(Celda), QStringLiteral("5"));
    EXPECT_EQ(V.Texto(Celda), QStringLiteral("5"));

    Soltar.set_value();
    Soltar = std::promise<void>();
    QMessageBox* Aviso = nullptr;
    const auto Buscar = [&] {
        for (QWidget* W : QApplication::topLevelWidgets())
            if (auto* Caja = qobject_cast<QMessageBox*>(W); Caja != nullptr && Caja->isVisible())
                Aviso = Caja;
        return Aviso != nullptr;
    };
    EXPECT_TRUE(QTest::qWaitFor(Buscar, 10000)) << "no message from the watch";
    ASSERT_NE(Aviso, nullptr);
    EXPECT_TRUE(Aviso->text().contains(QStringLiteral("no se imprime")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Aviso->close();
}

} // namespace
