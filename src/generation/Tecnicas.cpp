// The techniques of TablaTecnicas, each finding one step on the masks.
#include "Cadenas.h"
#include "Candidatos.h"

#include <bit>

namespace {

// Adds the removal of digit D from Celda if it is an open candidate there.
void Quitar(const Mascaras& C, PasoEnRed& Paso, int Celda, Digito D) {
    // Fixed cells and digits already gone are skipped, so callers may sweep whole units and record
    // only real removals.
    const Mascara V = C[Indice(Celda)];
    if (!(V & Fija) && (V & BitDe(D)))
        Paso.Quitados.push_back({static_cast<std::int16_t>(Celda), D});
}

void QuitarDigitos(const Mascaras& C, PasoEnRed& Paso, int Celda, unsigned Digitos) {
    // Bit D stands for digit D, so each set bit's position is the digit: bits 2 and 5 remove
    // digits 2 and then 5, and M &= M - 1 clears the lowest bit each turn.
    for (unsigned M = Digitos & TodosLosDigitos; M != 0; M &= M - 1)
        Quitar(C, Paso, Celda, static_cast<Digito>(std::countr_zero(M)));
}

// Calls Hacer with each subset of K of the bits of Conjunto, as a mask,
// until it returns true; whether one did.
template <typename Funcion> bool Subconjuntos(unsigned Conjunto, int K, Funcion&& Hacer) {
    // Bits lists Conjunto's set bits as single-bit masks, lowest first: Conjunto 0b10110 gives
    // 0b10, 0b100 and 0b10000.
    std::array<unsigned, 16> Bits{};
    int N = 0;
    for (unsigned M = Conjunto; M != 0; M &= M - 1)
        Bits[Indice(N++)] = M & (~M + 1);
    // With fewer bits than K there is no subset, and Hacer is never called.
    if (K > N)
        return false;
    // Gosper's walk over the K-subsets of N indices.
    for (unsigned S = (1u << K) - 1; S < (1u << N);) {
        // S picks K of the N indices into Bits, and Mascara is that subset written in Conjunto's
        // own bits.
        unsigned Mascara = 0;
        for (unsigned T = S; T != 0; T &= T - 1)
            Mascara |= Bits[Indice(std::countr_zero(T))];
        if (Hacer(Mascara))
            return true;
        // The next S with K bits: 0b011 becomes 0b101, then 0b110, and the walk ends once S
        // reaches 1 << N.
        const unsigned Menor = S & (~S + 1), Sube = S + Menor;
        S = (((Sube ^ S) >> 2) / Menor) | Sube;
    }
    return false;
}

// A digit with one place left in a unit of the kind asked (blocks, or rows
// and columns).
template <bool EnBloques> bool SolitarioOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    for (int U = 0; U < R.NumeroUnidades; ++U) {
        // Units of the other kind are skipped, so blocks and lines count as separate techniques.
        if ((R.Tipos[Indice(U)] == TipoUnidad::Bloque) != EnBloques)
            continue;
        const unsigned Solas = Resumir(R, C, U).Solas();
        if (Solas == 0)
            continue;
        // The first open cell holding one of Solas' digits is placed, and the step shows the whole
        // unit.
        for (const std::int16_t Celda : R.Unidades[Indice(U)]) {
            const Mascara V = C[Indice(Celda)];
            if ((V & Fija) || (V & Solas) == 0)
                continue;
            const Digito D = DigitoDe(V & Solas);
            Paso.Celdas.assign(R.Unidades[Indice(U)].begin(), R.Unidades[Indice(U)].end());
            Paso.Unidades.push_back(static_cast<std::int16_t>(U));
            Paso.Digitos = BitDe(D);
            Paso.Colocados.push_back({Celda, D});
            return true;
        }
    }
    return false;
}

bool SolitarioDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    // The first open cell with a single candidate bit is placed with that digit.
    for (int Celda = 0; Celda < R.Celdas; ++Celda)
        if (const Mascara V = C[Indice(Celda)]; !(V & Fija) && UnSoloBit(V)) {
            Paso.Celdas.push_back(static_cast<std::int16_t>(Celda));
            Paso.Digitos = V;
            Paso.Colocados.push_back({static_cast<std::int16_t>(Celda), DigitoDe(V)});
            return true;
        }
    return false;
}

