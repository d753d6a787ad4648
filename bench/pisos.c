/* The floors of the benchmark (see pisos.h). Plain C on SQLite's C API: the
 * records are laid out here from the bank's record tables, column by column. */
#define _GNU_SOURCE
#include "pisos.h"

#include <dirent.h>
#include <fcntl.h>
#include <math.h>
#include <sqlite3.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* A record is 240 columns; each written line adds CR and LF, so buffers of size LINHA hold one
   record plus its terminator and no NUL. */
enum { REGISTRO = 240, LINHA = REGISTRO + 2 };

/* Formats the message into r->erro, cut to that buffer's size, and returns 1, so callers can write
   `return falha(...)` or ignore the value before jumping to cleanup. */
static int falha(PisoResultado *r, const char *formato, ...)
{
    va_list a;
    va_start(a, formato);
    vsnprintf(r->erro, sizeof r->erro, formato, a);
    va_end(a);
    return 1;
}

/* Prefixes the step name to SQLite's last error message on this connection. */
static int falhaSql(PisoResultado *r, sqlite3 *db, const char *onde)
{
    return falha(r, "%s: %s", onde, sqlite3_errmsg(db));
}

/* ---- fields of a 240-column record ------------------------------------------------------- */

/* A number, zeros on the left, in columns [de, de + largura). */
static void numero(char *linha, int de, int largura, long long valor)
{
    /* Starts one past the field's last column and writes exactly `largura` digits right to left.
       Higher digits are dropped and the sign is discarded. For example, de=4, largura=4, valor=7
       gives "0007" in columns 4–7, and valor=12345 gives "2345". */
    char *p = linha + de - 1 + largura;
    if (valor < 0)
        valor = -valor;
    for (int i = 0; i < largura; ++i) {
        *--p = (char)('0' + valor % 10);
        valor /= 10;
    }
}

/* A text, left-aligned, blanks on the right (the first `largura` bytes of it). */
static void texto(char *linha, int de, int largura, const unsigned char *t)
{
    /* Copies bytes up to `largura` or the first NUL, then fills the rest of the field with blanks.
       A NULL text gives an all-blank field. No terminator is written. */
    char *p = linha + de - 1;
    int n = 0;
    if (t)
        for (; n < largura && t[n]; ++n)
            p[n] = (char)t[n];
    memset(p + n, ' ', (size_t)(largura - n));
}

/* Copies the literal into the line without its NUL. Columns are 1-based, like every field helper
   here. */
static void fixo(char *linha, int de, const char *t) { memcpy(linha + de - 1, t, strlen(t)); }

/* Fills the field with the character '0', not with NUL bytes. */
static void zeros(char *linha, int de, int largura) { memset(linha + de - 1, '0', (size_t)largura); }

/* Digits only (blanks around them dropped) as a number written in a numeric field. */
static long long digitos(const unsigned char *t)
{
    /* Skips leading blanks only, then reads digits up to the first non-digit. So "12.345" gives
       12, and a NULL or non-numeric text gives 0. */
    long long v = 0;
    if (!t)
        return 0;
    while (*t == ' ')
        ++t;
    for (; *t >= '0' && *t <= '9'; ++t)
        v = v * 10 + (*t - '0');
    return v;
}

/* A date stored as ISO text into DDMMYYYY; zeros when there is none. */
static void data(char *linha, int de, const unsigned char *iso)
{
    /* Needs at least the 10 characters of YYYY-MM-DD. It takes bytes 8–9 (day), 5–6 (month) and
       0–3 (year), in that order, so "YYYY-MM-DD" becomes "DDMMYYYY". Shorter or NULL text becomes
       eight zeros. */
    if (!iso || strlen((const char *)iso) < 10) {
        zeros(linha, de, 8);
        return;
    }
    char *p = linha + de - 1;
    memcpy(p, iso + 8, 2);
    memcpy(p + 2, iso + 5, 2);
    memcpy(p + 4, iso, 4);
}

/* Rounds to the nearest whole cent, so 12.34 becomes 1234; llround rounds halves away from zero. */
static long long centavos(double reais) { return llround(reais * 100.0); }

/* The text with its blanks on both ends dropped, into `destino` (size n). */
static const char *aparado(const unsigned char *t, char *destino, size_t n)
{
    /* Trims blanks from both ends and cuts the result to n-1 bytes. The output is always
       NUL-terminated, and a NULL input gives "". The destination is returned so the call can be
       used inline. */
    size_t i = 0, fim;
    if (!t) {
        destino[0] = 0;
        return destino;
    }
    while (t[i] == ' ')
        ++i;
    fim = strlen((const char *)t);
    while (fim > i && t[fim - 1] == ' ')
        --fim;
    if (fim - i >= n)
        fim = i + n - 1;
    memcpy(destino, t + i, fim - i);
    destino[fim - i] = 0;
    return destino;
}

/* ---- the floor's base -------------------------------------------------------------------- */

const char *const piso_indices_remessa[] = {
    /* The pending titles in the order of the file. */
    "CREATE INDEX pisoPendentes ON tabTitulos (lcedeSeqCedente, IFNULL(ytituTpCart, 0), stituNumDoc) "
    "WHERE btituFlagRem = 0 AND btituFlagRet = 0 AND btituFlagImp <> 0",
    NULL,
};

/* The lists are NULL-terminated and handed to piso_base. This index covers the cedente and nosso
   número lookup that piso_retorno makes for each T segment. */
const char *const piso_indices_retorno[] = {
    /* A title by its nosso número. */
    "CREATE INDEX pisoNossoNumero ON tabTitulos (lcedeSeqCedente, stituNossoNum)",
    NULL,
};

/* Builds a fresh copy of `origem` at `destino`. It attaches the source as "o" and, in one
   transaction, replays each user table's stored CREATE statement and copies its rows, then runs
   the extra index statements and commits. Only tables are copied from the source's schema, not its
   indexes. The function returns 0 on success, or 1 with SQLite's message (or "sem memória" when no
   handle was made) in `erro` when that is non-NULL. */
