#!/usr/bin/env python3
"""A collection of COUNT 17-clue 9x9 puzzles, one line of 81 each, for the
collection benchmark: each seed puzzle (datos/diecisiete-semillas.txt, real
ones) moved by the changes that keep a puzzle's solutions and its logic
(digits renamed, rows and columns moved within their bands and stacks,
bands and stacks moved, the grid mirrored on its diagonal). The same seed
gives the same file.

Usage: diecisiete.py COUNT > file.txt
"""
import os
import random
import sys

def main():
    cuantos = int(sys.argv[1]) if len(sys.argv) > 1 else 49158
    azar = random.Random(17)
    ruta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "datos", "diecisiete-semillas.txt")
    semillas = [l.strip() for l in open(ruta) if len(l.strip()) == 81]
    salida = []
    for i in range(cuantos):
        p = semillas[i % len(semillas)]
        cifras = list("123456789")
        azar.shuffle(cifras)
        nombre = {str(d + 1): cifras[d] for d in range(9)}
        nombre["."] = "."
        def orden():
            grupos = [0, 1, 2]
            azar.shuffle(grupos)
            res = []
            for g in grupos:
                dentro = [0, 1, 2]
                azar.shuffle(dentro)
                res += [g * 3 + d for d in dentro]
            return res
        filas, columnas = orden(), orden()
        girar = azar.random() < 0.5
        linea = []
        for f in range(9):
            for c in range(9):
                ff, cc = filas[f], columnas[c]
                if girar:
                    ff, cc = cc, ff
                linea.append(nombre[p[ff * 9 + cc]])
        salida.append("".join(linea))
    sys.stdout.write("\n".join(salida) + "\n")

main()