// Pointing: a digit's places in a block all in one line leave the rest of
// the line. Claiming: a line's all in one block leave the rest of it.
template <bool Apuntando> bool Bloqueo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    for (int I = 0; I < R.NumeroCruces; ++I) {
        // Only the first crossing with a nonzero set is taken, with the one digit DigitoDe reads
        // from it.
        const Bloqueados B = BloqueadosEnCruce(R, C, I);
        const unsigned Estos = Apuntando ? B.Apuntados : B.Reclamados;
        if (Estos == 0)
            continue;
        const auto& Celdas = R.CeldasDeCruce[Indice(I)];
        const Digito D = DigitoDe(Estos);
        // Of the three shared cells, the ones still holding D mark the step.
        for (std::size_t K = 0; K < 3; ++K)
            if (C[Indice(Celdas[K])] & BitDe(D))
                Paso.Celdas.push_back(Celdas[K]);
        Paso.Digitos = BitDe(D);
        const Red::Cruce& X = R.Cruces[Indice(I)];
        // Pointing lists the block first and claiming lists the line first, matching the direction
        // of the removal.
        Paso.Unidades = Apuntando ? std::vector<std::int16_t>{X.Bloque, X.Linea}
                                  : std::vector<std::int16_t>{X.Linea, X.Bloque};
        // CeldasDeCruce holds the shared cells at 0..2, the block's others at 3..8 and the line's
        // others at 9..14, so pointing clears D from the line's others and claiming clears it from
        // the block's.
        for (std::size_t K = Apuntando ? 9 : 3; K < (Apuntando ? 15u : 9u); ++K)
            Quitar(C, Paso, Celdas[K], D);
        return true;
    }
    return false;
}

// K open cells of a unit whose candidates are K digits between them: those
// digits leave the unit's other cells.
template <int K> bool SubconjuntoDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    for (int U = 0; U < R.NumeroUnidades; ++U) {
        // Abiertas marks positions 0..8 of open cells with 2..K candidates, since a cell with more
        // cannot lie among K cells of K digits.
        unsigned Abiertas = 0;
        for (int I = 0; I < 9; ++I)
            if (const Mascara V = C[Indice(R.CeldaDe(U, I))];
                !(V & Fija) && Cuantos(V) >= 2 && Cuantos(V) <= K)
                Abiertas |= 1u << I;
        const bool Hallado = Subconjuntos(Abiertas, K, [&](unsigned Celdas) {
            unsigned Digitos = 0;
            for (unsigned M = Celdas; M != 0; M &= M - 1)
                Digitos |= C[Indice(R.CeldaDe(U, std::countr_zero(M)))];
            // Fija is dropped so that only digits are counted. Cells with {3, 7} and {3, 7} give
            // Digitos {3, 7}, which has two digits, and the unit's other seven cells lose 3 and 7.
            Digitos &= TodosLosDigitos;
            if (Cuantos(Digitos) != K)
                return false;
            for (int I = 0; I < 9; ++I)
                if (!((Celdas >> I) & 1u))
                    QuitarDigitos(C, Paso, R.CeldaDe(U, I), Digitos);
            // A subset that removes nothing is passed over and the walk goes on, which requires
            // Paso to arrive with no removals.
            if (Paso.Quitados.empty())
                return false;
            for (unsigned M = Celdas; M != 0; M &= M - 1)
                Paso.Celdas.push_back(
                    static_cast<std::int16_t>(R.CeldaDe(U, std::countr_zero(M))));
            Paso.Unidades.push_back(static_cast<std::int16_t>(U));
            Paso.Digitos = static_cast<std::uint16_t>(Digitos);
            return true;
        });
        if (Hallado)
            return true;
    }
    return false;
}

// K digits of a unit whose places are K cells between them: those cells
// lose every other digit.
template <int K> bool SubconjuntoOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    for (int U = 0; U < R.NumeroUnidades; ++U) {
        // Donde[D] holds digit D's open positions in the unit as bits 0..8.
        const auto Donde = LugaresDe(R, C, U);
        unsigned Digitos = 0;
        // Digits are kept as bit D, so a subset is already a digit mask, and only digits with 2..K
        // places take part.
        for (int D = 1; D <= 9; ++D)
            if (Cuantos(Donde[Indice(D)]) >= 2 && Cuantos(Donde[Indice(D)]) <= K)
                Digitos |= 1u << D;
        const bool Hallado = Subconjuntos(Digitos, K, [&](unsigned Estos) {
            unsigned Celdas = 0;
            for (unsigned M = Estos; M != 0; M &= M - 1)
                Celdas |= Donde[Indice(std::countr_zero(M))];
            // If digits 4 and 8 lie only at positions 2 and 6, Celdas has two bits, and those two
            // cells lose every digit but 4 and 8.
            if (Cuantos(Celdas) != K)
                return false;
            for (unsigned M = Celdas; M != 0; M &= M - 1)
                QuitarDigitos(C, Paso, R.CeldaDe(U, std::countr_zero(M)),
                              TodosLosDigitos & ~Estos);
            if (Paso.Quitados.empty())
                return false;
            for (unsigned M = Celdas; M != 0; M &= M - 1)
                Paso.Celdas.push_back(
                    static_cast<std::int16_t>(R.CeldaDe(U, std::countr_zero(M))));
            Paso.Unidades.push_back(static_cast<std::int16_t>(U));
            Paso.Digitos = static_cast<std::uint16_t>(Estos);
            return true;
        });
        if (Hallado)
            return true;
    }
    return false;
}

