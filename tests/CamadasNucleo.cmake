cmake_minimum_required(VERSION 3.22)
# The layers of the program, read from the sources against the order of the
# folders that the build declares (PRAXO_PASTAS in src/CMakeLists.txt, bottom
# first: the core's folders, then the window folders <folder>/ui, then app):
#   - a folder includes only itself and the folders before it in that order, so
#     no core file includes a window header, no window includes the main window
#     (app/), and no folder reaches up into one above it. Every #include of a
#     folder is read, with quotes or angle brackets, indented or with blanks
#     after the #;
#   - the session (sistema/Sessao.h) is read by windows and start-up only: no
#     rule or repository of another folder includes it.
# Run with: cmake -DFONTES=<the src folder> -DPASTAS=<folders, comma-separated> -P CamadasNucleo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/LinhasFonte.cmake)
string(REPLACE "," ";" pastas "${PASTAS}")
set(falhas "")
set(posicao 0)
foreach(p IN LISTS pastas)
  set(ordem_${p} ${posicao})
  math(EXPR posicao "${posicao} + 1")
endforeach()

foreach(p IN LISTS pastas)
  file(GLOB arquivos "${FONTES}/${p}/*.h" "${FONTES}/${p}/*.cpp")
  foreach(a IN LISTS arquivos)
    praxo_linhas("${a}" linhas)
    foreach(l IN LISTS linhas)
      if(l MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z_]+)/")
        set(d "${CMAKE_MATCH_1}")
        if(l MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z_]+)/ui/")
          set(d "${CMAKE_MATCH_1}/ui") # the folder of the included file: <folder>/ui for a window header
        endif()
        if(NOT DEFINED ordem_${d} OR d STREQUAL p)
          continue()
        endif()
        praxo_como_escrita("${l}" escrita)
        if(l MATCHES "sistema/Sessao.h" AND NOT p MATCHES "^sistema$|/ui$|^app$")
          string(APPEND falhas "${a}: a rule or repository reads the session: ${escrita}\n")
        endif()
        if(ordem_${d} GREATER ordem_${p})
          if(d STREQUAL "app")
            set(porque "a window includes the main window")
          elseif(d MATCHES "/ui$" AND NOT p MATCHES "/ui$")
            set(porque "a window header in the core")
          else()
            set(porque "${p}/ includes ${d}/, above it")
          endif()
          string(APPEND falhas "${a}: ${porque}: ${escrita}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(falhas)
  message(FATAL_ERROR "The program's layers are broken:\n${falhas}")
endif()
list(JOIN pastas " " ordem)
message(STATUS "Layers: every folder includes only the folders below it (${ordem}).")
