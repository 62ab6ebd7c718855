/*
 * Holds a text, a drag mode and a visibility flag for each of 405 cells in one flat array, and
 * serves them through the CeldasTablero overrides, so board logic can be driven in tests without
 * widgets. Every getter and setter reaches its cell through En, which finds the slot with
 * Posicion. Two boards are equal when every cell's three fields match.
 */
#pragma once
// A board of plain arrays: what the window holds, without widgets.

#include "CeldasTablero.h"

#include <array>

class TableroMemoria final : public CeldasTablero {
  public:
    struct Celda {
        QString Texto;
        std::int16_t DragMode = 0;
        bool Visible = true;
        friend bool operator==(const Celda&, const Celda&) = default;
    };

    QString Texto(const PosicionCelda& P) const override { return En(P).Texto; }
    void PonerTexto(const PosicionCelda& P, const QString& T) override { En(P).Texto = T; }
    std::int16_t DragMode(const PosicionCelda& P) const override { return En(P).DragMode; }
    void PonerDragMode(const PosicionCelda& P, std::int16_t M) override { En(P).DragMode = M; }
    bool Visible(const PosicionCelda& P) const override { return En(P).Visible; }
    void PonerVisible(const PosicionCelda& P, bool M) override { En(P).Visible = M; }

    Celda& En(const PosicionCelda& P) { return Celdas[Posicion(P)]; }
    const Celda& En(const PosicionCelda& P) const { return Celdas[Posicion(P)]; }

    friend bool operator==(const TableroMemoria& A, const TableroMemoria& B) {
        return A.Celdas == B.Celdas;
    }

  private:
    // P.R picks a run of 81 and each block a run of 9, so P.R must cast to 0..4; for example R 2,
    // Z 3, V 1, Indice 4 gives 162 + 54 + 3 = 219.
    static int Posicion(const PosicionCelda& P) {
        return static_cast<int>(P.R) * 81 + ((P.Z - 1) * 3 + (P.V - 1)) * 9 + (P.Indice - 1);
    }
    std::array<Celda, 405> Celdas{};
};
