cmake_minimum_required(VERSION 3.22)
# A program whose statement names a column its table does not declare stops
# when it starts, and says which column and which table.
# Run with: cmake -DSONDA=<the probe> -P ComandoNaPartida.cmake
execute_process(COMMAND "${SONDA}" OUTPUT_VARIABLE saida ERROR_VARIABLE erro RESULT_VARIABLE resultado)
if(resultado EQUAL 0)
  message(FATAL_ERROR "${SONDA} started with a misspelt column: ${saida}${erro}")
endif()
if(NOT erro MATCHES "tremeDataRm não é coluna declarada de tabRemessa")
  message(FATAL_ERROR "${SONDA} stopped (${resultado}) without naming the column: ${saida}${erro}")
endif()
