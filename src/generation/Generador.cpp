#include "Generador.h"

#include <array>
#include <bit>
#include <utility>

namespace {

constexpr std::uint16_t Bit(int Digito) {
    return static_cast<std::uint16_t>(1u << Digito);
}

void IntercambiarBloques(Cuadricula& G, Bloque P, Bloque Q) {
    for (int X = 1; X <= 3; ++X)
        for (int Y = 1; Y <= 3; ++Y)
            std::swap(G(P.Z, P.V, X, Y), G(Q.Z, Q.V, X, Y));
}

// Draws 1, 2 or 3 as floor(3 r + 1).
int TirarCoordenada(FuenteAleatoria& Azar) {
    return Azar.Tirar(3);
}

} // namespace

Generador::Marcas Generador::MarcasHasta(int Z, int V) const {
    Marcas M{};
    for (int Banda = 1; Banda <= Z; ++Banda)
        for (int Bloque = 1; Bloque <= (Banda < Z ? 3 : V); ++Bloque)
            for (int X = 1; X <= 3; ++X)
                for (int Y = 1; Y <= 3; ++Y)
                    if (const Digito D = Base(Banda, Bloque, X, Y); D != 0)
                        M.Poner(Banda, Bloque, X, Y, Bit(D));
    return M;
}

void Generador::CrearBase(Relleno Modo) {
    // Everything but the seed is filled here, so start it empty: the marks
    // then hold the seed alone.
    for (int Z = 1; Z <= 3; ++Z)
        for (int V = 1; V <= 3; ++V)
            if (Modo == Relleno::Nuevo || Z != 1 || V != 1)
                for (int X = 1; X <= 3; ++X)
                    for (int Y = 1; Y <= 3; ++Y)
                        Base(Z, V, X, Y) = 0;
    Seguimiento S{};
    S.Ahora = MarcasHasta(1, 1);

    for (std::int16_t Z = 1; Z <= 3; ++Z) {
        S.AlEmpezarBanda = S.Ahora;
        for (std::int16_t V = 1; V <= 3; ++V) {
            if (Modo == Relleno::Sembrado && Z == 1 && V == 1)
                continue; // the seed block
            for (std::int16_t X = 1; X <= 3; ++X)
                for (std::int16_t Y = 1; Y <= 3; ++Y)
                    Colocar(S, Z, V, X, Y, Modo);
        }
    }
}

void Generador::Colocar(Seguimiento& S, std::int16_t Z, std::int16_t& V, std::int16_t& X,
                        std::int16_t& Y, Relleno Modo) {
    // Work on copies: the counters are 16-bit like the digits of Base, so the
    // compiler would otherwise reload them after every write to Base.
    const int Banda = Z;
    int Bloque = V, Fila = X, Columna = Y;
    Marcas& M = S.Ahora;
    for (;;) {
        Azar.Resembrar();
        const int Inicio = Azar.Tirar(9); // floor(9 r + 1)
        // A candidate passes when neither the block, nor the row to the left,
        // nor the column above holds it. The first free digit from the start
        // digit on, cyclically after 9.
        const unsigned Vistos = M.Bloques[Banda - 1][Bloque - 1] | M.Filas[Banda - 1][Fila - 1] |
                                M.Columnas[Bloque - 1][Columna - 1];
        const unsigned Libres = ~Vistos & 0x3FEu;
        if (Libres != 0) {
            const unsigned Desde = Libres >> Inicio << Inicio;
            const int Elegido = std::countr_zero(Desde != 0 ? Desde : Libres);
            Base(Banda, Bloque, Fila, Columna) = static_cast<Digito>(Elegido);
            M.Poner(Banda, Bloque, Fila, Columna, Bit(Elegido));
            break;
        }

        // Dead end: restart the band, keeping a seed block in band 1.
        const int Reinicio = (Modo == Relleno::Sembrado && Banda == 1) ? 2 : 1;
        for (int B = Reinicio; B <= 3; ++B)
            for (int F = 1; F <= 3; ++F)
                for (int C = 1; C <= 3; ++C)
                    Base(Banda, B, F, C) = 0;
        M = S.AlEmpezarBanda;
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

void Generador::MostrarPistas(Rejilla R, TableroMemoria& Tablero) {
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
        const PosicionCelda P = CeldaEnRejilla(R, 3 * (Z - 1) + X - 1, 3 * (V - 1) + Y - 1);
        Tablero.PonerCifra(P, D);
        Tablero.PonerDragMode(P, ModoArrastre::Pista);
        ++I;
    }
}

SudokuNuevo Generador::Crear(TipoSudoku Tipo) {
    // A new board value is empty: nothing to clear first.
    SudokuNuevo Nuevo;
    TableroMemoria& Tablero = Nuevo.Tablero;
    Tablero.PonerTipo(Tipo);

    // The reveal empties Base as it goes: each grid is kept before it.
    BorrarBase();
    CrearBase(Relleno::Nuevo);
    GuardarSolucion();
    Nuevo.Respuesta[static_cast<std::size_t>(Rejilla::A)] = Base;
    MostrarPistas(Rejilla::A, Tablero);
    for (const PosicionCelda& P : CeldasDe(Rejilla::A))
        Tablero.PonerVisible(P, Tipo == TipoSudoku::Cruzado);

    for (Rejilla R : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
        BorrarBase();
        SembrarBloque(R);
        CrearBase(Relleno::Sembrado);
        MoverSemilla(R);
        Nuevo.Respuesta[static_cast<std::size_t>(R)] = Base;
        MostrarPistas(R, Tablero);
    }
    return Nuevo;
}
