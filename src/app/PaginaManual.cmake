# Writes and installs the man page PRAXOCli(1) while `cmake --install` runs (src/CMakeLists.txt,
# install(CODE)): the page names the folders of the tree being filled, and the prefix of that tree is
# known only then (`--prefix` is given to `cmake --install`, not when the build is configured).
# CMAKE_INSTALL_PREFIX is the install's own; DESTDIR, when set, is a staging folder that the page
# does not name (file(INSTALL) puts the page under it).
# Set by the caller:
#   PRAXO_MODELO_PAGINA   the page's template (app/PRAXOCli.1.in)
#   PRAXO_PASTA_PAGINA    a folder of the build where the written page waits to be installed
#   PROJECT_VERSION       the program's version
#   PRAXO_DESTINO_PAGINA  the page's folder (share/man/man1), relative to the prefix or absolute
#   PRAXO_DADOS_RELATIVO  the delivered files' folder (share/PRAXOCli), likewise
#   PRAXO_LIB_RELATIVO    the program's library folder (lib/PRAXOCli), likewise

# A folder of the tree as the page writes it: absolute, and each "-" as roff's "\-", the hyphen a
# reader can copy into a shell.
function(praxo_pasta_da_pagina relativa saida)
  cmake_path(ABSOLUTE_PATH relativa BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE OUTPUT_VARIABLE pasta)
  string(REGEX REPLACE "/$" "" pasta "${pasta}")
  string(REPLACE "-" "\\-" pasta "${pasta}")
  set(${saida} "${pasta}" PARENT_SCOPE)
endfunction()

praxo_pasta_da_pagina("${PRAXO_DADOS_RELATIVO}" PRAXO_PAGINA_DADOS)
praxo_pasta_da_pagina("${PRAXO_LIB_RELATIVO}" PRAXO_PAGINA_BIBLIOTECA)

# One page per tree, so that two installs into different trees at the same time do not share a file.
string(MD5 arvore "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(pagina "${PRAXO_PASTA_PAGINA}/${arvore}/PRAXOCli.1")
configure_file("${PRAXO_MODELO_PAGINA}" "${pagina}" @ONLY)

cmake_path(ABSOLUTE_PATH PRAXO_DESTINO_PAGINA BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE destino)
file(INSTALL DESTINATION "${destino}" TYPE FILE FILES "${pagina}")
