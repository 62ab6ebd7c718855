#pragma once
// The techniques a person solves with, from the simplest to the hardest: the
// one table of their ratings (in tenths), their Spanish names and the level
// a puzzle that needs each is at least. Every rating and level bound in the
// program is read from this table.
//
// A puzzle's rating is its hardest step's; its level the highest level of
// the techniques its solution path uses (Facil when it needs none). The
// last row, trials, is the level beyond the chains (NivelMasAllaDeLaTabla);
// a puzzle not even trials finish is at that level too, unrated.

#include "Red.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class Nivel : std::uint8_t { Facil, Medio, Dificil, Experto, Diabolico };
inline constexpr int NumeroNiveles = 5;

// The level past the chains: a puzzle that needs trials, or that not even
// trials finish.
inline constexpr Nivel NivelMasAllaDeLaTabla = Nivel::Diabolico;

enum class Tecnica : std::uint8_t {
    SolitarioOcultoEnBloque, // a digit with one place left in a block
    SolitarioOcultoEnLinea,  // ... in a row or a column
    SolitarioDesnudo,        // a cell with one digit left
    Apuntado,                // a block's places for a digit all in one line
    Reclamado,               // a line's places for a digit all in one block
    ParDesnudo,
    AlaX, // X-Wing
    ParOculto,
    TrioDesnudo,
    PezEspada, // Swordfish
    TrioOculto,
    AlaXY,
    AlaXYZ,
    CuartetoDesnudo,
    Medusa, // Jellyfish
    CuartetoOculto,
    // Colouring and chains (Cadenas.h): a chain's step is rated by its length.
    ColoreadoSimple,
    CadenaX,       // X-chains and X-cycles: one digit
    CadenaXY,      // cells of two digits
    CadenaAlterna, // alternating inference chains: any strong and weak links
    // Past the chains (Prueba.cpp): one assumption followed to its end.
    Prueba
};

// The candidates: one mask per network cell (Candidatos.h).
using Mascara = std::uint16_t;
using Mascaras = std::array<Mascara, Red::MaxCeldas>;
struct PasoEnRed;

// Finds one step of its technique that changes the masks, into Paso (empty
// on entry), or returns false. It only reads the masks.
using FuncionTecnica = bool (*)(const Red& R, const Mascaras& C, PasoEnRed& Paso);

