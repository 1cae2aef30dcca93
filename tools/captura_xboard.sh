#!/usr/bin/env bash
# Takes a screenshot of XBoard playing nau_uci (through its Polyglot adapter, -fUCI) against Fairy-Max,
# headless under Xvfb: the game runs for a few seconds, then XBoard's window (clocks, board and the
# engine's current line) is written as a PNG.
#
# Usage: tools/captura_xboard.sh MOTOR SALIDA.png [SEGUNDOS]
#   MOTOR       the nau_uci program (e.g. build/release/bin/nau_uci)
#   SALIDA.png  where the picture goes
#   SEGUNDOS    how long the game runs before the picture (default 12)
# Needs the Debian packages xboard, polyglot, fairymax, xvfb, xauth and imagemagick (its import):
#   apt-get install xboard polyglot fairymax xvfb xauth imagemagick
set -euo pipefail
export PATH="/usr/games:$PATH"

[ $# -ge 2 ] || { sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
motor=$(realpath "$1")
salida=$(realpath -m "$2")
segundos=${3:-12}
[ -x "$motor" ] || { echo "no es un programa: $motor" >&2; exit 2; }
case $segundos in '' | *[!0-9]*) echo "SEGUNDOS ha de ser un numero: $segundos" >&2; exit 2 ;; esac

for programa in xboard polyglot fairymax xvfb-run xauth import convert; do
    command -v "$programa" >/dev/null 2>&1 || { echo "falta $programa (apt-get install xboard polyglot fairymax xvfb xauth imagemagick)" >&2; exit 77; }
done

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT

# Inside the virtual screen, where no window manager places the windows, only XBoard's main window is
# shown (the engine's line in its message field); it starts one game, and the picture is taken while the
# game runs.
cat >"$trabajo/en_pantalla.sh" <<'DENTRO'
#!/usr/bin/env bash
set -u
motor=$1 salida=$2 segundos=$3 trabajo=$4
xboard -fcp "$motor" -fUCI -fd "$trabajo" -scp fairymax -sd "$trabajo" \
    -matchGames 1 -tc 0:30 -inc 0 -popupExitMessage false -saveSettingsOnExit false -x 0 -y 0 \
    -showThinking true -engineOutputUp false \
    -saveGameFile "$trabajo/partida.pgn" >"$trabajo/xboard.log" 2>&1 &
xboard_pid=$!
sleep "$segundos"
import -window root "$trabajo/pantalla.png"
# The screen outside the window is black: a black frame lets -trim cut the picture to the window.
convert "$trabajo/pantalla.png" -bordercolor black -border 1 -trim +repage "$salida"
estado=$?
kill "$xboard_pid" 2>/dev/null
wait "$xboard_pid" 2>/dev/null
exit $estado
DENTRO
chmod +x "$trabajo/en_pantalla.sh"

timeout $((segundos + 60)) xvfb-run -a -s "-screen 0 1280x800x24" \
    "$trabajo/en_pantalla.sh" "$motor" "$salida" "$segundos" "$trabajo"
echo "captura: $salida"
