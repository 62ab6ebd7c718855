#include "Navegacion.h"

namespace {

// The cells at each place, top first: grid A comes first in NumeroCelda
// order, and it lies on top. -1 marks no cell.
using CeldasDeLugar = std::array<std::int16_t, 2>;
constexpr std::array<CeldasDeLugar, NumeroLugares> Lugares = [] {
    std::array<CeldasDeLugar, NumeroLugares> Tabla{};
    for (CeldasDeLugar& C : Tabla)
        C = {-1, -1};
    for (const CeldaDispuesta& D : DisposicionCeldas) {
        const Lugar L = LugarDe(D.Posicion);
        CeldasDeLugar& C = Tabla[L.Fila * LugaresPorLado + L.Columna];
        C[C[0] < 0 ? 0 : 1] = static_cast<std::int16_t>(NumeroCelda(D.Posicion));
    }
    return Tabla;
}();

// Each cell's step in the Tab order.
constexpr std::array<std::int16_t, TotalCeldas> PasoTabulacion = [] {
    std::array<std::int16_t, TotalCeldas> Pasos{};
    for (std::size_t I = 0; I < OrdenTabulacion.size(); ++I)
        Pasos[NumeroCelda(OrdenTabulacion[I])] = static_cast<std::int16_t>(I);
    return Pasos;
}();

bool EsPista(const CeldasTablero& T, const PosicionCelda& P) {
    return T.DragMode(P) == ModoArrastre::Pista;
}

} // namespace

std::optional<PosicionCelda> CeldaALaVistaEn(const CeldasTablero& T, Lugar L) {
    if (L.Fila < 0 || L.Fila >= LugaresPorLado || L.Columna < 0 || L.Columna >= LugaresPorLado)
        return std::nullopt;
    for (std::int16_t N : Lugares[L.Fila * LugaresPorLado + L.Columna]) {
        if (N < 0)
            break;
        const PosicionCelda& P = DisposicionCeldas[N].Posicion;
        if (T.Visible(P))
            return P;
    }
    return std::nullopt;
}

std::optional<PosicionCelda> CeldaDebajo(const PosicionCelda& P) {
    const Lugar L = LugarDe(P);
    const CeldasDeLugar& C = Lugares[L.Fila * LugaresPorLado + L.Columna];
    if (C[0] != NumeroCelda(P) || C[1] < 0)
        return std::nullopt;
    return DisposicionCeldas[C[1]].Posicion;
}

bool CeldaEnfocable(const CeldasTablero& T, const PosicionCelda& P) {
    return !EsPista(T, P) && CeldaALaVistaEn(T, LugarDe(P)) == P;
}

std::optional<PosicionCelda> CeldaVecina(const CeldasTablero& T, const PosicionCelda& P,
                                         Direccion D) {
    const Lugar Paso = D == Direccion::Arriba      ? Lugar{-1, 0}
                       : D == Direccion::Abajo     ? Lugar{1, 0}
                       : D == Direccion::Izquierda ? Lugar{0, -1}
                                                   : Lugar{0, 1};
    Lugar L = LugarDe(P);
    for (int K = 1; K < LugaresPorLado; ++K) {
        L = {L.Fila + Paso.Fila, L.Columna + Paso.Columna};
        if (const auto Vista = CeldaALaVistaEn(T, L); Vista && !EsPista(T, *Vista))
            return Vista;
    }
    return std::nullopt;
}

std::optional<PosicionCelda> SiguienteCeldaEnfocable(const CeldasTablero& T,
                                                     const PosicionCelda& P) {
    const int Desde = PasoTabulacion[NumeroCelda(P)];
    for (int K = 1; K < TotalCeldas; ++K) {
        const PosicionCelda& Q = OrdenTabulacion[(Desde + K) % TotalCeldas];
        if (CeldaEnfocable(T, Q))
            return Q;
    }
    return std::nullopt;
}
