#!/usr/bin/env python3
"""Helpers of ayudas.sh: what the saved board holds, and what a screenshot shows.

  ayudas_tablero.py celdas SuDoKu.QDT SUDOKU
      The empty cells of grid B that grid A does not cover, one line each:
      "G Z V I x y solution wrong clash clueG clueZ clueV clueI", where the
      solution comes from the program itself (--resolver on the clues written
      as the 21 x 21 text), "wrong" is a digit that is not the solution and
      repeats no clue of the cell's rows, columns and blocks, and "clash" is
      the digit of a clue in the cell's row of grid B (that clue named after
      it). x y: the cell's left top in twips.
  ayudas_tablero.py color SHOT.png x y
      "red yellow ink" pixel counts inside the cell at x y twips.
  ayudas_tablero.py amarillas SHOT.png
      How many cells the user sees are mostly yellow (a hint's).
  ayudas_tablero.py notas SHOT.png x y
      Nine 0/1 figures: whether each ninth of the cell (1 top left ... 9
      bottom right) holds ink.

The cells' table comes from the program named by TABLA_CELDAS.
"""
import os
import subprocess
import sys


def tabla():
    salida = subprocess.run([os.environ["TABLA_CELDAS"]], check=True, capture_output=True,
                            text=True).stdout
    filas = []
    for linea in salida.splitlines():
        g, z, v, i, x, y, f, c, cub = linea.split()
        filas.append((g, int(z), int(v), int(i), int(x), int(y), int(f), int(c), cub == "1"))
    return filas


def celdas(qdt, sudoku):
    with open(qdt, encoding="latin-1") as f:
        lineas = f.read().replace("\r", "").split("\n")
    filas = tabla()
    texto, pista = {}, {}
    for n, fila in enumerate(filas):
        texto[fila[:4]] = lineas[2 * n]
        pista[fila[:4]] = lineas[2 * n + 1].strip() == "1"
    marco = [[" "] * 21 for _ in range(21)]
    clave = {}
    for fila in filas:
        if fila[8]:
            continue
        t = texto[fila[:4]]
        marco[fila[6]][fila[7]] = t if pista[fila[:4]] and len(t) == 1 and t in "123456789" else "."
        clave[(fila[6], fila[7])] = marco[fila[6]][fila[7]]
    entrada = "\n".join("".join(r).rstrip() for r in marco) + "\n"
    resuelto = subprocess.run([sudoku, "--resolver", "-"], input=entrada, capture_output=True,
                              text=True, check=True).stdout
    sol = [l for l in resuelto.splitlines() if l.strip() and not l.startswith("#")][:21]
    origenes = [(0, 0), (0, 12), (12, 0), (12, 12), (6, 6)]

    def unidades(f, c):
        for r0, c0 in origenes:
            if r0 <= f < r0 + 9 and c0 <= c < c0 + 9:
                yield [(f, c0 + k) for k in range(9)]
                yield [(r0 + k, c) for k in range(9)]
                bf, bc = r0 + (f - r0) // 3 * 3, c0 + (c - c0) // 3 * 3
                yield [(bf + a, bc + b) for a in range(3) for b in range(3)]

    # The cell the user sees at each place: grid A's where it covers.
    donde = {(fila[6], fila[7]): fila for fila in filas if not fila[8]}
    for fila in filas:
        g, z, v, i, x, y, f, c, cub = fila
        if g != "B" or cub or clave[(f, c)] != ".":
            continue
        s = sol[f][c]
        vistos = {clave[p] for u in unidades(f, c) for p in u if clave.get(p, ".") != "."}
        malas = [d for d in "123456789" if d != s and d not in vistos]
        fila_b = [(f, k) for k in range(9) if clave[(f, k)] != "."]
        if not malas or not fila_b:
            continue
        cf, cc = fila_b[0]
        otra = donde[(cf, cc)]
        print(g, z, v, i, x, y, s, malas[0], clave[(cf, cc)], *otra[:4])


def imagen(png):
    ppm = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # "P6\nW H\n255\n" then the pixels.
    partes = ppm.split(maxsplit=4)
    return int(partes[1]), partes[4]


def pixeles(png, x, y, leida=None):
    ancho, datos = leida or imagen(png)
    x0, y0 = x // 15, y // 15
    for yy in range(y0 + 3, y0 + 26):
        for xx in range(x0 + 3, x0 + 26):
            k = 3 * (yy * ancho + xx)
            yield xx - x0 - 3, yy - y0 - 3, datos[k], datos[k + 1], datos[k + 2]


def color(png, x, y):
    rojo = amarillo = tinta = 0
    for _, _, r, g, b in pixeles(png, x, y):
        if r > 150 and r - g > 60 and r - b > 60:
            rojo += 1
        if r > 200 and g > 190 and b < 150:
            amarillo += 1
        if 0.3 * r + 0.59 * g + 0.11 * b < 110:
            tinta += 1
    print(rojo, amarillo, tinta)


def amarillas(png):
    leida = imagen(png)
    n = 0
    for fila in tabla():
        if fila[8]:
            continue
        a = sum(1 for _, _, r, g, b in pixeles(png, fila[4], fila[5], leida)
                if r > 200 and g > 190 and b < 150)
        n += a > 100
    print(n)


def notas(png, x, y):
    hay = [0] * 9
    for px, py, r, g, b in pixeles(png, x, y):
        if 0.3 * r + 0.59 * g + 0.11 * b < 140:
            hay[min(py * 3 // 23, 2) * 3 + min(px * 3 // 23, 2)] = 1
    print("".join(map(str, hay)))


if __name__ == "__main__":
    orden = sys.argv[1]
    if orden == "celdas":
        celdas(sys.argv[2], sys.argv[3])
    elif orden == "color":
        color(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif orden == "amarillas":
        amarillas(sys.argv[2])
    elif orden == "notas":
        notas(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        sys.exit("unknown order " + orden)
