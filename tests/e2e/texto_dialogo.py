# Prints the texts of the labels of the program's top-level window titled
# argv[2] (the program's pid is argv[1]), read through the accessibility
# bus; nothing when there is no such window.
import sys

import pyatspi

PID = int(sys.argv[1])
TITULO = sys.argv[2]


def etiquetas(nodo, salida, hondo=0):
    if hondo > 12:
        return
    if nodo.getRole() == pyatspi.ROLE_LABEL and nodo.name:
        salida.append(nodo.name)
    for i in range(nodo.childCount):
        etiquetas(nodo.getChildAtIndex(i), salida, hondo + 1)


escritorio = pyatspi.Registry.getDesktop(0)
for i in range(escritorio.childCount):
    app = escritorio.getChildAtIndex(i)
    if app is None or app.get_process_id() != PID:
        continue
    for j in range(app.childCount):
        ventana = app.getChildAtIndex(j)
        if ventana.name == TITULO:
            textos = []
            etiquetas(ventana, textos)
            print("\n".join(textos))
