// Trials: the technique past the chains. One candidate is assumed and
// followed with singles and locked candidates only; when that ends in a
// contradiction the candidate goes. Failing that, both digits of a cell of
// two are followed, and a placement both lead to is made.
//
// Each trial is followed one deduction at a time, in a fixed order (naked
// singles as they appear, then hidden singles unit by unit, then locked
// candidates crossing by crossing), so that its placements can be listed
// and replayed. Of all the trials the shortest is taken, the first of equal
// length: its length rates the step (DecimasDePrueba).
#include "Candidatos.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// One trial on its own copy of the candidates.
class Ensayo {
  public:
    explicit Ensayo(const Red& Topologia) : R(Topologia) {}

    // Assumes D in Celda, on the candidates Inicio, and follows it until a contradiction (true), a
    // standstill, or more than Tope deductions (false).
    bool Contradice(const Mascaras& Inicio, int Celda, Digito D, int Tope) {
        C = Inicio;
        NumeroCola = 0;
        Colocados.clear();
        Largo = 0;
        SinCandidatos = UnidadSinLugar = -1;
        SinLugar = 0;
        if (!Poner(Celda, D))
            return true;
        while (Largo <= Tope) {
            if (NumeroCola > 0) {
                const int Siguiente = Cola[static_cast<std::size_t>(--NumeroCola)];
                const Mascara V = C[static_cast<std::size_t>(Siguiente)];
                if (V & Fija)
                    continue;
                ++Largo;
                if (!Poner(Siguiente, DigitoDe(V)))
                    return true;
                continue;
            }
            const int Paso = UnPaso();
            if (Paso < 0)
                return true;
            if (Paso == 0)
                return false;
            ++Largo;
        }
        return false;
    }

    // The placements so far, the assumption first.
    std::vector<CambioEnRed> Colocados;
    int Largo = 0;
    std::int16_t SinCandidatos = -1;
    std::int16_t UnidadSinLugar = -1;
    Digito SinLugar = 0;

  private:
    // Places D in Celda and takes it out of every peer; false, noting
    // where, when a peer is left without candidates.
    bool Poner(int Celda, Digito D) {
        Mascara& Aqui = C[static_cast<std::size_t>(Celda)];
        Aqui = static_cast<Mascara>(BitDe(D) | Fija);
        Colocados.push_back({static_cast<std::int16_t>(Celda), D});
        const auto& Vecinos = R.Vecinos[static_cast<std::size_t>(Celda)];
        for (int I = 0; I < R.NumeroVecinos[static_cast<std::size_t>(Celda)]; ++I)
            if (!Quitar(Vecinos[static_cast<std::size_t>(I)], BitDe(D)))
                return false;
        return true;
    }

    bool Quitar(int Celda, unsigned Digitos) {
        Mascara& V = C[static_cast<std::size_t>(Celda)];
        if ((V & Digitos) == 0)
            return true;
        if (V & Fija) {
            SinCandidatos = static_cast<std::int16_t>(Celda);
            return false;
        }
        V = static_cast<Mascara>(V & ~Digitos);
        if (V == 0) {
            SinCandidatos = static_cast<std::int16_t>(Celda);
            return false;
        }
        if (UnSoloBit(V))
            Cola[static_cast<std::size_t>(NumeroCola++)] = static_cast<std::int16_t>(Celda);
        return true;
    }

    // One hidden single or one locked-candidates removal: 1, 0 when there
    // is none, -1 on a contradiction.
    int UnPaso() {
        for (int U = 0; U < R.NumeroUnidades; ++U) {
            const ResumenUnidad S = Resumir(R, C, U);
            if (!S.Completa()) {
                UnidadSinLugar = static_cast<std::int16_t>(U);
                SinLugar = DigitoDe(TodosLosDigitos & ~(S.Una | S.Puestos));
                return -1;
            }
            if (const unsigned Solas = S.Solas(); Solas != 0)
                for (const std::int16_t Celda : R.Unidades[static_cast<std::size_t>(U)]) {
                    const Mascara V = C[static_cast<std::size_t>(Celda)];
                    if (!(V & Fija) && (V & Solas))
                        return Poner(Celda, DigitoDe(V & Solas)) ? 1 : -1;
                }
        }
        for (int I = 0; I < R.NumeroCruces; ++I) {
            const Bloqueados B = BloqueadosEnCruce(R, C, I);
            if (B.Apuntados == 0 && B.Reclamados == 0)
                continue;
            const auto& Celdas = R.CeldasDeCruce[static_cast<std::size_t>(I)];
            const bool Apunta = B.Apuntados != 0;
            const unsigned D = BitDe(DigitoDe(Apunta ? B.Apuntados : B.Reclamados));
            for (std::size_t K = Apunta ? 9 : 3; K < (Apunta ? 15u : 9u); ++K)
                if (!Quitar(Celdas[K], D))
                    return -1;
            return 1;
        }
        return 0;
    }

