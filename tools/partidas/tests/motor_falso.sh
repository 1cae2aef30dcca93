#!/usr/bin/env bash
# A UCI engine that fails on purpose, for the runner's tests. Usage: motor_falso.sh MODO
#   ilegal  answers every go with a move that is not legal
#   muere   exits when asked to move
#   cuelga  never answers go
#   lento   answers go with a first move (Nf3 for White, Nf6 for Black) after 1.5 s
#   mudo    never finishes the greeting
#   basura  answers go with endless output that is never a move
modo=$1
while IFS= read -r linea; do
    case $linea in
    uci) [ "$modo" = mudo ] || echo uciok ;;
    isready) echo readyok ;;
    "position startpos") primera=g1f3 ;;
    position*) primera=g8f6 ;;
    quit) exit 0 ;;
    go*)
        case $modo in
        ilegal) echo "bestmove a1a1" ;;
        muere) exit 3 ;;
        cuelga) ;;
        lento) sleep 1.5; echo "bestmove $primera" ;;
        basura) while :; do printf 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'; done ;;
        esac ;;
    esac
done
