# cmake --install of the build into a fresh tree DESTINO, then every part where a
# Debian desktop looks for it: the program in bin/ (and nothing else there), its
# library and the boleto library in lib/PRAXOCli/, the delivered files in
# share/PRAXOCli/ readable by every clerk, the menu entry naming the installed
# program and icon, the icon in the hicolor theme and the man page. The installed
# program finds its library in the tree, not in the build.
# Arguments: BUILD (the build folder), DESTINO, VERSAO (the program's version).
file(REMOVE_RECURSE ${DESTINO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${DESTINO}
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${saida}")
endif()

set(falhas)
macro(falha texto)
  list(APPEND falhas "${texto}")
endmacro()

set(esperados
  bin/PRAXOCli
  lib/PRAXOCli/libpraxo_nucleo.so
  lib/PRAXOCli/plugins/Quillet.so
  share/PRAXOCli/BASE.MDB
  share/PRAXOCli/bdprincipal.mdb
  share/PRAXOCli/printer.dll
  share/PRAXOCli/bloq.dll
  share/PRAXOCli/transfer.dll
  share/PRAXOCli/filedelr.dll
  share/PRAXOCli/COBPRAXO_HELP.htm
  share/applications/PRAXOCli.desktop
  share/icons/hicolor/scalable/apps/praxocli.svg
  share/man/man1/PRAXOCli.1)
foreach(f ${esperados})
  if(NOT EXISTS ${DESTINO}/${f})
    falha("${f}: not installed")
  endif()
endforeach()

file(GLOB programas RELATIVE ${DESTINO}/bin ${DESTINO}/bin/*)
if(NOT programas STREQUAL "PRAXOCli")
  falha("bin/ holds ${programas}, not PRAXOCli alone")
endif()
if(EXISTS ${DESTINO}/bin/PRAXOCli AND NOT IS_DIRECTORY ${DESTINO}/bin/PRAXOCli)
  execute_process(COMMAND test -x ${DESTINO}/bin/PRAXOCli RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    falha("bin/PRAXOCli: not executable")
  endif()
endif()

# The delivered files are copied by each clerk's first start: every one may read them.
foreach(f BASE.MDB bdprincipal.mdb COBPRAXO_HELP.htm filedelr.dll)
  execute_process(COMMAND stat -c %a ${DESTINO}/share/PRAXOCli/${f} OUTPUT_VARIABLE modo
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT modo STREQUAL "644")
    falha("share/PRAXOCli/${f}: mode ${modo}, not 644")
  endif()
endforeach()

# The installed program's library is the tree's.
execute_process(COMMAND ldd ${DESTINO}/bin/PRAXOCli OUTPUT_VARIABLE bibliotecas ERROR_VARIABLE bibliotecas)
string(REGEX MATCH "libpraxo_nucleo.so => ([^ \n]+)" achada "${bibliotecas}")
set(achada "${CMAKE_MATCH_1}")
if(achada)
  file(REAL_PATH "${achada}" achada)
endif()
file(REAL_PATH "${DESTINO}/lib/PRAXOCli/libpraxo_nucleo.so" esperada)
if(NOT achada STREQUAL esperada)
  falha("bin/PRAXOCli finds libpraxo_nucleo.so at '${achada}', not in the installed tree:\n${bibliotecas}")
endif()

# The menu entry starts the installed program with the installed icon.
if(EXISTS ${DESTINO}/share/applications/PRAXOCli.desktop)
  file(STRINGS ${DESTINO}/share/applications/PRAXOCli.desktop entrada)
  foreach(linha "[Desktop Entry]" "Type=Application" "Exec=PRAXOCli" "Icon=praxocli" "Terminal=false")
    list(FIND entrada "${linha}" i)
    if(i LESS 0)
      falha("PRAXOCli.desktop has no line '${linha}'")
    endif()
  endforeach()
  find_program(VALIDA_DESKTOP desktop-file-validate)
  if(VALIDA_DESKTOP)
    execute_process(COMMAND ${VALIDA_DESKTOP} ${DESTINO}/share/applications/PRAXOCli.desktop
                    RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT rc EQUAL 0 OR NOT saida STREQUAL "")
      falha("desktop-file-validate PRAXOCli.desktop:\n${saida}")
    endif()
  endif()
endif()

# The man page is a page of section 1 of this version.
if(EXISTS ${DESTINO}/share/man/man1/PRAXOCli.1)
  file(STRINGS ${DESTINO}/share/man/man1/PRAXOCli.1 pagina LIMIT_COUNT 1)
  if(NOT pagina MATCHES "^\\.TH PRAXOCLI 1 .*PRAXOCli ${VERSAO}")
    falha("PRAXOCli.1 begins '${pagina}', not a page of section 1 of version ${VERSAO}")
  endif()
endif()

if(falhas)
  list(JOIN falhas "\n" texto)
  message(FATAL_ERROR "${texto}")
endif()
message(STATUS "Installed into ${DESTINO}: ${esperados}")
