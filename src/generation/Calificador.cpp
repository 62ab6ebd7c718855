#include "Calificador.h"

#include "Candidatos.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <span>

namespace {

// What a grading may use: techniques and steps rated up to Decimas, of the
// levels up to Hasta.
struct Techo {
    int Decimas = SinTope;
    Nivel Hasta = NivelMasAllaDeLaTabla;
    bool Admite(const FichaTecnica& F) const {
        return F.Decimas <= Decimas && F.NivelMinimo <= Hasta;
    }
};

// The solver a person would be: on one network, always the simplest
// technique that makes progress, back to the simplest after each step.
class Resolutor {
  public:
    Resolutor(const Red& Topologia, std::span<const Rejilla> LasRejillas)
        : R(Topologia), Cuales(LasRejillas) {}

    // Places the clues; false when two clash.
    bool Empezar(const Rejillas& Pistas) {
        if (!MascarasDePistas(R, Pistas, Cuales, C)) {
            Contradiccion = true;
            return false;
        }
        Libres = 0;
        for (int Celda = 0; Celda < R.Celdas; ++Celda)
            Libres += !(C[Indice(Celda)] & Fija);
        return true;
    }

    // Steps until solved, stuck or contradictory, with no step beyond Tope;
    // adds to Nota, and each step to Pasos when given. The techniques are
    // tried level by level (OrdenDeIntento).
    void Resolver(Calificacion& Nota, const Techo& Tope, std::vector<Paso>* Pasos) {
        while (!Contradiccion && Libres > 0) {
            std::optional<Tecnica> Hecha;
            int Decimas = 0;
            for (const Tecnica Cual : OrdenDeIntento) {
                const FichaTecnica& F = Ficha(Cual);
                if (!Tope.Admite(F))
                    continue;
                Hallado.Vaciar();
                if (!F.Buscar(R, C, Hallado) || !Hallado.Cambia())
                    continue;
                Decimas = Hallado.Decimas > 0 ? Hallado.Decimas : F.Decimas;
                if (Decimas > Tope.Decimas)
                    continue; // a chain too long for the ceiling
                Hecha = Cual;
                break;
            }
            if (!Hecha)
                break;
            Aplicar(Hallado);
            ++Nota.Pasos[static_cast<std::size_t>(*Hecha)];
            Nota.Decimas = std::max(Nota.Decimas, Decimas);
            if (Pasos != nullptr)
                Pasos->push_back(EnTablero(Hallado, *Hecha));
        }
        if (!Contradiccion && Libres > 0 && !Coherente())
            Contradiccion = true;
        Nota.Contradictoria = Nota.Contradictoria || Contradiccion;
    }

    bool Resuelta() const { return !Contradiccion && Libres == 0; }
    bool Atascada() const { return !Contradiccion && Libres > 0; }
    Digito DigitoEn(int Celda) const {
        const Mascara V = C[Indice(Celda)];
        return (V & Fija) ? DigitoDe(V) : Digito{0};
    }

    // Where the techniques stopped short: when the candidates left have one
    // completion, the step that places one digit of it (in the first open
    // cell of fewest candidates, where a search would start), made.
    std::optional<Paso> UnaCifra() {
        const RecuentoEnRed Cuenta = ContarEnRed(R, C, 2);
        if (Cuenta.Soluciones != 1)
            return std::nullopt;
        int Mejor = -1;
        for (int Celda = 0; Celda < R.Celdas; ++Celda)
            if (const Mascara V = C[Indice(Celda)];
                !(V & Fija) && (Mejor < 0 || Cuantos(V) < Cuantos(C[Indice(Mejor)])))
                Mejor = Celda;
        if (Mejor < 0)
            return std::nullopt;
        PasoEnRed Una;
        Una.Celdas.push_back(static_cast<std::int16_t>(Mejor));
        Una.Colocados.push_back(
            {static_cast<std::int16_t>(Mejor), DigitoDe(Cuenta.Primera[Indice(Mejor)])});
        Una.Digitos = BitDe(Una.Colocados.back().D);
        Aplicar(Una);
        return EnTablero(Una, std::nullopt);
    }

