#!/usr/bin/env bash
# Runs nau_uci in XBoard's Analysis mode (through its Polyglot adapter, headless under Xvfb) and checks
# that the display never freezes: every progress poll that XBoard sends during the analysis ("." about
# every 2 s) is answered with a node count the engine has moved on since the poll before, so the engine
# reported within the last poll interval even inside a long depth.
#
# Usage: tools/analisis_xboard.sh MOTOR [SEGUNDOS]
# Exit status: 0 when the analysis kept reporting, 1 when it did not, 77 when xboard, polyglot,
# xvfb-run or xauth is missing (Debian packages xboard, polyglot, xvfb, xauth).
set -euo pipefail
export PATH="/usr/games:$PATH"

[ $# -ge 1 ] || { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
motor=$(realpath "$1")
segundos=${2:-14}

for programa in xboard polyglot xvfb-run xauth; do
    if ! command -v "$programa" >/dev/null 2>&1; then
        echo "SKIP: falta $programa (paquetes Debian xboard polyglot xvfb xauth)"
        exit 77
    fi
done

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
# XBoard analyses the start position until the time runs out; its debug file keeps every line it
# exchanged with the engine, each after the milliseconds since it started.
timeout "$segundos" xvfb-run -a xboard -fcp "$motor" -fUCI -fd "$trabajo" -initialMode Analysis \
    -debugMode true -nameOfDebugFile "$trabajo/xboard.debug" -popupExitMessage false \
    >"$trabajo/xboard.log" 2>&1 || true

awk '
    / >first : analyze/ { analizando = 1 }
    !analizando { next }
    / <first : stat01: / { encuestas++
        nodos = $6
        if (encuestas > 1 && nodos <= anteriores) { printf "sin progreso a los %d ms: %d nodos\n", $1, nodos; mal = 1 }
        anteriores = nodos }
    / <first : [0-9]/ { lineas++ }
    END { printf "%d lineas de busqueda, %d respuestas de progreso\n", lineas, encuestas
          if (lineas == 0 || encuestas < 3) { print "el analisis no informo bastante"; mal = 1 }
          exit mal }
' "$trabajo/xboard.debug"
