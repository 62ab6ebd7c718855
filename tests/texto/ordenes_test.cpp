// What --comprobar says of a puzzle, and how --pasos words a step.
#include "NombresNivel.h"
#include "OrdenesPuzles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PuzleLeido UnoDe(const QByteArray& Texto) {
    auto R = LeerPuzles(Texto);
    if (auto* E = std::get_if<ErrorTexto>(&R)) {
        ADD_FAILURE() << E->Motivo.toStdString();
        return {};
    }
    return std::get<std::vector<PuzleLeido>>(R).front();
}

// Project Euler's first grid, and its solution.
const QByteArray Euler =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
const QByteArray SolucionEuler =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

struct CasoDiagnostico {
    const char* Nombre;
    QByteArray Texto;
    int Soluciones;
    bool Bien;
    const char* Resumen; // the summary it starts with or holds
    friend void PrintTo(const CasoDiagnostico& C, std::ostream* S) { *S << C.Nombre; }
};

class Diagnosis : public ::testing::TestWithParam<CasoDiagnostico> {};

TEST_P(Diagnosis, SaysWhatThePuzzleIs) {
    const CasoDiagnostico& C = GetParam();
    const Diagnostico D = Diagnosticar(UnoDe(C.Texto));
    EXPECT_EQ(D.Soluciones, C.Soluciones);
    EXPECT_EQ(D.Bien(), C.Bien);
    EXPECT_TRUE(D.Resumen.contains(QString::fromUtf8(C.Resumen))) << D.Resumen.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Diagnosis,
    ::testing::Values(
        CasoDiagnostico{"OneSolution", Euler + '\n', 1, true,
                        "una solución · fácil · 1,2 · técnica más difícil: solitario oculto en "
                        "bloque"},
        CasoDiagnostico{"ItsOwnSolutionGiven", Euler + "\n\n" + SolucionEuler + '\n', 1, true,
                        "· la solución dada es la suya"},
        // The given solution with its first two digits swapped.
        CasoDiagnostico{"AnotherSolutionGiven", Euler + "\n\n84" + SolucionEuler.mid(2) + '\n', 1,
                        false,
                        "· la solución dada no es esa: en bloque 1 1, celda 1 dice 8, y es 4"},
        CasoDiagnostico{"TwoClues InARow", "55" + QByteArray(79, '.') + '\n', 0, false,
                        "sin solución: las pistas de bloque 1 1, celda 1 y de bloque 1 1, celda 2 "
                        "son las dos un 5 en la misma fila"},
        // Row 1 holds 1 to 8 and its last cell's column a 9: no clue clashes,
        // and that cell takes no digit.
        CasoDiagnostico{"NoClashNoCompletion", "12345678.........9" + QByteArray(63, '.') + '\n', 0,
                        false, "sin solución: ninguna pista choca con otra"},
        CasoDiagnostico{"Empty", QByteArray(81, '.') + '\n', 2, false,
                        "varias soluciones: en bloque"}),
    [](const auto& Info) {
        std::string N = Info.param.Nombre;
        std::erase(N, ' ');
        return N;
    });

TEST(Steps, WordedWithTheirCells) {
    Paso Colocar;
    Colocar.Cual = Tecnica::SolitarioDesnudo;
    Colocar.Colocados = {{{Rejilla::C, 1, 2, 3}, 5}};
    EXPECT_EQ(DescribirPaso(Colocar, FormaPuzle::Samurai),
              QStringLiteral("solitario desnudo · coloca 5 en rejilla C, bloque 1 2, celda 3"));

    Paso Quitar;
    Quitar.Cual = Tecnica::ParDesnudo;
    Quitar.Celdas = {{Rejilla::A, 1, 1, 1}, {Rejilla::A, 1, 1, 2}};
    Quitar.Digitos = (1u << 3) | (1u << 7);
    Quitar.Quitados = {{{Rejilla::A, 1, 1, 3}, 3}, {{Rejilla::A, 1, 1, 3}, 7}};
    EXPECT_EQ(DescribirPaso(Quitar, FormaPuzle::UnaRejilla),
              QStringLiteral("par desnudo · por 3 y 7 en bloque 1 1, celda 1; bloque 1 1, celda 2 "
                             "· quita 3 de bloque 1 1, celda 3; quita 7 de bloque 1 1, celda 3"));

    Paso Busqueda;
    Busqueda.Colocados = {{{Rejilla::A, 3, 3, 9}, 1}};
    EXPECT_EQ(DescribirPaso(Busqueda, FormaPuzle::UnaRejilla),
              QStringLiteral("sin técnica conocida: búsqueda · coloca 1 en bloque 3 3, celda 9"));
}

TEST(Grades, DecimalComma) {
    Calificacion Nota;
    Nota.Resuelta = true;
    Nota.Decimas = 15;
    Nota.Pasos[static_cast<std::size_t>(Tecnica::SolitarioOcultoEnLinea)] = 1;
    EXPECT_EQ(NotaLegible(Nota), QStringLiteral("fácil · 1,5"));
    Nota.Resuelta = false;
    EXPECT_EQ(NotaLegible(Nota), QStringLiteral("diabólico · más de %1,%2")
                                     .arg(DecimasDeLaTabla / 10)
                                     .arg(DecimasDeLaTabla % 10));
}

} // namespace
