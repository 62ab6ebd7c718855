// The command line and the choice of platform, answered before any window.
#include "Arranque.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

struct CasoOrdenes {
    const char* Nombre;
    QStringList Argumentos; // after the program's name
    bool Terminar;
    int Codigo;
    QStringList EnSalida; // texts the standard output holds
    QStringList EnError;  // texts the standard error holds
    friend void PrintTo(const CasoOrdenes& Caso, std::ostream* Salida) { *Salida << Caso.Nombre; }
};

class Ordenes : public ::testing::TestWithParam<CasoOrdenes> {};

TEST_P(Ordenes, Respuesta) {
    const CasoOrdenes& Caso = GetParam();
    const ResultadoOrdenes R =
        AnalizarOrdenes(QStringList{QStringLiteral("sudoku-velta")} + Caso.Argumentos);
    EXPECT_EQ(R.Terminar, Caso.Terminar);
    EXPECT_EQ(R.Codigo, Caso.Codigo);
    for (const QString& T : Caso.EnSalida)
        EXPECT_TRUE(R.Salida.contains(T)) << T.toStdString() << " not in:\n"
                                          << R.Salida.toStdString();
    for (const QString& T : Caso.EnError)
        EXPECT_TRUE(R.Error.contains(T)) << T.toStdString() << " not in:\n"
                                         << R.Error.toStdString();
    if (Caso.EnSalida.isEmpty()) {
        EXPECT_TRUE(R.Salida.isEmpty()) << R.Salida.toStdString();
    }
    if (Caso.EnError.isEmpty()) {
        EXPECT_TRUE(R.Error.isEmpty()) << R.Error.toStdString();
    }
}

const QStringList Ayuda = {QStringLiteral("Uso: "),         QStringLiteral("Opciones:"),
                           QStringLiteral("-h, --help"),    QStringLiteral("Muestra esta ayuda"),
                           QStringLiteral("-v, --version"), QStringLiteral("samuráis")};
const QStringList Version = {QStringLiteral("sudoku-velta 1.0.0\n")};
const QString Consejo = QStringLiteral("Pruebe «sudoku-velta --help»");

INSTANTIATE_TEST_SUITE_P(
    LineaDeOrdenes, Ordenes,
    ::testing::Values(
        CasoOrdenes{"SinNada", {}, false, 0, {}, {}},
        CasoOrdenes{"Ayuda", {"--help"}, true, 0, Ayuda, {}},
        CasoOrdenes{"AyudaCorta", {"-h"}, true, 0, Ayuda, {}},
        CasoOrdenes{"Version", {"--version"}, true, 0, Version, {}},
        CasoOrdenes{"VersionCorta", {"-v"}, true, 0, Version, {}},
        CasoOrdenes{"AyudaAntesQueVersion", {"--version", "--help"}, true, 0, Ayuda, {}},
        CasoOrdenes{"OpcionDesconocida",
                    {"--unica-no"},
                    true,
                    2,
                    {},
                    {QStringLiteral("sudoku-velta: "), QStringLiteral("«unica-no»"), Consejo}},
        CasoOrdenes{"LetraDesconocida", {"-x"}, true, 2, {}, {QStringLiteral("«x»"), Consejo}},
        CasoOrdenes{"ArgumentoSuelto",
                    {"tablero.qdt"},
                    true,
                    2,
                    {},
                    {QStringLiteral("argumento no esperado: «tablero.qdt»"), Consejo}},
        CasoOrdenes{"OpcionSinValor", {"-platform"}, true, 2, {}, {Consejo}},
        // Qt's own options are left to Qt.
        CasoOrdenes{"PlataformaDeQt", {"-platform", "offscreen"}, false, 0, {}, {}},
        CasoOrdenes{"EstiloDeQt", {"--style=Fusion", "-reverse"}, false, 0, {}, {}}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

// Qt's own options work but are not the program's: the help leaves them out.
TEST(Ayuda, SinLasOpcionesDeQt) {
    const ResultadoOrdenes R =
        AnalizarOrdenes({QStringLiteral("sudoku-velta"), QStringLiteral("-h")});
    EXPECT_FALSE(R.Salida.contains(QStringLiteral("platform"))) << R.Salida.toStdString();
    EXPECT_FALSE(R.Salida.contains(QStringLiteral("style"))) << R.Salida.toStdString();
}

struct CasoPlataforma {
    const char* Nombre;
    QStringList Argumentos;
    QByteArray Elegida;   // QT_QPA_PLATFORM
    QByteArray PantallaX; // DISPLAY
    std::optional<QByteArray> Esperada;
    friend void PrintTo(const CasoPlataforma& Caso, std::ostream* Salida) {
        *Salida << Caso.Nombre;
    }
};

class Plataforma : public ::testing::TestWithParam<CasoPlataforma> {};

TEST_P(Plataforma, Preferida) {
    const CasoPlataforma& Caso = GetParam();
    EXPECT_EQ(PlataformaPreferida(QStringList{QStringLiteral("sudoku-velta")} + Caso.Argumentos,
                                  Caso.Elegida, Caso.PantallaX),
              Caso.Esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Eleccion, Plataforma,
    ::testing::Values(
        // An X server: X first, Wayland if it cannot be reached.
        CasoPlataforma{"ConServidorX", {}, "", ":0", "xcb;wayland"},
        // No X server named: Qt's own choice (Wayland in a Wayland session).
        CasoPlataforma{"SinServidorX", {}, "", "", std::nullopt},
        CasoPlataforma{"ElegidaEnElEntorno", {}, "wayland", ":0", std::nullopt},
        CasoPlataforma{"ElegidaConArgumento", {"-platform", "wayland"}, "", ":0", std::nullopt},
        CasoPlataforma{"ElegidaConDosGuiones", {"--platform=wayland"}, "", ":0", std::nullopt},
        CasoPlataforma{"OtroArgumento", {"-style", "platform"}, "", ":1", "xcb;wayland"}),
    [](const auto& Info) { return std::string(Info.param.Nombre); });

} // namespace