// Fish of size K in one grid: K rows whose places for a digit lie in K
// columns between them take the digit out of those columns' other rows
// (and the same with rows and columns swapped).
template <int K> bool Pez(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    // Rows and columns are read per grid, so a fish never spans two grids of a Samurai.
    for (std::size_t G = 0; G < static_cast<std::size_t>(R.NumeroRejillas); ++G)
        for (int Sentido = 0; Sentido < 2; ++Sentido) {
            // Sentido 0 takes rows as bases and columns as covers, and Sentido 1 swaps them.
            const auto& Bases = Sentido == 0 ? R.Filas[G] : R.Columnas[G];
            const auto& Cubiertas = Sentido == 0 ? R.Columnas[G] : R.Filas[G];
            std::array<std::array<std::uint16_t, 10>, 9> Donde{};
            for (std::size_t B = 0; B < 9; ++B)
                Donde[B] = LugaresDe(R, C, Bases[B]);
            for (int D = 1; D <= 9; ++D) {
                unsigned Candidatas = 0;
                // Only bases where D has 2..K places can form the fish.
                for (std::size_t B = 0; B < 9; ++B)
                    if (Cuantos(Donde[B][Indice(D)]) >= 2 && Cuantos(Donde[B][Indice(D)]) <= K)
                        Candidatas |= 1u << B;
                const bool Hallado = Subconjuntos(Candidatas, K, [&](unsigned Filas) {
                    unsigned Columnas = 0;
                    // The union of D's positions in the chosen bases gives the cover lines: rows 1
                    // and 5 that hold 6 only in columns 2 and 7 give two covers, and 6 then leaves
                    // those columns' other seven rows.
                    for (unsigned M = Filas; M != 0; M &= M - 1)
                        Columnas |= Donde[Indice(std::countr_zero(M))][Indice(D)];
                    if (Cuantos(Columnas) != K)
                        return false;
                    // A column's I-th cell lies in row I, and the other way round.
                    for (unsigned M = Columnas; M != 0; M &= M - 1) {
                        const int Cubierta = Cubiertas[Indice(std::countr_zero(M))];
                        for (int I = 0; I < 9; ++I)
                            if (!((Filas >> I) & 1u))
                                Quitar(C, Paso, R.CeldaDe(Cubierta, I), static_cast<Digito>(D));
                    }
                    if (Paso.Quitados.empty())
                        return false;
                    // The step lists the bases, then the covers, and its cells are D's places in
                    // the bases.
                    for (unsigned M = Filas; M != 0; M &= M - 1)
                        Paso.Unidades.push_back(Bases[Indice(std::countr_zero(M))]);
                    for (unsigned M = Columnas; M != 0; M &= M - 1)
                        Paso.Unidades.push_back(Cubiertas[Indice(std::countr_zero(M))]);
                    for (unsigned M = Filas; M != 0; M &= M - 1) {
                        const int Base = Bases[Indice(std::countr_zero(M))];
                        for (unsigned N = Donde[Indice(std::countr_zero(M))][Indice(D)]; N != 0;
                             N &= N - 1)
                            Paso.Celdas.push_back(
                                static_cast<std::int16_t>(R.CeldaDe(Base, std::countr_zero(N))));
                    }
                    Paso.Digitos = BitDe(D);
                    return true;
                });
                if (Hallado)
                    return true;
            }
        }
    return false;
}

