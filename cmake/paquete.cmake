# Installation as a Debian game and the .deb built from it by CPack (cpack -G DEB in the build folder).
#
# The four programs go to <prefix>/games (/usr/games for the prefix /usr), or to <prefix>/bin with
# -DJUEGOS_EN_BIN=ON; their manual pages to <prefix>/share/man/man6, compressed when gzip is found; the
# Polyglot configuration and the GNOME Chess entry of nau_uci to <prefix>/share/games/nau. Nothing
# else is installed: neither the bench programs nor the tests.

include(GNUInstallDirs)

option(JUEGOS_EN_BIN "Install the programs in <prefix>/bin instead of <prefix>/games" OFF)
if(JUEGOS_EN_BIN)
    set(directorio_de_juegos ${CMAKE_INSTALL_BINDIR})
else()
    set(directorio_de_juegos games)
endif()
set(directorio_de_datos ${CMAKE_INSTALL_DATAROOTDIR}/games/nau)

install(TARGETS nau nau_uci fourinrow tictactoe RUNTIME DESTINATION ${directorio_de_juegos})

# Manual pages: compressed at build time with gzip -n (no name or time stamp, so the package is the
# same from one build to the next), installed as they are without gzip.
set(paginas_de_manual nau fourinrow tictactoe nau_uci)
find_program(GZIP_PROGRAMA gzip)
set(paginas_instaladas)
foreach(pagina IN LISTS paginas_de_manual)
    set(fuente ${PROJECT_SOURCE_DIR}/man/${pagina}.6)
    if(GZIP_PROGRAMA)
        set(comprimida ${PROJECT_BINARY_DIR}/man/${pagina}.6.gz)
        add_custom_command(OUTPUT ${comprimida}
                           COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                           COMMAND ${GZIP_PROGRAMA} -9 -n -c ${fuente} > ${comprimida}
                           DEPENDS ${fuente}
                           COMMENT "Compressing the manual page ${pagina}.6" VERBATIM)
        list(APPEND paginas_instaladas ${comprimida})
    else()
        list(APPEND paginas_instaladas ${fuente})
    endif()
endforeach()
add_custom_target(paginas_de_manual ALL DEPENDS ${paginas_instaladas})
install(FILES ${paginas_instaladas} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Ready entries for chess GUIs: a Polyglot configuration for XBoard and the GNOME Chess engine entry.
install(FILES ${PROJECT_SOURCE_DIR}/datos/nau_uci.ini ${PROJECT_SOURCE_DIR}/datos/engines.conf
        DESTINATION ${directorio_de_datos})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME juegos-de-consola)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spanish console games: chess (nau, nau_uci), four-in-a-row, tic-tac-toe")
# The long description, put by CPack under the summary; lines that open with a blank are kept as they are.
set(CPACK_PACKAGE_DESCRIPTION
    "Three board games that talk to one user in Spanish on standard input and
output, each with a machine opponent built on a game-tree search:
.
 * nau: a chess engine driven by text commands; it plays either side, both
   or neither, lists the legal moves by number, takes moves back, analyses
   and appends games to log.pgn;
 * nau_uci: the same engine for chess GUIs such as XBoard (through
   Polyglot) and GNOME Chess, speaking the Universal Chess Interface;
 * fourinrow: four-in-a-row on a 7 x 6 board, remembering lost positions
   across runs in hash.txt;
 * tictactoe: tic-tac-toe with four game types against a perfect player.
")
if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Juegos de consola maintainers <maintainers@example.org>")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xboard, polyglot, gnome-chess")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