    Paso EnTablero(const PasoEnRed& En, std::optional<Tecnica> Cual) const {
        Paso P;
        P.Cual = Cual;
        P.Decimas = En.Decimas > 0 ? En.Decimas : Cual ? DecimasDe(*Cual) : 0;
        P.Digitos = En.Digitos;
        const auto Direccion = [&](int Celda) { return R.Direccion(Celda, Cuales); };
        const auto Unidad = [&](int U) {
            const auto Uu = Indice(U);
            return UnidadTablero{Cuales[R.RejillaDeUnidad[Uu]], R.Tipos[Uu], R.NumeroDeUnidad[Uu]};
        };
        for (const std::int16_t Celda : En.Celdas)
            P.Celdas.push_back(Direccion(Celda));
        for (const CambioEnRed& Q : En.Colocados)
            P.Colocados.push_back({Direccion(Q.Celda), Q.D});
        for (const CambioEnRed& Q : En.Quitados)
            P.Quitados.push_back({Direccion(Q.Celda), Q.D});
        for (const std::int16_t U : En.Unidades)
            P.Unidades.push_back(Unidad(U));
        for (const CambioEnRed& Q : En.Nodos)
            P.Nodos.push_back({Direccion(Q.Celda), Q.D});
        P.Corte = En.Corte;
        if (En.SinCandidatos >= 0)
            P.SinCandidatos = Direccion(En.SinCandidatos);
        if (En.UnidadSinLugar >= 0)
            P.UnidadSinLugar = Unidad(En.UnidadSinLugar);
        P.SinLugar = En.SinLugar;
        P.Vista = Cuales[Indice(RejillaVista(En))];
        return P;
    }

  private:
    void Aplicar(const PasoEnRed& Paso) {
        for (const CambioEnRed& Q : Paso.Colocados) {
            if (C[Indice(Q.Celda)] & Fija)
                continue;
            if (!Colocar(R, C, Q.Celda, BitDe(Q.D), [](int, Mascara) {}))
                Contradiccion = true;
            --Libres;
        }
        for (const CambioEnRed& Q : Paso.Quitados) {
            Mascara& V = C[Indice(Q.Celda)];
            V = static_cast<Mascara>(V & ~BitDe(Q.D));
            if ((V & TodosLosDigitos) == 0)
                Contradiccion = true;
        }
    }

    // The network grid a step works in: the one outer grid whose units or
    // own cells it touches, else the first.
    int RejillaVista(const PasoEnRed& En) const {
        unsigned Fuera = 0;
        const auto Celda = [&](int X) {
            if (X >= R.InicioParte[1])
                Fuera |= 1u << (R.Origen[Indice(X)] / CeldasPorRejilla);
        };
        for (const std::int16_t U : En.Unidades)
            Fuera |= R.RejillaDeUnidad[Indice(U)] > 0 ? 1u << R.RejillaDeUnidad[Indice(U)] : 0u;
        for (const std::int16_t X : En.Celdas)
            Celda(X);
        for (const auto* Lista : {&En.Colocados, &En.Quitados, &En.Nodos})
            for (const CambioEnRed& Q : *Lista)
                Celda(Q.Celda);
        if (En.UnidadSinLugar >= 0 && R.RejillaDeUnidad[Indice(En.UnidadSinLugar)] > 0)
            Fuera |= 1u << R.RejillaDeUnidad[Indice(En.UnidadSinLugar)];
        if (En.SinCandidatos >= 0)
            Celda(En.SinCandidatos);
        return UnSoloBit(Fuera) ? std::countr_zero(Fuera) : 0;
    }

