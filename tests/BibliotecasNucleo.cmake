cmake_minimum_required(VERSION 3.22)
# The libraries the built core needs, read from its dynamic section: Qt's
# Core, Gui and Sql, never the widgets nor the printing dialogs. A widget call
# that reached the core's library some other way than through a source of its
# own (a flag, a linked target) shows here as a NEEDED entry.
# Run with: cmake -DREADELF=<readelf> -DBIBLIOTECA=<the .so or program> -P BibliotecasNucleo.cmake
execute_process(COMMAND "${READELF}" -d "${BIBLIOTECA}"
                OUTPUT_VARIABLE secao ERROR_VARIABLE erro RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${BIBLIOTECA}: ${erro}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" entradas "${secao}")
set(necessarias "")
foreach(e IN LISTS entradas)
  string(REGEX REPLACE "^.*\\[([^]]+)\\]$" "\\1" nome "${e}")
  list(APPEND necessarias "${nome}")
endforeach()
# An empty list would make the check pass on anything: the core needs Qt's Core.
if(NOT necessarias MATCHES "libQt6Core\\.so")
  message(FATAL_ERROR "${BIBLIOTECA} does not name libQt6Core among its needed libraries: ${necessarias}")
endif()
set(falhas "")
foreach(nome IN LISTS necessarias)
  if(nome MATCHES "^libQt6(Widgets|PrintSupport)\\.so")
    string(APPEND falhas " ${nome}")
  endif()
endforeach()
if(falhas)
  message(FATAL_ERROR "${BIBLIOTECA} needs a window library:${falhas}")
endif()
message(STATUS "${BIBLIOTECA} needs: ${necessarias}")
