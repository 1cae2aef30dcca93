#!/usr/bin/env bash
# Builds the Debian package of the build in BUILD with CPack, checks its metadata and its exact file
# list, unpacks it into a scratch root, runs each installed program once, renders each manual page and,
# when Polyglot is installed, starts the shipped Polyglot configuration on the unpacked nau_uci.
#
# Usage: testing/paquete/deb_se_instala.sh BUILD VERSION
# Exit status: 0 when the package is sound, 1 when it is not, 77 when a tool is missing (Debian
# packages dpkg-dev, file and man-db).
set -euo pipefail
export PATH="/usr/games:$PATH"
export LC_ALL=C.UTF-8

[ $# -eq 2 ] || { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
compilacion=$(realpath "$1")
version=$2

for programa in cpack dpkg-deb dpkg-shlibdeps file man groff; do
    if ! command -v "$programa" >/dev/null 2>&1; then
        echo "SKIP: falta $programa (paquetes Debian dpkg-dev file man-db)"
        exit 77
    fi
done

trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
mal=0
# Reports one fault; the checks go on so that one run shows them all.
falla() {
    echo "FALLO: $*"
    mal=1
}

# 1. The package, built outside the build folder.
if ! cpack -G DEB --config "$compilacion/CPackConfig.cmake" -B "$trabajo/cpack" >"$trabajo/cpack.log" 2>&1; then
    cat "$trabajo/cpack.log"
    exit 1
fi
paquetes=("$trabajo"/cpack/*.deb)
if [ ${#paquetes[@]} -ne 1 ] || [ ! -f "${paquetes[0]}" ]; then
    echo "FALLO: cpack no dejo un .deb"
    exit 1
fi
deb=${paquetes[0]}
echo "paquete: $(basename "$deb")"

# 2. Metadata: name, version, section, architecture, a maintainer, both descriptions, and the
# dependencies that dpkg-shlibdeps reads off the programs.
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = juegos-de-consola ] || falla "Package: $(campo Package)"
[ "$(campo Version)" = "$version" ] || falla "Version: $(campo Version), se esperaba $version"
[ "$(campo Section)" = games ] || falla "Section: $(campo Section)"
[ "$(campo Architecture)" = "$(dpkg --print-architecture)" ] || falla "Architecture: $(campo Architecture)"
campo Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' || falla "Maintainer: $(campo Maintainer)"
[ "$(campo Description | wc -l)" -ge 5 ] || falla "Description sin texto largo: $(campo Description)"
for dependencia in libc6 libstdc++6; do
    campo Depends | tr ',' '\n' | awk '{ print $1 }' | grep -qxF "$dependencia" ||
        falla "Depends sin $dependencia: $(campo Depends)"
done

# 3. Exactly the four programs, their manual pages and the two GUI entries; no bench program, no test.
cat >"$trabajo/esperados" <<'LISTA'
./usr/games/fourinrow
./usr/games/nau
./usr/games/nau_uci
./usr/games/tictactoe
./usr/share/games/nau/engines.conf
./usr/share/games/nau/nau_uci.ini
./usr/share/man/man6/fourinrow.6.gz
./usr/share/man/man6/nau.6.gz
./usr/share/man/man6/nau_uci.6.gz
./usr/share/man/man6/tictactoe.6.gz
LISTA
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$trabajo/contenidos"
if ! diff -u "$trabajo/esperados" "$trabajo/contenidos"; then
    falla "la lista de archivos del paquete no es la esperada"
fi
if dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/games\/./ && $1 != "-rwxr-xr-x"' | grep .; then
    falla "programa sin permisos 755"
fi

# 4. Unpacked into a scratch root, each program runs once from a scratch working directory.
raiz="$trabajo/raiz"
dpkg -x "$deb" "$raiz"
juegos="$raiz/usr/games"
mkdir "$trabajo/cwd"
cd "$trabajo/cwd"
# Runs PROGRAM with INPUT on stdin and fails unless every EXPECTED line is in its output.
prueba() {
    local programa=$1 entrada=$2
    shift 2
    local salida="$trabajo/salida.$programa"
    if ! printf '%b' "$entrada" | timeout 60 "$juegos/$programa" >"$salida" 2>&1; then
        falla "$programa acabo mal"
    fi
    for esperado in "$@"; do
        grep -qF -- "$esperado" "$salida" || falla "$programa no escribio: $esperado"
    done
}
prueba nau 'off\n' 'Escribe "help" para ver los comandos Utiles' 'ADIOS!!!'
prueba tictactoe '3\nn\n' 'El juego ha acabado' 'Empate' 'Quieres jugar otra?(S/N)'
prueba fourinrow '2\n2\nn\n' 'Espera mientras se guarda el hash' 'Quieres jugar otra partida?(S/N)'
prueba nau_uci 'uci\nisready\nposition startpos moves e2e4\ngo depth 3\n' 'id name NAU' 'uciok' 'readyok' \
    'bestmove '
[ -f hash.txt ] || falla "fourinrow no dejo hash.txt en el directorio de trabajo"

# 5. Each manual page renders without a warning and names its program.
for pagina in nau nau_uci fourinrow tictactoe; do
    archivo="$raiz/usr/share/man/man6/$pagina.6.gz"
    texto=$(MANWIDTH=80 MANPAGER=cat man -l "$archivo" 2>"$trabajo/man.err") || falla "man -l $pagina fallo"
    echo "$texto" | grep -q "^NAME" || falla "man -l $pagina sin NAME"
    echo "$texto" | grep -qE "^ +$pagina - " || falla "man -l $pagina sin su nombre"
    zcat "$archivo" | groff -man -Tutf8 -ww -z 2>>"$trabajo/man.err"
    if [ -s "$trabajo/man.err" ]; then
        cat "$trabajo/man.err"
        falla "avisos al componer la pagina de $pagina"
    fi
done

# 6. The shipped Polyglot configuration starts the unpacked nau_uci and speaks XBoard's protocol.
if command -v polyglot >/dev/null 2>&1; then
    sed "s|^EngineCommand = .*|EngineCommand = $juegos/nau_uci|" "$raiz/usr/share/games/nau/nau_uci.ini" \
        >"$trabajo/nau_uci.ini"
    printf 'xboard\nprotover 2\nquit\n' | timeout 30 polyglot "$trabajo/nau_uci.ini" >"$trabajo/polyglot.out" 2>&1 ||
        falla "polyglot acabo mal"
    for esperado in 'feature myname="NAU"' 'feature done=1'; do
        grep -qF "$esperado" "$trabajo/polyglot.out" || falla "polyglot no escribio: $esperado"
    done
else
    echo "polyglot no esta instalado: su configuracion no se prueba"
fi
grep -qx '\[NAU\]' "$raiz/usr/share/games/nau/engines.conf" || falla "engines.conf sin la seccion [NAU]"

[ $mal -eq 0 ] && echo "el paquete se instala y sus programas funcionan"
exit $mal