    // No unit without a place for a digit, no cell the only place of two.
    bool Coherente() const {
        for (int U = 0; U < R.NumeroUnidades; ++U) {
            const ResumenUnidad S = Resumir(R, C, U);
            if (!S.Completa())
                return false;
            for (const std::int16_t Celda : R.Unidades[Indice(U)])
                if (const Mascara V = C[Indice(Celda)]; !(V & Fija) && Cuantos(V & S.Solas()) > 1)
                    return false;
        }
        return true;
    }

    const Red& R;
    std::span<const Rejilla> Cuales;
    Mascaras C{};
    int Libres = 0;
    bool Contradiccion = false;
    PasoEnRed Hallado;
};

// Grades (and explains, with Pasos) the puzzle on network R whose grids are
// the board's grids Cuales.
void CalificarEnRed(const Red& R, std::span<const Rejilla> Cuales, const Planteamiento& P,
                    const Techo& Tope, Calificacion& Nota, std::vector<Paso>* Pasos) {
    Resolutor S(R, Cuales);
    if (S.Empezar(P.Pistas))
        S.Resolver(Nota, Tope, Pasos);
    else
        Nota.Contradictoria = true;
    Nota.Resuelta = Nota.Resuelta && S.Resuelta();
    if (S.Resuelta())
        SacarRejillas(R, Cuales, Nota.Solucion, [&](int Celda) { return S.DigitoEn(Celda); });
    if (Pasos == nullptr)
        return;
    // Explained on past a standstill: a digit by search, then the
    // techniques again. The grade stays the techniques' own.
    Calificacion Despues;
    while (S.Atascada()) {
        std::optional<Paso> Una = S.UnaCifra();
        if (!Una)
            break;
        Pasos->push_back(std::move(*Una));
        S.Resolver(Despues, Tope, Pasos);
    }
}

Calificacion Calificar(const Planteamiento& P, const Techo& Tope, std::vector<Paso>* Pasos) {
    Calificacion Nota;
    Nota.Resuelta = true;
    switch (P.Forma) {
    case FormaPuzle::CuatroRejillas:
        for (const Rejilla G : {Rejilla::B, Rejilla::C, Rejilla::D, Rejilla::E}) {
            const Rejilla Cual[] = {G};
            Calificacion Una;
            Una.Resuelta = true;
            CalificarEnRed(TopologiaRejilla(), Cual, P, Tope, Una, Pasos);
            const auto Indice = static_cast<std::size_t>(G);
            Nota.PorRejilla[Indice] = {Una.Resuelta, Una.Decimas, Una.NivelDe()};
            Nota.Resuelta = Nota.Resuelta && Una.Resuelta;
            Nota.Contradictoria = Nota.Contradictoria || Una.Contradictoria;
            Nota.Decimas = std::max(Nota.Decimas, Una.Decimas);
            for (std::size_t T = 0; T < Nota.Pasos.size(); ++T)
                Nota.Pasos[T] += Una.Pasos[T];
            Nota.Solucion[Indice] = Una.Solucion[Indice];
        }
        break;
    case FormaPuzle::UnaRejilla: {
        const Rejilla A[] = {Rejilla::A};
        CalificarEnRed(TopologiaRejilla(), A, P, Tope, Nota, Pasos);
        break;
    }
    case FormaPuzle::Samurai:
        CalificarEnRed(TopologiaCruzado(), RejillasCruzado, P, Tope, Nota, Pasos);
        break;
    }
    if (!Nota.Resuelta)
        Nota.Solucion = {};
    return Nota;
}

} // namespace

Calificacion Calificar(const Planteamiento& P, int TopeDecimas) {
    return Calificar(P, Techo{TopeDecimas, NivelMasAllaDeLaTabla}, nullptr);
}

Calificacion CalificarHasta(const Planteamiento& P, Nivel Hasta) {
    return Calificar(P, Techo{SinTope, Hasta}, nullptr);
}

Calificacion Calificar(const Planteamiento& P) {
    return Calificar(P, Techo{}, nullptr);
}

Explicacion Explicar(const Planteamiento& P) {
    Explicacion E;
    E.Nota = Calificar(P, Techo{}, &E.Pasos);
    return E;
}
