# Smoke test of the tuning tools: one short self-play game's positions are read back by the tuner without
# a line skipped, the tuner with no epochs writes the weights file exactly as committed, and a held-out file
# given apart is read and its error reported.
# Run as: cmake -DDATOS=<texel_datos> -DAJUSTE=<texel_ajuste> -DPESOS=<pesos_torneo.cpp> -DDIR=<scratch> -P ...
file(REMOVE ${DIR}/humo_datos.txt ${DIR}/humo_pesos.cpp)
execute_process(COMMAND ${DATOS} --partidas 1 --nodos 300 --salida ${DIR}/humo_datos.txt RESULT_VARIABLE estado
                ERROR_QUIET)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "texel_datos failed: ${estado}")
endif()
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
