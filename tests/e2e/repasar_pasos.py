#!/usr/bin/env python3
"""Replays the steps "--resolver --pasos" printed for one puzzle.

Usage: repasar_pasos.py PUZZLE SOLVED [TECHNIQUE ...]

PUZZLE may hold several puzzles of one form, SOLVED then each one's steps
and solution in turn: each is replayed on its own.

PUZZLE holds one puzzle as five lines of 81 (B, C, A, D, E) or one line of
81 (a lone grid); SOLVED is what the program printed for it: "# paso N · ..."
lines, then the solution in the same form. A step names cells "B f3c5" (a
lone grid's "f3c5"), a shared cell by either of its grids, and ends in
"coloca D en CELDA" and "quita D de CELDA, CELDA; quita E de CELDA". Starting from the clues, every
placement must go to an empty cell of the puzzle and agree with the printed
solution, no removal may take a cell's solution digit, and the placements
must fill every cell: the listed steps, in order, lead to the solution.
With TECHNIQUE names, every step must use one of them.
"""
import re
import sys

ORDEN_SAMURAI = "BCADE"
# Where an outer grid's block lies under grid A: (outer grid, its block) -> A's block.
BAJO_A = {("B", 3, 3): (1, 1), ("C", 3, 1): (1, 3), ("D", 1, 3): (3, 1), ("E", 1, 1): (3, 3)}


NUMERO = [0]  # the puzzle being replayed, from 1


def fallo(texto):
    if NUMERO[0]:
        texto = "puzzle %d: %s" % (NUMERO[0], texto)
    print("FAIL: " + texto, file=sys.stderr)
    sys.exit(1)


def celdas(lineas, rejillas):
    """{(grid, Z, V, I): digit} from lines of 81, one per grid letter."""
    d = {}
    for letra, linea in zip(rejillas, lineas):
        for k, c in enumerate(linea):
            fila, col = divmod(k, 9)
            clave = (letra, fila // 3 + 1, col // 3 + 1, 3 * (fila % 3) + col % 3 + 1)
            d[clave] = 0 if c in ".0" else int(c)
    return d


def vista(clave):
    """The cell the user sees there: an outer grid's cell under A is A's."""
    g, z, v, i = clave
    if (g, z, v) in BAJO_A:
        az, av = BAJO_A[(g, z, v)]
        return ("A", az, av, i)
    return clave


def grupos(texto):
    return [l for l in texto.splitlines() if re.fullmatch(r"[.0-9]{81}", l)]


def main():
    puzle = open(sys.argv[1], encoding="utf-8").read()
    salida = open(sys.argv[2], encoding="utf-8").read()
    tecnicas = set(sys.argv[3:])
    todas = grupos(puzle)
    # One puzzle, or several of one form each with its steps before its
    # solution (the form: as many lines as the first run of lines of 81).
    primeras = puzle.split("\n\n")[0]
    k = 5 if len(todas) >= 5 and len(grupos(primeras)) == 5 else 1
    if len(todas) % k:
        fallo("the puzzles are not all of one form")
    bloques = []
    lineas = []
    for linea in salida.splitlines():
        lineas.append(linea)
        if len(grupos("\n".join(lineas))) == k:
            bloques.append("\n".join(lineas))
            lineas = []
    if len(bloques) * k != len(todas):
        fallo("expected %d solutions, got %d" % (len(todas) // k, len(bloques)))
    total = 0
    for n, bloque in enumerate(bloques):
        total += repasar(todas[n * k:(n + 1) * k], bloque, tecnicas, n + 1)
    print("%d steps replayed" % total)


def repasar(pistas_l, salida, tecnicas, numero):
    """Replays one puzzle's steps; their number."""
    NUMERO[0] = numero
    solucion_l = grupos(salida)
    rejillas = ORDEN_SAMURAI if len(pistas_l) == 5 else "A"
    if len(pistas_l) not in (1, 5) or len(solucion_l) != len(pistas_l):
        fallo("expected one puzzle and its solution, got %d and %d lines" % (len(pistas_l), len(solucion_l)))
    pistas = {vista(k): d for k, d in celdas(pistas_l, rejillas).items()}
    solucion = {vista(k): d for k, d in celdas(solucion_l, rejillas).items()}
    if any(d == 0 for d in solucion.values()):
        fallo("the printed solution is not full")

    # Cells: "B f3c5", or "f3c5" in a lone grid. A shared cell may be named
    # by its outer grid; it is the same cell as grid A's there.
    celda = r"(?:[A-E] )?f[1-9]c[1-9]"
    cambio = re.compile(r"(coloca|quita) ([1-9]) (?:en|de) (" + celda + r"(?:, " + celda + r")*)")
    tablero = dict(pistas)
    pasos = 0
    for linea in salida.splitlines():
        m = re.match(r"# paso (\d+) · (.*)$", linea)
        if not m:
            continue
        pasos += 1
        if int(m.group(1)) != pasos:
            fallo("step %s out of order" % m.group(1))
        partes = m.group(2).split(" · ")
        tecnica = partes[0]
        if tecnicas and tecnica not in tecnicas:
            fallo("step %d uses %r" % (pasos, tecnica))
        # The placements and removals are the step's last parts.
        hechos = [h for parte in partes[1:] if cambio.fullmatch(parte.split("; ")[0])
                  for h in cambio.findall(parte)]
        if not hechos:
            fallo("step %d changes nothing: %s" % (pasos, linea))
        for verbo, digito, lista in hechos:
            for nombre in lista.split(", "):
                g, fc = nombre.split(" ") if " " in nombre else ("A", nombre)
                fila, col = int(fc[1]) - 1, int(fc[3]) - 1
                clave = vista((g, fila // 3 + 1, col // 3 + 1, 3 * (fila % 3) + col % 3 + 1))
                if clave not in solucion:
                    fallo("step %d names a cell not in play: %s" % (pasos, linea))
                d = int(digito)
                if verbo == "coloca":
                    if tablero[clave] != 0:
                        fallo("step %d places in a filled cell: %s" % (pasos, linea))
                    if solucion[clave] != d:
                        fallo("step %d places %d where the solution has %d" % (pasos, d, solucion[clave]))
                    tablero[clave] = d
                elif solucion[clave] == d:
                    fallo("step %d removes the solution's own digit: %s" % (pasos, linea))
    if pasos == 0:
        fallo("no steps were listed")
    vacias = [k for k, d in tablero.items() if d == 0]
    if vacias:
        fallo("%d cells are still empty after the last step, e.g. %s" % (len(vacias), vacias[0]))
    if tablero != solucion:
        fallo("the steps lead elsewhere than the printed solution")
    return pasos


main()
