#include "BloqueListado.h"

#include "Bandas.h"

std::optional<BloqueListado> BloqueListado::Listar(const Red& T, const Mascaras& E, int G,
                                                   int Profundidades, int Maximo,
                                                   long long MaximoNodos, long long& Nodos) {
    MascarasRejilla Rejilla;
    std::array<std::int16_t, 9> EnRejilla{}; // the block's cells as the grid numbers them
    for (std::size_t I = 0; I < CeldasPorRejilla; ++I) {
        const std::int16_t Celda = T.Celda[Indice(G)][I];
        Rejilla[I] = E[Indice(Celda)];
        for (std::size_t K = 0; K < 9; ++K)
            if (T.Union[Indice(G)][K] == Celda)
                EnRejilla[K] = static_cast<std::int16_t>(I);
    }
    std::vector<ContenidoBloque> Lista;
    if (!ContenidosDeBloque(Rejilla, EnRejilla, Maximo, MaximoNodos, Lista, Nodos))
        return std::nullopt;
    BloqueListado B;
    B.G = G;
    for (const ContenidoBloque& C : Lista) {
        std::array<Mascara, 9> Bits{};
        for (std::size_t K = 0; K < 9; ++K)
            Bits[K] = BitDe(C.Digitos[K]);
        B.Contenidos.push_back(Bits);
    }
    B.Orden.resize(B.Contenidos.size());
    for (std::size_t I = 0; I < B.Orden.size(); ++I)
        B.Orden[I] = static_cast<int>(I);
    B.Vivos.assign(Indice(Profundidades), 0);
    B.Vistas.assign(Indice(Profundidades), {});
    B.Vivos[0] = static_cast<int>(B.Contenidos.size());
    return B;
}

bool BloqueListado::Filtrar(const Red& T, const Mascaras& E, int D, std::array<unsigned, 9>& Usados) {
    const auto& Union = T.Union[Indice(G)];
    std::array<Mascara, 9> Ahora{};
    for (std::size_t K = 0; K < 9; ++K)
        Ahora[K] = E[Indice(Union[K])];
    Visto& Ya = Vistas[Indice(D)];
    if (Ahora == Ya.Mascaras) {
        Usados = Ya.Usados;
        return Vivos[Indice(D)] > 0;
    }
    Usados.fill(0);
    // Those that no longer fit go to the end of the depth's share, which
    // keeps the shallower depths' shares whole.
    int& N = Vivos[Indice(D)];
    for (int I = 0; I < N;) {
        const auto& C = Contenidos[Indice(Orden[Indice(I)])];
        bool Cabe = true;
        for (std::size_t K = 0; K < 9 && Cabe; ++K)
            Cabe = (Ahora[K] & C[K]) != 0;
        if (!Cabe) {
            std::swap(Orden[Indice(I)], Orden[Indice(--N)]);
            continue;
        }
        for (std::size_t K = 0; K < 9; ++K)
            Usados[K] |= C[K];
        ++I;
    }
    // The masks as the caller leaves them, each open cell narrowed to the
    // digits the share holds there: still consistent with it.
    for (std::size_t K = 0; K < 9; ++K)
        if (!(Ahora[K] & Fija))
            Ahora[K] = static_cast<Mascara>(Ahora[K] & (Usados[K] | ~TodosLosDigitos));
    Ya = {Ahora, Usados};
    return N > 0;
}
