// Random clue sets written to a file, and each set of a file counted to
// two: bench/comparar_conteos.sh counts the same file with this counter and
// with an older one, and compares the answers line by line.
//
//   conteos --crear samurai|nueve|cuatro N SEMILLA   N sets, one a line
//   conteos FICHERO                                   one count a line: 0, 1 or 2
//
// The sets are drawn as contar_bench draws them: clues taken from solved
// Samurai boards with their digits relabelled, the number of clues drawn
// evenly from none to all of them; and, as in the tests' sample, one set
// in four has a clue changed, so that some have no solution.
//
// A line is the form's name, then the grids in play (a lone 9x9: A; four
// grids: B to E; a Samurai: A to E), each as 81 characters in reading
// order, '.' empty, separated by spaces. The reading half uses only what
// the counter has offered for long (Planteamiento, ContarSoluciones), so
// that this file builds against an older tree as it is.
#include "Azar.h"
#include "Generador.h"
#include "Soluciones.h"
#include "SorteoConjuntos.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::pair<std::string_view, FormaPuzle>, 3> Formas{{
    {"samurai", FormaPuzle::Samurai},
    {"nueve", FormaPuzle::UnaRejilla},
    {"cuatro", FormaPuzle::CuatroRejillas},
}};

std::optional<FormaPuzle> FormaLlamada(std::string_view Nombre) {
    for (const auto& [N, F] : Formas)
        if (N == Nombre)
            return F;
    return std::nullopt;
}

std::string_view NombreDe(FormaPuzle Forma) {
    for (const auto& [N, F] : Formas)
        if (F == Forma)
            return N;
    return {};
}

std::string Linea(const Planteamiento& P) {
    std::string L(NombreDe(P.Forma));
    for (const Rejilla G : TodasLasRejillas) {
        if (!RejillaEnJuego(P.Forma, G))
            continue;
        L += ' ';
        for (int F = 0; F < 9; ++F)
            for (int C = 0; C < 9; ++C) {
                const Digito D = P.Pistas[static_cast<std::size_t>(G)][CeldaEnRejilla(G, F, C)];
                L += D >= 1 && D <= 9 ? static_cast<char>('0' + D) : '.';
            }
    }
    return L;
}

// The set of a line, or nothing when the line is not one.
std::optional<Planteamiento> Leer(const std::string& L) {
    std::istringstream Entrada(L);
    std::string Nombre;
    Entrada >> Nombre;
    const std::optional<FormaPuzle> Forma = FormaLlamada(Nombre);
    if (!Forma)
        return std::nullopt;
    Planteamiento P;
    P.Forma = *Forma;
    for (const Rejilla G : TodasLasRejillas) {
        if (!RejillaEnJuego(P.Forma, G))
            continue;
        std::string Celdas;
        if (!(Entrada >> Celdas) || Celdas.size() != 81)
            return std::nullopt;
        for (int F = 0; F < 9; ++F)
            for (int C = 0; C < 9; ++C) {
                const char Ch = Celdas[static_cast<std::size_t>(F * 9 + C)];
                if (Ch != '.' && (Ch < '1' || Ch > '9'))
                    return std::nullopt;
                P.Pistas[static_cast<std::size_t>(G)][CeldaEnRejilla(G, F, C)] =
                    static_cast<Digito>(Ch == '.' ? 0 : Ch - '0');
            }
    }
    return P;
}

int Crear(FormaPuzle Forma, long N, std::uint64_t Semilla) {
    // Solved boards to draw from: creations' answers, as contar_bench's.
    AzarSemilla AzarTableros(Semilla);
    Generador Gen(AzarTableros);
    std::vector<Rejillas> Tableros;
    for (int I = 0; I < 500; ++I)
        Tableros.push_back(Gen.Crear(TipoSudoku::Cruzado).Respuesta);
    std::vector<PosicionCelda> Vistas;
    for (const PosicionCelda& Q : CeldasDelTablero)
        if (CeldaEnJuego(Q, Forma))
            Vistas.push_back(Q);
    std::mt19937_64 Azar(Semilla);
    std::string Salida;
    for (long I = 0; I < N; ++I) {
        const Rejillas& S = Tableros[Azar() % Tableros.size()];
        std::size_t Pistas = 0;
        Planteamiento P = SortearConjunto(S, Forma, Vistas, Azar, Pistas);
        // One set in four has a clue changed: some have no solution.
        if (Pistas > 0 && Azar() % 4 == 0)
            DigitoEn(P.Pistas, Vistas[Azar() % Pistas]) = static_cast<Digito>(1 + Azar() % 9);
        Salida += Linea(P);
        Salida += '\n';
        if (Salida.size() > (1 << 20)) {
            std::fwrite(Salida.data(), 1, Salida.size(), stdout);
            Salida.clear();
        }
    }
    std::fwrite(Salida.data(), 1, Salida.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Contar(const char* Ruta) {
    std::ifstream Entrada(Ruta);
    if (!Entrada) {
        std::cerr << "conteos: no se puede leer " << Ruta << '\n';
        return 1;
    }
    std::string L;
    std::string Salida;
    for (long Numero = 1; std::getline(Entrada, L); ++Numero) {
        const std::optional<Planteamiento> P = Leer(L);
        if (!P) {
            std::cerr << "conteos: la línea " << Numero << " de " << Ruta
                      << " no es un conjunto de pistas\n";
            return 1;
        }
        Salida += static_cast<char>('0' + ContarSoluciones(*P, 2).Soluciones);
        Salida += '\n';
    }
    std::fwrite(Salida.data(), 1, Salida.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Uso() {
    std::cerr << "uso: conteos --crear samurai|nueve|cuatro N SEMILLA\n"
                 "     conteos FICHERO\n";
    return 2;
}

} // namespace

int main(int Argc, char** Argv) {
    const std::vector<std::string_view> Args(Argv + 1, Argv + Argc);
    if (Args.size() == 1 && Args[0] != "--crear")
        return Contar(Argv[1]);
    if (Args.size() != 4 || Args[0] != "--crear")
        return Uso();
    const std::optional<FormaPuzle> Forma = FormaLlamada(Args[1]);
    char* Fin = nullptr;
    const long N = std::strtol(Argv[3], &Fin, 10);
    if (!Forma || *Fin != 0 || N < 0)
        return Uso();
    const unsigned long long Semilla = std::strtoull(Argv[4], &Fin, 10);
    if (*Fin != 0)
        return Uso();
    return Crear(*Forma, N, Semilla);
}
