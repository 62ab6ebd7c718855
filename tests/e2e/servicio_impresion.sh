#!/usr/bin/env bash
# "IMPRIMIR" against a sick print service, the test's own cupsd:
# - the default queue disabled, with a reason: the user is told, with that
#   reason, before any page is sent, and no job is queued;
# - cupsd frozen (SIGSTOP: it accepts connections and never answers): the
#   window still repaints while the look-up waits, then the user is told
#   that the print service does not answer;
# - the queue's device fails: the page is queued, the queue stops, and the
#   user is told so;
# - no default queue: the service says so, and so does the program.
# Usage: servicio_impresion.sh path/to/sudoku
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
export PATH="$PATH:/usr/sbin:/sbin"
source "$(dirname "$0")/cups.sh"

source "$(dirname "$0")/accesibilidad.sh"

trap 'estado=$?; set +e; parar_accesibilidad; parar_cups; (exit "$estado"); stop' EXIT

trabajos() { lpstat -W all -o "$COLA" 2>/dev/null | wc -l; }

sin_dialogo() { [ -z "$(find_dialog IMPRIMIR)" ]; }
cerrar_dialogo() {
    # Escape answers "No" to the offer of a PDF file.
    timeout 10 xdotool windowfocus --sync "$1" key Escape || fail "could not answer the message"
    poll sin_dialogo || fail "the message did not close"
}

# Connections that cupsd's socket holds, not yet taken: those of a client
# waiting on a frozen cupsd.
pendientes() {
    ss -xlnH | awk -v s="$CUPS_DIR/cups.sock" '$5 == s { print $3; f = 1 } END { if (!f) print 0 }'
}

# Red pixels in the window: what xrefresh painted and the program did not
# paint over.
rojos() {
    screenshot "$E2E_DIR/repintado.png"
    convert "$E2E_DIR/repintado.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
        -format '%[fx:int(mean*w*h)]' info:
}

iniciar_cups
iniciar_accesibilidad
start_x
start_app "$SUDOKU"
click_control Command1
tiene_pistas_A() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" = 29 ]; }
wait_board tiene_pistas_A || fail "the creation did not show grid A's 29 clues"
xdotool mousemove --window "$WID" 1 1

# ---- The default queue disabled, with a reason of its own.
cupsdisable -r "Bandeja 2 atascada" "$COLA"
click_control Imprimir
aviso=$(wait_dialog IMPRIMIR) || fallo_cups "no message for the disabled queue"
texto=$(texto_dialogo IMPRIMIR)
grep -q "$COLA" <<<"$texto" || fail "the message does not name the queue: $texto"
grep -q "detenida" <<<"$texto" || fail "the message does not say the queue is stopped: $texto"
grep -q "Bandeja 2 atascada" <<<"$texto" || fail "the message lacks the queue's reason: $texto"
cerrar_dialogo "$aviso"
[ "$(trabajos)" = 0 ] || fallo_cups "a job was queued on the disabled queue: $(lpstat -W all -o)"
cupsenable "$COLA"

# ---- A device that fails: the page goes into the queue, the queue stops,
# and the user is told.
lpadmin -p "$COLA" -v "file://$CUPS_DIR/no-existe/salida.ps" || fallo_cups "lpadmin -v failed"
xdotool mousemove --window "$WID" 1 1
click_control Imprimir
aviso=$(wait_dialog IMPRIMIR) || fallo_cups "no message when the queue stopped with the page"
texto=$(texto_dialogo IMPRIMIR)
grep -q "no se imprime" <<<"$texto" || fail "the message does not say the page is stuck: $texto"
grep -q "detenid" <<<"$texto" || fail "the message does not say the job stopped: $texto"
cerrar_dialogo "$aviso"
cancel -a "$COLA" 2>/dev/null || true
lpadmin -p "$COLA" -v "file://$SALIDA" -E || fallo_cups "lpadmin could not restore the device"
cupsenable "$COLA"

# ---- cupsd frozen.
enviados=$(trabajos)
kill -STOP "$CUPS_PID"
detenido() { grep -q '^State:.*stopped' "/proc/$CUPS_PID/status"; }
poll detenido || fail "cupsd did not stop"
antes=$(pendientes)
xdotool mousemove --window "$WID" 1 1
click_control Imprimir
# The look-up waits once its connection sits in the frozen cupsd's queue.
pregunta() { [ "$(pendientes)" -gt "$antes" ]; }
poll pregunta || fail "the program did not ask the print service within 30 s"
# Paint the whole screen red and take it away: the window must paint
# itself again while the look-up waits, before it gives up (4 s).
xrefresh -solid red
repintada_esperando() {
    local n
    n=$(rojos)
    [ "$n" = 0 ] || return 1
    sin_dialogo || fail "the window repainted only once the look-up had given up"
}
poll repintada_esperando || fail "the window did not repaint while printing waited ($(rojos) red pixels)"
aviso=$(wait_dialog IMPRIMIR) || fail "no message within 30 s with the print service frozen"
texto=$(texto_dialogo IMPRIMIR)
grep -q "no responde" <<<"$texto" ||
    fail "the message does not say the service does not answer: $texto" \
        "(cupsd $(grep '^State:' "/proc/$CUPS_PID/status"))"
cerrar_dialogo "$aviso"
kill -CONT "$CUPS_PID"
[ "$(trabajos)" = "$enviados" ] || fallo_cups "a job was queued: $(lpstat -W all -o)"

# ---- The service answers again, and has no default queue any more: it
# says so, and the program says so (not that the service is silent).
lpadmin -x "$COLA" || fallo_cups "lpadmin could not remove the queue"
xdotool mousemove --window "$WID" 1 1
click_control Imprimir
aviso=$(wait_dialog IMPRIMIR) || fallo_cups "no message without a default queue"
texto=$(texto_dialogo IMPRIMIR)
grep -q "ninguna impresora predeterminada" <<<"$texto" ||
    fallo_cups "the message does not say there is no default printer: $texto"
cerrar_dialogo "$aviso"

echo "a disabled queue, a failing device, a frozen print service and a missing default reported," \
    "the window repainting meanwhile"
