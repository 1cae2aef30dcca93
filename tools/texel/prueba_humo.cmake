# Smoke test of the tuning tools: one short self-play game's positions, each with its result and score, are
# read back by the tuner without a line skipped, the tuner with no epochs writes the weights file exactly as
# committed, a held-out file given apart is read and its error reported, the labeller gives every line a
# score of its own search, and those scores blend into the labels.
# Run as: cmake -DDATOS=<texel_datos> -DETIQUETAS=<texel_etiquetas> -DAJUSTE=<texel_ajuste>
#               -DPESOS=<pesos_torneo.cpp> -DDIR=<scratch> -P ...
file(REMOVE ${DIR}/humo_datos.txt ${DIR}/humo_puntos.txt ${DIR}/humo_pesos.cpp)

# Every line is "FEN ; result ; score".
function(comprueba_lineas fichero)
    file(STRINGS ${fichero} lineas)
    if(NOT lineas)
        message(FATAL_ERROR "no data lines in ${fichero}")
    endif()
    foreach(linea IN LISTS lineas)
        if(NOT linea MATCHES "^[^;]+ ; (1|0|0\\.5) ; -?[0-9]+$")
            message(FATAL_ERROR "a data line without its result and one score: ${linea}")
        endif()
    endforeach()
    list(LENGTH lineas n)
    set(numero_lineas ${n} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${DATOS} --partidas 1 --nodos 300 --salida ${DIR}/humo_datos.txt RESULT_VARIABLE estado
                ERROR_QUIET)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "texel_datos failed: ${estado}")
endif()
comprueba_lineas(${DIR}/humo_datos.txt)
set(generadas ${numero_lineas})
execute_process(COMMAND ${AJUSTE} ${DIR}/humo_datos.txt --epocas 0 --salida ${DIR}/humo_pesos.cpp
                        --prueba ${DIR}/humo_datos.txt OUTPUT_VARIABLE salida RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "texel_ajuste failed: ${estado}\n${salida}")
endif()
if(NOT salida MATCHES "positions \\(0 lines skipped\\)")
    message(FATAL_ERROR "the tuner skipped lines of the generator's data:\n${salida}")
endif()
if(NOT salida MATCHES "held-out error")
    message(FATAL_ERROR "the tuner does not report the error of the held-out file:\n${salida}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/humo_pesos.cpp ${PESOS} RESULT_VARIABLE distintos)
if(NOT distintos EQUAL 0)
    message(FATAL_ERROR "the tuner does not write back the committed weights unchanged")
endif()
execute_process(COMMAND ${ETIQUETAS} --nodos 200 INPUT_FILE ${DIR}/humo_datos.txt OUTPUT_FILE ${DIR}/humo_puntos.txt
                RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "texel_etiquetas failed: ${estado}")
endif()
comprueba_lineas(${DIR}/humo_puntos.txt)
if(NOT numero_lineas EQUAL generadas)
    message(FATAL_ERROR "the labeller wrote ${numero_lineas} lines of ${generadas}")
endif()
execute_process(COMMAND ${AJUSTE} ${DIR}/humo_puntos.txt --epocas 0 --mezcla 0.5 --salida ${DIR}/humo_pesos.cpp
                OUTPUT_VARIABLE salida RESULT_VARIABLE estado)
if(NOT estado EQUAL 0 OR NOT salida MATCHES "positions \\(0 lines skipped\\)" OR
   NOT salida MATCHES "scores blended in at 0\\.50")
    message(FATAL_ERROR "the tuner does not blend the labeller's scores in: ${estado}\n${salida}")
endif()