    const Red& R;
    Mascaras C{};
    std::array<std::int16_t, Red::MaxCeldas> Cola{};
    int NumeroCola = 0;
};

// The open candidates in network order: cell by cell, digit by digit.
template <typename Funcion> void CadaCandidato(const Red& R, const Mascaras& C, Funcion&& Hacer) {
    for (int Celda = 0; Celda < R.Celdas; ++Celda)
        if (const Mascara V = C[static_cast<std::size_t>(Celda)]; !(V & Fija))
            for (unsigned M = V & TodosLosDigitos; M != 0; M &= M - 1)
                if (!Hacer(Celda, static_cast<Digito>(std::countr_zero(M))))
                    return;
}

// The shortest assumption that contradicts itself.
bool Contradiccion(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    const auto E = std::make_unique<Ensayo>(R);
    int Mejor = MaximoLargoPrueba + 1;
    CadaCandidato(R, C, [&](int Celda, Digito D) {
        if (!E->Contradice(C, Celda, D, Mejor - 1) || E->Largo >= Mejor)
            return true;
        Mejor = E->Largo;
        Paso.Vaciar();
        Paso.Celdas.push_back(static_cast<std::int16_t>(Celda));
        Paso.Digitos = BitDe(D);
        Paso.Quitados.push_back({static_cast<std::int16_t>(Celda), D});
        Paso.Nodos = E->Colocados;
        Paso.SinCandidatos = E->SinCandidatos;
        Paso.UnidadSinLugar = E->UnidadSinLugar;
        Paso.SinLugar = E->SinLugar;
        Paso.Decimas = DecimasDePrueba(Mejor);
        return Mejor > 0; // nothing is shorter than a contradiction at once
    });
    return Mejor <= MaximoLargoPrueba;
}

// A cell of two digits both of which place the same digit elsewhere: the
// shortest such pair of trials, by the longer of the two.
bool Ambos(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    const auto Una = std::make_unique<Ensayo>(R);
    const auto Otra = std::make_unique<Ensayo>(R);
    int Mejor = MaximoLargoPrueba + 1;
    for (int Celda = 0; Celda < R.Celdas; ++Celda) {
        const Mascara V = C[static_cast<std::size_t>(Celda)];
        if ((V & Fija) || Cuantos(V) != 2)
            continue;
        const Digito D1 = DigitoDe(V), D2 = DigitoDe(V & ~BitDe(D1));
        // Followed to their end (a contradiction is the other kind's).
        if (Una->Contradice(C, Celda, D1, MaximoLargoPrueba) ||
            Otra->Contradice(C, Celda, D2, MaximoLargoPrueba))
            continue;
        for (std::size_t I = 1; I < Una->Colocados.size() && static_cast<int>(I) < Mejor; ++I) {
            const CambioEnRed& Q = Una->Colocados[I];
            const auto J = std::find_if(
                Otra->Colocados.begin() + 1, Otra->Colocados.end(),
                [&](const CambioEnRed& O) { return O.Celda == Q.Celda && O.D == Q.D; });
            if (J == Otra->Colocados.end())
                continue;
            const auto Hasta = static_cast<std::size_t>(J - Otra->Colocados.begin());
            const int Largo = static_cast<int>(std::max(I, Hasta));
            if (Largo >= Mejor)
                continue;
            Mejor = Largo;
            Paso.Vaciar();
            Paso.Celdas.push_back(static_cast<std::int16_t>(Celda));
            Paso.Digitos = static_cast<std::uint16_t>(V & TodosLosDigitos);
            Paso.Colocados.push_back(Q);
            Paso.Nodos.assign(Una->Colocados.begin(), Una->Colocados.begin() + I + 1);
            Paso.Corte = static_cast<int>(Paso.Nodos.size());
            Paso.Nodos.insert(Paso.Nodos.end(), Otra->Colocados.begin(), J + 1);
            Paso.Decimas = DecimasDePrueba(Largo);
        }
    }
    return Mejor <= MaximoLargoPrueba;
}

} // namespace

bool BuscarPrueba(const Red& R, const Mascaras& C, PasoEnRed& Paso) {
    return Contradiccion(R, C, Paso) || Ambos(R, C, Paso);
}
