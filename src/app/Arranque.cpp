#include "Arranque.h"
#include "Dificultad.h"
#include "FicheroSeguro.h"
#include "NombresNivel.h"
#include "SalidaPedida.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString OpcionAyuda = QStringLiteral("help");
const QString OpcionVersion = QStringLiteral("version");
const QString OpcionUnica = QStringLiteral("unica");
const QString OpcionAyudas = QStringLiteral("ayudas");
const QString OpcionLibro = QStringLiteral("libro");
const QString OpcionCantidad = QStringLiteral("cantidad");
const QString OpcionDificultad = QStringLiteral("dificultad");
const QString OpcionNormal = QStringLiteral("normal");
const QString OpcionSoluciones = QStringLiteral("soluciones");
const QString OpcionTexto = QStringLiteral("texto");
const QString OpcionNivel = QStringLiteral("nivel");
const QString OpcionSemilla = QStringLiteral("semilla");
const QString OpcionSimetria = QStringLiteral("simetria");
const QString OpcionPorPagina = QStringLiteral("por-pagina");
const QString OpcionPapel = QStringLiteral("papel");
const QString OpcionFormato = QStringLiteral("formato");
const QString OpcionComprobar = QStringLiteral("comprobar");
const QString OpcionResolver = QStringLiteral("resolver");
const QString OpcionPasos = QStringLiteral("pasos");
const QString OpcionHilos = QStringLiteral("hilos");

// Options that take no value: one typed where a file name is expected
// ("--resolver --pasos mio.txt") is taken as the option it is. "ayudas" is
// among them before it is an option, so that it is told as unknown then.
const QString OpcionesSinValor[] = {OpcionPasos, OpcionSoluciones, OpcionNormal, OpcionUnica,
                                    QStringLiteral("ayudas")};
// The program's options that take a value; the first four take a file name.
const QString OpcionesConValor[] = {OpcionLibro,      OpcionTexto,     OpcionComprobar,
                                    OpcionResolver,   OpcionFormato,   OpcionCantidad,
                                    OpcionDificultad, OpcionNivel,     OpcionSemilla,
                                    OpcionSimetria,   OpcionPorPagina, OpcionPapel,
                                    OpcionHilos};
const std::span<const QString> OpcionesDeFichero = std::span(OpcionesConValor).first(4);

// Whether the word A is one of Opciones, as typed: "--x" or "-x", and
// with a value after '=' when ConIgual.
bool EsOpcion(const QString& A, std::span<const QString> Opciones, bool ConIgual = false) {
    for (const QString& Opcion : Opciones)
        for (const QString& Forma : {QStringLiteral("--") + Opcion, u'-' + Opcion})
            if (A == Forma || (ConIgual && A.startsWith(Forma + u'=')))
                return true;
    return false;
}

// The order in which to read Argumentos: an option typed between a file
// option and its file ("--comprobar --texto x.txt mio.txt") goes before the
// file option, with its value, so that the file option gets the file. A
// file really named like an option is given as "--resolver=--pasos".
QList<qsizetype> OrdenDeLectura(const QStringList& Argumentos) {
    QList<qsizetype> Orden;
    for (qsizetype I = 0; I < Argumentos.size(); ++I)
        Orden.append(I);
    const auto Palabra = [&](qsizetype I) -> const QString& { return Argumentos[Orden[I]]; };
    for (qsizetype I = 1; I < Orden.size(); ++I) {
        if (Palabra(I) == QLatin1String("--"))
            break;
        if (!EsOpcion(Palabra(I), OpcionesDeFichero))
            continue;
        qsizetype J = I + 1;
        while (J < Orden.size()) {
            if (EsOpcion(Palabra(J), OpcionesSinValor, true) ||
                (Palabra(J).contains(u'=') && EsOpcion(Palabra(J), OpcionesConValor, true)))
                J += 1;
            else if (EsOpcion(Palabra(J), OpcionesConValor) && J + 1 < Orden.size())
                J += 2;
            else
                break;
        }
        // The file option and the words it moves past swap places.
        std::rotate(Orden.begin() + I, Orden.begin() + I + 1, Orden.begin() + J);
        I = J; // its file
    }
    return Orden;
}

template <class T> QList<T> EnOrden(const QList<T>& Lista, const QList<qsizetype>& Orden) {
    if (Lista.size() != Orden.size())
        return Lista;
    QList<T> Reordenada;
    for (const qsizetype I : Orden)
        Reordenada.append(Lista[I]);
    return Reordenada;
}

