cmake_minimum_required(VERSION 3.22)
# Where statements may live, read from the sources:
#   - a statement (QSqlQuery, SELECT, INSERT INTO, UPDATE ... SET, DELETE FROM)
#     is written only in a repository (Repositorio*), a query home (Consultas*,
#     the schema's own: esquema/ConsultasEsquema.*, the database layer's own:
#     dados/ConsultasBase.*) or the executor of the database layer
#     (dados/Base.*, dados/Colunas.h: QSqlQuery, no statement of its own);
#   - no column is read by its position (value(<number>)), anywhere;
#   - no statement names a table by hand (FROM, JOIN, INTO or UPDATE followed
#     by a name rather than a "{name}" checked by dados::Sql, a "%1" or the
#     system catalog), anywhere;
#   - only the database layer (dados/) begins a transaction or makes a
#     connection read-only: no code elsewhere, a repository's neither, calls
#     QSqlDatabase::transaction(), writes a BEGIN or SAVEPOINT (which begin a
#     deferred transaction, one that reads and is then refused at once under
#     another workstation's write) or a PRAGMA query_only, or runs a statement
#     on SQLite itself (sqlite3_exec, sqlite3_prepare): a transaction is a
#     dados::Transacao, which takes the write lock before it reads.
# A statement is read in capitals or small letters ("select ... from tabTitulos",
# "delete from", "insert into", "update ... set"): the text of a string literal
# is read as if in capitals (LinhasFonte.cmake), the words of a comment as written.
# Run with: cmake -DFONTES=<the src folder> -P CasasSql.cmake
include(${CMAKE_CURRENT_LIST_DIR}/LinhasFonte.cmake)
file(GLOB_RECURSE arquivos "${FONTES}/*.h" "${FONTES}/*.cpp")
# A line that may hold a statement, in either case, or a reading by position.
set(candidata "QSqlQuery|value\\(|transaction|sqlite3_|[Bb][Ee][Gg][Ii][Nn]|[Ss][Aa][Vv][Ee][Pp][Oo][Ii][Nn][Tt]|[Qq][Uu][Ee][Rr][Yy]_[Oo][Nn][Ll][Yy]|[Ss][Ee][Ll][Ee][Cc][Tt]|[Ii][Nn][Ss][Ee][Rr][Tt]|[Dd][Ee][Ll][Ee][Tt][Ee]|[Uu][Pp][Dd][Aa][Tt][Ee]|[Ff][Rr][Oo][Mm]|[Jj][Oo][Ii][Nn]|[Ii][Nn][Tt][Oo]")
set(falhas "")
foreach(a IN LISTS arquivos)
  file(RELATIVE_PATH r "${FONTES}" "${a}")
  get_filename_component(nome "${a}" NAME)
  set(casa FALSE)
  if(nome MATCHES "^(Repositorio|Consultas)" OR r MATCHES "^dados/(Base\\.(h|cpp)|Colunas\\.h)$")
    set(casa TRUE)
  endif()
  set(camada FALSE) # the database layer, which alone begins transactions
  if(r MATCHES "^dados/")
    set(camada TRUE)
  endif()
  set(posicao "")
  set(maos "")
  set(fora "")
  set(transacao "")
  praxo_linhas("${a}" linhas)
  foreach(linha IN LISTS linhas)
    if(NOT linha MATCHES "${candidata}")
      continue()
    endif()
    praxo_textos_em_maiusculas("${linha}" l)
    string(STRIP "${l}" l)
    praxo_como_escrita("${linha}" escrita)
    if(l MATCHES "value\\([0-9]+\\)")
      string(APPEND posicao "${r}: a column read by position: ${escrita}\n")
    endif()
    if(l MATCHES "(FROM|JOIN|INTO|UPDATE) +[A-Za-z_]" AND NOT l MATCHES "^//")
      string(REGEX REPLACE "(FROM|JOIN|INTO|UPDATE) +(sqlite_|pragma_|SQLITE_|PRAGMA_)" "" resto "${l}")
      if(resto MATCHES "(FROM|JOIN|INTO|UPDATE) +[A-Za-z_]")
        string(APPEND maos "${r}: a table named by hand: ${escrita}\n")
      endif()
    endif()
    if(NOT casa AND l MATCHES
       "QSqlQuery|(^|[^A-Za-z_])(SELECT|INSERT INTO|DELETE FROM)[ \"]|(^|[^A-Za-z_])UPDATE [A-Za-z_]+ SET")
      string(APPEND fora "${r}: a statement outside its home: ${escrita}\n")
    endif()
    if(NOT camada)
      praxo_codigo_e_textos("${linha}" codigo textos)
      if(codigo MATCHES "(\\.|->|::)transaction[ \t]*\\(" OR textos MATCHES "(^|[^A-Z_0-9])(BEGIN|SAVEPOINT)([^A-Z_0-9]|$)")
        string(APPEND transacao "${r}: a transaction begun outside the database layer: ${escrita}\n")
      endif()
      if(textos MATCHES "QUERY_ONLY")
        string(APPEND transacao "${r}: a connection made read-only outside the database layer: ${escrita}\n")
      endif()
      if(codigo MATCHES "sqlite3_(exec|prepare)")
        string(APPEND transacao "${r}: a statement run on SQLite outside the database layer: ${escrita}\n")
      endif()
    endif()
  endforeach()
  string(APPEND falhas "${posicao}${maos}${fora}${transacao}")
endforeach()
if(falhas)
  message(FATAL_ERROR "Statements out of place:\n${falhas}")
endif()
message(STATUS "Statements only in their homes, naming declared tables; no column read by position; transactions begun by the database layer alone.")
