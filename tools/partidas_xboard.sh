#!/usr/bin/env bash
# Plays nau_uci against Fairy-Max in XBoard, which runs nau_uci through its Polyglot adapter (-fUCI),
# headless under Xvfb, and checks every saved game: each must end by mate, a draw rule, resignation or
# adjudication, never by an illegal move, a crash or a loss on time. Prints nau_uci's score and the
# Elo difference with its 95% margin.
#
# Usage: tools/partidas_xboard.sh MOTOR PARTIDAS [options]
#   --tc M:SS --inc S            time control of both engines (default 0:10 and 0.1)
#   --mps N                      N moves in each --tc period instead of an increment
#   --profundidad N --qprof Q    nau_uci searches to depth N with QDepth Q on every move
#   --fairymax-profundidad N     Fairy-Max searches to depth N on every move
#   --pgn FILE                   where the games are kept (default a temporary file)
#   --solo-cuenta                only check and score the games already in the --pgn file
# Exit status: 0 when every game ended soundly, 1 when one did not, 77 when xboard, polyglot,
# fairymax or xvfb-run is missing (Debian packages xboard, polyglot, fairymax, xvfb, xauth).
set -euo pipefail
export PATH="/usr/games:$PATH"

[ $# -ge 2 ] || { sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
motor=$(realpath "$1")
partidas=$2
shift 2
tc=0:10 inc=0.1 mps="" profundidad="" qprof="" fm_profundidad="" pgn="" solo_cuenta=0
while [ $# -gt 0 ]; do
    case $1 in
    --solo-cuenta) solo_cuenta=1; shift; continue ;;
    --tc) tc=$2 ;;
    --inc) inc=$2 ;;
    --mps) mps=$2 ;;
    --profundidad) profundidad=$2 ;;
    --qprof) qprof=$2 ;;
    --fairymax-profundidad) fm_profundidad=$2 ;;
    --pgn) pgn=$2 ;;
    *) echo "opcion desconocida: $1" >&2; exit 2 ;;
    esac
    shift 2
done

for programa in xboard polyglot fairymax xvfb-run xauth; do
    if ! command -v "$programa" >/dev/null 2>&1; then
        echo "SKIP: falta $programa (paquetes Debian xboard polyglot fairymax xvfb xauth)"
        exit 77
    fi
done

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
[ -n "$pgn" ] || pgn="$trabajo/partidas.pgn"
pgn=$(realpath -m "$pgn")
[ "$solo_cuenta" = 1 ] || rm -f "$pgn"

opciones=(-fcp "$motor" -fUCI -fd "$trabajo" -scp fairymax -sd "$trabajo"
    -matchGames "$partidas" -saveGameFile "$pgn" -popupExitMessage false -autoCallFlag true
    -tc "$tc")
if [ -n "$mps" ]; then opciones+=(-mps "$mps"); else opciones+=(-inc "$inc"); fi
# A fixed depth goes to each engine at the start of every game; the clock is then set long enough
# never to matter.
if [ -n "$profundidad" ] || [ -n "$fm_profundidad" ]; then opciones+=(-tc 600 -inc 0); fi
[ -n "$profundidad" ] && opciones+=(-firstInitString $'new\nrandom\nsd '"$profundidad"$'\n')
[ -n "$qprof" ] && opciones+=(-firstOptions "QDepth=$qprof")
[ -n "$fm_profundidad" ] && opciones+=(-secondInitString $'new\nrandom\nsd '"$fm_profundidad"$'\n')

# XBoard keeps running after a failure it shows in a dialog: bound its time.
limite=$((partidas * 900 + 60))
if [ "$solo_cuenta" = 0 ] && ! timeout "$limite" xvfb-run -a xboard "${opciones[@]}" >"$trabajo/xboard.log" 2>&1; then
    echo "xboard no acabo bien:"
    grep -v ALSA "$trabajo/xboard.log" | tail -20
    exit 1
