#include "ColaImpresion.h"

#include <cups/cups.h>

#include <QStringList>

#include <memory>

namespace {

struct Vencimiento {
    bool Vencido = false;
};

// libcups asks this whenever an answer is late: 0 gives up.
int AlVencer(http_t*, void* Datos) {
    static_cast<Vencimiento*>(Datos)->Vencido = true;
    return 0;
}

struct CerrarHttp {
    void operator()(http_t* H) const { httpClose(H); }
};
struct BorrarIpp {
    void operator()(ipp_t* I) const { ippDelete(I); }
};
struct LiberarDestino {
    void operator()(cups_dest_t* D) const { cupsFreeDests(1, D); }
};

// Reasons that only say all is well, or that nothing is being said.
bool RazonVacia(const QString& Razon) {
    return Razon.isEmpty() || Razon == QLatin1String("none") || Razon == QLatin1String("paused") ||
           Razon.endsWith(QLatin1String("-report"));
}

EstadoCola Solo(EstadoCola::Tipo Estado, const QString& Nombre = {}) {
    EstadoCola Cola;
    Cola.Estado = Estado;
    Cola.Nombre = Nombre;
    return Cola;
}

} // namespace

EstadoCola ConsultarColaPredeterminada(std::chrono::milliseconds Espera) {
    using Tipo = EstadoCola::Tipo;
    const int Milisegundos = static_cast<int>(Espera.count());
    std::unique_ptr<http_t, CerrarHttp> Http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, Milisegundos, nullptr));
    if (!Http)
        return Solo(Tipo::SinServicio);
    Vencimiento Reloj;
    httpSetTimeout(Http.get(), Milisegundos / 1000.0, AlVencer, &Reloj);

    const std::unique_ptr<cups_dest_t, LiberarDestino> Destino(
        cupsGetNamedDest(Http.get(), nullptr, nullptr));
    if (Reloj.Vencido)
        return Solo(Tipo::SinRespuesta);
    if (!Destino) {
        const ipp_status_t Error = cupsLastError();
        if (Error == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || Error == IPP_STATUS_ERROR_INTERNAL)
            return Solo(Tipo::SinServicio);
        return Solo(Tipo::SinPredeterminada);
    }
    const QString Nombre = QString::fromUtf8(Destino->name);

    ipp_t* Peticion = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char Uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", Destino->name);
    ippAddString(Peticion, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
    static const char* const Atributos[] = {"printer-state", "printer-state-message",
                                            "printer-state-reasons", "printer-is-accepting-jobs"};
    ippAddStrings(Peticion, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(Atributos)), nullptr, Atributos);
    const std::unique_ptr<ipp_t, BorrarIpp> Respuesta(cupsDoRequest(Http.get(), Peticion, "/"));
    if (Reloj.Vencido)
        return Solo(Tipo::SinRespuesta, Nombre);
    if (!Respuesta || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Solo(Tipo::Lista, Nombre); // the job's sending will tell

    ipp_attribute_t* Estado = ippFindAttribute(Respuesta.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* Acepta =
        ippFindAttribute(Respuesta.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool Detenida = Estado != nullptr && ippGetInteger(Estado, 0) == IPP_PSTATE_STOPPED;
    const bool Rechaza = Acepta != nullptr && !ippGetBoolean(Acepta, 0);
    if (!Detenida && !Rechaza)
        return Solo(Tipo::Lista, Nombre);

    // The queue's own words: its message, else its reasons.
    QString Motivo;
    if (ipp_attribute_t* Mensaje =
            ippFindAttribute(Respuesta.get(), "printer-state-message", IPP_TAG_TEXT))
        Motivo = QString::fromUtf8(ippGetString(Mensaje, 0, nullptr)).trimmed();
    if (Motivo.isEmpty())
        if (ipp_attribute_t* Razones =
                ippFindAttribute(Respuesta.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
            QStringList Lista;
            for (int I = 0; I < ippGetCount(Razones); ++I) {
                const QString Razon = QString::fromUtf8(ippGetString(Razones, I, nullptr));
                if (!RazonVacia(Razon))
                    Lista.append(Razon);
            }
            Motivo = Lista.join(QStringLiteral(", "));
        }
    EstadoCola Cola = Solo(Tipo::NoAcepta, Nombre);
    Cola.Detenida = Detenida;
    Cola.Rechaza = Rechaza;
    Cola.Motivo = Motivo;
    return Cola;
}
