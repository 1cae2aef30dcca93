#!/usr/bin/env bash
# Plays nau_uci against engines that fail on purpose (motor_falso.sh): each must lose both its games
# under the right fault, the runner must finish in bounded time, and no engine may be left running,
# also when the runner itself is stopped by a signal. Bad command lines are refused with status 2.
# Usage: partidas_fallos.sh PARTIDAS NAU_UCI MOTOR_FALSO
set -uo pipefail
partidas=$1 nau=$2 falso=$3
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mal=0

# Fails when some copy of the failing engine in mode $1 is still running.
sin_restos() {
    if pgrep -f -- "$falso $1" >/dev/null; then
        echo "mal: queda un motor $1 en marcha"
        mal=1
    fi
}

# falla MODO CLASE MOTIVO [options]: the failing engine loses both games, each for MOTIVO, and both
# are counted under CLASE.
falla() {
    local modo=$1 clase=$2 motivo=$3
    shift 3
    local salida="$trabajo/$modo.txt"
    timeout 120 "$partidas" --engine cmd="$nau" name=nau tc=depth=1 --engine cmd="$falso" arg="$modo" name="$modo" \
        --games 2 --init-timeout 2 "$@" >"$salida" 2>&1
    local estado=$?
    if [ $estado -ne 0 ] || [ "$(grep -c "^Partida .*, $modo $motivo" "$salida")" -ne 2 ] ||
        ! grep -q "^nau contra $modo: +2 =0 -0 de 2" "$salida" || ! grep -q "^$clase: nau 0, $modo 2$" "$salida"; then
        echo "mal: motor que $modo (estado $estado):"
        cat "$salida"
        mal=1
    fi
    sin_restos "$modo"
}

falla ilegal "perdidas por jugada ilegal" "juega una jugada ilegal: a1a1" --tc st=0.5
falla muere "perdidas por caida o cuelgue" "se ha caido" --tc st=0.5
falla cuelga "perdidas por caida o cuelgue" "no contesta" --tc st=0.2 --margin 1
falla basura "perdidas por caida o cuelgue" "no contesta" --tc st=0.2 --margin 1
falla mudo "perdidas por caida o cuelgue" "no arranca" --tc st=0.2
falla lento "perdidas por tiempo" "pierde por tiempo" --tc st=0.5 --margin 5

# A runner stopped by SIGTERM takes its engines with it.
"$partidas" --engine cmd="$nau" name=nau --engine cmd="$falso" arg=cuelga --tc 60+1 --games 2 >/dev/null 2>&1 &
corredor=$!
sleep 1
kill -TERM $corredor
wait $corredor
sleep 0.5
sin_restos cuelga

# Bad command lines: status 2 and a word on standard error; an openings file with an illegal line: 1.
for args in "--engine cmd=$nau" "--engine cmd=$nau --engine cmd=$nau --tc 10+" \
    "--engine cmd=$nau --engine cmd=$nau --bogus 1" "--engine cmd=$nau --engine cmd=fairymax proto=xboard --tc nodes=5" \
    "--engine name=x --engine cmd=$nau" "epd --engine cmd=$nau"; do
    # shellcheck disable=SC2086
    "$partidas" $args >/dev/null 2>"$trabajo/error.txt"
    estado=$?
    if [ $estado -ne 2 ] || [ ! -s "$trabajo/error.txt" ]; then
        echo "mal: $args termina con $estado"
        mal=1
    fi
done
echo "e2e4 e7e5 e1e2 e8e7 e2e4" >"$trabajo/aperturas.txt"
"$partidas" --engine cmd="$nau" --engine cmd="$nau" --openings "$trabajo/aperturas.txt" >/dev/null 2>"$trabajo/error.txt"
estado=$?
if [ $estado -ne 1 ] || ! grep -q "linea 1: jugada ilegal e2e4" "$trabajo/error.txt"; then
    echo "mal: aperturas con una jugada ilegal terminan con $estado"
    cat "$trabajo/error.txt"
    mal=1
fi
exit $mal