// Whether Ruta names a regular file that is not empty and whose first bytes
// are, or are not, a PDF's: a file there that --libro or --texto would
// replace with a file of the other kind.
enum class ClaseExistente : std::uint8_t { Ninguna, Pdf, OtraCosa };
ClaseExistente ClaseDe(const QByteArray& Ruta) {
    if (Ruta.isEmpty() || NombraSalidaEstandar(Ruta))
        return ClaseExistente::Ninguna;
    // Non-blocking: a FIFO or a device there is not waited on (nor read).
    const int Fd = open(Ruta.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0)
        return ClaseExistente::Ninguna;
    struct stat Datos {};
    char Cabecera[5] = {};
    const bool Regular = fstat(Fd, &Datos) == 0 && S_ISREG(Datos.st_mode) && Datos.st_size > 0;
    const bool Pdf = Regular && read(Fd, Cabecera, sizeof Cabecera) == sizeof Cabecera &&
                     std::equal(std::begin(Cabecera), std::end(Cabecera), "%PDF-");
    close(Fd);
    return !Regular ? ClaseExistente::Ninguna : Pdf ? ClaseExistente::Pdf : ClaseExistente::OtraCosa;
}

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

// The bytes given for option Opcion (its last use), exactly as typed:
// decoding in the locale may have lost some, and a file name is bytes.
QByteArray ValorCrudo(const QList<QByteArray>& Crudos, const QString& Opcion,
                      const QString& Decodificado) {
    QByteArray Valor = QFile::encodeName(Decodificado);
    const QByteArray Largo = "--" + Opcion.toLatin1(), Corto = "-" + Opcion.toLatin1();
    for (qsizetype I = 1; I < Crudos.size(); ++I) {
        const QByteArray& A = Crudos[I];
        if (A == "--")
            break;
        for (const QByteArray& Forma : {Largo, Corto}) {
            if (A == Forma && I + 1 < Crudos.size()) {
                Valor = Crudos[++I];
                break;
            }
            if (A.startsWith(Forma + '=')) {
                Valor = A.mid(Forma.size() + 1);
                break;
            }
        }
    }
    return Valor;
}

// The bytes of an argument that is no option's value (a file name), as
// typed: the last argument that decodes to it.
QByteArray ArgumentoCrudo(const QList<QByteArray>& Crudos, const QString& Decodificado) {
    for (qsizetype I = Crudos.size() - 1; I >= 1; --I)
        if (QString::fromLocal8Bit(Crudos[I]) == Decodificado)
            return Crudos[I];
    return QFile::encodeName(Decodificado);
}

// An option as the user typed it, with its dashes ("-libro" or "--libro"):
// Qt's parser names options without them.
QString ComoSeEscribio(const QStringList& Argumentos, const QString& Nombre) {
    for (const QString& A : Argumentos.mid(1)) {
        if (A == QLatin1String("--"))
            break;
        for (const QString& Forma : {QStringLiteral("--") + Nombre, u'-' + Nombre})
            if (A == Forma || A.startsWith(Forma + u'='))
                return Forma;
    }
    return QStringLiteral("--") + Nombre;
}

// Qt's reason for a command line it could not parse, in the program's own
// form: the options as typed, quoted, and a lower-case start after the
// program's name.
QString MotivoAnalisis(const QCommandLineParser& Analizador, const QStringList& Argumentos) {
    const QStringList Desconocidas = Analizador.unknownOptionNames();
    if (!Desconocidas.isEmpty()) {
        QStringList Citadas;
        for (const QString& Nombre : Desconocidas)
            Citadas.append(
                QStringLiteral("«%1»").arg(MostrarTexto(ComoSeEscribio(Argumentos, Nombre))));
        return Citadas.size() == 1
                   ? QStringLiteral("opción desconocida %1.").arg(Citadas.constFirst())
                   : QStringLiteral("opciones desconocidas: %1.").arg(Citadas.join(u", "));
    }
    // Missing or unexpected values: Qt quotes the option as typed already.
    return TrasElPrograma(MostrarTexto(Analizador.errorText()));
}

// The one grammar of every number on the command line: decimal digits
// only (no sign, no space, no other base), leading zeros allowed; nothing
// when it is not one or is past Maximo.
std::optional<std::uint64_t> LeerNumero(const QString& Texto, std::uint64_t Maximo) {
    if (Texto.isEmpty())
        return std::nullopt;
    std::uint64_t Valor = 0;
    for (const QChar C : Texto) {
        if (C < u'0' || C > u'9')
            return std::nullopt;
        const std::uint64_t Cifra = C.unicode() - u'0';
        if (Valor > (Maximo - Cifra) / 10)
            return std::nullopt;
        Valor = Valor * 10 + Cifra;
    }
    return Valor;
}

