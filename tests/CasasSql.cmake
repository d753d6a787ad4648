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
#     system catalog), anywhere.
# Run with: cmake -DFONTES=<the src folder> -P CasasSql.cmake
file(GLOB_RECURSE arquivos "${FONTES}/*.h" "${FONTES}/*.cpp")
set(falhas "")
foreach(a IN LISTS arquivos)
  file(RELATIVE_PATH r "${FONTES}" "${a}")
  get_filename_component(nome "${a}" NAME)
  file(STRINGS "${a}" posicao REGEX "value\\([0-9]+\\)")
  foreach(l IN LISTS posicao)
    string(STRIP "${l}" l)
    string(APPEND falhas "${r}: a column read by position: ${l}\n")
  endforeach()
  file(STRINGS "${a}" maos REGEX "(FROM|JOIN|INTO|UPDATE) +[A-Za-z_]")
  foreach(l IN LISTS maos)
    string(STRIP "${l}" l)
    string(REGEX REPLACE "(FROM|JOIN|INTO|UPDATE) +(sqlite_|pragma_)" "" resto "${l}")
    if(NOT l MATCHES "^//" AND resto MATCHES "(FROM|JOIN|INTO|UPDATE) +[A-Za-z_]")
      string(APPEND falhas "${r}: a table named by hand: ${l}\n")
    endif()
  endforeach()
  if(nome MATCHES "^(Repositorio|Consultas)"
     OR r MATCHES "^dados/(Base\\.(h|cpp)|Colunas\\.h)$")
    continue()
  endif()
  file(STRINGS "${a}" sql REGEX
       "QSqlQuery|(^|[^A-Za-z_])(SELECT|INSERT INTO|DELETE FROM)[ \"]|(^|[^A-Za-z_])UPDATE [A-Za-z_]+ SET")
  foreach(l IN LISTS sql)
    string(STRIP "${l}" l)
    string(APPEND falhas "${r}: a statement outside its home: ${l}\n")
  endforeach()
endforeach()
if(falhas)
  message(FATAL_ERROR "Statements out of place:\n${falhas}")
endif()
message(STATUS "Statements only in their homes, naming declared tables; no column read by position.")