// Wings. XY (pivot of two digits xy, pincers xz and yz) and XYZ (pivot xyz,
// pincers xz and yz): z leaves every cell that sees both pincers (and, for
// XYZ, the pivot too).
template <int EnPivote> bool Ala(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    for (int Pivote = 0; Pivote < R.Celdas; ++Pivote) {
        // The pivot is an open cell with EnPivote candidates: two for XY, three for XYZ.
        const Mascara P = C[Indice(Pivote)];
        if ((P & Fija) || Cuantos(P) != EnPivote)
            continue;
        const auto& Vecinos = R.Vecinos[Indice(Pivote)];
        const int NumeroVecinos = R.NumeroVecinos[Indice(Pivote)];
        // Both pincers are open two-digit peers of the pivot with different masks.
        for (int I = 0; I < NumeroVecinos; ++I) {
            const int Pinza1 = Vecinos[Indice(I)];
            const Mascara M1 = C[Indice(Pinza1)];
            if ((M1 & Fija) || Cuantos(M1) != 2)
                continue;
            for (int J = I + 1; J < NumeroVecinos; ++J) {
                const int Pinza2 = Vecinos[Indice(J)];
                const Mascara M2 = C[Indice(Pinza2)];
                if ((M2 & Fija) || Cuantos(M2) != 2 || M1 == M2)
                    continue;
                // Z, the digit the pincers share, must be a single digit.
                const unsigned Z = M1 & M2;
                if (!UnSoloBit(Z))
                    continue;
                // For XY, take pivot {1, 2} with pincers {1, 5} and {2, 5}: z = 5 is not in the
                // pivot, and the pincers' union is {1, 2, 5}. For XYZ, take pivot {1, 2, 5} with
                // the same pincers: z is in the pivot, and the union equals the pivot.
                const bool Forma = EnPivote == 2 ? (P & Z) == 0 && (M1 | M2) == (P | Z)
                                                 : (P & Z) != 0 && (M1 | M2) == P;
                if (!Forma)
                    continue;
                // Every cell other than the three is checked, and XYZ also needs the cell to see
                // the pivot, because z may sit there.
                for (int Otra = 0; Otra < R.Celdas; ++Otra)
                    if (Otra != Pinza1 && Otra != Pinza2 && Otra != Pivote &&
                        R.SonVecinas(Otra, Pinza1) && R.SonVecinas(Otra, Pinza2) &&
                        (EnPivote == 2 || R.SonVecinas(Otra, Pivote)))
                        Quitar(C, Paso, Otra, DigitoDe(Z));
                // A wing that removes nothing is passed over for the next pair of pincers.
                if (Paso.Quitados.empty())
                    continue;
                Paso.Celdas = {static_cast<std::int16_t>(Pivote), static_cast<std::int16_t>(Pinza1),
                               static_cast<std::int16_t>(Pinza2)};
                Paso.Digitos = static_cast<std::uint16_t>((P | M1 | M2) & TodosLosDigitos);
                // Nodos lists every candidate of the three cells, each as a cell and a digit.
                for (const std::int16_t Celda : Paso.Celdas)
                    for (unsigned M = C[Indice(Celda)] & TodosLosDigitos; M != 0; M &= M - 1)
                        Paso.Nodos.push_back({Celda, static_cast<Digito>(std::countr_zero(M))});
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Each entry point below fixes one template's kind or size: the unit kind for hidden singles,
// pointing or claiming, and K for subsets, fish and wings.
bool BuscarSolitarioOcultoEnBloque(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SolitarioOculto<true>(R, C, Paso);
}
bool BuscarSolitarioOcultoEnLinea(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SolitarioOculto<false>(R, C, Paso);
}
bool BuscarSolitarioDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SolitarioDesnudo(R, C, Paso);
}
bool BuscarApuntado(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Bloqueo<true>(R, C, Paso);
}
bool BuscarReclamado(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Bloqueo<false>(R, C, Paso);
}
bool BuscarParDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoDesnudo<2>(R, C, Paso);
}
// Pez<2>, Pez<3> and Pez<4> are fish of two, three and four lines.
bool BuscarAlaX(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Pez<2>(R, C, Paso);
}
bool BuscarParOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoOculto<2>(R, C, Paso);
}
bool BuscarTrioDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoDesnudo<3>(R, C, Paso);
}
bool BuscarPezEspada(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Pez<3>(R, C, Paso);
}
bool BuscarTrioOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoOculto<3>(R, C, Paso);
}
bool BuscarAlaXY(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Ala<2>(R, C, Paso);
}
bool BuscarAlaXYZ(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Ala<3>(R, C, Paso);
}
bool BuscarCuartetoDesnudo(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoDesnudo<4>(R, C, Paso);
}
bool BuscarMedusa(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Pez<4>(R, C, Paso);
}
bool BuscarCuartetoOculto(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return SubconjuntoOculto<4>(R, C, Paso);
}
