#!/usr/bin/env bash
# "IMPRIMIR" against a sick print service, the test's own cupsd:
# - the default queue disabled, with a reason: the user is told, with that
#   reason, before any page is sent, and no job is queued;
# - cupsd frozen (SIGSTOP: it accepts connections and never answers): the
#   window still repaints within a second, then the user is told that the
#   print service does not answer;
# - the queue's device fails: the page is queued, the queue stops, and the
#   user is told so;
# - no default queue: the service says so, and so does the program.
# Usage: servicio_impresion.sh path/to/sudoku
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
export PATH="$PATH:/usr/sbin:/sbin"
source "$(dirname "$0")/cups.sh"

# A session bus of the test's own, with the accessibility bus on it, so
# that the text of a message box can be read; Qt reports to it.
DBUS_PID=""
iniciar_accesibilidad() {
    local salida
    salida=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) ||
        fail "dbus-daemon did not start"
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$salida")
    DBUS_PID=$(sed -n 2p <<<"$salida")
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Starts the accessibility bus now, not on the program's first call.
    timeout 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || fail "no accessibility bus"
}
parar_accesibilidad() {
    if [ -n "$DBUS_PID" ] && kill -0 "$DBUS_PID" 2>/dev/null; then
        kill "$DBUS_PID" 2>/dev/null || true
    fi
}
trap 'estado=$?; parar_accesibilidad; parar_cups; set +e; (exit "$estado"); stop' EXIT

trabajos() { lpstat -W all -o "$COLA" 2>/dev/null | wc -l; }

# The text of the program's message box titled $1.
texto_dialogo() {
    timeout 20 /usr/bin/python3 "$(dirname "$0")/texto_dialogo.py" "$APP_PID" "$1" 2>&1 || true
}

cerrar_dialogo() {
    # Escape answers "No" to the offer of a PDF file.
    timeout 10 xdotool windowfocus --sync "$1" key Escape || fail "could not answer the message"
    local i
    for i in $(seq 50); do
        [ -z "$(find_dialog IMPRIMIR)" ] && return 0
        sleep 0.1
    done
    fail "the message did not close"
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
aviso=$(wait_dialog IMPRIMIR 100) || fallo_cups "no message for the disabled queue"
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
aviso=$(wait_dialog IMPRIMIR 150) || fallo_cups "no message when the queue stopped with the page"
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
for i in $(seq 50); do
    grep -q '^State:.*stopped' "/proc/$CUPS_PID/status" && break
    sleep 0.1
done
grep -q '^State:.*stopped' "/proc/$CUPS_PID/status" || fail "cupsd did not stop"
xdotool mousemove --window "$WID" 1 1
click_control Imprimir
# Paint the whole screen red and take it away: the window must paint
# itself again while the look-up waits.
sleep 0.3
xrefresh -solid red
sleep 1
n=$(rojos)
[ "$n" = 0 ] || fail "the window did not repaint within a second while printing waited ($n red pixels)"
aviso=$(wait_dialog IMPRIMIR 200) || fail "no message within 20 s with the print service frozen"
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
aviso=$(wait_dialog IMPRIMIR 200) || fallo_cups "no message without a default queue"
texto=$(texto_dialogo IMPRIMIR)
grep -q "ninguna impresora predeterminada" <<<"$texto" ||
    fallo_cups "the message does not say there is no default printer: $texto"
cerrar_dialogo "$aviso"

echo "a disabled queue, a failing device, a frozen print service and a missing default reported," \
    "the window repainting meanwhile"