int piso_base(const char *origem, const char *destino, const char *const *indices, char *erro, size_t tamanho)
{
    sqlite3 *db = NULL;
    sqlite3_stmt *tabelas = NULL;
    char *sql = NULL;
    int rc = 1;
    /* Removes any old file so the copy starts empty; a failure here is ignored because the file
       may not exist. */
    unlink(destino);
    if (sqlite3_open(destino, &db) != SQLITE_OK)
        goto fim;
    /* %Q writes the path as a quoted SQL string literal, doubling any quotes inside it. */
    sql = sqlite3_mprintf("ATTACH %Q AS o", origem);
    if (sqlite3_exec(db, sql, NULL, NULL, NULL) != SQLITE_OK || sqlite3_exec(db, "BEGIN", NULL, NULL, NULL) != SQLITE_OK)
        goto fim;
    /* Names starting with "sqlite" are skipped, so SQLite's internal tables are not recreated. */
    if (sqlite3_prepare_v2(db, "SELECT name, sql FROM o.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                           -1, &tabelas, NULL) != SQLITE_OK)
        goto fim;
    while (sqlite3_step(tabelas) == SQLITE_ROW) {
        const char *nome = (const char *)sqlite3_column_text(tabelas, 0);
        /* An unqualified CREATE TABLE lands in main. %w doubles any double quotes inside the name
           so it stays one quoted identifier. */
        char *copia = sqlite3_mprintf("%s; INSERT INTO main.\"%w\" SELECT * FROM o.\"%w\"",
                                      (const char *)sqlite3_column_text(tabelas, 1), nome, nome);
        const int ok = sqlite3_exec(db, copia, NULL, NULL, NULL);
        sqlite3_free(copia);
        if (ok != SQLITE_OK)
            goto fim;
    }
    /* `indices` may be NULL, which adds no index. */
    for (; indices && *indices; ++indices)
        if (sqlite3_exec(db, *indices, NULL, NULL, NULL) != SQLITE_OK)
            goto fim;
    if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        goto fim;
    rc = 0;
fim:
    if (rc && erro)
        snprintf(erro, tamanho, "%s", db ? sqlite3_errmsg(db) : "sem memória");
    sqlite3_free(sql);
    sqlite3_finalize(tabelas);
    /* Finalizing or closing a NULL handle is a no-op, so every exit path can share this cleanup. */
    sqlite3_close(db);
    return rc;
}

/* ---- the remittance ---------------------------------------------------------------------- */

typedef struct {
    /* The tabCedente key. The text fields below hold blank-trimmed copies, except `nome`, which is
       copied as stored. */
    long long seq;
    char codigo[32], agencia[32], cpfcnpj[32], nome[128], logotipo[32];
    /* Flags set from bcedeTipoPessoa and bpaceStatus being non-zero; they choose the header's
       person type and the "REMESSA-PRODUCAO"/"REMESSA-TESTE" label. */
    int pessoaFisica, producao;
} Cedente;

/* Returns 1 only when both tabCedente and tabParCedente have a row for `seq`, because of the inner
   join. The struct is zeroed first, so on failure its texts are empty and `seq` is 0. */
static int leCedente(sqlite3 *db, long long seq, Cedente *c)
{
    sqlite3_stmt *q = NULL;
    int ok = 0;
    memset(c, 0, sizeof *c);
    if (sqlite3_prepare_v2(db,
                           "SELECT c.scedeCodCedente, c.scedeCodPV, c.scedeCPFCNPJ, c.bcedeTipoPessoa, c.scedeNome, "
                           "p.bpaceStatus, p.logotipo FROM tabCedente c JOIN tabParCedente p "
                           "ON p.lcedeSeqCedente = c.lcedeSeqCedente WHERE c.lcedeSeqCedente = ?",
                           -1, &q, NULL) != SQLITE_OK)
        return 0;
    sqlite3_bind_int64(q, 1, seq);
    if (sqlite3_step(q) == SQLITE_ROW) {
        c->seq = seq;
        aparado(sqlite3_column_text(q, 0), c->codigo, sizeof c->codigo);
        aparado(sqlite3_column_text(q, 1), c->agencia, sizeof c->agencia);
        aparado(sqlite3_column_text(q, 2), c->cpfcnpj, sizeof c->cpfcnpj);
        c->pessoaFisica = sqlite3_column_int(q, 3) != 0;
        /* The name keeps its blanks and is cut to 127 bytes; a NULL column gives "". */
        snprintf(c->nome, sizeof c->nome, "%s", sqlite3_column_text(q, 4) ? (const char *)sqlite3_column_text(q, 4) : "");
        c->producao = sqlite3_column_int(q, 5) != 0;
        aparado(sqlite3_column_text(q, 6), c->logotipo, sizeof c->logotipo);
        ok = 1;
    }
    sqlite3_finalize(q);
    return ok;
}

/* The run's file: lines written through a buffer, counted. */
typedef struct {
    FILE *f;
    /* Counts every line passed to gravaLinha, headers included; the file trailer's record total is
       taken from it. */
    long long registros;
} Saida;

/* Appends CR LF at offsets 240–241, so `linha` must have LINHA bytes. The count goes up even if
   the write fails. Returns 1 only when all 242 bytes were handed to the stream. */
static int gravaLinha(Saida *s, char *linha)
{
    linha[REGISTRO] = '\r';
    linha[REGISTRO + 1] = '\n';
    ++s->registros;
    return fwrite(linha, 1, LINHA, s->f) == LINHA;
}

/* The columns of the pending titles, in the order the floor reads them. */
enum {
    /* Indexes into the result of kPendentes and must follow its column order. The T_ names are
       tabTitulos columns; the S_ names come from the LEFT JOIN to tabSacado and are NULL when a
       title has no sacado row. */
    T_ROWID, T_CEDENTE, T_SEU, T_NOSSO, T_CARTEIRA, T_IMPRESSAO, T_CODREM, T_ENTREGA, T_OPCVCTO, T_VCTO, T_VALOR,
    T_ESPECIE, T_ACEITE, T_DTDOC, T_JUROS, T_DESC, T_DTDESC, T_ABAT, T_PROTESTO, T_PRAZO, T_CPFAVAL, T_TPAVAL,
    T_NOMEAVAL, S_TIPO, S_CPF, S_NOME, S_END, S_BAIRRO, S_CEP, S_CIDADE, S_UF
};

/* Selects titles not yet remitted or returned, excluding carteira 4 and return codes 06 and 09.
   Sorting by cedente, carteira (NULL as 0) and document number makes each cedente/carteira pair
   one contiguous run, which the lot-building loop relies on. */
static const char kPendentes[] =
    "SELECT t.rowid, t.lcedeSeqCedente, t.stituNumDoc, t.stituNossoNum, t.ytituTpCart, t.ytituImpressao, t.stituCodRem, "
    "t.yTituTpFEnt, t.itituOpcVcto, t.ttituDtVcto, t.dtituValDoc, t.stituEspecie, t.btituAceite, t.ttituDtDoc, "
    "t.dtituValJuros, t.dtituValDesc, t.ttituDtDesc, t.dtituValAbat, t.btituProtDev, t.ytituPzProtDev, "
    "t.stituCPFCNPJAval, t.btituTpAval, t.stituNomeAval, s.bsacaTpPessoa, s.ssacaCPFCNPJ, s.ssacaNome, s.ssacaEnd, "
    "s.ssacaBairro, s.ssacaCEP, s.ssacaCidade, s.ssacaUF "
    "FROM tabTitulos t LEFT JOIN tabSacado s ON s.lcedeSeqCedente = t.lcedeSeqCedente "
    "AND s.ssacaCodSacado = t.ssacaCodSacado "
    "WHERE t.btituFlagRem = 0 AND t.btituFlagRet = 0 AND t.btituFlagImp <> 0 AND IFNULL(t.ytituTpCart, 0) <> 4 "
    "AND IFNULL(t.stituCodRet, '') NOT IN ('06', '09') "
    "ORDER BY t.lcedeSeqCedente, IFNULL(t.ytituTpCart, 0), t.stituNumDoc";

/* Writes a lot header, record type "1" at column 8. Column 18 is "1" when the CPF/CNPJ text is 11
   characters long, otherwise "2". The cedente code appears at both column 34 and column 60, and
   the run's date fills columns 192 and 200. */
static void headerLote(char *l, int lote, int servico, const Cedente *c, long long remessa, const char *ddmmaaaa)
{
    memset(l, ' ', REGISTRO);
    fixo(l, 1, "907");
    numero(l, 4, 4, lote);
    fixo(l, 8, "1R");
    numero(l, 10, 2, servico);
    fixo(l, 12, "00030");
    fixo(l, 18, strlen(c->cpfcnpj) == 11 ? "1" : "2");
    numero(l, 19, 15, digitos((const unsigned char *)c->cpfcnpj));
    numero(l, 34, 6, digitos((const unsigned char *)c->codigo));
    zeros(l, 40, 14);
    numero(l, 54, 6, digitos((const unsigned char *)c->agencia));
    numero(l, 60, 6, digitos((const unsigned char *)c->codigo));
    numero(l, 66, 7, digitos((const unsigned char *)c->logotipo));
    fixo(l, 73, "0");
    texto(l, 74, 30, (const unsigned char *)c->nome);
    numero(l, 184, 8, remessa);
    fixo(l, 192, ddmmaaaa);
    fixo(l, 200, ddmmaaaa);
}

/* Writes a lot trailer, type "5". It holds the lot's record count, its title count and the sum of
   its title values in cents (17 digits). */
static void trailerLote(char *l, int lote, long long registros, long long titulos, long long valor)
{
    memset(l, ' ', REGISTRO);
    fixo(l, 1, "907");
    numero(l, 4, 4, lote);
    fixo(l, 8, "5");
    numero(l, 18, 6, registros);
    numero(l, 24, 6, titulos);
    numero(l, 30, 17, valor);
    zeros(l, 47, 46);
}

/* Moves every file of `pasta` into Seguranc (a free name there). */
static void arquivaPasta(const char *pasta, const char *seguranca)
{
    /* Only regular files are moved, so the Pendente subdirectory stays. A taken name gets a
       counter suffix: if "X.REM" exists it tries "X.REM_2", then "X.REM_3". A folder that cannot
       be opened and any rename failure are both ignored. */
    DIR *d = opendir(pasta);
    struct dirent *e;
    char de[4096], para[4096];
    if (!d)
        return;
    while ((e = readdir(d))) {
        struct stat st;
        snprintf(de, sizeof de, "%s/%s", pasta, e->d_name);
        if (stat(de, &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        snprintf(para, sizeof para, "%s/%s", seguranca, e->d_name);
        for (int n = 2; access(para, F_OK) == 0; ++n)
            snprintf(para, sizeof para, "%s/%s_%d", seguranca, e->d_name, n);
        rename(de, para);
    }
    closedir(d);
}

/* Produces one remittance file in a single write transaction. It claims the next remittance number
   for `seq`, writes the file header, then groups the pending titles into lots by cedente and
   carteira. Each title becomes a P and a Q line; each line is also stored in tabRemessa and the
   title is marked as remitted. Lot and file trailers close the file, which is synced and renamed
   to its pending name before COMMIT. After the commit, older files in Remessa are archived and the
   new one is moved in. Returns 0 and the title count in r->itens, or 1 with r->erro set. */
int piso_remessa(const char *pasta, const char *base, long long seq, const char *versao, PisoResultado *r)
{
    sqlite3 *db = NULL;
    sqlite3_stmt *pendentes = NULL, *marca = NULL, *marcaNumero = NULL, *guarda = NULL, *q = NULL;
    Saida s = {NULL, 0};
    Cedente cedentes[16];
    int nCedentes = 0, rc = 1, lote = 0, seqLote = 0, commitOk = 0;
    long long ultima = 0, remessa = 0, ordem = 0, titulosLote = 0, valorLote = 0, titulos = 0;
    long long cedenteAnterior = -1;
    int carteiraAnterior = -1;
    const Cedente *cedLote = NULL;
    char l[LINHA], ddmmaaaa[9], hhmmss[7], iso[11], hora[9], nomeArq[64], temporario[4096], pendente[4096],
        final[4096], dir[4096], numeroTexto[32];
    /* The clock is read once, so every date and time in the file and in tabRemessa is the same
       instant. */
    time_t agora = time(NULL);
    struct tm tm;
    localtime_r(&agora, &tm);
    strftime(ddmmaaaa, sizeof ddmmaaaa, "%d%m%Y", &tm);
    strftime(hhmmss, sizeof hhmmss, "%H%M%S", &tm);
    strftime(iso, sizeof iso, "%Y-%m-%d", &tm);
    strftime(hora, sizeof hora, "%H:%M:%S", &tm);
    memset(r, 0, sizeof *r);

    /* Opening without SQLITE_OPEN_CREATE makes a missing base fail here, not come out as an empty
       file. */
    if (sqlite3_open_v2(base, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK)
        return falhaSql(r, db, "abertura");
    sqlite3_busy_timeout(db, 10000);
    /* IMMEDIATE takes the write lock before the number is read, so the read and the update below
       see the same value. */
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK) {
        falhaSql(r, db, "início");
        goto fim;
    }
    /* The number: the working cedente's last one and 1, written back. */
    if (sqlite3_prepare_v2(db, "SELECT lpaceUltNumRem FROM tabParCedente WHERE lcedeSeqCedente = ?", -1, &q, NULL) !=
        SQLITE_OK) {
        falhaSql(r, db, "número");
        goto fim;
    }
    sqlite3_bind_int64(q, 1, seq);
    /* With no tabParCedente row, `ultima` stays 0. The conditional UPDATE then changes nothing,
       and the run stops with "o número da remessa mudou". */
    if (sqlite3_step(q) == SQLITE_ROW)
        ultima = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    remessa = ultima + 1;
    snprintf(numeroTexto, sizeof numeroTexto, "%lld", remessa);
    /* A compare-and-set: with ultima 41, remessa 42 is written only if the row still holds 41. A
       change count other than 1 aborts the run. */
    if (sqlite3_prepare_v2(db, "UPDATE tabParCedente SET lpaceUltNumRem = ? WHERE lcedeSeqCedente = ? "
                               "AND lpaceUltNumRem = ?", -1, &q, NULL) != SQLITE_OK) {
        falhaSql(r, db, "número");
        goto fim;
    }
    sqlite3_bind_int64(q, 1, remessa);
    sqlite3_bind_int64(q, 2, seq);
    sqlite3_bind_int64(q, 3, ultima);
    if (sqlite3_step(q) != SQLITE_DONE || sqlite3_changes(db) != 1) {
        sqlite3_finalize(q);
        falha(r, "o número da remessa mudou");
        goto fim;
    }
    sqlite3_finalize(q);
    q = NULL;
    /* Line order in tabRemessa continues from the newest row by rowid. An empty table or a failed
       prepare leaves it at 0. */
    if (sqlite3_prepare_v2(db, "SELECT lremeNOrdem FROM tabRemessa ORDER BY rowid DESC LIMIT 1", -1, &q, NULL) ==
            SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        ordem = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    q = NULL;

    /* The cedentes of the lots. */
    if (sqlite3_prepare_v2(db, "SELECT lcedeSeqCedente FROM tabCedente ORDER BY lcedeSeqCedente", -1, &q, NULL) !=
        SQLITE_OK) {
        falhaSql(r, db, "cedentes");
        goto fim;
    }
    /* At most 16 cedentes are loaded, and ones without a tabParCedente row are skipped. A pending
       title of any cedente not loaded stops the run at the lot change. */
    while (sqlite3_step(q) == SQLITE_ROW && nCedentes < 16)
        if (leCedente(db, sqlite3_column_int64(q, 0), &cedentes[nCedentes]))
            ++nCedentes;
    sqlite3_finalize(q);
    q = NULL;

    /* The file, under a temporary name in Remessa/Pendente. */
    snprintf(nomeArq, sizeof nomeArq, "E%02d%05lld.REM", tm.tm_mday, remessa);
    snprintf(dir, sizeof dir, "%s/Remessa", pasta);
    /* mkdir errors, including "already exists", are ignored; the fopen below reports a folder that
       is really missing. */
    mkdir(dir, 0700);
    snprintf(dir, sizeof dir, "%s/Remessa/Pendente", pasta);
    mkdir(dir, 0700);
    /* The cedente's sequence prefixes the pending name. The .tmp name holds the file while it is
       being written, and it becomes `pendente` only after flush and fsync. */
    snprintf(pendente, sizeof pendente, "%s/%lld_%s", dir, seq, nomeArq);
    snprintf(temporario, sizeof temporario, "%s.tmp", pendente);
    snprintf(final, sizeof final, "%s/Remessa/%s", pasta, nomeArq);
    s.f = fopen(temporario, "wb");
    if (!s.f) {
        falha(r, "arquivo %s", temporario);
        goto fim;
    }
    /* A 64 KiB fully buffered stream, since the file is written as many small 242-byte lines. */
    setvbuf(s.f, NULL, _IOFBF, 1 << 16);

    {
        const Cedente *c = NULL;
        for (int i = 0; i < nCedentes; ++i)
            if (cedentes[i].seq == seq)
                c = &cedentes[i];
        /* The working cedente must be among those loaded, or no header can be written. */
        if (!c) {
            falha(r, "cedente %lld", seq);
            goto fim;
        }
        /* File header. Column 18 uses the person-type flag, columns 19–32 the CPF/CNPJ digits,
           columns 158–163 the remittance number (42 gives "000042"). `versao` is read with atoll
           into three digits, so non-numeric text gives "000". */
        memset(l, ' ', REGISTRO);
        fixo(l, 1, "90700000");
        fixo(l, 18, c->pessoaFisica ? "1" : "2");
        numero(l, 19, 14, digitos((const unsigned char *)c->cpfcnpj));
        zeros(l, 33, 20);
        numero(l, 53, 6, digitos((const unsigned char *)c->agencia));
        numero(l, 59, 6, digitos((const unsigned char *)c->codigo));
        zeros(l, 65, 8);
        texto(l, 73, 30, (const unsigned char *)c->nome);
        texto(l, 103, 30, (const unsigned char *)"TALVO");
        fixo(l, 143, "1");
        fixo(l, 144, ddmmaaaa);
        fixo(l, 152, hhmmss);
        numero(l, 158, 6, remessa);
        fixo(l, 164, "05000000");
        texto(l, 192, 20, (const unsigned char *)(c->producao ? "REMESSA-PRODUCAO" : "REMESSA-TESTE"));
        fixo(l, 212, "V");
        numero(l, 213, 3, atoll(versao));
        if (!gravaLinha(&s, l)) {
            falha(r, "gravação");
            goto fim;
        }
    }

    /* The four statements are prepared once and re-bound for each title. `marcaNumero` also
       rewrites the nosso número, which moves the rowid to parameter 4. */
    if (sqlite3_prepare_v2(db, kPendentes, -1, &pendentes, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "UPDATE tabTitulos SET btituFlagRem = 1, btituFlagImp = 1, ytituImpressao = ?, "
                               "stituNumRem = ? WHERE rowid = ?", -1, &marca, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "UPDATE tabTitulos SET btituFlagRem = 1, btituFlagImp = 1, ytituImpressao = ?, "
                               "stituNumRem = ?, stituNossoNum = ? WHERE rowid = ?", -1, &marcaNumero, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO tabRemessa (lcedeSeqCedente, sremeNumRemessa, lremeNOrdem, sremeDetalhe, "
                               "tremeDataRem, tremeHoraRem, stituNumDoc) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           -1, &guarda, NULL) != SQLITE_OK) {
        falhaSql(r, db, "comandos");
        goto fim;
    }
    /* Bound once with SQLITE_STATIC. These buffers are locals of this function, and sqlite3_reset
       keeps bindings, so parameters 2, 5 and 6 hold for every insert. */
    sqlite3_bind_text(guarda, 2, numeroTexto, -1, SQLITE_STATIC);
    sqlite3_bind_text(guarda, 5, iso, -1, SQLITE_STATIC);
    sqlite3_bind_text(guarda, 6, hora, -1, SQLITE_STATIC);
    sqlite3_bind_text(marca, 2, numeroTexto, -1, SQLITE_STATIC);
    sqlite3_bind_text(marcaNumero, 2, numeroTexto, -1, SQLITE_STATIC);

    /* Any step result other than a row or DONE is reported as an error on the titles. */
    for (int passo; (passo = sqlite3_step(pendentes)) != SQLITE_DONE;) {
        if (passo != SQLITE_ROW) {
            falhaSql(r, db, "títulos");
            goto fim;
        }
        sqlite3_stmt *t = pendentes;
        const long long cedente = sqlite3_column_int64(t, T_CEDENTE);
        /* A NULL carteira counts as 0 for grouping, matching the IFNULL in the ORDER BY.
           `semCarteira` keeps the difference for the product code at column 58. */
        const int semCarteira = sqlite3_column_type(t, T_CARTEIRA) == SQLITE_NULL;
        const int carteira = semCarteira ? 0 : sqlite3_column_int(t, T_CARTEIRA);
        const unsigned char *seu = sqlite3_column_text(t, T_SEU);
        const unsigned char *codRem = sqlite3_column_text(t, T_CODREM);
        /* A new lot starts whenever the cedente or the carteira changes, closing the previous lot
           first. For example, rows (1,0),(1,0),(1,2),(2,0) make lots 1, 2 and 3. */
        if (cedente != cedenteAnterior || carteira != carteiraAnterior) {
            if (cedLote) {
                /* Two detail lines per title plus the lot header and trailer: 3 titles give
                   seqLote 6, so 8 is written. */
                trailerLote(l, lote, seqLote + 2, titulosLote, valorLote);
                if (!gravaLinha(&s, l))
                    goto gravacao;
            }
            cedLote = NULL;
            for (int i = 0; i < nCedentes; ++i)
                if (cedentes[i].seq == cedente)
                    cedLote = &cedentes[i];
            if (!cedLote) {
                falha(r, "cedente %lld", cedente);
                goto fim;
            }
            ++lote;
            seqLote = 0;
            titulosLote = valorLote = 0;
            headerLote(l, lote, carteira == 1 ? 2 : 1, cedLote, remessa, ddmmaaaa);
            if (!gravaLinha(&s, l))
                goto gravacao;
            cedenteAnterior = cedente;
            carteiraAnterior = carteira;
        }

        /* The nosso número: as stored, or none. */
        char nosso15[24];
        int novoNumero = 0;
        {
            const unsigned char *n = sqlite3_column_text(t, T_NOSSO);
            char guardado[32];
            aparado(n, guardado, sizeof guardado);
            const long long v = digitos((const unsigned char *)guardado);
            snprintf(nosso15, sizeof nosso15, "%015lld", v);
            novoNumero = v != 0 && strcmp(guardado, nosso15) != 0;
            if (v == 0)
                memset(nosso15, '0', 15);
        }
        const int impressao = sqlite3_column_int(t, T_IMPRESSAO);
        /* A stored print code is used as it is. When it is 0, the code is 3 for carteira 3 and 1
           otherwise; the title is marked with this value. */
        const int emissor = impressao == 0 ? (carteira == 3 ? 3 : 1) : impressao;
        const long long valor = centavos(sqlite3_column_double(t, T_VALOR));

        /* Segment P. */
        memset(l, ' ', REGISTRO);
        fixo(l, 1, "907");
        numero(l, 4, 4, lote);
        fixo(l, 8, "3");
        /* seqLote numbers detail lines within the lot, counting P and Q separately. */
        numero(l, 9, 5, ++seqLote);
        fixo(l, 14, "P");
        texto(l, 16, 2, codRem);
        numero(l, 18, 6, digitos((const unsigned char *)cedLote->agencia));
        numero(l, 24, 6, digitos((const unsigned char *)cedLote->codigo));
        zeros(l, 30, 11);
        /* Without a number, columns 41–57 are zeros. Otherwise column 41 is 2 for carteira 1 (else
           1), column 42 is the emitter code, and the 15 digits fill columns 43–57 (offset 42). */
        if (strcmp(nosso15, "000000000000000") == 0) {
            zeros(l, 41, 17);
        } else {
            numero(l, 41, 1, carteira == 1 ? 2 : 1);
            numero(l, 42, 1, emissor);
            memcpy(l + 42, nosso15, 15);
        }
        /* "112" for a NULL carteira or carteira 2, "122" for carteira 1, and "322" for anything
           else, including a stored 0. */
        fixo(l, 58, semCarteira || carteira == 2 ? "112" : carteira == 1 ? "122" : "322");
        {
            const int entrega = sqlite3_column_int(t, T_ENTREGA);
            /* Column 61 is "4" for remittance code "31", otherwise "2" when delivery is 0 and "1"
               when it is not. Column 62 keeps only the last digit of the delivery code. */
            fixo(l, 61, codRem && strcmp((const char *)codRem, "31") == 0 ? "4" : entrega == 0 ? "2" : "1");
            numero(l, 62, 1, entrega);
        }
        {
            /* Only the first 11 characters of the document number go here, blank-padded to 15; the
               full text, up to 25 characters, goes to column 196. */
            char seu11[16];
            snprintf(seu11, sizeof seu11, "%.11s", seu ? (const char *)seu : "");
            texto(l, 63, 15, (const unsigned char *)seu11);
        }
        /* Options 2 and 3 replace the due date with all 8s or all 9s; any other value writes the
           stored date or zeros. */
        switch (sqlite3_column_int(t, T_OPCVCTO)) {
        case 2: fixo(l, 78, "88888888"); break;
        case 3: fixo(l, 78, "99999999"); break;
        default: data(l, 78, sqlite3_column_text(t, T_VCTO));
        }
        /* Cents in 15 digits: 150.75 becomes 15075, written as "000000000015075". */
        numero(l, 86, 15, valor);
        zeros(l, 101, 6);
        texto(l, 107, 2, sqlite3_column_text(t, T_ESPECIE));
        fixo(l, 109, sqlite3_column_int(t, T_ACEITE) ? "A" : "N");
        data(l, 110, sqlite3_column_text(t, T_DTDOC));
        {
            const long long juros = centavos(sqlite3_column_double(t, T_JUROS));
            /* Interest code "3" when there is no interest, "1" when there is; the amount goes at
               column 127. */
            fixo(l, 118, juros == 0 ? "3" : "1");
            zeros(l, 119, 8);
            numero(l, 127, 15, juros);
        }
        {
            const long long desconto = centavos(sqlite3_column_double(t, T_DESC));
            const unsigned char *dtDesc = sqlite3_column_text(t, T_DTDESC);
            /* A discount is written only with a non-zero amount and a full date. Otherwise the
               code is "0" and the date and amount are zeros. */
            const int temDesconto = desconto != 0 && dtDesc && strlen((const char *)dtDesc) >= 10;
            fixo(l, 142, temDesconto ? "1" : "0");
            if (temDesconto)
                data(l, 143, dtDesc);
            else
                zeros(l, 143, 8);
            numero(l, 151, 15, temDesconto ? desconto : 0);
        }
        zeros(l, 166, 15);
        numero(l, 181, 15, centavos(sqlite3_column_double(t, T_ABAT)));
        texto(l, 196, 25, seu);
        {
            /* With protest on: code "1", the term at columns 222–223, "2" and a zero term at 225.
               With it off: "3", "00", "1", then the term in three digits, so a term of 5 gives
               "005". */
            const int protesto = sqlite3_column_int(t, T_PROTESTO) != 0;
            const int prazo = sqlite3_column_int(t, T_PRAZO);
            fixo(l, 221, protesto ? "1" : "3");
            numero(l, 222, 2, protesto ? prazo : 0);
            fixo(l, 224, protesto ? "2" : "1");
            numero(l, 225, 3, protesto ? 0 : prazo);
        }
        fixo(l, 228, "09");
        zeros(l, 230, 10);
        if (!gravaLinha(&s, l))
            goto gravacao;
        /* Lot totals grow only after the P line is written, and they count each title once. */
        ++titulosLote;
        valorLote += valor;
        /* The P line is saved as 240 bytes without CR LF, under the next order number.
           SQLITE_TRANSIENT copies it because `l` is reused for the Q line. */
        sqlite3_bind_int64(guarda, 1, cedente);
        sqlite3_bind_int64(guarda, 3, ++ordem);
        sqlite3_bind_text(guarda, 4, l, REGISTRO, SQLITE_TRANSIENT);
        sqlite3_bind_text(guarda, 7, (const char *)seu, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(guarda) != SQLITE_DONE) {
            falhaSql(r, db, "linha");
            goto fim;
        }
        sqlite3_reset(guarda);

        /* Segment Q. */
        memset(l, ' ', REGISTRO);
        fixo(l, 1, "907");
        numero(l, 4, 4, lote);
        fixo(l, 8, "3");
        numero(l, 9, 5, ++seqLote);
        fixo(l, 14, "Q");
        texto(l, 16, 2, codRem);
        {
            char cpf[32];
            aparado(sqlite3_column_text(t, S_CPF), cpf, sizeof cpf);
            /* "0" when the payer's CPF is eleven zeros, otherwise "1" or "2" from the payer type.
               A title with no sacado row has an empty CPF and a NULL type, so it gets "2". */
            fixo(l, 18, strcmp(cpf, "00000000000") == 0 ? "0" : sqlite3_column_int(t, S_TIPO) ? "1" : "2");
            numero(l, 19, 15, digitos((const unsigned char *)cpf));
        }
        texto(l, 34, 40, sqlite3_column_text(t, S_NOME));
        texto(l, 74, 40, sqlite3_column_text(t, S_END));
        texto(l, 114, 15, sqlite3_column_text(t, S_BAIRRO));
        /* Only the digits before the first non-digit count, so "12345-678" becomes 12345, written
           "00012345". */
        numero(l, 129, 8, digitos(sqlite3_column_text(t, S_CEP)));
        texto(l, 137, 15, sqlite3_column_text(t, S_CIDADE));
        texto(l, 152, 2, sqlite3_column_text(t, S_UF));
        {
            char aval[32];
            const unsigned char *cpfAval = sqlite3_column_text(t, T_CPFAVAL);
            int n = 0;
            /* Drops blanks anywhere in the guarantor CPF/CNPJ, keeping up to 31 characters. */
            for (const unsigned char *p = cpfAval; p && *p && n < 31; ++p)
                if (*p != ' ')
                    aval[n++] = (char)*p;
            aval[n] = 0;
            /* An empty or all-zero guarantor document writes type 0 and number 0. */
            const int semAvalista = n == 0 || digitos((const unsigned char *)aval) == 0;
            numero(l, 154, 1, semAvalista ? 0 : sqlite3_column_int(t, T_TPAVAL) ? 1 : 2);
            numero(l, 155, 15, semAvalista ? 0 : digitos((const unsigned char *)aval));
            char nomeAval[8];
            /* The 8-byte trim only tests whether the document text has any non-blank character.
               The guarantor name is written only in that case, and blanks otherwise. */
            texto(l, 170, 40, aparado(cpfAval, nomeAval, sizeof nomeAval)[0] ? sqlite3_column_text(t, T_NOMEAVAL) : NULL);
        }
        if (!gravaLinha(&s, l))
            goto gravacao;
        sqlite3_bind_int64(guarda, 1, cedente);
        sqlite3_bind_int64(guarda, 3, ++ordem);
        sqlite3_bind_text(guarda, 4, l, REGISTRO, SQLITE_TRANSIENT);
        sqlite3_bind_text(guarda, 7, (const char *)seu, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(guarda) != SQLITE_DONE) {
            falhaSql(r, db, "linha");
            goto fim;
        }
        sqlite3_reset(guarda);

        /* The title marked remitted. */
        {
            /* The title is marked remitted, given this remittance's number and emitter code, and,
               when `novoNumero` is set, its padded nosso número. */
            sqlite3_stmt *m = novoNumero ? marcaNumero : marca;
            sqlite3_bind_int(m, 1, emissor);
            if (novoNumero) {
                sqlite3_bind_text(m, 3, nosso15, 15, SQLITE_TRANSIENT);
                sqlite3_bind_int64(m, 4, sqlite3_column_int64(t, T_ROWID));
            } else {
                sqlite3_bind_int64(m, 3, sqlite3_column_int64(t, T_ROWID));
            }
            if (sqlite3_step(m) != SQLITE_DONE) {
                falhaSql(r, db, "marca");
                goto fim;
            }
            sqlite3_reset(m);
        }
        ++titulos;
    }
    /* Closes the last open lot. With no pending titles there is no lot, and the file is just the
       header and the file trailer. */
    if (cedLote) {
        trailerLote(l, lote, seqLote + 2, titulosLote, valorLote);
        if (!gravaLinha(&s, l))
            goto gravacao;
    }
    /* File trailer: the lot count, then the record total including itself. One lot of 2 titles
       gives 1+1+4+1 = 7 lines written so far, so 8. */
    memset(l, ' ', REGISTRO);
    fixo(l, 1, "90799999");
    numero(l, 18, 6, lote);
    numero(l, 24, 6, s.registros + 1);
    if (!gravaLinha(&s, l))
        goto gravacao;

    /* The file whole on the disk under its pending name, then the commit. */
    if (fflush(s.f) != 0 || fsync(fileno(s.f)) != 0 || fclose(s.f) != 0) {
        s.f = NULL;
        goto gravacao;
    }
    s.f = NULL;
    /* The file is complete on disk under its pending name before COMMIT. If the commit fails, that
       file is removed, so no file outlives a rolled-back run. */
    if (rename(temporario, pendente) != 0)
        goto gravacao;
    if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK) {
        unlink(pendente);
        falhaSql(r, db, "commit");
        goto fim;
    }
    /* From here on the cleanup neither rolls back nor deletes anything; the archive and move
       results are ignored. */
    commitOk = 1;
    {
        char remessaDir[4096], seguranca[4096];
        snprintf(remessaDir, sizeof remessaDir, "%s/Remessa", pasta);
        snprintf(seguranca, sizeof seguranca, "%s/Seguranc", pasta);
        mkdir(seguranca, 0700);
        /* Regular files already in Remessa move to Seguranc, then the pending file moves into
           Remessa under its final name. */
        arquivaPasta(remessaDir, seguranca);
        rename(pendente, final);
    }
    r->itens = titulos;
    rc = 0;
    goto fim;
/* All file-write failures share this one message. */
gravacao:
    falha(r, "o arquivo não pôde ser gravado");
fim:
    if (s.f)
        fclose(s.f);
    /* Without a commit, the .tmp file is removed and the transaction rolled back. Either may fail
       harmlessly when there is no file or no open transaction. */
    if (!commitOk) {
        unlink(temporario);
        sqlite3_exec(db, "ROLLBACK", NULL, NULL, NULL);
    }
    sqlite3_finalize(pendentes);
    sqlite3_finalize(marca);
    sqlite3_finalize(marcaNumero);
    sqlite3_finalize(guarda);
    sqlite3_close(db);
    return rc;
}

/* ---- the return -------------------------------------------------------------------------- */

/* Columns [de, de + n) of a line as a whole number. */
static long long campoNumero(const char *linha, int de, int n)
{
    long long v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = linha[de - 1 + i];
        if (c >= '0' && c <= '9')
            v = v * 10 + (c - '0');
    }
    return v;
}

/* A DDMMYYYY field as ISO text; 0 when it holds no date. */
static int campoData(const char *linha, int de, char iso[11])
{
    const char *p = linha + de - 1;
    if (campoNumero(linha, de, 8) == 0)
        return 0;
    memcpy(iso, p + 4, 4);
    iso[4] = '-';
    memcpy(iso + 5, p + 2, 2);
    iso[7] = '-';
    memcpy(iso + 8, p, 2);
    iso[10] = 0;
    return 1;
}

/* No date binds NULL; the coalesce in the update then keeps the title's old value. */
static void ligaData(sqlite3_stmt *q, int i, const char *linha, int de)
{
    char iso[11];
    if (campoData(linha, de, iso))
        sqlite3_bind_text(q, i, iso, 10, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(q, i);
}

/* A 15-digit cents field as reais: "000000000015075" binds 150.75. */
static void ligaReais(sqlite3_stmt *q, int i, const char *linha, int de)
{
    sqlite3_bind_double(q, i, (double)campoNumero(linha, de, 15) / 100.0);
}

/* Returns -1 when no cedente has the code. The reset lets the same statement be used for each lot
   header. */
static long long cedentePorCodigo(sqlite3_stmt *q, const char *codigo)
{
    long long seq = -1;
    sqlite3_bind_text(q, 1, codigo, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q) == SQLITE_ROW)
        seq = sqlite3_column_int64(q, 0);
    sqlite3_reset(q);
    return seq;
}

/* Copies in 64 KiB chunks. Returns 1 only when both files opened, every chunk was written in full
   and the copy closed without error. */
static int copiaArquivo(const char *de, const char *para)
{
    FILE *a = fopen(de, "rb"), *b = a ? fopen(para, "wb") : NULL;
    char buf[1 << 16];
    size_t n;
    int ok = a && b;
    while (ok && (n = fread(buf, 1, sizeof buf, a)) > 0)
        ok = fwrite(buf, 1, n, b) == n;
    if (a)
        fclose(a);
    if (b && fclose(b) != 0)
        ok = 0;
    return ok;
}

/* Applies one return file in a single write transaction. The first line gives the cedente code,
   the return number and the movement date, and the number must be exactly one more than the
   cedente's last. Rows left under that number are deleted and the counter advanced. Each T segment
   is then looked up and stays pending until its U segment: the matched title is updated from both
   lines, and the two lines are stored as a pair in tabRetorno. A log is written alongside and
   renamed after COMMIT. Then the file is copied into Seguranc and the activity is recorded in
   `principal`. Returns 0 with the pair count, or 1 with r->erro set. */
int piso_retorno(const char *pasta, const char *base, const char *principal, const char *arquivo, PisoResultado *r)
{
    sqlite3 *db = NULL;
    sqlite3_stmt *cedente = NULL, *titulo = NULL, *atualizaTitulo = NULL, *atualizaVencimento = NULL, *guarda = NULL,
                 *q = NULL;
    FILE *f = NULL, *log = NULL;
    int rc = 1, commitOk = 0;
    char linha[4096], t[LINHA + 1], codigo[8], numeroRet[8], dtMov[11], iso[11], hora[9], quando[32],
        caminhoLog[4096], logPendente[4096], seguranca[4096];
    long long seqArquivo, ultimo = 0, numero, ordem = 0, idT = 0, seqLote = -1, tituloRowid = 0, pares = 0;
    int temT = 0, semVencimento = 0;
    time_t agora = time(NULL);
    struct tm tm;
    localtime_r(&agora, &tm);
    strftime(iso, sizeof iso, "%Y-%m-%d", &tm);
    strftime(hora, sizeof hora, "%H:%M:%S", &tm);
    strftime(quando, sizeof quando, "%d/%m/%Y %H:%M", &tm);
    memset(r, 0, sizeof *r);

    /* The first line is taken as the file header; a missing or empty file fails before the base is
       opened. */
    f = fopen(arquivo, "rb");
    if (!f || !fgets(linha, sizeof linha, f))
        return falha(r, "arquivo %s", arquivo);
    if (sqlite3_open_v2(base, &db, SQLITE_OPEN_READWRITE, NULL) != SQLITE_OK) {
        falhaSql(r, db, "abertura");
        goto fim;
    }
    sqlite3_busy_timeout(db, 10000);
    if (sqlite3_prepare_v2(db, "SELECT lcedeSeqCedente FROM tabCedente WHERE scedeCodCedente = ?", -1, &cedente,
                           NULL) != SQLITE_OK) {
        falhaSql(r, db, "cedente");
        goto fim;
    }
    /* Offset 58 is column 59. The return number is kept both as its six raw characters, used in
       names, and as a number. */
    memcpy(codigo, linha + 58, 6);
    codigo[6] = 0;
    memcpy(numeroRet, linha + 157, 6);
    numeroRet[6] = 0;
    numero = campoNumero(linha, 158, 6);
    campoData(linha, 144, dtMov);
    seqArquivo = cedentePorCodigo(cedente, codigo);

    if (sqlite3_exec(db, "BEGIN IMMEDIATE", NULL, NULL, NULL) != SQLITE_OK) {
        falhaSql(r, db, "início");
        goto fim;
    }
    if (sqlite3_prepare_v2(db, "SELECT lpaceUltNumRet FROM tabParCedente WHERE lcedeSeqCedente = ?", -1, &q, NULL) !=
        SQLITE_OK) {
        falhaSql(r, db, "número");
        goto fim;
    }
    sqlite3_bind_int64(q, 1, seqArquivo);
    if (sqlite3_step(q) == SQLITE_ROW)
        ultimo = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    q = NULL;
    /* Strict order: with last return 41, only 42 is accepted. */
    if (numero != ultimo + 1) {
        falha(r, "retorno %lld fora de ordem", numero);
        goto fim;
    }
    {
        /* Both statements run in one exec. The DELETE removes rows already stored under this
           number for this cedente. The UPDATE advances the counter only if it still holds
           `ultimo`. */
        char *sql = sqlite3_mprintf("DELETE FROM tabRetorno WHERE sretoNumRetorno = %Q AND lretoCedenteArquivo = %lld; "
                                    "UPDATE tabParCedente SET lpaceUltNumRet = %lld WHERE lcedeSeqCedente = %lld "
                                    "AND lpaceUltNumRet = %lld",
                                    numeroRet, seqArquivo, numero, seqArquivo, ultimo);
        const int ok = sqlite3_exec(db, sql, NULL, NULL, NULL);
        sqlite3_free(sql);
        if (ok != SQLITE_OK) {
            falhaSql(r, db, "número");
            goto fim;
        }
    }
    /* Row order continues from the highest stored order, 0 for an empty table. */
    if (sqlite3_prepare_v2(db, "SELECT coalesce(max(lretoOrdem), 0) FROM tabRetorno", -1, &q, NULL) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        ordem = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    q = NULL;

    snprintf(seguranca, sizeof seguranca, "%s/Seguranc", pasta);
    mkdir(seguranca, 0700);
    /* The log is written as LogRet<number>.txt.pendente and takes its final name only after
       COMMIT. */
    snprintf(caminhoLog, sizeof caminhoLog, "%s/LogRet%s.txt", seguranca, numeroRet);
    snprintf(logPendente, sizeof logPendente, "%s.pendente", caminhoLog);
    log = fopen(logPendente, "wb");
    if (!log) {
        falha(r, "log");
        goto fim;
    }
    {
        const char *nome = strrchr(arquivo, '/');
        fprintf(log, "%s - %s\r\n", quando, nome ? nome + 1 : arquivo);
    }

/* The SET list is shared by both update statements. Effective interest and fine are set to zero.
   Parameters 14 and 15 leave the old credit and tariff dates in place when bound to NULL. */
#define PISO_ATUALIZA                                                                                          \
    "UPDATE tabTitulos SET dtituValDoc = ?1, stituCodRet = ?2, btituFlagImp = 1, btituFlagRem = 0, "              \
    "dtituValPgto = ?3, dtituValDescEf = ?4, dtituValAcrEf = ?5, dtituValAbaEf = ?6, "                             \
    "dtituValJurEf = 0, dtituValMulEf = 0, dtituValCredEf = ?7, ttituDtOco = ?8, dTituValIof = ?9, "              \
    "dtituValTarifa = ?10, CanalPgto = ?11, FormaPgto = ?12, FloatPgto = ?13, "                                    \
    "DtCredEf = coalesce(?14, DtCredEf), DtTariEf = coalesce(?15, DtTariEf)"
    /* The due date is written only for a title without one (the credit date). */
    if (sqlite3_prepare_v2(db, "SELECT rowid, coalesce(ttituDtVcto, '') = '' FROM tabTitulos WHERE lcedeSeqCedente = ? "
                               "AND stituNossoNum = ? AND ytituImpressao = ? AND ytituTpCart = ? LIMIT 2",
                           -1, &titulo, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, PISO_ATUALIZA " WHERE rowid = ?16", -1, &atualizaTitulo, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, PISO_ATUALIZA ", ttituDtVcto = coalesce(?14, ttituDtVcto) WHERE rowid = ?16", -1,
                           &atualizaVencimento, NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO tabRetorno (lcedeSeqCedente, sretoNumRetorno, lretoOrdem, lretoPar, "
                               "sretoDetalhe, tretoDataRet, tretoHoraRet, tretoDtMov, lretoCedenteArquivo) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9), (?1, ?2, ?10, ?4, ?11, ?6, ?7, ?8, ?9)",
                           -1, &guarda, NULL) != SQLITE_OK) {
        falhaSql(r, db, "comandos");
        goto fim;
    }
    /* These parameters stay bound through every reset; only the per-pair ones are rebound. */
    sqlite3_bind_text(guarda, 2, numeroRet, -1, SQLITE_STATIC);
    sqlite3_bind_text(guarda, 6, iso, -1, SQLITE_STATIC);
    sqlite3_bind_text(guarda, 7, hora, -1, SQLITE_STATIC);
    sqlite3_bind_text(guarda, 8, dtMov, -1, SQLITE_STATIC);
    sqlite3_bind_int64(guarda, 9, seqArquivo);

    /* fgets keeps the CR LF, so a full record is at least 240 bytes; shorter lines are skipped. */
    while (fgets(linha, sizeof linha, f)) {
        if (strlen(linha) < REGISTRO)
            continue;
        /* Column 8 is the record type. "1" sets the lot's cedente, "3" is a detail line, and
           trailers and anything else are ignored. */
        switch (linha[7]) {
        case '1': {
            char cod[8];
            /* The lot header's code is read from column 60, while the file header's was read from
               column 59. An unknown code aborts the whole file. */
            memcpy(cod, linha + 59, 6);
            cod[6] = 0;
            seqLote = cedentePorCodigo(cedente, cod);
            if (seqLote < 0) {
                falha(r, "cedente %s", cod);
                goto fim;
            }
            break;
        }
        case '3':
            /* Column 14 is the segment. A T line is kept in `t` because the title is updated only
               when its U line arrives. */
            if (linha[13] == 'T') {
                char nosso[16];
                memcpy(t, linha, REGISTRO);
                t[REGISTRO] = 0;
                /* The nosso número is columns 42–56, the print code is the digit in column 41, and
                   column 40 gives carteira 2 when it is '1', else 1. Only the first matching row
                   is used. */
                memcpy(nosso, linha + 41, 15);
                nosso[15] = 0;
                sqlite3_bind_int64(titulo, 1, seqLote);
                sqlite3_bind_text(titulo, 2, nosso, 15, SQLITE_TRANSIENT);
                sqlite3_bind_int(titulo, 3, linha[40] - '0');
                sqlite3_bind_int(titulo, 4, linha[39] == '1' ? 2 : 1);
                /* A rowid of 0 means no match; the pair is still stored, but no title is updated. */
                tituloRowid = 0;
                if (sqlite3_step(titulo) == SQLITE_ROW) {
                    tituloRowid = sqlite3_column_int64(titulo, 0);
                    semVencimento = sqlite3_column_int(titulo, 1);
                }
                sqlite3_reset(titulo);
                /* The T line takes the next order number; its U line takes the one after, and both
                   rows carry the T's number as the pair link. */
                idT = ++ordem;
                temT = 1;
            } else if (linha[13] == 'U' && temT) {
                if (tituloRowid) {
                    sqlite3_stmt *atualiza = semVencimento ? atualizaVencimento : atualizaTitulo;
                    /* The movement code is taken from T columns 16–17, and channel, form and float
                       from T columns 214–219. */
                    char mov[3] = {t[15], t[16], 0}, canal[3] = {t[213], t[214], 0}, forma[3] = {t[215], t[216], 0},
                         flot[3] = {t[217], t[218], 0};
                    /* The document value and tariff come from the T line (columns 82 and 199).
                       Paid, discount, additions, rebate, credited, IOF and the dates come from the
                       U line. */
                    ligaReais(atualiza, 1, t, 82);
                    sqlite3_bind_text(atualiza, 2, mov, 2, SQLITE_TRANSIENT);
                    ligaReais(atualiza, 3, linha, 78);
                    ligaReais(atualiza, 4, linha, 33);
                    ligaReais(atualiza, 5, linha, 18);
                    ligaReais(atualiza, 6, linha, 48);
                    ligaReais(atualiza, 7, linha, 93);
                    ligaData(atualiza, 8, linha, 138);
                    ligaReais(atualiza, 9, linha, 63);
                    ligaReais(atualiza, 10, t, 199);
                    sqlite3_bind_text(atualiza, 11, canal, 2, SQLITE_TRANSIENT);
                    sqlite3_bind_text(atualiza, 12, forma, 2, SQLITE_TRANSIENT);
                    sqlite3_bind_text(atualiza, 13, flot, 2, SQLITE_TRANSIENT);
                    ligaData(atualiza, 14, linha, 146);
                    ligaData(atualiza, 15, linha, 158);
                    sqlite3_bind_int64(atualiza, 16, tituloRowid);
                    if (sqlite3_step(atualiza) != SQLITE_DONE) {
                        falhaSql(r, db, "título");
                        goto fim;
                    }
                    sqlite3_reset(atualiza);
                }
                /* One insert writes two rows. With order 10 before the T line, the T row gets 11
                   and the U row 12, both with pair 11. */
                sqlite3_bind_int64(guarda, 1, seqLote);
                sqlite3_bind_int64(guarda, 3, idT);
                sqlite3_bind_int64(guarda, 4, idT);
                /* Bound without a copy, because both buffers stay unchanged until this step and
                   are rebound before the next. */
                sqlite3_bind_text(guarda, 5, t, REGISTRO, SQLITE_STATIC);
                sqlite3_bind_int64(guarda, 10, ++ordem);
                sqlite3_bind_text(guarda, 11, linha, REGISTRO, SQLITE_STATIC);
                if (sqlite3_step(guarda) != SQLITE_DONE) {
                    falhaSql(r, db, "linhas");
                    goto fim;
                }
                sqlite3_reset(guarda);
                /* Cleared so a second U line cannot reuse the same T. */
                temT = 0;
                ++pares;
            }
            break;
        default:
            break;
        }
    }
    /* "Inválidos" in the file's code page. */
    fprintf(log, "Total de Registros Inv\xe1lidos/Rejeitados 0\r\n");
    /* The log must close cleanly before COMMIT, so a failed log write also abandons the database
       changes. */
    if (fclose(log) != 0) {
        log = NULL;
        falha(r, "log");
        goto fim;
    }
    log = NULL;
    if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK) {
        falhaSql(r, db, "commit");
        goto fim;
    }
    commitOk = 1;
    /* After the commit the log takes its final name; the result is ignored. */
    rename(logPendente, caminhoLog);
    fclose(f);
    f = NULL;
    {
        /* The input is kept as Seguranc/ret<number>.ret and removed only if the copy succeeded.
           This happens after COMMIT, so it does not affect the result. */
        char guardado[4096];
        snprintf(guardado, sizeof guardado, "%s/ret%s.ret", seguranca, numeroRet);
        if (copiaArquivo(arquivo, guardado))
            unlink(arquivo);
    }
    {
        /* The activity row in `principal` is best-effort: open and insert failures are ignored and
           do not change the return value. */
        sqlite3 *p = NULL;
        char dia[11], hm[6];
        strftime(dia, sizeof dia, "%Y-%m-%d", &tm);
        strftime(hm, sizeof hm, "%H:%M", &tm);
        if (sqlite3_open_v2(principal, &p, SQLITE_OPEN_READWRITE, NULL) == SQLITE_OK) {
            char *sql = sqlite3_mprintf("INSERT INTO tbatividades (DTATIVIDADE, HRATIVIDADE, NUATIVIDADE, IDUSUARIO, "
                                        "OBATIVIDADE) VALUES (%Q, %Q, '81', '', %Q)",
                                        dia, hm, arquivo);
            sqlite3_exec(p, sql, NULL, NULL, NULL);
            sqlite3_free(sql);
        }
        /* Closed even when the open failed, since a handle may still have been made. */
        sqlite3_close(p);
    }
    r->itens = pares;
    rc = 0;
fim:
    if (f)
        fclose(f);
    /* A log still open here means the run failed, so the pending log is removed. */
    if (log) {
        fclose(log);
        unlink(logPendente);
    }
    /* Anything not committed, including the counter update, is undone. */
    if (!commitOk)
        sqlite3_exec(db, "ROLLBACK", NULL, NULL, NULL);
    sqlite3_finalize(cedente);
    sqlite3_finalize(titulo);
    sqlite3_finalize(atualizaTitulo);
    sqlite3_finalize(atualizaVencimento);
    sqlite3_finalize(guarda);
    sqlite3_close(db);
    return rc;
}

/* ---- digests ----------------------------------------------------------------------------- */

static unsigned long long fnv(unsigned long long h, const void *dados, size_t n)
{
    /* Each byte is XORed into the hash, which is then multiplied by the FNV prime (FNV-1a, 64
       bits). Passing `h` back in lets several pieces chain into one digest. */
    const unsigned char *p = (const unsigned char *)dados;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

/* Digests a whole table in rowid order, leaving out the columns named in `fora`. */
unsigned long long piso_resumo_tabela(const char *base, const char *tabela, const char *const *fora)
{
    char *sql = sqlite3_mprintf("SELECT * FROM \"%w\" ORDER BY rowid", tabela);
    const unsigned long long h = piso_resumo_consulta(base, sql, fora);
    sqlite3_free(sql);
    return h;
}

/* Opens the base read-only and hashes every non-excluded column of every row, starting from the
   FNV offset basis. Returns 0 when open or prepare fails. */
unsigned long long piso_resumo_consulta(const char *base, const char *sql, const char *const *fora)
{
    sqlite3 *db = NULL;
    sqlite3_stmt *q = NULL;
    unsigned long long h = 14695981039346656037ULL;
    int ok = sqlite3_open_v2(base, &db, SQLITE_OPEN_READONLY, NULL) == SQLITE_OK &&
             sqlite3_prepare_v2(db, sql, -1, &q, NULL) == SQLITE_OK;
    if (ok) {
        const int n = sqlite3_column_count(q);
        /* Only the first 256 columns are considered. Column names are matched against `fora`
           without regard to case. */
        int conta[256] = {0};
        for (int i = 0; i < n && i < 256; ++i) {
            conta[i] = 1;
            for (const char *const *f = fora; f && *f; ++f)
                if (sqlite3_stricmp(*f, sqlite3_column_name(q, i)) == 0)
                    conta[i] = 0;
        }
        while (sqlite3_step(q) == SQLITE_ROW)
            for (int i = 0; i < n && i < 256; ++i) {
                if (!conta[i])
                    continue;
                const unsigned char *v = sqlite3_column_text(q, i);
                /* NULL hashes as a fixed two-byte marker, and each value is followed by "|", so
                   ("ab","c") and ("a","bc") give different digests. */
                h = v ? fnv(h, v, (size_t)sqlite3_column_bytes(q, i)) : fnv(h, "\x01N", 2);
                h = fnv(h, "|", 1);
            }
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return ok ? h : 0;
}

unsigned long long piso_resumo_arquivo(const char *arquivo, int linhaFora, int de, int ate)
{
    FILE *f = fopen(arquivo, "rb");
    unsigned long long h = 14695981039346656037ULL;
    char linha[8192];
    int numeroLinha = 0;
    if (!f)
        return 0;
    /* fgets splits lines longer than 8191 bytes, and each piece counts as a line; line terminators
       are hashed with the text. */
    while (fgets(linha, sizeof linha, f)) {
        const size_t n = strlen(linha);
        /* The line counter is incremented on every line, because the left side of && is always
           evaluated. A line shorter than `ate` is hashed whole. */
        if (++numeroLinha == linhaFora && (size_t)ate <= n) {
            h = fnv(h, linha, (size_t)(de - 1));
            h = fnv(h, linha + ate, n - (size_t)ate);
        } else {
            h = fnv(h, linha, n);
        }
    }
    fclose(f);
    return h;
}
