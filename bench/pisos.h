/* The floors of the benchmark: each batch as a plain C program on SQLite's own
 * API does it, from the bank's record layouts and the tables of the database,
 * with none of the program's code. A floor does the same work as the program
 * on the bench's data (the same rows read and written, the same bytes in the
 * same files, one transaction, the file under a temporary name until the data
 * it reports is committed) and nothing more: no checks of the input beyond
 * what the data needs, no result for a window.
 *
 * Each floor runs on a base of its own, made by piso_base from the program's
 * base before the clock starts: the same tables with the same columns and
 * rows, their keys as declared, and only the indexes the floor's own
 * statements need.
 */
#ifndef PRAXO_BENCH_PISOS_H
#define PRAXO_BENCH_PISOS_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What a floor did: the items it handled, or a message. */
typedef struct {
    long long itens;
    char erro[512];
} PisoResultado;

/* A copy of the base `origem` at `destino` (replaced): every table with its
 * rows, and the indexes given (CREATE INDEX statements, NULL-terminated).
 * 0 when done. */
int piso_base(const char *origem, const char *destino, const char *const *indices, char *erro, size_t tamanho);

/* The indexes the floors need on their own base. */
extern const char *const piso_indices_remessa[];
extern const char *const piso_indices_retorno[];

/* The remittance of every pending title of the base `base` (folder `pasta`:
 * Remessa/, Remessa/Pendente/), numbered from the parameters of cedente
 * `seq`; `versao` is the program version's three digits ("232"). 0 when done. */
int piso_remessa(const char *pasta, const char *base, long long seq, const char *versao, PisoResultado *r);

/* The return file `arquivo` applied to the base `base` (folder `pasta`:
 * Seguranc/ receives the log and the file; `principal` the activity row).
 * 0 when done. */
int piso_retorno(const char *pasta, const char *base, const char *principal, const char *arquivo, PisoResultado *r);

/* A digest of the rows of `tabela` in order of rowid, all columns but those
 * named in `fora` (NULL-terminated; the date and time of a run), to tell
 * that two runs wrote the same data. 0 when the table cannot be read. */
unsigned long long piso_resumo_tabela(const char *base, const char *tabela, const char *const *fora);
/* The same of the rows a query gives, in its order. */
unsigned long long piso_resumo_consulta(const char *base, const char *sql, const char *const *fora);

/* A digest of the lines of a file, columns [de, ate] (1-based) of line
 * `linhaFora` left out (0: none): the moment a file records. */
unsigned long long piso_resumo_arquivo(const char *arquivo, int linhaFora, int de, int ate);

#ifdef __cplusplus
}
#endif

#endif
