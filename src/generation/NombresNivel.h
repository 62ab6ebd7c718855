#pragma once
// The four levels as the command line takes them and as captions say them.

#include "Calificador.h"

#include <QString>

#include <array>

struct NombreNivel {
    Nivel Valor;
    const char* Opcion; // as --nivel takes it
    const char* Nombre; // as a caption says it
};

inline constexpr std::array<NombreNivel, 4> NombresNivel{{
    {Nivel::Facil, "facil", "fácil"},
    {Nivel::Medio, "medio", "medio"},
    {Nivel::Dificil, "dificil", "difícil"},
    {Nivel::Experto, "experto", "experto"},
}};
static_assert(NombresNivel.size() == static_cast<std::size_t>(NivelMasAllaDeLaTabla) + 1,
              "one name for each level up to the one beyond the table");

// "difícil · 3.8": the level and its hardest step's rating; a puzzle beyond
// every technique is rated past the hardest one.
inline QString NotaLegible(const Calificacion& Nota) {
    const NombreNivel& N = NombresNivel[static_cast<std::size_t>(Nota.NivelDe())];
    const QString Grado =
        Nota.Resuelta
            ? QString::number(Nota.Decimas / 10.0, 'f', 1)
            : QStringLiteral("más de %1").arg(QString::number(DecimasDeLaTabla / 10.0, 'f', 1));
    return QStringLiteral("%1 · %2").arg(QString::fromUtf8(N.Nombre), Grado);
}
