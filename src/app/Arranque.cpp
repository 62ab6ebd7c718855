#include "Arranque.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString OpcionAyuda = QStringLiteral("help");
const QString OpcionVersion = QStringLiteral("version");

// Qt's own start-up options (QGuiApplication, QApplication, xcb): accepted
// and left to Qt, which takes them out of argv when the window starts.
struct OpcionQt {
    const char* Nombre;
    bool ConValor;
};
constexpr OpcionQt OpcionesQt[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"style", true},
    {"stylesheet", true},    {"display", true},
    {"geometry", true},      {"title", true},
    {"name", true},          {"reverse", false},
    {"widgetcount", false},  {"nograb", false},
    {"dograb", false},       {"sync", false},
};

} // namespace

void NombrarAplicacion() {
    QCoreApplication::setApplicationName(QStringLiteral(SUDOKU_EJECUTABLE));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUDOKU_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SUDOKU_ID));
}

void ConstruirAnalizador(QCommandLineParser& Analizador) {
    // Qt's own options are single-dash words (-platform, -style).
    Analizador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Analizador.setApplicationDescription(
        QStringLiteral("Genera sudokus samuráis (cinco rejillas cruzadas) o cuatro sudokus "
                       "normales, y los muestra en un tablero donde se resuelven, se guardan "
                       "y se imprimen."));
    Analizador.addOption(
        {{QStringLiteral("h"), OpcionAyuda}, QStringLiteral("Muestra esta ayuda y termina.")});
    Analizador.addOption({{QStringLiteral("v"), OpcionVersion},
                          QStringLiteral("Muestra la versión del programa y termina.")});
    for (const OpcionQt& Q : OpcionesQt) {
        QCommandLineOption Opcion(QString::fromLatin1(Q.Nombre));
        if (Q.ConValor)
            Opcion.setValueName(QStringLiteral("valor"));
        Opcion.setFlags(QCommandLineOption::HiddenFromHelp);
        Analizador.addOption(Opcion);
    }
}

ResultadoOrdenes AnalizarOrdenes(const QStringList& Argumentos) {
    QCommandLineParser Analizador;
    ConstruirAnalizador(Analizador);
    const QString Programa = QCoreApplication::applicationName();
    const QString Consejo =
        QStringLiteral("Pruebe «%1 --help» para ver las opciones.\n").arg(Programa);
    if (!Analizador.parse(Argumentos))
        return {true,
                2,
                {},
                QStringLiteral("%1: %2\n%3").arg(Programa, Analizador.errorText(), Consejo)};
    if (Analizador.isSet(OpcionAyuda))
        return {true, 0, Analizador.helpText(), {}};
    if (Analizador.isSet(OpcionVersion))
        return {true,
                0,
                QStringLiteral("%1 %2\n").arg(Programa, QCoreApplication::applicationVersion()),
                {}};
    if (!Analizador.positionalArguments().isEmpty())
        return {true,
                2,
                {},
                QStringLiteral("%1: argumento no esperado: «%2».\n%3")
                    .arg(Programa, Analizador.positionalArguments().constFirst(), Consejo)};
    return {};
}

std::optional<QByteArray> PlataformaPreferida(const QStringList& Argumentos,
                                              const QByteArray& PlataformaElegida,
                                              const QByteArray& PantallaX) {
    if (!PlataformaElegida.isEmpty() || PantallaX.isEmpty())
        return std::nullopt;
    for (const QString& A : Argumentos)
        for (const char* Forma : {"-platform", "--platform"})
            if (A == QLatin1String(Forma) || A.startsWith(QLatin1String(Forma) + u'='))
                return std::nullopt;
    // A list: when the X server named cannot be reached, Qt tries Wayland.
    return QByteArrayLiteral("xcb;wayland");
}

bool CargarTraduccionesQt(QCoreApplication& App) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* Traductor = new QTranslator(&App);
    if (!Traductor->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete Traductor;
        return false;
    }
    return QCoreApplication::installTranslator(Traductor);
}
