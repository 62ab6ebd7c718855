#include "Libro.h"
#include "Sudoku.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t Interrumpido = 0;

void AlInterrumpir(int) {
    Interrumpido = 1;
}

void Decir(const QString& Texto) {
    std::fprintf(stderr, "sudoku-velta: %s\n", Texto.toLocal8Bit().constData());
}

// A bar on a terminal; nothing when standard error goes elsewhere.
bool MostrarProgreso(int Hechas, int Total) {
    if (isatty(STDERR_FILENO)) {
        constexpr int Ancho = 30;
        const int Llenas = Hechas * Ancho / Total;
        std::fprintf(stderr, "\rCreando el libro [%s%s] %d/%d", QByteArray(Llenas, '#').constData(),
                     QByteArray(Ancho - Llenas, '.').constData(), Hechas, Total);
        if (Hechas == Total || Interrumpido)
            std::fputc('\n', stderr);
    }
    return !Interrumpido;
}

int EscribirLibroPedido(const QCommandLineParser& Orden, bool Unica) {
    OpcionesLibro Opciones;
    Opciones.Fichero = Orden.value(QStringLiteral("libro"));
    Opciones.Unica = Unica;
    Opciones.Normal = Orden.isSet(QStringLiteral("normal"));
    Opciones.Soluciones = Orden.isSet(QStringLiteral("soluciones"));
    if (Opciones.Fichero.isEmpty()) {
        Decir(QStringLiteral("--libro necesita el nombre del fichero PDF."));
        return 2;
    }
    if (Orden.isSet(QStringLiteral("cantidad"))) {
        bool Vale = false;
        const QString Texto = Orden.value(QStringLiteral("cantidad"));
        Opciones.Cantidad = Texto.toInt(&Vale);
        if (!Vale || Opciones.Cantidad < 1 || Opciones.Cantidad > MaximoLibro) {
            Decir(QStringLiteral("la cantidad debe ser un número entero entre 1 y %1, no «%2».")
                      .arg(MaximoLibro)
                      .arg(Texto));
            return 2;
        }
    }
    if (Orden.isSet(QStringLiteral("dificultad"))) {
        const QString Texto = Orden.value(QStringLiteral("dificultad"));
        const std::pair<const char*, std::int16_t> Dificultades[] = {
            {"baja", 31}, {"media", 29}, {"alta", 27}, {"muy-alta", 25}};
        Opciones.Pistas = 0;
        for (const auto& [Nombre, Pistas] : Dificultades)
            if (Texto == QLatin1String(Nombre))
                Opciones.Pistas = Pistas;
        if (Opciones.Pistas == 0) {
            Decir(QStringLiteral("dificultad desconocida «%1»: use baja, media, alta o muy-alta.")
                      .arg(Texto));
            return 2;
        }
    }

    std::signal(SIGINT, AlInterrumpir);
    std::signal(SIGTERM, AlInterrumpir);
    std::signal(SIGHUP, AlInterrumpir);
    if (const auto Fallo = EscribirLibro(Opciones, MostrarProgreso)) {
        Decir(Fallo->Motivo);
        return Interrumpido ? 130 : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Bad options are told before anything needs a display.
    QStringList Argumentos;
    for (int I = 0; I < argc; ++I)
        Argumentos << QString::fromLocal8Bit(argv[I]);

    QCommandLineParser Orden;
    const QCommandLineOption Unica(QStringLiteral("unica"),
                                   QStringLiteral("Cada sudoku creado tiene una sola solución."));
    const QCommandLineOption Libro(QStringLiteral("libro"),
                                   QStringLiteral("Escribe un libro de sudokus en FICHERO.pdf, "
                                                  "sin ventana."),
                                   QStringLiteral("FICHERO.pdf"));
    const QCommandLineOption Cantidad(QStringLiteral("cantidad"),
                                      QStringLiteral("Sudokus del libro (1 a 10000; 10)."),
                                      QStringLiteral("N"));
    const QCommandLineOption Dificultad(
        QStringLiteral("dificultad"),
        QStringLiteral("Dificultad del libro: baja, media, alta o muy-alta (media)."),
        QStringLiteral("NIVEL"));
    const QCommandLineOption Normal(QStringLiteral("normal"),
                                    QStringLiteral("Libro de cuatro rejillas separadas."));
    const QCommandLineOption Soluciones(QStringLiteral("soluciones"),
                                        QStringLiteral("Añade las soluciones al final del libro."));
    Orden.addOptions({Unica, Libro, Cantidad, Dificultad, Normal, Soluciones});
    if (!Orden.parse(Argumentos)) {
        Decir(Orden.unknownOptionNames().isEmpty()
                  ? QStringLiteral("falta un valor: %1").arg(Orden.errorText())
                  : QStringLiteral("opción desconocida: %1")
                        .arg(Orden.unknownOptionNames().join(QStringLiteral(", "))));
        return 2;
    }
    if (!Orden.positionalArguments().isEmpty()) {
        Decir(QStringLiteral("argumento de más: %1")
                  .arg(Orden.positionalArguments().join(QLatin1Char(' '))));
        return 2;
    }
    if (Orden.isSet(Libro)) {
        // The book is written without a window: no display needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication App(argc, argv);
        return EscribirLibroPedido(Orden, Orden.isSet(Unica));
    }
    for (const QCommandLineOption* SoloLibro : {&Cantidad, &Dificultad, &Normal, &Soluciones})
        if (Orden.isSet(*SoloLibro)) {
            Decir(QStringLiteral("--%1 solo vale junto con --libro.")
                      .arg(SoloLibro->names().first()));
            return 2;
        }

    QApplication App(argc, argv);
    QIcon Icono;
    Icono.addFile(QStringLiteral(":/sudoku-48.png"));
    Icono.addFile(QStringLiteral(":/sudoku-256.png"));
    QApplication::setWindowIcon(Icono);
    QGuiApplication::setDesktopFileName(QStringLiteral("sudoku"));
    Sudoku Ventana;
    Ventana.CrearConSolucionUnica(Orden.isSet(Unica));
    Ventana.show();
    return App.exec();
}
