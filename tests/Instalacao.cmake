# cmake --install of the build into a fresh tree DESTINO, then every part where a
# Debian desktop looks for it: the program in bin/ (and nothing else there), its
# library and the boleto library in lib/PRAXOCli/, the delivered files in
# share/PRAXOCli/ readable by every clerk, the menu entry naming the installed
# program and icon, the icon in the hicolor theme and the man page, which names the
# folders of the tree (checked in two more trees: another prefix, and /usr under
# DESTDIR). The installed program finds its library in the tree, not in the build.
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

# The man page is a page of section 1 of this version, and names the folders of the tree it was installed
# in (the prefix given to cmake --install, written with roff's "\-" for each "-"): the help page, the
# delivered files and the library; no other folder of the program but the clerk's own.
macro(confere_pagina pagina prefixo)
  if(NOT EXISTS "${pagina}")
    falha("${pagina}: not installed")
  else()
    file(STRINGS "${pagina}" linhas_pagina)
    list(GET linhas_pagina 0 cabecalho)
    if(NOT cabecalho MATCHES "^\\.TH PRAXOCLI 1 .*PRAXOCli ${VERSAO}")
      falha("${pagina} begins '${cabecalho}', not a page of section 1 of version ${VERSAO}")
    endif()
    string(REPLACE "-" "\\-" na_pagina "${prefixo}")
    set(pastas_esperadas ".IR ${na_pagina}/share/PRAXOCli/COBPRAXO_HELP.htm ." ".I ${na_pagina}/share/PRAXOCli"
                         ".I ${na_pagina}/lib/PRAXOCli")
    foreach(linha IN LISTS pastas_esperadas)
      list(FIND linhas_pagina "${linha}" i)
      if(i LESS 0)
        falha("${pagina} has no line '${linha}' (installed with --prefix ${prefixo})")
      endif()
    endforeach()
    foreach(linha IN LISTS linhas_pagina)
      if(linha MATCHES "/PRAXOCli" AND NOT linha STREQUAL ".I ~/.local/share/PRAXOCli")
        list(FIND pastas_esperadas "${linha}" i)
        if(i LESS 0)
          falha("${pagina} names a folder outside the tree of --prefix ${prefixo}: '${linha}'")
        endif()
      endif()
    endforeach()
  endif()
endmacro()

confere_pagina(${DESTINO}/share/man/man1/PRAXOCli.1 ${DESTINO})

# Installed again into two more trees, whatever the prefix the build was configured with: another prefix
# (a name with a "-"), and /usr staged under DESTDIR as a package is made (the page names /usr, not the
# staging folder).
set(outras ${DESTINO}-prefixos)
file(REMOVE_RECURSE ${outras})
set(outro_prefixo ${outras}/opt/praxo-cobranca)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${outro_prefixo}
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  falha("cmake --install --prefix ${outro_prefixo} failed (${rc}):\n${saida}")
else()
  confere_pagina(${outro_prefixo}/share/man/man1/PRAXOCli.1 ${outro_prefixo})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${outras}/pacote
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  falha("DESTDIR=${outras}/pacote cmake --install --prefix /usr failed (${rc}):\n${saida}")
else()
  confere_pagina(${outras}/pacote/usr/share/man/man1/PRAXOCli.1 /usr)
endif()
file(REMOVE_RECURSE ${outras})

if(falhas)
  list(JOIN falhas "\n" texto)
  message(FATAL_ERROR "${texto}")
endif()
message(STATUS "Installed into ${DESTINO}: ${esperados}")
