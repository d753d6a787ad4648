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
#     rule or repository of another folder includes it;
#   - a folder defines nothing in the namespace of another (folder = namespace:
#     <folder> is praxo::<folder>, <folder>/ui praxo::<folder>::ui), so no header
#     of one folder has its functions defined in another, above it, where its
#     includes cannot show it: a file opens another folder's namespace only for
#     forward declarations (class X;), and writes no definition qualified by
#     another folder's namespace (praxo::esquema::Tabela() or esquema::Tabela()
#     at the start of a line).
# Run with: cmake -DFONTES=<the src folder> -DPASTAS=<folders, comma-separated> -P CamadasNucleo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/LinhasFonte.cmake)
string(REPLACE "," ";" pastas "${PASTAS}")
set(falhas "")
set(posicao 0)
foreach(p IN LISTS pastas)
  set(ordem_${p} ${posicao})
  math(EXPR posicao "${posicao} + 1")
  # the namespace of the folder: praxo::comum, praxo::comum::ui
  string(REPLACE "/" "::" espaco_${p} "praxo::${p}")
endforeach()

# The folder whose namespace `nome` (praxo::a::b, inline words left out) is or
# lies in; "" for none of the folders.
function(pasta_do_espaco nome saida)
  set(pasta "")
  if(nome MATCHES "^praxo::([A-Za-z_]+)(::([A-Za-z_]+))?")
    if(CMAKE_MATCH_3 STREQUAL "ui" AND DEFINED ordem_${CMAKE_MATCH_1}/ui)
      set(pasta "${CMAKE_MATCH_1}/ui")
    elseif(DEFINED ordem_${CMAKE_MATCH_1})
      set(pasta "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${saida} "${pasta}" PARENT_SCOPE)
endfunction()

# A forward declaration, alone on its line: class X; struct X; enum class X : int;
# template <typename T> class X; (a template head may stand on the line before).
set(declaracao_adiante "^[ \t]*((template[ \t]*<[^>]*>[ \t]*)?(class|struct|enum|enum class)[ \t]+[A-Za-z_][A-Za-z_0-9]*([ \t]*:[ \t]*[A-Za-z_:0-9 \t]+)?[ \t]*${PRAXO_PV}|template[ \t]*<[^>]*>)?[ \t]*(//.*)?$")
# A definition at the start of a line qualified by a folder's namespace: the
# qualified name, after its type, right before its parameters.
set(definicao_qualificada "^([^=(]*[ \t&*])?((praxo::)?[A-Za-z_]+(::~?[A-Za-z_][A-Za-z_0-9]*)+)[ \t]*(<[^()]*>)?[ \t]*\\(")

foreach(p IN LISTS pastas)
  file(GLOB arquivos "${FONTES}/${p}/*.h" "${FONTES}/${p}/*.cpp")
  foreach(a IN LISTS arquivos)
    praxo_linhas("${a}" linhas)
    set(bloco "") # the other namespace the file holds open, for forward declarations only
    foreach(l IN LISTS linhas)
      # ------------------------------------------------------------ includes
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
        continue()
      endif()
      # ------------------------------------------------------------ another folder's namespace opened
      if(bloco)
        if(l MATCHES "^}")
          set(bloco "")
        elseif(NOT l MATCHES "${declaracao_adiante}")
          praxo_como_escrita("${l}" escrita)
          string(APPEND falhas "${a}: ${p}/ defines in ${bloco}: ${escrita}\n")
          set(bloco "")
        endif()
        continue()
      endif()
      if(l MATCHES "^[ \t]*namespace[ \t]+(praxo[A-Za-z_: \t]*)\\{(.*)$")
        set(resto "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "[ \t]|inline" "" nome "${CMAKE_MATCH_1}")
        if(nome STREQUAL espaco_${p} OR nome MATCHES "^${espaco_${p}}::")
          continue()
        endif()
        pasta_do_espaco("${nome}" d)
        if(d)
          set(d "the namespace of ${d}/")
        else()
          set(d "the namespace ${nome}, not its own") # praxo itself, or a namespace of no folder
        endif()
        if(resto MATCHES "}")
          # the whole block on its line: forward declarations only
          string(REGEX REPLACE "}.*$" "" resto "${resto}")
          string(REGEX REPLACE "[ \t]*(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*${PRAXO_PV}" "" resto "${resto}")
          if(NOT resto MATCHES "^[ \t]*$")
            praxo_como_escrita("${l}" escrita)
            string(APPEND falhas "${a}: ${p}/ defines in ${d}: ${escrita}\n")
          endif()
        else()
          set(bloco "${d}")
        endif()
        continue()
      endif()
      # ------------------------------------------------------------ another folder's name defined
      if(l MATCHES "^[A-Za-z_]" AND l MATCHES "${definicao_qualificada}")
        set(nome "${CMAKE_MATCH_2}")
        if(NOT nome MATCHES "^praxo::")
          set(nome "praxo::${nome}")
        endif()
        pasta_do_espaco("${nome}" d)
        if(d AND NOT d STREQUAL p)
          praxo_como_escrita("${l}" escrita)
          string(APPEND falhas "${a}: ${p}/ defines a name of ${d}/: ${escrita}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(falhas)
  message(FATAL_ERROR "The program's layers are broken:\n${falhas}")
endif()
list(JOIN pastas " " ordem)
message(STATUS "Layers: every folder includes only the folders below it (${ordem}) and defines nothing in another's namespace.")