// --hilos: the same grammar for a book and for a collection.
std::optional<int> LeerHilos(const QString& Texto) {
    const auto Hilos = LeerNumero(Texto, MaximoHilos);
    if (!Hilos || *Hilos < 1)
        return std::nullopt;
    return static_cast<int>(*Hilos);
}

QString ProblemaHilos(const QString& Texto) {
    return QStringLiteral("los hilos deben ser un número entero entre 1 y %1, no «%2».")
        .arg(MaximoHilos)
        .arg(MostrarTexto(Texto));
}

// A name without its accents, as a user may type it ("dificil" for
// "difícil").
QString SinTildes(const QString& Texto) {
    QString Plano;
    for (const QChar C : Texto.normalized(QString::NormalizationForm_D))
        if (C.category() != QChar::Mark_NonSpacing)
            Plano += C;
    return Plano;
}

// The entry of Tabla whose option or shown name is Texto, with or without
// accents.
template <class Tabla, class... Campos>
auto BuscarNombre(const Tabla& Entradas, const QString& Texto, Campos... Campo) {
    const QString Buscado = SinTildes(Texto);
    return std::find_if(std::begin(Entradas), std::end(Entradas), [&](const auto& E) {
        return ((SinTildes(QString::fromUtf8(E.*Campo)) == Buscado) || ...);
    });
}

// "a, b, c o d": every option name of Tabla, for a message.
template <class Tabla> QString ListaDeNombres(const Tabla& Entradas) {
    QStringList Nombres;
    for (const auto& E : Entradas)
        Nombres << QString::fromUtf8(E.Opcion);
    const QString Ultimo = Nombres.takeLast();
    return Nombres.isEmpty()
               ? Ultimo
               : QStringLiteral("%1 o %2").arg(Nombres.join(QStringLiteral(", ")), Ultimo);
}

} // namespace

void PrepararProceso() {
    // Past the file-size limit (ulimit -f) a write fails, and is told as
    // any failed write, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    AsegurarDescriptoresEstandar();
}

QString TrasElPrograma(QString Motivo) {
    // A capitalised word, not an acronym ("PDF").
    if (Motivo.size() > 1 && Motivo[0].isUpper() && Motivo[1].isLower())
        Motivo.front() = Motivo.front().toLower();
    return Motivo;
}

QString AjustarColumnas(const QString& Texto, int Columnas) {
    QStringList Salida;
    for (const QString& Linea : Texto.split(u'\n')) {
        if (Linea.size() <= Columnas) {
            Salida.append(Linea);
            continue;
        }
        // Continuation lines start under the text after the line's first gap
        // of two spaces (an option's description), else under its indent.
        qsizetype Sangria = 0;
        while (Sangria < Linea.size() && Linea[Sangria] == u' ')
            ++Sangria;
        if (qsizetype Columna = Linea.indexOf(QLatin1String("  "), Sangria); Columna >= 0) {
            while (Columna < Linea.size() && Linea[Columna] == u' ')
                ++Columna;
            if (Columna <= Columnas / 2)
                Sangria = Columna;
        }
        // What comes before the hanging indent stays as it was spaced.
        QString Actual = Linea.left(Sangria);
        bool Vacia = true;
        for (const QString& Palabra : Linea.mid(Sangria).split(u' ', Qt::SkipEmptyParts)) {
            if (!Vacia && Actual.size() + 1 + Palabra.size() > Columnas) {
                Salida.append(Actual);
                Actual = QString(Sangria, u' ');
                Vacia = true;
            }
            if (!Vacia)
                Actual += u' ';
            Actual += Palabra;
            Vacia = false;
        }
        Salida.append(Actual);
    }
    return Salida.join(u'\n');
}

void NombrarAplicacion() {
    QCoreApplication::setApplicationName(QStringLiteral(SUDOKU_EJECUTABLE));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUDOKU_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SUDOKU_ID));
}

