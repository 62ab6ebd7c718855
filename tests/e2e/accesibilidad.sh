# Reading the texts of the program's message boxes, for scenarios that
# source lib.sh: iniciar_accesibilidad before the program starts,
# parar_accesibilidad on exit, texto_dialogo TITLE while a box is shown.
# shellcheck shell=bash

# A session bus of the test's own, with the accessibility bus on it, so
# that the text of a message box can be read; Qt reports to it. The daemon
# is a child of this script, so a timeout that ends the test ends it too.
DBUS_PID=""
iniciar_accesibilidad() {
    local tuberia="$E2E_DIR/bus" direccion
    mkfifo "$tuberia"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$tuberia" \
        >"$E2E_DIR/dbus.log" 2>&1 &
    DBUS_PID=$!
    read -r -t 30 direccion <"$tuberia" || fail "dbus-daemon did not start: $(cat "$E2E_DIR/dbus.log")"
    export DBUS_SESSION_BUS_ADDRESS=$direccion
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Starts the accessibility bus now, not on the program's first call.
    timeout 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || fail "no accessibility bus"
}
parar_accesibilidad() {
    if [ -n "$DBUS_PID" ] && kill -0 "$DBUS_PID" 2>/dev/null; then
        kill "$DBUS_PID" 2>/dev/null
        wait "$DBUS_PID" 2>/dev/null
    fi
}

# The text of the program's message box titled $1.
texto_dialogo() {
    timeout 40 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/texto_dialogo.py" "$APP_PID" "$1" 2>&1 || true
}

