#include "Generador.h"

#include <QFile>

#include <array>
#include <bit>
#include <utility>

namespace {

struct Bloque {
    int Z;
    int V;
};

// Block of A that each outer grid shares, in A's coordinates.
constexpr Bloque BloqueCompartidoDeA(Rejilla R) {
    switch (R) {
    case Rejilla::B:
        return {1, 1};
    case Rejilla::C:
        return {1, 3};
    case Rejilla::D:
        return {3, 1};
    case Rejilla::E:
        return {3, 3};
    case Rejilla::A:
        break;
    }
    return {0, 0};
}

constexpr std::uint16_t Bit(int Digito) {
    return static_cast<std::uint16_t>(1u << Digito);
}

void IntercambiarBloques(Cuadricula& G, Bloque P, Bloque Q) {
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            std::swap(G(P.Z, P.V, X, Y), G(Q.Z, Q.V, X, Y));
}

// The clue texts "1" to "9", built once: a creation writes about 150 clues,
// and sharing these costs no allocation.
const QString& TextoDigito(Digito D) {
    static const std::array<QString, 10> Textos = [] {
        std::array<QString, 10> T;
        for (int I = 0; I < 10; ++I)
            T[static_cast<std::size_t>(I)] = QString::number(I);
        return T;
    }();
    return Textos[static_cast<std::size_t>(D)];
}

// Draws 1, 2 or 3 as floor(3 r + 1).
int TirarCoordenada(FuenteAleatoria& Azar) {
    return Azar.Tirar(3);
}

} // namespace

std::uint16_t Generador::VistosBloque(int Z, int V) const {
    std::uint16_t Vistos = 0;
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            Vistos |= Bit(Base(Z, V, X, Y));
    return Vistos;
}

// Both scans read a fixed two blocks and drop the ones not left of (above) the
// cell: the filler calls them about 2,800 times a creation, and a loop bound
// that changes from call to call costs more in mispredicted branches than the
// reads it saves.
std::uint16_t Generador::VistosFilaIzquierda(int Z, int V, int X) const {
    std::uint16_t Vistos = 0;
    for (int Izquierda = 1; Izquierda <= 2; ++Izquierda) {
        std::uint16_t Fila = 0;
        for (int Y = 1; Y <= 3; ++Y)
            Fila |= Bit(Base(Z, Izquierda, X, Y));
        Vistos |= Izquierda < V ? Fila : 0;
    }
    return Vistos;
}

std::uint16_t Generador::VistosColumnaArriba(int Z, int V, int Y) const {
    std::uint16_t Vistos = 0;
    for (int Arriba = 1; Arriba <= 2; ++Arriba) {
        std::uint16_t Columna = 0;
        for (int X = 1; X <= 3; ++X)
            Columna |= Bit(Base(Arriba, V, X, Y));
        Vistos |= Arriba < Z ? Columna : 0;
    }
    return Vistos;
}

bool Generador::ElementoHorizontalValido(std::int16_t Elemento, std::int16_t Z, std::int16_t V,
                                         std::int16_t X, std::int16_t /*Y*/) const {
    return ((VistosBloque(Z, V) | VistosFilaIzquierda(Z, V, X)) & Bit(Elemento)) == 0;
}

bool Generador::ElementoVerticalValido(std::int16_t Elemento, std::int16_t Z, std::int16_t V,
                                       std::int16_t /*X*/, std::int16_t Y) const {
    return ((VistosBloque(Z, V) | VistosColumnaArriba(Z, V, Y)) & Bit(Elemento)) == 0;
}

void Generador::CrearBase(bool Cmd) {
    // Everything but the seed is filled here, so start it empty: the running
    // marks then agree with the scans at every step.
    Seguimiento S{};
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            for (int X = 1; X <= 3; ++X)
                for (int Y = 1; Y <= 3; ++Y) {
                    Digito& D = Base(Z, V, X, Y);
                    if (Cmd || Z != 1 || V != 1)
                        D = 0;
                    else if (D != 0)
                        S.Ahora.Poner(Z, V, X, Y, Bit(D));
                }
    EnCurso = &S;
    struct Fin {
        Seguimiento*& P;
        ~Fin() { P = nullptr; }
    } Limpiar{EnCurso};

    for (std::int16_t Z = 1; Z <= 3; ++Z) {
        S.AlEmpezarBanda = S.Ahora;
        for (std::int16_t V = 1; V <= 3; ++V) {
            if (!Cmd && Z == 1 && V == 1)
                continue; // the seed block
            for (std::int16_t X = 1; X <= 3; ++X)
                for (std::int16_t Y = 1; Y <= 3; ++Y)
                    ObtenerElementoBase(Z, V, X, Y, Cmd);
        }
    }
}

