#!/usr/bin/env bash
# "IMPRIMIR" through a real print service. The test runs a cupsd of its own
# (own configuration, spool and socket in a temporary directory) with one
# queue, the default, whose device is a file and whose driver is a generic
# PostScript one. Before any creation the click prints nothing; after
# "Crear SUDOKU" exactly one page lands in the file, and the window has its
# panels and background colour back. When the queue refuses jobs, the user
# is told.
# Usage: impresion.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
export PATH="$PATH:/usr/sbin:/sbin"

COLA=SudokuPrueba
CUPS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/sudoku-cups.XXXXXX")
CUPS_PID=""
SALIDA="$CUPS_DIR/salida.ps"

parar_cups() {
    if [ -n "$CUPS_PID" ] && kill -0 "$CUPS_PID" 2>/dev/null; then
        kill "$CUPS_PID" 2>/dev/null || true
        wait "$CUPS_PID" 2>/dev/null || true
    fi
    if [ -n "${KEEP_DIR:-}" ] && [ -d "$CUPS_DIR/log" ]; then
        cp -r "$CUPS_DIR/log" "$E2E_DIR/cups-log" 2>/dev/null || true
    fi
    rm -rf "$CUPS_DIR"
}
# stop reads the status from $?; errexit would end the handler at the subshell.
trap 'estado=$?; parar_cups; set +e; (exit "$estado"); stop' EXIT

fallo_cups() {
    echo "--- cupsd error_log:" >&2
    tail -n 40 "$CUPS_DIR/log/error_log" >&2 2>/dev/null || true
    fail "$@"
}

# The filters run as the unprivileged user cupsd names, so the directories
# they read or write must let it in; the temporary one is shared like /tmp.
iniciar_cups() {
    chmod 755 "$CUPS_DIR"
    mkdir -p "$CUPS_DIR"/{etc,spool,tmp,cache,state,log,home}
    chmod 755 "$CUPS_DIR"/{etc,spool,cache,state,log}
    chmod 1777 "$CUPS_DIR/tmp"
    cat >"$CUPS_DIR/etc/cupsd.conf" <<EOF
LogLevel warn
Listen $CUPS_DIR/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
    cat >"$CUPS_DIR/etc/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
EOF
    cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" \
        >"$CUPS_DIR/log/cupsd.out" 2>&1 &
    CUPS_PID=$!

    # The program and the tools below talk to this cupsd only, and nothing of
    # the user's own printer choice gets in.
    export CUPS_SERVER="$CUPS_DIR/cups.sock"
    export HOME="$CUPS_DIR/home"
    unset PRINTER LPDEST

    local i
    for i in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        kill -0 "$CUPS_PID" 2>/dev/null || fallo_cups "cupsd ended: $(cat "$CUPS_DIR/log/cupsd.out")"
        sleep 0.1
    done
    lpstat -r 2>/dev/null | grep -q 'is running' || fallo_cups "cupsd did not answer within 10 s"

    lpadmin -p "$COLA" -v "file://$SALIDA" -m drv:///sample.drv/generic.ppd -E 2>/dev/null ||
        fallo_cups "lpadmin could not add the queue"
    lpadmin -d "$COLA" || fallo_cups "lpadmin could not make the queue the default"
    [ "$(lpstat -d)" = "system default destination: $COLA" ] ||
        fallo_cups "default destination is '$(lpstat -d)'"
}

trabajos() { lpstat -W all -o "$COLA" 2>/dev/null | wc -l; }

# What must come back after printing: the "Dificultad" panel as drawn, and
# the window's background colour next to the top-left frame line.
aspecto_ventana() {
    local png="$E2E_DIR/aspecto.png"
    screenshot "$png"
    echo "$(convert "$png" -crop 155x161+642+10 +repage -depth 8 rgb:- | md5sum | cut -c1-32)" \
        "$(convert "$png" -crop 1x1+8+4 +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')"
}

iniciar_cups
start_x
start_app "$SUDOKU"

# Before any creation: no job, no output, nothing changes on the window.
antes=$(aspecto_ventana)
click_control Imprimir
sleep 1.5
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$E2E_DIR/app.log")"
[ "$(trabajos)" = 0 ] || fallo_cups "a job was sent before any creation: $(lpstat -W all -o)"
[ ! -s "$SALIDA" ] || fallo_cups "the printer's file was written before any creation"
[ "$(aspecto_ventana)" = "$antes" ] || fail "the window changed on IMPRIMIR before any creation"

click_control Command1
tiene_pistas_A() { [ "$(inked_cells "$E2E_DIR/now.txt" A)" = 29 ]; }
wait_board tiene_pistas_A || fail "the creation did not show grid A's 29 clues"

antes=$(aspecto_ventana)
[ "${antes##* }" != "#FFFFFF" ] || fail "the window's background is white before printing"
click_control Imprimir

terminado() { lpstat -W completed -o "$COLA" 2>/dev/null | grep -q "^$COLA-"; }
for i in $(seq 300); do
    terminado && break
    sleep 0.1
done
terminado || fallo_cups "no job completed within 30 s; jobs: $(lpstat -W all -o)"
[ "$(trabajos)" = 1 ] || fallo_cups "$(trabajos) jobs instead of one: $(lpstat -W all -o)"

[ -s "$SALIDA" ] || fallo_cups "the printer's file is empty"
head -c 4 "$SALIDA" | grep -q '^%!PS' || fallo_cups "the printer's file is not PostScript"
paginas=$(grep -c '^%%Page: ' "$SALIDA" || true)
[ "$paginas" = 1 ] || fallo_cups "$paginas pages in the printer's file"
grep -q '^%%Pages: 1$' "$SALIDA" || fallo_cups "the file does not declare one page"
grep -q '^%%Title: (\?SuDoKu' "$SALIDA" || fallo_cups "the job is not the board: $(grep '^%%Title' "$SALIDA")"

# The window is back as it was: panels shown, button-face background.
sleep 0.3
despues=$(aspecto_ventana)
[ "$despues" = "$antes" ] || fail "after printing the window looks different: '$despues' not '$antes'"

# A queue that refuses jobs: the user is told why, nothing more is queued,
# and the window is back as it was.
cupsreject "$COLA"
# The pointer is still on the button: xdotool's synced move would wait for
# a motion that never comes.
xdotool mousemove --window "$WID" 1 1
click_control Imprimir
aviso=""
for i in $(seq 100); do
    aviso=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^IMPRIMIR$' 2>/dev/null |
        head -n1 || true)
    [ -n "$aviso" ] && break
    sleep 0.1
done
[ -n "$aviso" ] || fallo_cups "no message when the queue refused the page"
timeout 10 xdotool windowfocus --sync "$aviso" key Return || fail "could not answer the message"
for i in $(seq 50); do
    xdotool search --onlyvisible --pid "$APP_PID" --name '^IMPRIMIR$' >/dev/null 2>&1 || break
    sleep 0.1
done
[ "$(trabajos)" = 1 ] || fallo_cups "the refused page left a job: $(lpstat -W all -o)"
sleep 0.3
[ "$(aspecto_ventana)" = "$antes" ] || fail "after the refused page the window looks different"

echo "one page printed through cupsd, and a refused one reported"