void ConstruirAnalizador(QCommandLineParser& Analizador) {
    // Qt's own options are single-dash words (-platform, -style).
    Analizador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Analizador.setApplicationDescription(
        QStringLiteral("Genera sudokus Samurai (cinco rejillas cruzadas) o cuatro sudokus "
                       "normales, y los muestra en un tablero donde se resuelven, se guardan "
                       "y se imprimen."));
    Analizador.addOption(
        {{QStringLiteral("h"), OpcionAyuda}, QStringLiteral("Muestra esta ayuda y termina.")});
    Analizador.addOption({{QStringLiteral("v"), OpcionVersion},
                          QStringLiteral("Muestra la versión del programa y termina.")});
    Analizador.addOption(
        {OpcionUnica, QStringLiteral("Cada sudoku creado en la ventana tiene una sola "
                                     "solución, y la Dificultad elegida es su nivel: Baja, "
                                     "fácil; Media, medio; Alta, difícil; Muy Alta, experto.")});
    Analizador.addOption(
        {OpcionAyudas,
         QStringLiteral("Ventana con ayudas al jugador (implica «--unica»): pista (F2), "
                        "comprobar (F3), notas (F4), deshacer y rehacer (Ctrl+Z, Ctrl+Y), "
                        "cifras repetidas en rojo, y una línea de estado con el nivel, el "
                        "tiempo y las celdas que quedan.")});
    Analizador.addOption({OpcionLibro,
                          QStringLiteral("Escribe un libro de sudokus en FICHERO.pdf, sin abrir "
                                         "la ventana («-»: la salida estándar, si es un fichero o "
                                         "una tubería)."),
                          QStringLiteral("FICHERO.pdf")});
    Analizador.addOption(
        {OpcionCantidad,
         QStringLiteral("Sudokus del libro, de 1 a %1 (10 si no se indica).").arg(MaximoLibro),
         QStringLiteral("N")});
    Analizador.addOption({OpcionDificultad,
                          QStringLiteral("Dificultad del libro, que es el nivel de sus "
                                         "sudokus: baja (fácil), media (medio), alta (difícil) "
                                         "o muy-alta (experto); media si no se indica."),
                          QStringLiteral("NIVEL")});
    Analizador.addOption(
        {OpcionNormal,
         QStringLiteral("Libro de cuatro rejillas separadas en vez de sudokus Samurai.")});
    Analizador.addOption(
        {OpcionSoluciones, QStringLiteral("Añade al final del libro las soluciones, numeradas "
                                          "(en el texto, cada una tras su sudoku).")});
    Analizador.addOption(
        {OpcionTexto,
         QStringLiteral("Escribe los sudokus también como texto en FICHERO.txt (con o sin "
                        "«--libro»; «-»: la salida estándar): 21 líneas de 21 caracteres por "
                        "sudoku. Con «--comprobar», los sudokus leídos y sus soluciones; con "
                        "«--resolver», las soluciones."),
         QStringLiteral("FICHERO.txt")});
    Analizador.addOption(
        {OpcionFormato,
         QStringLiteral("Forma del texto: marco (21 líneas de 21 caracteres, como se ve el "
                        "tablero; la del libro si no se indica) o lineas (una línea de 81 por "
                        "rejilla: B, C, A, D y E). Sin ella, «--comprobar» y «--resolver» "
                        "escriben en la forma leída."),
         QStringLiteral("FORMA")});
    Analizador.addOption(
        {OpcionComprobar,
         QStringLiteral("Lee los sudokus de FICHERO («-»: la entrada estándar) y dice de cada "
                        "uno si tiene una solución, ninguna o varias, y su nivel; sin abrir la "
                        "ventana. Termina con 0 si todos tienen una sola solución, 3 si alguno "
                        "no, 2 si el texto no es de sudokus y 1 si no se puede leer."),
         QStringLiteral("FICHERO")});
    Analizador.addOption(
        {OpcionResolver,
         QStringLiteral("Escribe la solución de cada sudoku de FICHERO («-»: la entrada "
                        "estándar) en la forma en que está escrito; los que no tienen una sola "
                        "solución, como «--comprobar», con estado 3."),
         QStringLiteral("FICHERO")});
    Analizador.addOption(
        {OpcionPasos,
         QStringLiteral("Con «--resolver»: antes de cada solución, los pasos que daría una "
                        "persona, uno por línea. Las celdas se nombran por rejilla, fila y "
                        "columna: «B f3c5» es la fila 3, columna 5 de la rejilla B (en un "
                        "sudoku de 9 x 9, «f3c5»).")});
    Analizador.addPositionalArgument(
        QStringLiteral("FICHERO"),
        QStringLiteral("Abre la ventana con el primer sudoku de FICHERO (Samurai o cuatro "
                       "rejillas) como pistas."),
        QStringLiteral("[FICHERO]"));
    Analizador.addOption(
        {OpcionNivel,
         QStringLiteral("Todos los sudokus de este nivel, según las técnicas que piden: %1 "
                        "(con tilde o sin ella). Implica «--unica». En la ventana, cada «Crear "
                        "SUDOKU» hace uno de este nivel, sea cual sea la Dificultad elegida.")
             .arg(ListaDeNombres(NombresNivel)),
         QStringLiteral("NIVEL")});
    Analizador.addOption(
        {OpcionSimetria,
         QStringLiteral("Pistas simétricas: central (cada pista tiene su pareja al girar el "
                        "tablero media vuelta; así por omisión) o ninguna."),
         QStringLiteral("SIMETRIA")});
    Analizador.addOption(
        {OpcionSemilla,
         QStringLiteral("Semilla de los sorteos: la misma semilla con las mismas opciones hace "
                        "los mismos sudokus (sin ella se sortea una y se imprime)."),
         QStringLiteral("N")});
    Analizador.addOption({OpcionPorPagina,
                          QStringLiteral("Sudokus por página del libro: 1, 2 o 4 (1 si no se "
                                         "indica)."),
                          QStringLiteral("N")});
    Analizador.addOption({OpcionPapel,
                          QStringLiteral("Papel del libro: a4 o carta (a4 si no se indica)."),
                          QStringLiteral("PAPEL")});
    Analizador.addOption(
        {OpcionHilos,
         QStringLiteral("Hilos que trabajan a la vez en un libro, «--comprobar» o "
                        "«--resolver», de 1 a %1 (uno por núcleo si no se indica): con "
                        "cualquier número se escriben los mismos bytes.")
             .arg(MaximoHilos),
         QStringLiteral("N")});
    for (const OpcionQt& Q : OpcionesQt) {
        QCommandLineOption Opcion(QString::fromLatin1(Q.Nombre));
        if (Q.ConValor)
            Opcion.setValueName(QStringLiteral("valor"));
        Opcion.setFlags(QCommandLineOption::HiddenFromHelp);
        Analizador.addOption(Opcion);
    }
}

