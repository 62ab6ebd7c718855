#include "PuzlesTerminal.h"

#include "FicheroSeguro.h"
#include "LecturaPuzles.h"
#include "OrdenesPuzles.h"
#include "SalidaPedida.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void Decir(const QString& Texto) {
    EscribirTexto(stderr,
                  QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), Texto));
}

// The one way the text of these commands leaves the program, as the book's
// text does: the file --texto names (its path checked before any work, the
// file whole or not at all), or standard output for "-" or no name.
class SalidaOrden {
  public:
    explicit SalidaOrden(const QByteArray& Ruta)
        : Salida(Ruta.isEmpty() ? QByteArrayLiteral("-") : Ruta, ClaseSalida::Texto) {}

    bool Preparar() { return Bien(Salida.Preparar()); }

    bool Entregar(const QByteArray& Texto) {
        Salida.Dispositivo().write(Texto);
        return Bien(ConfirmarJuntas({&Salida}));
    }

  private:
    static bool Bien(const std::optional<Fallo>& F) {
        if (F)
            Decir(TrasElPrograma(F->Motivo));
        return !F;
    }

    SalidaPedida Salida;
};

} // namespace

int EjecutarOrdenPuzles(const OrdenPuzles& Orden) {
    const bool Comprobando = Orden.Orden == OrdenPuzles::Cual::Comprobar;
    // Checking writes its lines to standard output and, with --texto, the
    // puzzles to the file; solving writes the solutions to one or the other.
    SalidaOrden Fichero(Orden.Texto);
    SalidaOrden Pantalla(QByteArray{});
    if (!Fichero.Preparar() || !Pantalla.Preparar())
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
