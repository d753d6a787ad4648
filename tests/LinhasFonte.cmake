# The lines of a source file, for the checks that read the sources
# (CamadasNucleo.cmake, CasasSql.cmake).
#
# praxo_linhas(<file> <variable>): the file's lines as a CMake list, one element
# a line, each kept whole: the characters a list would take apart or join
# (; [ ] \) stand as control characters in them. praxo_como_escrita(<line>
# <variable>) gives a line back as written, for a message.
string(ASCII 1 PRAXO_PV)    # ;
string(ASCII 2 PRAXO_ABRE)  # [
string(ASCII 3 PRAXO_FECHA) # ]
string(ASCII 4 PRAXO_BARRA) # \

function(praxo_linhas arquivo saida)
  file(READ "${arquivo}" t)
  string(REPLACE "\\" "${PRAXO_BARRA}" t "${t}")
  string(REPLACE ";" "${PRAXO_PV}" t "${t}")
  string(REPLACE "[" "${PRAXO_ABRE}" t "${t}")
  string(REPLACE "]" "${PRAXO_FECHA}" t "${t}")
  string(REPLACE "\r" "" t "${t}")
  string(REPLACE "\n" ";" t "${t}")
  set(${saida} "${t}" PARENT_SCOPE)
endfunction()

function(praxo_como_escrita linha saida)
  string(STRIP "${linha}" l)
  string(REPLACE "${PRAXO_PV}" ";" l "${l}")
  string(REPLACE "${PRAXO_ABRE}" "[" l "${l}")
  string(REPLACE "${PRAXO_FECHA}" "]" l "${l}")
  string(REPLACE "${PRAXO_BARRA}" "\\" l "${l}")
  set(${saida} "${l}" PARENT_SCOPE)
endfunction()

# praxo_partes_da_linha(<line> <whole> <code> <texts>): the one walk over a
# line's string literals that both forms below read.
function(praxo_partes_da_linha linha inteira codigo textos)
  string(REPLACE "'\"'" "'.'" resto "${linha}") # the character '"' opens no text
  set(f "")
  set(c "")
  set(t "")
  while(TRUE)
    string(FIND "${resto}" "\"" aspas)
    string(FIND "${resto}" "//" comentario)
    if(NOT comentario EQUAL -1 AND (aspas EQUAL -1 OR comentario LESS aspas))
      string(APPEND f "${resto}")
      string(SUBSTRING "${resto}" 0 ${comentario} antes)
      string(APPEND c "${antes}")
      break()
    endif()
    if(aspas EQUAL -1)
      string(APPEND f "${resto}")
      string(APPEND c "${resto}")
      break()
    endif()
    math(EXPR depois "${aspas} + 1")
    string(SUBSTRING "${resto}" 0 ${depois} antes)
    string(SUBSTRING "${resto}" ${depois} -1 resto)
    string(REGEX MATCH "^([^\"${PRAXO_BARRA}]|${PRAXO_BARRA}.)*" texto "${resto}")
    string(LENGTH "${texto}" n)
    string(SUBSTRING "${resto}" ${n} -1 resto)
    string(TOUPPER "${texto}" texto)
    string(APPEND f "${antes}${texto}")
    string(APPEND c "${antes}\"")
    string(APPEND t "${texto}\n")
    if(resto MATCHES "^\"")
      string(APPEND f "\"")
      string(SUBSTRING "${resto}" 1 -1 resto)
    endif()
  endwhile()
  set(${inteira} "${f}" PARENT_SCOPE)
  set(${codigo} "${c}" PARENT_SCOPE)
  set(${textos} "${t}" PARENT_SCOPE)
endfunction()

# praxo_textos_em_maiusculas(<line> <variable>): the line with the contents of
# its string literals in capitals, the code and a closing // comment as written:
# a statement written in small letters ("select ... from tabTitulos") reads as
# one in capitals, and the words of a comment are never taken for one.
function(praxo_textos_em_maiusculas linha saida)
  praxo_partes_da_linha("${linha}" f c t)
  set(${saida} "${f}" PARENT_SCOPE)
endfunction()

# praxo_codigo_e_textos(<line> <code variable> <texts variable>): the line's
# code (its string literals emptied, a closing // comment left out) and the
# contents of its string literals in capitals, one literal a line: a check
# reads a call in the code alone and a statement in the texts alone, never in
# the words of a comment.
function(praxo_codigo_e_textos linha codigo textos)
  praxo_partes_da_linha("${linha}" f c t)
  set(${codigo} "${c}" PARENT_SCOPE)
  set(${textos} "${t}" PARENT_SCOPE)
endfunction()