void Generador::ObtenerElementoBase(std::int16_t& Z, std::int16_t& V, std::int16_t& X,
                                    std::int16_t& Y, bool Cmd) {
    // Work on copies: the counters are 16-bit like the digits of Base, so the
    // compiler would otherwise reload them after every write to Base.
    const int Banda = Z;
    int Bloque = V, Fila = X, Columna = Y;
    Seguimiento* const S = EnCurso;
    Marcas* const M = S != nullptr ? &S->Ahora : nullptr;
    for (;;) {
        Azar.Resembrar();
        const int Inicio = Azar.Tirar(9); // floor(9 r + 1)
        // Both tests at once: a candidate passes when neither has seen it. The
        // first free digit from the start digit on, cyclically after 9.
        const unsigned Vistos =
            M != nullptr ? M->Bloques[Banda - 1][Bloque - 1] | M->Filas[Banda - 1][Fila - 1] |
                               M->Columnas[Bloque - 1][Columna - 1]
                         : VistosBloque(Banda, Bloque) | VistosFilaIzquierda(Banda, Bloque, Fila) |
                               VistosColumnaArriba(Banda, Bloque, Columna);
        const unsigned Libres = ~Vistos & 0x3FEu;
        if (Libres != 0) {
            const unsigned Desde = Libres >> Inicio << Inicio;
            const int Elegido = std::countr_zero(Desde != 0 ? Desde : Libres);
            Base(Banda, Bloque, Fila, Columna) = static_cast<Digito>(Elegido);
            if (M != nullptr)
                M->Poner(Banda, Bloque, Fila, Columna, Bit(Elegido));
            break;
        }

        // Dead end: restart the band, keeping a seed block in band 1.
        const int Reinicio = (!Cmd && Banda == 1) ? 2 : 1;
        for (int B = Reinicio; B <= 3; ++B)
            for (int F = 1; F <= 3; ++F)
                for (int C = 1; C <= 3; ++C)
                    Base(Banda, B, F, C) = 0;
        if (S != nullptr)
            S->Ahora = S->AlEmpezarBanda;
        Bloque = Reinicio;
        Fila = 1;
        Columna = 1;
    }
    V = static_cast<std::int16_t>(Bloque);
    X = static_cast<std::int16_t>(Fila);
    Y = static_cast<std::int16_t>(Columna);
}

void Generador::SembrarBloque(Rejilla R) {
    const Bloque Origen = BloqueCompartidoDeA(R);
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            Base(1, 1, X, Y) = SolucionA(Origen.Z, Origen.V, X, Y);
}

void Generador::CambiarFilasBloque() {
    for (int V = 1; V <= 3; ++V)
        IntercambiarBloques(Base, {1, V}, {3, V});
}

void Generador::CambiarColumnasBloque() {
    for (int Z = 1; Z <= 3; ++Z)
        IntercambiarBloques(Base, {Z, 1}, {Z, 3});
}

void Generador::CambiarFilasColumnasBloque() {
    CambiarFilasBloque();
    CambiarColumnasBloque();
}

void Generador::MoverSemilla(Rejilla R) {
    switch (R) {
    case Rejilla::B:
        CambiarFilasColumnasBloque();
        break;
    case Rejilla::C:
        CambiarFilasBloque();
        break;
    case Rejilla::D:
        CambiarColumnasBloque();
        break;
    case Rejilla::E:
    case Rejilla::A:
        break;
    }
}

void Generador::MostrarPistas(Rejilla R, CeldasTablero& Celdas) {
    Azar.Resembrar();
    // Never ask for more clues than Base has digits, or the loop would not end.
    int Disponibles = 0;
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            for (int X = 1; X <= 3; ++X)
                for (int Y = 1; Y <= 3; ++Y)
                    Disponibles += Base(Z, V, X, Y) != 0;
    const int N = NumeroPistas < Disponibles ? NumeroPistas : Disponibles;

    for (int I = 1; I <= N;) {
        const int Z = TirarCoordenada(Azar);
        const int V = TirarCoordenada(Azar);
        const int X = TirarCoordenada(Azar);
        const int Y = TirarCoordenada(Azar);
        const Digito D = Base(Z, V, X, Y);
        if (D == 0)
            continue; // revealed earlier in this call: draw again
        Base(Z, V, X, Y) = 0;
        const PosicionCelda P{R, Z, V, 3 * (X - 1) + Y};
        Celdas.PonerTexto(P, TextoDigito(D));
        Celdas.PonerDragMode(P, 1);
        ++I;
    }
}

void Generador::CrearSudoku(CeldasTablero& Celdas, bool Normal, const QString& FicheroEstado) {
    if (!FicheroEstado.isEmpty())
        QFile::remove(FicheroEstado); // a missing file is the usual case
    for (Rejilla R : TodasLasRejillas)
        BorrarCeldas(Celdas, R);

    BorrarBase();
    CrearBase(true);
    GuardarSolucion();
    MostrarPistasA(Celdas);
    MostrarCruzadoA(Celdas, !Normal);

    for (Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
        BorrarBase();
        SembrarBloque(R);
        CrearBase(false);
        MoverSemilla(R);
        MostrarPistas(R, Celdas);
    }
}

void BorrarCeldas(CeldasTablero& Celdas, Rejilla R) {
    RecorrerRejilla(R, [&](const PosicionCelda& P) {
        Celdas.PonerTexto(P, QString());
        Celdas.PonerDragMode(P, 0);
    });
}

void MostrarCruzadoA(CeldasTablero& Celdas, bool Cmd) {
    RecorrerRejilla(Rejilla::A, [&](const PosicionCelda& P) { Celdas.PonerVisible(P, Cmd); });
}
