#!/usr/bin/env bash
# Two short games of nau_uci (a fixed number of nodes a move) against Fairy-Max (a fixed depth), from a
# FEN with Black to move that Fairy-Max can only be given in edit mode: both must end by the rules or
# adjudication with no fault, the game record must read back in pgn-extract (when installed), and the
# positions written for tuning must be FEN lines with a result.
# Usage: partidas_fairymax.sh PARTIDAS NAU_UCI
# Exit status 77 when Fairy-Max is not installed (Debian package fairymax).
set -uo pipefail
partidas=$1 nau=$2
export PATH="$PATH:/usr/games"
command -v fairymax >/dev/null 2>&1 || { echo "SKIP: falta fairymax (paquete Debian fairymax)"; exit 77; }
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mal=0

echo "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3 # Italiana" >"$trabajo/aperturas.txt"
timeout 500 "$partidas" --engine cmd="$nau" name=nau tc=nodes=3000 --engine cmd=fairymax proto=xboard name=fairymax \
    tc=depth=3 --openings "$trabajo/aperturas.txt" --draw-adj 60,6,20 --win-adj 4,500 \
    --pgn "$trabajo/partidas.pgn" --fen-out "$trabajo/posiciones.txt" >"$trabajo/salida.txt" 2>&1
estado=$?
cat "$trabajo/salida.txt"
finales='mate de las (blancas|negras)|ahogado|triple repeticion|regla de los 50 movimientos|material insuficiente|tablas por adjudicacion|adjudicada por las puntuaciones'
if [ $estado -ne 0 ] || [ "$(grep -cE "^Partida [12] \(apertura 1, Italiana\): .* ($finales), [0-9]+ plies$" "$trabajo/salida.txt")" -ne 2 ]; then
    echo "mal: las partidas no acabaron por las reglas (estado $estado)"
    mal=1
fi
for clase in tiempo "jugada ilegal" "caida o cuelgue"; do
    grep -q "^perdidas por $clase: nau 0, fairymax 0$" "$trabajo/salida.txt" || { echo "mal: perdidas por $clase"; mal=1; }
done
if [ "$(grep -c '^\[Event ' "$trabajo/partidas.pgn")" -ne 2 ] || ! grep -q '^\[FEN "r1bqkbnr/' "$trabajo/partidas.pgn" ||
    ! grep -q '^3\.\.\. ' "$trabajo/partidas.pgn"; then
    echo "mal: el PGN no tiene las dos partidas desde la FEN:"
    cat "$trabajo/partidas.pgn"
    mal=1
fi
if command -v pgn-extract >/dev/null 2>&1; then
    if ! pgn-extract -s -o /dev/null "$trabajo/partidas.pgn" 2>"$trabajo/pgn-extract.txt" || [ -s "$trabajo/pgn-extract.txt" ]; then
        echo "mal: pgn-extract no lee las partidas:"
        cat "$trabajo/pgn-extract.txt"
        mal=1
    fi
fi
if [ ! -s "$trabajo/posiciones.txt" ] ||
    grep -vqE '^[1-8pnbrqkPNBRQK/]+ [wb] [KQkq-]+ [a-h1-8-]+ [0-9]+ [0-9]+ ; (1\.0|0\.5|0\.0)$' "$trabajo/posiciones.txt"; then
    echo "mal: posiciones para el ajuste:"
    head "$trabajo/posiciones.txt"
    mal=1
fi
exit $mal
