#pragma once
// The contents an outer grid of a Samurai allows in its shared block,
// listed once on the 9x9 core, and kept as the Samurai search narrows them:
// a search through grid A then meets only the blocks each outer grid
// completes, instead of every combination of the four grids' blocks.

#include "Candidatos.h"

#include <optional>
#include <vector>

class BloqueListado {
  public:
    // Outer grid G's shared block contents in state E of network T (the
    // Samurai's), for a search of up to Profundidades levels; none when the
    // grid has more than Maximo, or listing them takes over MaximoNodos
    // nodes (counted into Nodos).
    static std::optional<BloqueListado> Listar(const Red& T, const Mascaras& E, int G,
                                               int Profundidades, int Maximo,
                                               long long MaximoNodos, long long& Nodos);

    int Rejilla() const { return G; }

    // The state at depth D + 1 starts from the contents left at depth D.
    void Heredar(int D) {
        Vivos[Indice(D) + 1] = Vivos[Indice(D)];
        Vistas[Indice(D) + 1] = Vistas[Indice(D)];
    }

    // Keeps the contents that state E, at depth D, still allows; Usados gets
    // the digits they hold in each cell of the block (Red::Union's order),
    // which the caller then leaves as each open cell's candidates. False
    // when none is left.
    bool Filtrar(const Red& T, const Mascaras& E, int D, std::array<unsigned, 9>& Usados);

  private:
    int G = 0;
    std::vector<std::array<Mascara, 9>> Contenidos; // the digits' bits
    // Those still possible at depth D are the first Vivos[D] of Orden.
    std::vector<int> Orden;
    std::vector<int> Vivos;
    // Per depth, the block's masks its share was last filtered with, and
    // the digits that share holds: the same masks again need no scan (a
    // search mostly branches away from the block, and its propagation
    // asks again each time it settles). Zero masks: never filtered.
    struct Visto {
        std::array<Mascara, 9> Mascaras{};
        std::array<unsigned, 9> Usados{};
    };
    std::vector<Visto> Vistas;
};