// Each row's search: Tecnicas.cpp, Cadenas.cpp and Prueba.cpp.
bool BuscarSolitarioOcultoEnBloque(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarSolitarioOcultoEnLinea(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarSolitarioDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarApuntado(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarReclamado(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarParDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarAlaX(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarParOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarTrioDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarPezEspada(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarTrioOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarAlaXY(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarAlaXYZ(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarCuartetoDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarMedusa(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarCuartetoOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarColoreadoSimple(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarCadenaX(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarCadenaXY(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarCadenaAlterna(const Red& R, const Mascaras& C, PasoEnRed& Paso);
bool BuscarPrueba(const Red& R, const Mascaras& C, PasoEnRed& Paso);

struct FichaTecnica {
    Tecnica Cual;
    int Decimas;           // rating in tenths
    const char* Nombre;    // Spanish, for captions and messages
    Nivel NivelMinimo;     // the level a puzzle that needs it is at least
    FuncionTecnica Buscar; // finds its next step
};

// In the order of Tecnica; the solver tries them level by level in this
// order (OrdenDeIntento).
inline constexpr std::array TablaTecnicas{
    FichaTecnica{Tecnica::SolitarioOcultoEnBloque, 12, "solitario oculto en bloque", Nivel::Facil,
                 &BuscarSolitarioOcultoEnBloque},
    FichaTecnica{Tecnica::SolitarioOcultoEnLinea, 15, "solitario oculto en línea", Nivel::Facil,
                 &BuscarSolitarioOcultoEnLinea},
    FichaTecnica{Tecnica::SolitarioDesnudo, 23, "solitario desnudo", Nivel::Facil,
                 &BuscarSolitarioDesnudo},
    FichaTecnica{Tecnica::Apuntado, 26, "apuntado", Nivel::Medio, &BuscarApuntado},
    FichaTecnica{Tecnica::Reclamado, 28, "reclamado", Nivel::Medio, &BuscarReclamado},
    FichaTecnica{Tecnica::ParDesnudo, 30, "par desnudo", Nivel::Medio, &BuscarParDesnudo},
    FichaTecnica{Tecnica::AlaX, 32, "ala X", Nivel::Dificil, &BuscarAlaX},
    FichaTecnica{Tecnica::ParOculto, 34, "par oculto", Nivel::Medio, &BuscarParOculto},
    FichaTecnica{Tecnica::TrioDesnudo, 36, "trío desnudo", Nivel::Dificil, &BuscarTrioDesnudo},
    FichaTecnica{Tecnica::PezEspada, 38, "pez espada", Nivel::Dificil, &BuscarPezEspada},
    FichaTecnica{Tecnica::TrioOculto, 40, "trío oculto", Nivel::Dificil, &BuscarTrioOculto},
    FichaTecnica{Tecnica::AlaXY, 42, "ala XY", Nivel::Dificil, &BuscarAlaXY},
    FichaTecnica{Tecnica::AlaXYZ, 44, "ala XYZ", Nivel::Dificil, &BuscarAlaXYZ},
    FichaTecnica{Tecnica::CuartetoDesnudo, 50, "cuarteto desnudo", Nivel::Dificil,
                 &BuscarCuartetoDesnudo},
    FichaTecnica{Tecnica::Medusa, 52, "medusa", Nivel::Dificil, &BuscarMedusa},
    FichaTecnica{Tecnica::CuartetoOculto, 54, "cuarteto oculto", Nivel::Dificil,
                 &BuscarCuartetoOculto},
    FichaTecnica{Tecnica::ColoreadoSimple, 65, "coloreado simple", Nivel::Experto,
                 &BuscarColoreadoSimple},
    FichaTecnica{Tecnica::CadenaX, 66, "cadena X", Nivel::Experto, &BuscarCadenaX},
    FichaTecnica{Tecnica::CadenaXY, 66, "cadena XY", Nivel::Experto, &BuscarCadenaXY},
    FichaTecnica{Tecnica::CadenaAlterna, 70, "cadena alterna", Nivel::Experto,
                 &BuscarCadenaAlterna},
    // Above every chain, and a diabólico puzzle's own: the level making
    // never tries it for an easier level.
    FichaTecnica{Tecnica::Prueba, 76, "prueba", Nivel::Diabolico, &BuscarPrueba},
};
inline constexpr int NumeroTecnicas = static_cast<int>(TablaTecnicas.size());

static_assert(
    [] {
        for (std::size_t I = 0; I < TablaTecnicas.size(); ++I)
            if (static_cast<std::size_t>(TablaTecnicas[I].Cual) != I)
                return false;
        return true;
    }(),
    "TablaTecnicas follows the order of Tecnica");

constexpr const FichaTecnica& Ficha(Tecnica T) {
    return TablaTecnicas[static_cast<std::size_t>(T)];
}

constexpr int DecimasDe(Tecnica T) {
    return Ficha(T).Decimas;
}

// Chains are rated by their length too: a tenth more each time it passes
// 4, 6, 8, 12, 16, 24, ... nodes.
constexpr int DecimasDeCadena(int Base, int Nodos) {
    int Tope = 4, Mas = 0;
    bool Impar = false;
    while (Nodos > Tope) {
        ++Mas;
        Tope = Impar ? Tope * 4 / 3 : Tope * 3 / 2;
        Impar = !Impar;
    }
    return Base + Mas;
}

// The longest chain the techniques look for: longer ones are left to trial.
inline constexpr int MaximoNodosCadena = 24;

constexpr bool EsCadena(Tecnica T) {
    return T == Tecnica::CadenaX || T == Tecnica::CadenaXY || T == Tecnica::CadenaAlterna;
}

// A trial is rated the same way by its length: the placements and locked
// candidates it takes from the assumption to its end, at most one per
// network cell and crossing.
inline constexpr int MaximoLargoPrueba = Red::MaxCeldas + Red::MaxCruces;
constexpr int DecimasDePrueba(int Largo) {
    return DecimasDeCadena(TablaTecnicas[static_cast<std::size_t>(Tecnica::Prueba)].Decimas,
                           Largo < MaximoLargoPrueba ? Largo : MaximoLargoPrueba);
}

// The most a step of a technique can be rated: its row's, or its longest chain's or trial's.
constexpr int DecimasMasAltas(const FichaTecnica& F) {
    if (F.Cual == Tecnica::Prueba)
        return DecimasDePrueba(MaximoLargoPrueba);
    return EsCadena(F.Cual) ? DecimasDeCadena(F.Decimas, MaximoNodosCadena) : F.Decimas;
}

// The order the solver tries the techniques in: level by level, and within
// a level as the table lists them. So a puzzle one level's techniques finish
// is never rated at the next for a step taken too early (an X-Wing, rated
// below a hidden pair, is still a harder level's).
inline constexpr std::array<Tecnica, TablaTecnicas.size()> OrdenDeIntento = [] {
    std::array<Tecnica, TablaTecnicas.size()> O{};
    std::size_t K = 0;
    for (int N = 0; N < NumeroNiveles; ++N)
        for (const FichaTecnica& F : TablaTecnicas)
            if (static_cast<int>(F.NivelMinimo) == N)
                O[K++] = F.Cual;
    return O;
}();

// The ratings in the order of Tecnica.
inline constexpr std::array<int, NumeroTecnicas> DecimasPorTecnica = [] {
    std::array<int, NumeroTecnicas> D{};
    for (std::size_t I = 0; I < D.size(); ++I)
        D[I] = TablaTecnicas[I].Decimas;
    return D;
}();

// The hardest rating of the whole table.
inline constexpr int DecimasDeLaTabla = [] {
    int M = 0;
    for (const FichaTecnica& F : TablaTecnicas)
        M = DecimasMasAltas(F) > M ? DecimasMasAltas(F) : M;
    return M;
}();

// Rated past every technique: what a level beyond the table allows.
inline constexpr int SinTope = 1000;

// The hardest step a level allows: its own techniques' and the easier
// levels'; a level beyond the table has no bound.
constexpr int DecimasMaximas(Nivel N) {
    if (N >= NivelMasAllaDeLaTabla)
        return SinTope;
    int M = 0;
    for (const FichaTecnica& F : TablaTecnicas)
        if (F.NivelMinimo <= N && DecimasMasAltas(F) > M)
            M = DecimasMasAltas(F);
    return M;
}

// The level of a puzzle the table finishes whose hardest step is rated
// Decimas (0 when no step was needed).
constexpr Nivel NivelDeDecimas(int Decimas) {
    for (int N = 0; N < NumeroNiveles; ++N)
        if (Decimas <= DecimasMaximas(static_cast<Nivel>(N)))
            return static_cast<Nivel>(N);
    return NivelMasAllaDeLaTabla;
}