ResultadoOrdenes AnalizarOrdenes(const QStringList& ArgumentosDados,
                                 const QList<QByteArray>& CrudosDados) {
    const QList<qsizetype> Orden = OrdenDeLectura(ArgumentosDados);
    const QStringList Argumentos = EnOrden(ArgumentosDados, Orden);
    const QList<QByteArray> Crudos = EnOrden(CrudosDados, Orden);
    QCommandLineParser Analizador;
    ConstruirAnalizador(Analizador);
    const QString Programa = QCoreApplication::applicationName();
    const QString Consejo =
        QStringLiteral("Pruebe «%1 --help» para ver las opciones.\n").arg(Programa);
    const auto Terminar = [](int Codigo, const QString& Salida, const QString& Error) {
        ResultadoOrdenes R;
        R.Terminar = true;
        R.Codigo = Codigo;
        R.Salida = Salida;
        R.Error = Error;
        return R;
    };
    const auto Error = [&](const QString& Texto) {
        return Terminar(2, {}, QStringLiteral("%1: %2\n%3").arg(Programa, Texto, Consejo));
    };
    if (!Analizador.parse(Argumentos))
        return Error(MotivoAnalisis(Analizador, Argumentos));
    if (Analizador.isSet(OpcionAyuda)) {
        // The usage line names the program as its manual page does, not by
        // the path it was started through, which may be of any length.
        QString Ayuda = Analizador.helpText();
        const QString Ruta = QCoreApplication::arguments().value(0);
        if (const qsizetype En = Ayuda.left(Ayuda.indexOf(u'\n')).indexOf(Ruta);
            !Ruta.isEmpty() && En >= 0)
            Ayuda.replace(En, Ruta.size(), Programa);
        return Terminar(0, AjustarColumnas(Ayuda, 80), {});
    }
    if (Analizador.isSet(OpcionVersion))
        return Terminar(
            0, QStringLiteral("%1 %2\n").arg(Programa, QCoreApplication::applicationVersion()), {});
    const QStringList Posicionales = Analizador.positionalArguments();
    const bool ConLibro = Analizador.isSet(OpcionLibro), ConTexto = Analizador.isSet(OpcionTexto);
    const bool ConPuzles = Analizador.isSet(OpcionComprobar) || Analizador.isSet(OpcionResolver);
    // One file to open in the window, and only for the window.
    if (Posicionales.size() > (ConLibro || ConTexto || ConPuzles ? 0 : 1))
        return Error(QStringLiteral("argumento no esperado: «%1».")
                         .arg(MostrarTexto(Posicionales.value(ConLibro || ConTexto || ConPuzles ? 0 : 1))));
    // An option given twice would silently lose one of its values.
    {
        const QStringList Nombres = Analizador.optionNames();
        for (const QString& Nombre : Nombres)
            if (Nombres.count(Nombre) > 1 &&
                std::none_of(std::begin(OpcionesQt), std::end(OpcionesQt),
                             [&](const OpcionQt& Q) { return Nombre == QLatin1String(Q.Nombre); }))
                return Error(QStringLiteral("«%1» se ha dado más de una vez.")
                                 .arg(MostrarTexto(ComoSeEscribio(Argumentos, Nombre))));
    }
    if (Analizador.isSet(OpcionNivel) && Analizador.isSet(OpcionDificultad))
        return Error(QStringLiteral("«%1» y «%2» no van juntas: el nivel ya elige las pistas.")
                         .arg(ComoSeEscribio(Argumentos, OpcionNivel),
                              ComoSeEscribio(Argumentos, OpcionDificultad)));

    std::optional<FormaTexto> Formato;
    if (Analizador.isSet(OpcionFormato)) {
        const QString Texto = Analizador.value(OpcionFormato);
        if (Texto != u"marco" && Texto != u"lineas")
            return Error(
                QStringLiteral("formato desconocido «%1»: use marco o lineas.").arg(MostrarTexto(Texto)));
        Formato = Texto == u"lineas" ? FormaTexto::Lineas : FormaTexto::Marco;
        if (!ConTexto && !ConPuzles)
            return Error(QStringLiteral("«%1» solo vale junto con «--texto», «--comprobar» o "
                                        "«--resolver».")
                             .arg(ComoSeEscribio(Argumentos, OpcionFormato)));
    }
    if (Analizador.isSet(OpcionPasos) && !Analizador.isSet(OpcionResolver))
        return Error(QStringLiteral("«%1» solo vale junto con «--resolver».")
                         .arg(ComoSeEscribio(Argumentos, OpcionPasos)));
    if (ConPuzles) {
        if (Analizador.isSet(OpcionComprobar) && Analizador.isSet(OpcionResolver))
            return Error(QStringLiteral("«%1» y «%2» no van juntas: use una u otra.")
                             .arg(ComoSeEscribio(Argumentos, OpcionComprobar),
                                  ComoSeEscribio(Argumentos, OpcionResolver)));
        const QString Orden = Analizador.isSet(OpcionComprobar) ? OpcionComprobar : OpcionResolver;
        for (const QString& SoloLibro :
             {OpcionLibro, OpcionCantidad, OpcionDificultad, OpcionNormal, OpcionSoluciones,
              OpcionNivel, OpcionSemilla, OpcionPorPagina, OpcionPapel, OpcionUnica,
              OpcionAyudas})
            if (Analizador.isSet(SoloLibro))
                return Error(QStringLiteral("«%1» no va junto con «%2».")
                                 .arg(ComoSeEscribio(Argumentos, SoloLibro),
                                      ComoSeEscribio(Argumentos, Orden)));
        OrdenPuzles P;
        P.Orden =
            Orden == OpcionComprobar ? OrdenPuzles::Cual::Comprobar : OrdenPuzles::Cual::Resolver;
        P.Fichero = ValorCrudo(Crudos, Orden, Analizador.value(Orden));
        if (P.Fichero.isEmpty())
            return Error(QStringLiteral("«%1» necesita el nombre del fichero de sudokus («-» "
                                        "para la entrada estándar).")
                             .arg(ComoSeEscribio(Argumentos, Orden)));
        P.Texto = ValorCrudo(Crudos, OpcionTexto, Analizador.value(OpcionTexto));
        if (ConTexto && P.Texto.isEmpty())
            return Error(QStringLiteral("«%1» necesita el nombre del fichero de texto.")
                             .arg(ComoSeEscribio(Argumentos, OpcionTexto)));
        if (ClaseDe(P.Texto) == ClaseExistente::Pdf)
            return Error(QStringLiteral("«%1» no sustituye «%2»: es un PDF.")
                             .arg(ComoSeEscribio(Argumentos, OpcionTexto), MostrarBytes(P.Texto)));
        P.Pasos = Analizador.isSet(OpcionPasos);
        P.Formato = Formato;
        P.Hilos = QThread::idealThreadCount();
        if (Analizador.isSet(OpcionHilos)) {
            const auto Hilos = LeerHilos(Analizador.value(OpcionHilos));
            if (!Hilos)
                return Error(ProblemaHilos(Analizador.value(OpcionHilos)));
            P.Hilos = *Hilos;
        }
        ResultadoOrdenes R;
        R.Puzles = P;
        return R;
    }

    ResultadoOrdenes R;
    R.Ayudas = Analizador.isSet(OpcionAyudas);
    R.Unica = Analizador.isSet(OpcionUnica) || R.Ayudas;
    std::optional<Nivel> NivelPedido;
    if (Analizador.isSet(OpcionNivel)) {
        const QString Texto = Analizador.value(OpcionNivel);
        const auto Elegido =
            BuscarNombre(NombresNivel, Texto, &NombreNivel::Opcion, &NombreNivel::Nombre);
        if (Elegido == std::end(NombresNivel))
            return Error(QStringLiteral("nivel desconocido «%1»: use %2.")
                             .arg(MostrarTexto(Texto), ListaDeNombres(NombresNivel)));
        NivelPedido = Elegido->Valor;
    }
    if (!Posicionales.isEmpty())
        R.Abrir = ArgumentoCrudo(Crudos, Posicionales.constFirst());
    for (const QString& SoloPdf : {OpcionPorPagina, OpcionPapel})
        if (!ConLibro && Analizador.isSet(SoloPdf))
            return Error(QStringLiteral("«%1» solo vale junto con «--libro».")
                             .arg(ComoSeEscribio(Argumentos, SoloPdf)));
    if (!ConLibro && !ConTexto) {
        for (const QString& SoloLibro :
             {OpcionCantidad, OpcionDificultad, OpcionNormal, OpcionSoluciones, OpcionSemilla,
              OpcionSimetria, OpcionHilos})
            if (Analizador.isSet(SoloLibro))
                return Error(QStringLiteral("«%1» solo vale junto con «--libro» o «--texto».")
                                 .arg(ComoSeEscribio(Argumentos, SoloLibro)));
        // A level asked for overrides the window's difficulty; it has one solution.
        R.NivelVentana = NivelPedido;
        R.Unica = R.Unica || NivelPedido.has_value();
        return R;
    }
    if (R.Ayudas)
        return Error(QStringLiteral("«%1» es de la ventana: no va junto con «--libro» ni "
                                    "con «--texto».")
                         .arg(ComoSeEscribio(Argumentos, OpcionAyudas)));
    OpcionesLibro Libro;
    Libro.Fichero = ValorCrudo(Crudos, OpcionLibro, Analizador.value(OpcionLibro));
    Libro.Texto = ValorCrudo(Crudos, OpcionTexto, Analizador.value(OpcionTexto));
    Libro.Unica = R.Unica || Analizador.isSet(OpcionNivel);
    Libro.Tipo = Analizador.isSet(OpcionNormal) ? TipoSudoku::Normal : TipoSudoku::Cruzado;
    Libro.Soluciones = Analizador.isSet(OpcionSoluciones);
    Libro.Formato = Formato.value_or(FormaTexto::Marco);
    if (ConLibro && Libro.Fichero.isEmpty())
        return Error(QStringLiteral("«%1» necesita el nombre del fichero PDF.")
                         .arg(ComoSeEscribio(Argumentos, OpcionLibro)));
    if (ConTexto && Libro.Texto.isEmpty())
        return Error(QStringLiteral("«%1» necesita el nombre del fichero de texto.")
                         .arg(ComoSeEscribio(Argumentos, OpcionTexto)));
    if (Analizador.isSet(OpcionCantidad)) {
        const QString Texto = Analizador.value(OpcionCantidad);
        const auto Cantidad = LeerNumero(Texto, MaximoLibro);
        if (!Cantidad || *Cantidad < 1)
            return Error(
                QStringLiteral("la cantidad debe ser un número entero entre 1 y %1, no «%2».")
                    .arg(MaximoLibro)
                    .arg(MostrarTexto(Texto)));
        Libro.Cantidad = static_cast<int>(*Cantidad);
    }
    if (Analizador.isSet(OpcionDificultad)) {
        const QString Texto = Analizador.value(OpcionDificultad);
        const auto Elegida = BuscarNombre(Dificultades, Texto, &Dificultad::Opcion);
        if (Elegida == std::end(Dificultades))
            return Error(QStringLiteral("dificultad desconocida «%1»: use %2.")
                             .arg(MostrarTexto(Texto), ListaDeNombres(Dificultades)));
        Libro.Pistas = Elegida->Pistas;
    }
    Libro.NivelPedido = NivelPedido;
    if (Analizador.isSet(OpcionSimetria)) {
        const QString Texto = Analizador.value(OpcionSimetria);
        if (Texto == QLatin1String("central"))
            Libro.SimetriaPistas = Simetria::Central;
        else if (Texto == QLatin1String("ninguna"))
            Libro.SimetriaPistas = Simetria::Ninguna;
        else
            return Error(
                QStringLiteral("simetría desconocida «%1»: use central o ninguna.").arg(Texto));
    }
    if (Analizador.isSet(OpcionSemilla)) {
        const QString Texto = Analizador.value(OpcionSemilla);
        const auto Semilla = LeerNumero(Texto, std::numeric_limits<std::uint64_t>::max());
        if (!Semilla)
            return Error(QStringLiteral("la semilla debe ser un número entero entre 0 y %1, no "
                                        "«%2».")
                             .arg(std::numeric_limits<std::uint64_t>::max())
                             .arg(MostrarTexto(Texto)));
        Libro.Semilla = *Semilla;
    }
    if (Analizador.isSet(OpcionHilos)) {
        const auto Hilos = LeerHilos(Analizador.value(OpcionHilos));
        if (!Hilos)
            return Error(ProblemaHilos(Analizador.value(OpcionHilos)));
        Libro.Hilos = *Hilos;
    }
    if (Analizador.isSet(OpcionPorPagina)) {
        const QString Texto = Analizador.value(OpcionPorPagina);
        const auto PorPagina = LeerNumero(Texto, 4);
        if (!PorPagina || (*PorPagina != 1 && *PorPagina != 2 && *PorPagina != 4))
            return Error(QStringLiteral("caben 1, 2 o 4 sudokus por página, no «%1».")
                             .arg(MostrarTexto(Texto)));
        Libro.PorPagina = static_cast<int>(*PorPagina);
    }
    if (Analizador.isSet(OpcionPapel)) {
        const QString Texto = Analizador.value(OpcionPapel);
        if (Texto != u"a4" && Texto != u"carta")
            return Error(
                QStringLiteral("papel desconocido «%1»: use a4 o carta.").arg(MostrarTexto(Texto)));
        Libro.Hoja = Texto == u"carta" ? Papel::Carta : Papel::A4;
    }
    // The book and its text are put in place together: one file cannot be both.
    if (ConLibro && ConTexto && MismoDestino(Libro.Fichero, Libro.Texto))
        return Error(QStringLiteral("«%1» y «%2» nombran el mismo fichero: «%3».")
                         .arg(ComoSeEscribio(Argumentos, OpcionLibro),
                              ComoSeEscribio(Argumentos, OpcionTexto), MostrarBytes(Libro.Texto)));
    // A file of the other kind is most likely a slip of the name, and
    // would be lost: a puzzle text under --libro, a book under --texto.
    if (ConLibro && ClaseDe(Libro.Fichero) == ClaseExistente::OtraCosa)
        return Error(QStringLiteral("«%1» no sustituye «%2»: ya existe y no es un PDF.")
                         .arg(ComoSeEscribio(Argumentos, OpcionLibro), MostrarBytes(Libro.Fichero)));
    if (ConTexto && ClaseDe(Libro.Texto) == ClaseExistente::Pdf)
        return Error(QStringLiteral("«%1» no sustituye «%2»: es un PDF.")
                         .arg(ComoSeEscribio(Argumentos, OpcionTexto), MostrarBytes(Libro.Texto)));
    R.Libro = Libro;
    return R;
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

QString SinPantalla(const QByteArray& Plataforma, const QByteArray& PantallaX,
                    const QByteArray& PantallaWayland) {
    const auto Variable = [](const char* Nombre, const QByteArray& Valor) {
        return Valor.isEmpty()
                   ? QStringLiteral("%1 sin definir").arg(QLatin1String(Nombre))
                   : QStringLiteral("%1=«%2»").arg(QLatin1String(Nombre), MostrarBytes(Valor));
    };
    QStringList Probadas;
    // Qt's own default is X.
    if (Plataforma.isEmpty() || Plataforma.contains("xcb"))
        Probadas << Variable("DISPLAY", PantallaX);
    if (Plataforma.isEmpty() || Plataforma.contains("wayland"))
        Probadas << Variable("WAYLAND_DISPLAY", PantallaWayland);
    if (Probadas.isEmpty())
        Probadas << QStringLiteral("plataforma «%1»").arg(MostrarBytes(Plataforma));
    return QStringLiteral("%1: no se ha podido abrir la pantalla (%2). La ventana necesita una "
                          "sesión gráfica; el libro (--libro) no.\n")
        .arg(QCoreApplication::applicationName(), Probadas.join(QStringLiteral(", ")));
}

bool EscribirTexto(std::FILE* Flujo, const QString& Texto) {
    const QByteArray Bytes = Texto.toLocal8Bit();
    if (Bytes.isEmpty())
        return true;
    return std::fwrite(Bytes.constData(), 1, static_cast<size_t>(Bytes.size()), Flujo) ==
               static_cast<size_t>(Bytes.size()) &&
           std::fflush(Flujo) == 0;
}

CarpetaEjecucion::CarpetaEjecucion() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Private to the user (mkdtemp makes it 0700), as Qt wants it.
    QByteArray Plantilla = QFile::encodeName(QDir::tempPath()) + "/sudoku-velta-XXXXXX";
    if (mkdtemp(Plantilla.data()) == nullptr)
        return;
    Ruta = Plantilla;
    qputenv("XDG_RUNTIME_DIR", Ruta);
}

CarpetaEjecucion::~CarpetaEjecucion() {
    Quitar();
}

void CarpetaEjecucion::Quitar() {
    if (!Ruta.isEmpty())
        QDir(QFile::decodeName(Ruta)).removeRecursively();
    Ruta.clear();
}