fi

# One line per game: who had white, the result and the closing comment.
awk '
    /^\[White "/ { blancas = $0; sub(/^\[White "/, "", blancas); sub(/"\]$/, "", blancas) }
    /^\[Result "/ { resultado = $0; sub(/^\[Result "/, "", resultado); sub(/"\]$/, "", resultado) }
    /^[^[]/ { texto = texto " " $0 }
    /^$/ && texto != "" { if (match(texto, /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*) *$/)) {
            fin = substr(texto, RSTART, RLENGTH) } else { fin = "(sin comentario final)" }
        print blancas "\t" resultado "\t" fin; texto = "" }
    END { if (texto != "") { match(texto, /\{[^}]*\} *(1-0|0-1|1\/2-1\/2|\*) *$/); print blancas "\t" resultado "\t" substr(texto, RSTART, RLENGTH) } }
' "$pgn" >"$trabajo/partidas.txt"

jugadas=$(wc -l <"$trabajo/partidas.txt")
cat "$trabajo/partidas.txt"
mal=0
if [ "$solo_cuenta" = 0 ] && [ "$jugadas" -ne "$partidas" ]; then
    echo "se esperaban $partidas partidas y hay $jugadas"
    mal=1
fi
while IFS=$'\t' read -r blancas resultado fin; do
    if [ "$resultado" = "*" ] || echo "$fin" | grep -qiE 'time|flag|illegal|crash|exit|disconnect|forfeit|sin comentario'; then
        echo "partida mal acabada: $blancas $resultado $fin"
        mal=1
    elif ! echo "$fin" | grep -qiE 'mate|stalemate|50|repetition|insufficient|resign|draw|adjudicat'; then
        echo "final desconocido: $blancas $resultado $fin"
        mal=1
    fi
done <"$trabajo/partidas.txt"

# Every move of every game must read back as legal.
if command -v pgn-extract >/dev/null 2>&1; then
    if ! pgn-extract -s -o /dev/null "$pgn" 2>"$trabajo/pgn-extract.log" || [ -s "$trabajo/pgn-extract.log" ]; then
        echo "pgn-extract no lee las partidas:"
        cat "$trabajo/pgn-extract.log"
        mal=1
    fi
fi

# Score of nau_uci and the Elo difference with the 95% margin of the score's standard error.
awk -F'\t' '
    { nau_blancas = ($1 ~ /NAU/); r = $2
      if (r == "*") next
      if (r == "1/2-1/2") { t++ } else if ((r == "1-0") == nau_blancas) { g++ } else { p++ } }
    # Elo difference of a score, the score kept within half a game of 0 and of n.
    function elo(x) { if (x < 0.5 / n) x = 0.5 / n; if (x > 1 - 0.5 / n) x = 1 - 0.5 / n
                      return -400 * log(1 / x - 1) / log(10) }
    END { n = g + t + p; if (n == 0) exit
          s = (g + t / 2) / n
          v = (g * (1 - s) ^ 2 + t * (0.5 - s) ^ 2 + p * (0 - s) ^ 2) / n
          e = 1.96 * sqrt(v / n)
          printf "nau_uci: %d ganadas, %d tablas, %d perdidas de %d: %.1f%%\n", g, t, p, n, 100 * s
          # A clean sweep has no spread: the score per game at which it happens one time in twenty.
          if (t == 0 && (g == 0 || p == 0)) { c = exp(log(0.05) / n); if (s < 0.5) c = 1 - c
              printf "diferencia Elo: %s%+.0f (95%%)\n", (s > 0.5 ? "al menos " : "como mucho "), -400 * log(1 / c - 1) / log(10) }
          else printf "diferencia Elo: %+.0f +- %.0f (95%%)\n", elo(s), (elo(s + e) - elo(s - e)) / 2 }
' "$trabajo/partidas.txt"
exit $mal
