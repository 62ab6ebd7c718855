#!/usr/bin/env bash
# The window's endings, through the real program under its own X server:
# - "Guardar Estado" past the file-size limit (ulimit -f) is a failed save
#   like any other: the message says why, the window stays with its board,
#   the earlier file is as it was;
# - with XDG_RUNTIME_DIR unset the program makes its own runtime folder in
#   the temporary folder, and no ending leaves it there: SALIR (status 0,
#   at once), closing the window (0), SIGINT, SIGTERM and SIGHUP (130,
#   143, 129, as the book).
# Usage: finales.sh path/to/sudoku-velta
source "$(dirname "$0")/lib.sh"
SUDOKU=$(realpath "$1")
source "$(dirname "$0")/accesibilidad.sh"
trap 'estado=$?; set +e; parar_accesibilidad; (exit "$estado"); stop' EXIT

iniciar_accesibilidad
start_x

# ---- Guardar Estado past a limit of 1 KB (the file takes 2 KB or more).
FICHERO="$E2E_DIR/SuDoKu.QDT"
printf 'guardado\r\n' >"$FICHERO"
start_app bash -c 'ulimit -f 1 && exec "$0" "$@"' "$SUDOKU"
read -r _ z v i _ < <(all_cells | awk '$1 == "A" && $2 == 2 && $3 == 2' | head -n1)
click_cell A "$z" "$v" "$i"
type_text 7
tecleado() { [ "$(ink_of "$E2E_DIR/now.txt" A "$z" "$v" "$i")" -gt 0 ]; }
wait_board tecleado || fail "the typed 7 did not show"
read_steady_board "$E2E_DIR/antes.txt"
click_control Guardar
aviso=$(wait_dialog "Guardar Estado") ||
    fail "no message for the failed save: $(cat "$E2E_DIR/app.status" 2>/dev/null && echo "the program ended with status $(cat "$E2E_DIR/app.status")")"
texto=$(texto_dialogo "Guardar Estado")
grep -q "supera el tamaño máximo de fichero permitido" <<<"$texto" || fail "the message says: $texto"
timeout 10 xdotool windowfocus --sync "$aviso" key Return || fail "could not answer the message"
sin_aviso() { [ -z "$(find_dialog "Guardar Estado")" ]; }
poll sin_aviso || fail "the message did not close"
[ ! -e "$E2E_DIR/app.status" ] || fail "the program ended after the failed save"
read_steady_board "$E2E_DIR/despues.txt"
# The typed cell lost only its caret (the focus went to the button).
[ "$(ink_of "$E2E_DIR/despues.txt" A "$z" "$v" "$i")" -gt 0 ] || fail "the typed 7 is gone"
sin_tecleada() { awk -v c="A $z $v $i" '($1 " " $2 " " $3 " " $4) != c' "$1"; }
cmp -s <(sin_tecleada "$E2E_DIR/antes.txt") <(sin_tecleada "$E2E_DIR/despues.txt") ||
    fail "the board changed after the failed save"
[ "$(cat "$FICHERO")" = $'guardado\r' ] || fail "the earlier state file changed"
[ -z "$(find "$E2E_DIR" -maxdepth 1 -name '.SuDoKu.QDT.guardando-*')" ] || fail "a temporary file was left"
click_control Salir
[ "$(wait_app_exit)" = 0 ] || fail "SALIR after the failed save"

# ---- No runtime folder left: ending | exit status.
mkdir "$E2E_DIR/tmp"
cerrar() { timeout 60 python3 "$(dirname "$0")/cerrar_ventana.py" "$WID" || fail "could not ask the window to close"; }
while read -r final esperado; do
    start_app env -u XDG_RUNTIME_DIR TMPDIR="$E2E_DIR/tmp" "$SUDOKU"
    [ -n "$(ls -A "$E2E_DIR/tmp")" ] || fail "no runtime folder made in the temporary folder"
    case $final in
    # Away first: a move to where the pointer already is never ends (--sync).
    SALIR) xdotool mousemove 0 0 && click_control Salir ;;
    cerrar) cerrar ;;
    *) kill -"$final" "$APP_PID" ;;
    esac
    estado=$(wait_app_exit)
    [ "$estado" = "$esperado" ] || fail "$final: exit $estado, expected $esperado"
    [ -z "$(ls -A "$E2E_DIR/tmp")" ] || fail "$final left in the temporary folder: $(ls -A "$E2E_DIR/tmp")"
done <<'FINALES'
SALIR 0
cerrar 0
INT 130
TERM 143
HUP 129
FINALES

echo "PASS: a save past the file-size limit told and the board kept; no runtime folder left by any ending"
