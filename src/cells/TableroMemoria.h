#pragma once
// The board value: the 405 cells' contents and clue marks, and the layout.
// It is what generation fills, what the counter reads, what the state file
// holds and what the drawing draws; the window is an editor of one, copying
// it in and out. The state file reads into one before any cell of the real
// board changes.
//
// A cell holds a digit or a text, never both. Generation writes its clues,
// and the book its answer keys, as digits; the text is what the user typed
// (or a state file held), and stays text. A digit meets text only where text
// is asked for (Texto: the state file, the cell widget).

#include "CeldasTablero.h"
#include "Geometria.h"

#include <array>

class TableroMemoria final : public CeldasTablero {
  public:
    struct Celda {
        QString Texto;
        ModoArrastre DragMode = ModoArrastre::Ordinaria;
        // Follows the cells' interface; what the user sees comes from the
        // layout (CeldaALaVista).
        bool Visible = true;
        Digito Cifra = 0; // 1..9, or 0 when the cell holds Texto
        friend bool operator==(const Celda&, const Celda&) = default;
    };

    QString Texto(const PosicionCelda& P) const override {
        const Celda& C = En(P);
        return C.Cifra != 0 ? TextoDeCifra(C.Cifra) : C.Texto;
    }
    void PonerTexto(const PosicionCelda& P, const QString& T) override {
        Celda& C = En(P);
        C.Cifra = 0;
        C.Texto = T;
    }
    Digito Cifra(const PosicionCelda& P) const { return En(P).Cifra; }
    void PonerCifra(const PosicionCelda& P, Digito D) {
        Celda& C = En(P);
        C.Cifra = D;
        C.Texto.clear();
    }
    ModoArrastre DragMode(const PosicionCelda& P) const override { return En(P).DragMode; }
    void PonerDragMode(const PosicionCelda& P, ModoArrastre M) override { En(P).DragMode = M; }
    bool Visible(const PosicionCelda& P) const override { return En(P).Visible; }
    void PonerVisible(const PosicionCelda& P, bool M) override { En(P).Visible = M; }

    Celda& En(const PosicionCelda& P) { return Celdas[NumeroCelda(P)]; }
    const Celda& En(const PosicionCelda& P) const { return Celdas[NumeroCelda(P)]; }

    TipoSudoku Tipo() const { return TipoTablero; }
    void PonerTipo(TipoSudoku T) { TipoTablero = T; }

    friend bool operator==(const TableroMemoria& A, const TableroMemoria& B) {
        return A.Celdas == B.Celdas && A.TipoTablero == B.TipoTablero;
    }

  private:
    std::array<Celda, TotalCeldas> Celdas{};
    TipoSudoku TipoTablero = TipoSudoku::Cruzado;
};
