#include "PuzlesTerminal.h"

#include "FicheroSeguro.h"
#include "LecturaPuzles.h"
#include "OrdenesPuzles.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>

namespace {

void Decir(const QString& Texto) {
    EscribirTexto(stderr,
                  QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), Texto));
}

// The one way the text of these commands leaves the program: to the file
// --texto names, through SalidaSegura (its path checked before any work, the
// file whole or not at all), or else to standard output.
class SalidaOrden {
  public:
    explicit SalidaOrden(QByteArray Ruta) : Ruta(Ruta), Salida(std::move(Ruta)) {}

    bool Preparar() {
        if (Ruta.isEmpty())
            return true;
        if (const auto F = Salida.Preparar()) {
            NoSeEscribe(*F);
            return false;
        }
        return true;
    }

    bool Entregar(const QByteArray& Texto) {
        if (Ruta.isEmpty()) {
            if (!Texto.isEmpty() &&
                (std::fwrite(Texto.constData(), 1, static_cast<size_t>(Texto.size()), stdout) !=
                     static_cast<size_t>(Texto.size()) ||
                 std::fflush(stdout) != 0)) {
                Decir(QStringLiteral("no se ha podido escribir en la salida estándar: %1.")
                          .arg(DescribirFallo(FalloDeErrno(errno))));
                return false;
            }
            return true;
        }
        Salida.write(Texto);
        if (const auto F = Salida.Confirmar()) {
            NoSeEscribe(*F);
            return false;
        }
        return true;
    }

  private:
    void NoSeEscribe(const FalloFichero& F) {
        Decir(QStringLiteral("no se puede escribir «%1»: %2.")
                  .arg(MostrarRuta(Ruta), DescribirFallo(F)));
    }

    QByteArray Ruta;
    SalidaSegura Salida;
};

} // namespace

int EjecutarOrdenPuzles(const OrdenPuzles& Orden) {
    const bool Comprobando = Orden.Orden == OrdenPuzles::Cual::Comprobar;
    // Checking writes its lines to standard output and, with --texto, the
    // puzzles to the file; solving writes the solutions to one or the other.
    SalidaOrden Fichero(Orden.Texto);
    SalidaOrden Pantalla(QByteArray{});
    if (!Fichero.Preparar())
        return 1;
    const LecturaPuzles Leido = LeerFicheroPuzles(Orden.Fichero);
    if (const auto* F = std::get_if<FalloPuzles>(&Leido)) {
        Decir(F->Mensaje + u'.');
        return F->Estado;
    }
    const auto& Puzles = std::get<std::vector<PuzleLeido>>(Leido);
    const ResultadoOrden R = Comprobando ? Comprobar(Puzles, Orden.Formato)
                                         : Resolver(Puzles, Orden.Pasos, Orden.Formato);
    if (!R.Avisos.isEmpty())
        EscribirTexto(stderr, R.Avisos);
    if (Comprobando) {
        if (!Pantalla.Entregar(R.Salida))
            return 1;
        if (!Orden.Texto.isEmpty() && !Fichero.Entregar(R.Fichero))
            return 1;
    } else if (!(Orden.Texto.isEmpty() ? Pantalla : Fichero).Entregar(R.Salida)) {
        return 1;
    }
    return R.Estado;
}
