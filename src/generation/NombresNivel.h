#pragma once
// The five levels as the command line takes them and as captions say them.

#include "Calificador.h"

#include <QString>

#include <array>

struct NombreNivel {
    Nivel Valor;
    const char* Opcion; // as --nivel takes it
    const char* Nombre; // as a caption says it
};

inline constexpr std::array<NombreNivel, 5> NombresNivel{{
    {Nivel::Facil, "facil", "fácil"},
    {Nivel::Medio, "medio", "medio"},
    {Nivel::Dificil, "dificil", "difícil"},
    {Nivel::Experto, "experto", "experto"},
    {Nivel::Diabolico, "diabolico", "diabólico"},
}};
static_assert(NombresNivel.size() == static_cast<std::size_t>(NivelMasAllaDeLaTabla) + 1,
              "one name for each level up to the one beyond the table");

// A rating in tenths as Spanish writes it: "3,8".
inline QString DecimasLegibles(int Decimas) {
    return QStringLiteral("%1,%2").arg(Decimas / 10).arg(Decimas % 10);
}

// "difícil · 3,8": the level and its hardest step's rating; a puzzle beyond
// every technique is rated past the hardest one.
inline QString NotaLegible(const Calificacion& Nota) {
    const NombreNivel& N = NombresNivel[static_cast<std::size_t>(Nota.NivelDe())];
    const QString Grado = Nota.Resuelta
                              ? DecimasLegibles(Nota.Decimas)
                              : QStringLiteral("más de %1").arg(DecimasLegibles(DecimasDeLaTabla));
    return QStringLiteral("%1 · %2").arg(QString::fromUtf8(N.Nombre), Grado);
}
